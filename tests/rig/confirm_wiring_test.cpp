// The rig window's confirmation of a read that differs from the frequency last taken, at the
// moments where the window feeds it: an exchange answered by nothing, a stray answer that
// comes just after the read, and polling stopped and started again while a read is held. A
// Kenwood on a real pty, on virtual time.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "rig/control/confirm_exchange.h"
#include "tests/rig/radio_families.h"

namespace ks::testing {
namespace {

constexpr long long kTaken = 14'074'000;
constexpr long long kMoved = 7'040'000;
constexpr int kCheckMs = rig::ConfirmExchange::kCheckMs;

class ConfirmWiring : public ::testing::Test {
 protected:
  ConfirmWiring() {
    const NoisyFamily& kenwood = FamilyNamed("Kenwood");
    bench.WriteRigSettings(kenwood.family, kenwood.freq_request, kenwood.mode_request);
    bench.radio.hertz = kTaken;
    bench.rig().Show();
    bench.OpenAndAnswer();
    EXPECT_EQ(rig().RigFrequency, kTaken);
  }
  RigControlfrm& rig() { return bench.rig(); }

  // Poll cycles, the radio answering, until a read found something to confirm (the exchange
  // began) or took a frequency without one.
  void PollUntilARead() {
    for (int cycle = 0; cycle < 4 && !rig().Confirm.Busy() && rig().RigFrequency == kTaken; ++cycle) {
      bench.headless().Advance(250);
      bench.radio.Serve();
      bench.headless().Advance(250);
    }
  }

  RigBench bench{Kind::kKenwood};
};

// An exchange that nothing answers drops the read it was to confirm: the poll's next read of
// the same frequency is held again (a second exchange), not taken on the strength of the first.
TEST_F(ConfirmWiring, AnExchangeAnsweredByNothingDropsTheHeldRead) {
  bench.radio.hertz = kMoved;
  PollUntilARead();
  ASSERT_TRUE(rig().Confirm.Busy());
  bench.radio.line_noise = [](const std::string&) { return std::string(); };  // its answer is lost
  bool served = false;
  for (int check = 0; check < 100 && rig().Confirm.Busy(); ++check) {
    bench.headless().Advance(kCheckMs);
    if (rig().Confirm.Asking() && !std::exchange(served, true)) bench.radio.Serve();
  }
  ASSERT_TRUE(served);
  ASSERT_FALSE(rig().Confirm.Busy());
  bench.radio.line_noise = nullptr;
  const long exchanges = rig().Confirm.Exchanges();
  PollUntilARead();
  EXPECT_EQ(rig().RigFrequency, kTaken) << "taken on a read the lost exchange was to confirm";
  EXPECT_EQ(rig().Confirm.Exchanges(), exchanges + 1);
  bench.AnswerExchange();
  EXPECT_EQ(rig().RigFrequency, kMoved);
}

// Bytes that come just after the read (a stray byte, then a whole answer of another frequency
// left on the line) are thrown away while they come: the exchange asks once the line is quiet,
// and its own answer confirms the read.
TEST_F(ConfirmWiring, TheExchangeAsksOnceTheLineIsQuietSoThatNoStrayAnswerJoinsItsOwn) {
  bench.radio.hertz = kMoved;
  PollUntilARead();
  ASSERT_TRUE(rig().Confirm.Busy());
  bench.radio.line().Write("X");
  bench.headless().Advance(kCheckMs);
  bench.radio.line().Write("FA00021300000;");
  bench.headless().Advance(kCheckMs);
  bool served = false;
  for (int check = 0; check < 10 && rig().Confirm.Busy(); ++check) {
    bench.headless().Advance(kCheckMs);
    if (rig().Confirm.Asking() && !std::exchange(served, true)) bench.radio.Serve();
  }
  EXPECT_EQ(rig().RigFrequency, kMoved);
}

// Polling stopped while a read is held, and started again: what was held before counts for
// nothing, so the first read after the start is held and confirmed by an exchange of its own.
TEST_F(ConfirmWiring, PollingStartedAgainConfirmsAReadHeldBeforeItStoppedAnew) {
  bench.radio.hertz = kMoved;
  PollUntilARead();
  ASSERT_TRUE(rig().Confirm.Busy());
  rig().Command2_Click();  // Stop
  ASSERT_TRUE(rig().Agreement.Holding());
  rig().Command1_Click();  // Start: the first request goes at once
  const long exchanges = rig().Confirm.Exchanges();
  bench.radio.Serve();
  bench.headless().Advance(250);
  PollUntilARead();
  EXPECT_EQ(rig().RigFrequency, kTaken) << "taken on a read held before polling stopped";
  EXPECT_EQ(rig().Confirm.Exchanges(), exchanges + 1);
  bench.AnswerExchange();
  EXPECT_EQ(rig().RigFrequency, kMoved);
}

}  // namespace
}  // namespace ks::testing
