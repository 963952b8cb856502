#pragma once
// A radio polled for many cycles over a line that is never clean, on virtual time, with the
// radio at the far end of a real pty. A script says, cycle by cycle, where the radio moves,
// how late its answers come (the last piece up to 1.1 s after the request, in one to three
// pieces) and which stray bytes land on the line and when. After every event (a tick, a
// piece, a stray byte, a move) the poll is checked against the radio's own history:
//  - the frequency the poll holds (which the rig window shows and a contact logged now would
//    store) is one that the radio had;
//  - a move is followed within two polls: once two frequency polls in a row after the move
//    came back clean (their whole answers and nothing else in their read window), the poll
//    holds the radio's frequency.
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

  bool Quiet() const { return move_to_hertz == 0 && late_ms == 0 && pieces <= 1 && strays.empty(); }
};

inline std::ostream& operator<<(std::ostream& os, const CycleScript& c) {
  if (c.move_to_hertz != 0) os << " move to " << c.move_to_hertz << " Hz at " << c.move_at_ms << " ms;";
  if (c.late_ms != 0 || c.pieces > 1) {
    os << " answers " << c.late_ms << " ms late in " << c.pieces << " pieces (cut at " << c.cut1 << ", " << c.cut2
       << " per mille);";
  }
  for (const Stray& s : c.strays) os << " stray " << std::hex << int{s.byte} << std::dec << " at " << s.at_ms << " ms;";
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
  };

  std::int64_t Now() { return bench.headless().clock().TickMs(); }
  void Step(std::int64_t at, std::multimap<std::int64_t, Piece>& own);
  void Deliver(const std::string& answer);
  void WriteSeen(const std::string& bytes);
  void Write(const Piece& piece);
  void Move(long long hertz);
  void ReadTickDone();
  void CheckHeld();
  void LogContact();
  bool HadFrequency(float mhz) const;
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

// Whether `mhz` is the radio's `hertz` as the parsers give it (rounded to ten hertz, in
// single precision).
inline bool SameFrequency(float mhz, long long hertz) {
  const float expected = rig::HertzToMhz(static_cast<double>(hertz));
  return mhz == expected || std::abs(mhz - expected) < 3e-6f;
}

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
  Move(hertz);
  followed_ = true;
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
      if (next >= end) break;  // the next cycle's send tick
      Step(std::max(next, now), own);
    }
  }
  return verdict_;
}

inline void NoisyLine::Step(std::int64_t at, std::multimap<std::int64_t, Piece>& own) {
  RigControlfrm& rig = bench.rig();
  const std::uint8_t phase = rig.PollPhase;
  bench.headless().Advance(at - Now());
  if (phase != 0 && rig.PollPhase == 0) ReadTickDone();
  const bool sent = phase == 0 && rig.PollPhase != 0 && writes_requests_ && !rig.CutRecord.Busy();
  bench.radio.Serve(sent ? 200 : 0);  // the request of a send tick, as soon as it is on the line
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

// The radio's answer goes out in the cycle's pieces, after the answers before it.
inline void NoisyLine::Deliver(const std::string& answer) {
  const CycleScript& c = *cycle_;
  std::vector<size_t> cuts = {0, answer.size()};
  if (c.pieces >= 2) cuts.push_back(answer.size() * static_cast<size_t>(c.cut1) / 1000);
  if (c.pieces >= 3) cuts.push_back(answer.size() * static_cast<size_t>(c.cut2) / 1000);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const long id = static_cast<long>(answers_.size());
  const int pieces = static_cast<int>(cuts.size()) - 1;
  answers_.push_back({window_, pieces});
  for (int i = 0; i < pieces; ++i) {
    const std::int64_t at = std::max(free_ms_, Now() + static_cast<std::int64_t>(c.late_ms) * (i + 1) / pieces);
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

inline void NoisyLine::Write(const Piece& piece) {
  window_bytes_ = true;
  if (piece.answer < 0) {
    window_dirty_ = true;  // a stray byte
  } else {
    Answer& answer = answers_[static_cast<size_t>(piece.answer)];
    if (answer.window != window_) window_dirty_ = true;  // late: made for an earlier read tick
    --answer.pieces_left;
  }
  WriteSeen(piece.bytes);
}

inline void NoisyLine::Move(long long hertz) {
  hertz_ = hertz;
  bench.radio.hertz = hertz;
  history_.insert(hertz);
  const float mhz = rig::HertzToMhz(static_cast<double>(hertz));
  stored_texts_.insert(FrequencyText(mhz));
  shown_texts_.insert(vb::Format(mhz, "###.####0"));  // as the rig window writes it
  streak_ = 0;
  window_dirty_ = true;  // what was answered before the move in this window is the old frequency
  followed_ = false;
}

// A read tick ran: was its window clean, and does a second clean frequency poll find the
// radio's frequency held?
inline void NoisyLine::ReadTickDone() {
  ++read_ticks_;
  bool made = false, whole = true;
  for (const Answer& a : answers_) {
    if (a.window != window_) continue;
    made = true;
    whole = whole && a.pieces_left == 0;
  }
  const bool frequency_poll = !alternates_ || bench.rig().PollAlternate == 1;
  if (family_.reads_frequency && frequency_poll && made) ++verdict_.frequency_polls;
  if (window_bytes_) {
    if (!window_dirty_ && whole && made) {
      if (frequency_poll) {
        ++streak_;
        ++verdict_.clean_polls;
      }
    } else {
      streak_ = 0;
    }
  }
  if (family_.reads_frequency && streak_ >= 2) {
    if (!SameFrequency(bench.rig().RigFrequency, hertz_)) {
      Fault("two clean polls read " + std::to_string(hertz_) + " Hz, yet the poll holds " +
            std::to_string(bench.rig().RigFrequency) + " MHz");
    } else if (!followed_) {
      followed_ = true;
      ++verdict_.moves_followed;
    }
  }
  ++window_;
  window_dirty_ = false;
  window_bytes_ = false;
  if (contact_every_ > 0 && read_ticks_ % contact_every_ == 0) LogContact();
}

inline bool NoisyLine::HadFrequency(float mhz) const {
  for (long long h : history_)
    if (SameFrequency(mhz, h)) return true;
  return false;
}

// What the poll holds, what the rig window shows and what a contact logged now would store
// are frequencies the radio had (nothing, before the first reading).
inline void NoisyLine::CheckHeld() {
  RigControlfrm& rig = bench.rig();
  if (rig.RigFrequency != 0 && !HadFrequency(rig.RigFrequency)) {
    Fault("the poll holds " + std::to_string(rig.RigFrequency) + " MHz, which the radio never had");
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
