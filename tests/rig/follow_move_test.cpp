// A radio that moves is followed one read and one short exchange after it: the read that
// finds the new frequency asks the radio again at once, whatever the poll rate, and the
// answer confirms it. The first frequency after polling starts is followed the same way. On
// a clean line, on virtual time with the radio at the far end of a real pty, every family
// shows the move two checks of the exchange after the read that would show it (one asks, the
// next reads the answer), where it used to wait for the next poll cycle's read (a cycle
// later, two for the families that alternate frequency and mode requests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rig/noisy_line.h"
#include "tests/rig/radio_families.h"

namespace ks::testing {
namespace {

struct FollowRate {
  const char* letter;
  int tick_ms;
};

class FollowAMove : public ::testing::TestWithParam<NoisyFamily> {};

TEST_P(FollowAMove, OneReadAndOneShortExchangeAfterItAtEveryRate) {
  const NoisyFamily& f = GetParam();
  for (const FollowRate rate : {FollowRate{"M", 250}, FollowRate{"S", 1000}, FollowRate{"R", 5000}}) {
    const std::string name = std::string(f.family) + " every " + std::to_string(2 * rate.tick_ms) + " ms";
    NoisyLine line(f, rate.letter, rate.tick_ms);
    SetUpRadio(f.family, line.bench.radio);
    std::vector<CycleScript> script(8);
    script[3].move_to_hertz = 7'040'000;  // from 20 m to 40 m, just after the cycle's request
    script[3].move_at_ms = 10;
    const LineVerdict v = line.Run(14'074'000, script, 0);
    EXPECT_EQ(v.fault, "") << name;
    // The first frequency, then the move.
    ASSERT_EQ(v.follow_lags_ms.size(), 2u) << name;
    for (const std::int64_t lag : v.follow_lags_ms) EXPECT_LE(lag, 2 * rig::ConfirmExchange::kCheckMs) << name;
    EXPECT_EQ(line.bench.settings().CurrentBand, "40") << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, FollowAMove, ::testing::ValuesIn(FamiliesReadingFrequency()), FamilyTestName);

}  // namespace
}  // namespace ks::testing
