// The short exchange that confirms a frequency read that differed from the frequency last
// taken (rig/control/confirm_exchange.h): the radio is asked again as soon as the line is
// quiet, and the read is taken when the answer gives the same frequency.
#include <utility>

#include "platform/forms/application.h"
#include "platform/io/clock.h"
#include "platform/io/serial_port.h"
#include "rig/windows/RigControlfrm.h"

namespace ks {

// A read waits for its confirmation: the exchange begins, unless the family sends no
// frequency request or the line of a fixed-length family is being let go quiet; then the
// poll's next frequency read is the one that confirms.
void RigControlfrm::AskAgain() {
  if (Confirm.Busy() || !port_->IsOpen() || (rig::FixedLengthRecords(Family()) && CutRecord.Busy())) return;
  if (!rig::FrequencyRequestBytes(Family(), Requests())) return;
  Confirm.Begin(App().Clock().TickMs());
  tmrConfirm.SetEnabled(true);
}

// A check of the exchange: before the request, what came goes and a quiet line lets the
// request out (as soon as the radio has taken what went before); after it, what has come is
// read once it holds a frequency answer, or when the exchange has had as long as it is given.
void RigControlfrm::tmrConfirm_Timer() {
  if (!Confirm.Busy() || !port_->IsOpen()) return CancelConfirm();
  std::string bytes;
  if (auto r = port_->Read(bytes); !r) return PortLost(r.error);
  const std::int64_t now = App().Clock().TickMs();
  if (!Confirm.Asking()) {
    if (Confirm.Due(now)) return CancelConfirm();  // never quiet: the poll's next read confirms
    // What came after a read of a fixed-length family says pieces are on the line: the poll
    // lets it go quiet after the exchange, as after any bytes that come when none are awaited.
    if (!bytes.empty() && rig::FixedLengthRecords(Family())) CutRecord.Cut(now);
    int pending = 0;
    if (auto r = port_->OutputPending(pending); !r) return PortLost(r.error);
    if (!bytes.empty() || pending != 0) return;
    const auto request = rig::FrequencyRequestBytes(Family(), Requests());
    if (!request) return CancelConfirm();
    if (auto r = port_->Write(*request); !r) return PortLost(r.error);
    return Confirm.Asked();
  }
  Confirm.Took(bytes);
  // What has come is read as the poll reads the answer to its frequency request.
  rig::RigReading reading = held_;
  const rig::ReplyTaken taken = Confirm.Reply().empty()
                                    ? rig::ReplyTaken{}
                                    : rig::ParseReply(Family(), Confirm.Reply(), Requests(), kFrequencyTurn, reading);
  if (taken.frequency || Confirm.Due(now)) EndConfirm(now, std::move(reading), taken);
}

// The exchange's answer, `reading` as `taken` from it. The held read is taken when it gives
// the same frequency; another frequency is held in its place for the poll's next read;
// without a frequency (nothing came, or noise, thrown away as any other) the held read is
// dropped.
void RigControlfrm::EndConfirm(std::int64_t now, rig::RigReading reading, rig::ReplyTaken taken) {
  tmrConfirm.SetEnabled(false);
  const std::string reply = Confirm.End();
  if (reply.empty()) return Agreement.Unanswered();
  const bool agrees = taken.frequency && Agreement.Agrees(reading.hertz, RigFrequency, Family().resolution);
  if (agrees) {
    RigFrequency = reading.hertz;
    RigMode = reading.mode;
    KenwoodVFO = reading.kenwood_vfo;
  } else if (taken.frequency) {
    held_ = std::move(reading);
  } else {
    Agreement.Unanswered();
  }
  if (taken.answer) TakeReading();
  ShowReply(reply);
  if (!taken.answer && rig::FixedLengthRecords(Family())) CutRecord.Cut(now);
  // An answer that does not confirm the read is thrown away: bytes came, and no frequency was read.
  TellSilenceChange(Silence.Note(agrees, !agrees, now));
}

void RigControlfrm::CancelConfirm() {
  Confirm.End();
  tmrConfirm.SetEnabled(false);
}

}  // namespace ks
