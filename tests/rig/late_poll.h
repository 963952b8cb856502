#pragma once
// Radios whose answers are records of a fixed length, the poll rates, and a bench polling one
// of them over a link that times each answer (tests/rig/timed_link.h).
#include <optional>
#include <string>

#include "mainwin/main_window_state.h"
#include "rig/protocol/hex.h"
#include "startup/notices.h"
#include "tests/rig/rig_fixture.h"
#include "tests/rig/timed_link.h"

namespace ks::testing {

inline constexpr long long kHertz = 14074000;
inline constexpr const char* kNextFrequency = "14.074";  // what a contact logged meanwhile takes

// A family whose replies are records of a fixed length, and what its radio sends on 14.074 MHz
// in CW: the status record of the later Yaesu models is filled with bytes that read as digits,
// so that a record made of the pieces of two would read as some frequency.
struct FixedLengthFamily {
  const char* family;
  SimulatedRadio::Kind kind;
  const char* freq_request;
  const char* mode_request;
  std::string status;  // hex; empty where the radio makes its answer from `kHertz`
};

inline std::string Filled(const std::string& hex, size_t bytes) {
  return hex + std::string(2 * bytes - hex.size(), '2');
}

inline const FixedLengthFamily kFamilies[] = {
    {"Yaesu", SimulatedRadio::Kind::kYaesu, "00 00 00 00 03", "", ""},
    {"Yaesu 757 GX II", SimulatedRadio::Kind::kYaesu, "00 00 00 00 10", "", Filled("1414141414" "0074400102", 75)},
    {"Yaesu 890", SimulatedRadio::Kind::kYaesu, "00 00 00 02 10", "", Filled("22221579A8222222", 19)},
    {"Yaesu 920", SimulatedRadio::Kind::kYaesu, "00 00 00 02 10", "", Filled("2200D6C090222221", 28)},
    {"Yaesu 990", SimulatedRadio::Kind::kYaesu, "00 00 00 02 10", "", Filled("221579A8222222", 16)},
    {"Yaesu 1000 D", SimulatedRadio::Kind::kYaesu, "00 00 00 02 10", "", Filled("221579A8222222", 32)},
    {"Yaesu 1000", SimulatedRadio::Kind::kYaesu, "00 00 00 02 10", "", Filled("2221579A82222222", 16)},
    {"Ten Tec Fnt Pnl", SimulatedRadio::Kind::kTenTecPanel, "3F 41 0D", "3F 4D 0D", ""},
};

struct PollRate {
  const char* letter;
  int tick_ms;
  forms::OptionButton RigControlfrm::*option;
};
inline const PollRate kRates[] = {{"F", 50, &RigControlfrm::optPollFast},
                                  {"M", 250, &RigControlfrm::optPollMed},
                                  {"S", 1000, &RigControlfrm::optPollSlow},
                                  {"R", 5000, &RigControlfrm::optReallySlow}};

// A bench polling a radio of `f` on 14.074 MHz, over a link that times each of its answers.
class LatePoll {
 public:
  explicit LatePoll(const FixedLengthFamily& f) : bench(f.kind) {
    bench.WriteRigSettings(f.family, f.freq_request, f.mode_request, 1, "M");
    bench.radio.hertz = kHertz;
    bench.radio.yaesu_status = rig::HexToBytes(f.status);
    bench.Open();
  }
  // Polling starts again at `rate` (as the operator chooses it and presses "Test"), the link
  // timing each answer with `timing`; what was on its way on the link before is lost.
  TimedLink& Poll(const PollRate& rate, TimedLink::Timing timing) {
    link.reset();
    (bench.rig().*rate.option).SetValue(true);
    bench.rig().Command1_Click();
    return link.emplace(bench, bench.headless().clock().TickMs(), rate.tick_ms, std::move(timing));
  }
  std::string& NextFrequency() { return bench.app().State<MainWindowState>().NextQSOFrequency; }
  std::string Notice() { return bench.app().State<Notices>().Of(kRigNoticeSource); }

  RigBench bench;
  std::optional<TimedLink> link;
};

}  // namespace ks::testing
