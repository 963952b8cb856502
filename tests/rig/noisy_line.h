#pragma once
// A radio polled for many cycles over a line that is never clean, on virtual time, with the
// radio at the far end of a real pty. A script says, cycle by cycle, where the radio moves,
// how late its answers come (the last piece up to 1.1 s after the request, in one to three
// pieces), how late and in how many pieces it answers when the poll asks it again after a
// read that differed, and which stray bytes land on the line and when (some counted from the
// moment it is asked again). After every event (a tick, a check of the exchange that asks
// again, a piece, a stray byte, a move) the poll is checked against the radio's own history:
//  - the frequency the poll holds (which the rig window shows and a contact logged now would
//    store) is one that the radio had;
//  - a move is followed at two clean frequency reads: once two frequency reads in a row after
//    the move came back clean (their whole answers and nothing else in their read window),
//    the poll holds the radio's frequency. The reads are the poll's and those of the exchange
//    that asks again, so a clean read and its clean exchange follow a move.
// Bytes written to the line are waited for on the program's side of the pty before virtual
// time moves on, so what a read tick finds does not depend on the machine's speed.
#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "logstore/log_store.h"
#include "mainwin/band_mode_rules.h"
#include "mainwin/main_window_state.h"
#include "platform/io/serial_port.h"
#include "platform/vb/constants.h"
#include "platform/vb/format.h"
#include "rig/protocol/families.h"
#include "rig/protocol/reading.h"
#include "tests/rig/rig_fixture.h"

namespace ks::testing {

struct Stray {
  int at_ms;          // into the cycle
  unsigned char byte;
};

// One poll cycle of the script. All zero: a quiet cycle (no move, answers whole at once, no
// stray byte), which is what shrinking a failure makes of the cycles that do not matter.
struct CycleScript {
  long long move_to_hertz = 0;  // the radio moves to this frequency (0: it stays)
  int move_at_ms = 0;           // into the cycle
  int late_ms = 0;              // the last piece of each answer, after its request
  int pieces = 1;               // 1 to 3
  int cut1 = 0, cut2 = 0;       // where the pieces are cut, per mille of the answer
  std::vector<Stray> strays;
  // The answer when the poll asks again in this cycle, and stray bytes counted from that request.
  int again_late_ms = 0;
  int again_pieces = 1;  // 1 or 2
  int again_cut = 0;     // per mille of the answer
  std::vector<Stray> again_strays;

  bool Quiet() const {
    return move_to_hertz == 0 && late_ms == 0 && pieces <= 1 && strays.empty() && again_late_ms == 0 &&
           again_pieces <= 1 && again_strays.empty();
  }
};

inline std::ostream& operator<<(std::ostream& os, const CycleScript& c) {
  if (c.move_to_hertz != 0) os << " move to " << c.move_to_hertz << " Hz at " << c.move_at_ms << " ms;";
  if (c.late_ms != 0 || c.pieces > 1) {
    os << " answers " << c.late_ms << " ms late in " << c.pieces << " pieces (cut at " << c.cut1 << ", " << c.cut2
       << " per mille);";
  }
  for (const Stray& s : c.strays) os << " stray " << std::hex << int{s.byte} << std::dec << " at " << s.at_ms << " ms;";
  if (c.again_late_ms != 0 || c.again_pieces > 1) {
    os << " asked again, answers " << c.again_late_ms << " ms late in " << c.again_pieces << " pieces (cut at "
       << c.again_cut << " per mille);";
  }
  for (const Stray& s : c.again_strays) {
    os << " stray " << std::hex << int{s.byte} << std::dec << " " << s.at_ms << " ms after asking again;";
  }
  return os;
}

// The cycles of a script that are not quiet, each with its number.
inline std::string ShowScript(const std::vector<CycleScript>& script) {
  std::ostringstream os;
  os << script.size() << " cycles";
  for (size_t i = 0; i < script.size(); ++i)
    if (!script[i].Quiet()) os << "\n  cycle " << i << ":" << script[i];
  return os.str();
}

// What the property found wrong, empty when nothing.
struct LineVerdict {
  std::string fault;
  long cycle = -1;
  long frequency_polls = 0;  // read ticks after a frequency request
  long clean_polls = 0;      // of which came back clean
  long contacts = 0;
  long moves_followed = 0;
  long exchanges = 0;  // the poll asked again after a read
  // For each move (the first frequency included) followed after a clean read: from the read
  // tick that first read the radio's new frequency clean to the moment the poll held it.
  std::vector<std::int64_t> follow_lags_ms;
};

// A family of the rig list as the property polls it: its requests and its radio.
struct NoisyFamily {
  const char* family;
  SimulatedRadio::Kind kind;
  const char* freq_request;
  const char* mode_request;
  bool reads_frequency;  // false: "None", "Other" and the Pegasus (no serial frequency)
};

inline void PrintTo(const NoisyFamily& f, std::ostream* os) { *os << f.family; }

class NoisyLine {
 public:
  NoisyLine(const NoisyFamily& f, const char* poll_rate, int tick_ms);
  ~NoisyLine();
  NoisyLine(const NoisyLine&) = delete;
  NoisyLine& operator=(const NoisyLine&) = delete;

  // Polls the radio, which starts on `hertz`, through the script; every `contact_every` read
  // ticks a contact is logged and its stored frequency checked. Stops at the first fault.
  LineVerdict Run(long long hertz, const std::vector<CycleScript>& script, int contact_every);

  RigBench bench;

 private:
  struct Piece {
    std::string bytes;
    long answer;  // -1: a stray byte
  };
  struct Answer {
    long window;  // the read window it was made in
    int pieces_left;
    long exchange;  // the exchange whose request it answers; -1: the poll's
  };
  // The exchange under way, in which the poll asks the radio again.
  struct Exchange {
    long id = -1;
    bool dirty = false;  // a stray byte, a piece of another answer or a move came meanwhile
  };

  std::int64_t Now() { return bench.headless().clock().TickMs(); }
  void Step(std::int64_t at, std::multimap<std::int64_t, Piece>& own);
  void ExchangeDone();
  void FrequencyRead(bool clean, const char* reads);
  void Deliver(const std::string& answer);
  void WriteSeen(const std::string& bytes);
  void Write(const Piece& piece);
  void Move(long long hertz);
  void ReadTickDone();
  void CheckHeld();
  void LogContact();
  bool HadFrequency(rig::Hertz held) const;
  void Fault(const std::string& what) {
    if (!verdict_.fault.empty()) return;
    verdict_.fault = what;
    verdict_.cycle = cycle_index_;
  }

  const NoisyFamily& family_;
  int tick_ms_;
  bool alternates_;
  std::int64_t start_ms_ = 0;
  const CycleScript* cycle_ = nullptr;
  long cycle_index_ = 0;
  int slave_fd_ = -1;
  std::multimap<std::int64_t, Piece> due_;
  std::int64_t free_ms_ = 0;  // the line is busy with earlier answers until then
  std::vector<Answer> answers_;
  long window_ = 0;
  bool window_dirty_ = false;
  int streak_ = 0;
  bool followed_ = true;
  std::int64_t clean_read_at_ = -1;  // when a clean read first read the frequency not yet followed
  bool lag_taken_ = true;          // the follow lag of the last move is recorded
  Exchange exchange_;
  long serving_exchange_ = -1;     // the radio is answering the request of this exchange
  long long hertz_ = 0;
  std::set<long long> history_;
  LineVerdict verdict_;
  int contact_every_ = 0;
  long read_ticks_ = 0;
  bool window_bytes_ = false;
  bool writes_requests_ = false;
  std::set<std::string> stored_texts_;  // what a contact may store: the texts of the radio's frequencies
  std::set<std::string> shown_texts_;   // what the rig window may show
};

// Whether `held` is the radio's `hertz` as the parsers give it (every family reads the
// property's frequencies, which stand on a ten-hertz step, to the hertz).
inline bool SameFrequency(rig::Hertz held, long long hertz) { return held == hertz; }

inline NoisyLine::NoisyLine(const NoisyFamily& f, const char* poll_rate, int tick_ms)
    : bench(f.kind), family_(f), tick_ms_(tick_ms) {
  const rig::RigFamily& family = rig::FindRigFamily(f.family);
  alternates_ = family.poll == rig::PollStyle::kAlternateHex || family.poll == rig::PollStyle::kAlternateText;
  writes_requests_ = family.poll != rig::PollStyle::kNone;
  if (family.reply == rig::ReplyKind::kPegasus) bench.UsePegasusFolder();
  bench.WriteRigSettings(f.family, f.freq_request, f.mode_request, 1, poll_rate);
}

inline NoisyLine::~NoisyLine() {
  bench.radio.deliver = nullptr;
  if (slave_fd_ >= 0) ::close(slave_fd_);
}

inline LineVerdict NoisyLine::Run(long long hertz, const std::vector<CycleScript>& script, int contact_every) {
  if (script.empty()) return verdict_;
  contact_every_ = contact_every;
  hertz_ = hertz;
  bench.radio.hertz = hertz;
  history_.clear();
  Move(hertz);  // the first frequency, followed as a move
  window_dirty_ = false;  // nothing was answered before it
  bench.radio.deliver = [this](const std::string& answer) { Deliver(answer); };
  cycle_ = &script[0];
  slave_fd_ = ::open(bench.radio.line().SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  bench.rig().Show();
  bench.Open();  // the load starts polling: its first send tick runs now
  stored_texts_.insert(bench.app().State<MainWindowState>().NextQSOFrequency);  // before any reading
  start_ms_ = Now();
  bench.radio.Serve(writes_requests_ ? 200 : 0);
  for (cycle_index_ = 0; cycle_index_ < static_cast<long>(script.size()) && verdict_.fault.empty(); ++cycle_index_) {
    cycle_ = &script[static_cast<size_t>(cycle_index_)];
    const std::int64_t begin = start_ms_ + 2 * tick_ms_ * cycle_index_;
    const std::int64_t end = begin + 2 * tick_ms_;
    std::multimap<std::int64_t, Piece> own;  // this cycle's stray bytes, and its move as an empty piece
    for (const Stray& s : cycle_->strays) {
      own.emplace(begin + s.at_ms % (2 * tick_ms_), Piece{std::string(1, static_cast<char>(s.byte)), -1});
    }
    if (cycle_->move_to_hertz != 0) own.emplace(begin + cycle_->move_at_ms % (2 * tick_ms_), Piece{"", -2});
    while (verdict_.fault.empty()) {
      const std::int64_t now = Now();
      std::int64_t next = std::min(end, start_ms_ + ((now - start_ms_) / tick_ms_ + 1) * tick_ms_);
      if (!due_.empty()) next = std::min(next, due_.begin()->first);
      if (!own.empty()) next = std::min(next, own.begin()->first);
      // Each check of an exchange is an event of its own: it may end the exchange.
      if (bench.rig().Confirm.Busy()) next = std::min(next, now + rig::ConfirmExchange::kCheckMs);
      if (next >= end) break;  // the next cycle's send tick
      Step(std::max(next, now), own);
    }
  }
  return verdict_;
}

inline void NoisyLine::Step(std::int64_t at, std::multimap<std::int64_t, Piece>& own) {
  RigControlfrm& rig = bench.rig();
  const std::uint8_t phase = rig.PollPhase;
  const bool asking = rig.Confirm.Asking();
  bench.headless().Advance(at - Now());
  if (exchange_.id >= 0 && (!rig.Confirm.Busy() || rig.Confirm.Exchanges() != exchange_.id)) ExchangeDone();
  if (phase != 0 && rig.PollPhase == 0) ReadTickDone();
  // A read to be confirmed: the exchange waits for a quiet line before it asks.
  if (rig.Confirm.Busy() && exchange_.id != rig.Confirm.Exchanges()) exchange_ = {rig.Confirm.Exchanges(), false};
  const bool sent = phase == 0 && rig.PollPhase != 0 && writes_requests_ && !rig.CutRecord.Busy();
  if (!asking && rig.Confirm.Asking()) {
    // The radio is asked again: its answer is timed as the script says for this cycle.
    ++verdict_.exchanges;
    for (const Stray& s : cycle_->again_strays) {
      due_.emplace(Now() + s.at_ms, Piece{std::string(1, static_cast<char>(s.byte)), -1});
    }
    serving_exchange_ = exchange_.id;
    bench.radio.Serve(200);
    serving_exchange_ = -1;
  } else {
    bench.radio.Serve(sent ? 200 : 0);  // the request of a send tick, as soon as it is on the line
  }
  for (auto it = due_.begin(); it != due_.end() && it->first <= Now(); it = due_.erase(it)) Write(it->second);
  for (auto it = own.begin(); it != own.end() && it->first <= Now(); it = own.erase(it)) {
    if (it->second.answer == -2) {
      Move(cycle_->move_to_hertz);
    } else {
      Write(it->second);
    }
  }
  CheckHeld();
}

// The radio's answer goes out in the cycle's pieces, after the answers before it; the answer
// to a request that asks again, in the pieces the cycle gives it.
inline void NoisyLine::Deliver(const std::string& answer) {
  const CycleScript& c = *cycle_;
  const bool again = serving_exchange_ >= 0;
  std::vector<size_t> cuts = {0, answer.size()};
  if (!again && c.pieces >= 2) cuts.push_back(answer.size() * static_cast<size_t>(c.cut1) / 1000);
  if (!again && c.pieces >= 3) cuts.push_back(answer.size() * static_cast<size_t>(c.cut2) / 1000);
  if (again && c.again_pieces >= 2) cuts.push_back(answer.size() * static_cast<size_t>(c.again_cut) / 1000);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const long id = static_cast<long>(answers_.size());
  const int pieces = static_cast<int>(cuts.size()) - 1;
  const int late_ms = again ? c.again_late_ms : c.late_ms;
  answers_.push_back({window_, pieces, serving_exchange_});
  for (int i = 0; i < pieces; ++i) {
    const std::int64_t at = std::max(free_ms_, Now() + static_cast<std::int64_t>(late_ms) * (i + 1) / pieces);
    free_ms_ = at;
    due_.emplace(at, Piece{answer.substr(cuts[static_cast<size_t>(i)], cuts[static_cast<size_t>(i) + 1] - cuts[static_cast<size_t>(i)]), id});
  }
}

// Writes the bytes and waits until the program's side of the pty has them (the kernel hands
// them over on a worker of its own).
inline void NoisyLine::WriteSeen(const std::string& bytes) {
  if (!bench.rig().comComm1().IsOpen()) return;  // "None" and the Pegasus have no line
  int before = 0;
  if (slave_fd_ < 0 || ::ioctl(slave_fd_, FIONREAD, &before) != 0) before = -1;
  bench.radio.line().Write(bytes);
  if (before < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (int waiting = 0; ::ioctl(slave_fd_, FIONREAD, &waiting) == 0 && waiting < before + static_cast<int>(bytes.size());) {
    if (std::chrono::steady_clock::now() > deadline) break;
    ::sched_yield();
  }
}

// Bytes on the line go to the exchange under way, else to the poll's next read.
inline void NoisyLine::Write(const Piece& piece) {
  Answer* answer = piece.answer < 0 ? nullptr : &answers_[static_cast<size_t>(piece.answer)];
  if (answer != nullptr) --answer->pieces_left;
  if (bench.rig().Confirm.Busy()) {
    // A stray byte, or a piece of an answer to another request.
    if (answer == nullptr || answer->exchange != exchange_.id) exchange_.dirty = true;
  } else {
    window_bytes_ = true;
    // A stray byte, or a piece that comes late: made for an earlier read tick, or the answer
    // to an exchange that has ended.
    if (answer == nullptr || answer->window != window_ || answer->exchange >= 0) window_dirty_ = true;
  }
  WriteSeen(piece.bytes);
}

inline void NoisyLine::Move(long long hertz) {
  hertz_ = hertz;
  bench.radio.hertz = hertz;
  history_.insert(hertz);
  stored_texts_.insert(FrequencyText(hertz));
  shown_texts_.insert(rig::MhzText(hertz, 5));  // as the rig window writes it
  streak_ = 0;
  window_dirty_ = true;  // what was answered before the move in this window is the old frequency
  exchange_.dirty = true;
  followed_ = false;
  clean_read_at_ = -1;
  lag_taken_ = false;
}

// An exchange ended: a frequency read, clean when its whole answer came and nothing else.
inline void NoisyLine::ExchangeDone() {
  bool whole = true, made = false;
  for (const Answer& a : answers_) {
    if (a.exchange != exchange_.id) continue;
    made = true;
    whole = whole && a.pieces_left == 0;
  }
  FrequencyRead(made && whole && !exchange_.dirty, "a clean read and its clean exchange");
  exchange_ = {};
}

// A frequency read (a poll's or an exchange's): once two in a row came clean after the move,
// the poll holds the radio's frequency.
inline void NoisyLine::FrequencyRead(bool clean, const char* reads) {
  if (!clean) {
    streak_ = 0;
    return;
  }
  ++streak_;
  if (!family_.reads_frequency || streak_ < 2) return;
  if (!SameFrequency(bench.rig().RigFrequency, hertz_)) {
    Fault(std::string(reads) + " read " + std::to_string(hertz_) + " Hz, yet the poll holds " +
          std::to_string(bench.rig().RigFrequency) + " Hz");
  } else if (!followed_) {
    followed_ = true;
    ++verdict_.moves_followed;
  }
}

// A read tick ran: was its window clean, and does a second clean frequency poll find the
// radio's frequency held?
inline void NoisyLine::ReadTickDone() {
  ++read_ticks_;
  bool made = false, whole = true;
  for (const Answer& a : answers_) {
    if (a.window != window_ || a.exchange >= 0) continue;
    made = true;
    whole = whole && a.pieces_left == 0;
  }
  const bool frequency_poll = !alternates_ || bench.rig().PollAlternate == 1;
  if (family_.reads_frequency && frequency_poll && made) ++verdict_.frequency_polls;
  // A frequency request whose answer did not come in its window drops what the poll held.
  if (window_bytes_ || (made && frequency_poll)) {
    const bool clean = window_bytes_ && !window_dirty_ && whole && made;
    if (clean && frequency_poll) {
      ++verdict_.clean_polls;
      if (clean_read_at_ < 0) clean_read_at_ = Now();
    }
    // A clean mode poll leaves the count of clean frequency reads as it was.
    if (!clean || frequency_poll) FrequencyRead(clean, "two clean polls");
  }
  ++window_;
  window_dirty_ = false;
  window_bytes_ = false;
  if (contact_every_ > 0 && read_ticks_ % contact_every_ == 0) LogContact();
}

inline bool NoisyLine::HadFrequency(rig::Hertz held) const {
  for (long long h : history_)
    if (SameFrequency(held, h)) return true;
  return false;
}

// What the poll holds, what the rig window shows and what a contact logged now would store
// are frequencies the radio had (nothing, before the first reading).
inline void NoisyLine::CheckHeld() {
  RigControlfrm& rig = bench.rig();
  if (!lag_taken_ && family_.reads_frequency && SameFrequency(rig.RigFrequency, hertz_)) {
    lag_taken_ = true;
    if (clean_read_at_ >= 0) verdict_.follow_lags_ms.push_back(Now() - clean_read_at_);
  }
  if (rig.RigFrequency != 0 && !HadFrequency(rig.RigFrequency)) {
    Fault("the poll holds " + std::to_string(rig.RigFrequency) + " Hz, which the radio never had");
  }
  const std::string shown = rig.lblFreq.Caption();
  if (!shown.empty() && shown != "No Response" && shown_texts_.count(shown) == 0) {
    Fault("the rig window shows " + shown + " MHz, which the radio never had");
  }
  const std::string& next = bench.app().State<MainWindowState>().NextQSOFrequency;
  if (stored_texts_.count(next) == 0) Fault("a contact logged now would store " + next);
}

inline void NoisyLine::LogContact() {
  const LogStore& store = bench.app().State<LogStore>();
  const long before = store.QSOCount;
  const long n = verdict_.contacts++;
  std::string call = "K3";
  for (long v = n, i = 0; i < 3; ++i, v /= 26) call += static_cast<char>('A' + v % 26);
  MainWindow& w = bench.Open();
  w.txtCall.SetFocus();
  w.TypeText(call + " 42 y ");
  w.PressKey(vb::vbKeyReturn);
  if (store.QSOCount != before + 1) return Fault("the contact with " + call + " was not logged");
  const std::string& stored = store.Records[static_cast<size_t>(store.QSOCount)].LogFrequency;
  if (stored_texts_.count(stored) == 0) Fault(call + " was stored on " + stored + ", where the radio never was");
}

}  // namespace ks::testing
