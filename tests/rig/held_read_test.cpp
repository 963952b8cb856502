// While a read of a new frequency waits for its confirmation, a contact logged meanwhile goes
// on the band and mode last taken and stores the frequency last taken, whatever the family:
// the read that waits hands over, as every answer does, what was taken, and nothing of
// itself. Here the radio moves from 20 m to 40 m after a contact, the poll reads the move and
// asks again, and the answer to that is lost on the line.
#include <gtest/gtest.h>

#include <string>

#include "logstore/log_store.h"
#include "platform/vb/constants.h"
#include "tests/rig/radio_families.h"

namespace ks::testing {
namespace {

const LogRecord& LogContact(RigBench& bench, const std::string& call) {
  MainWindow& w = bench.Open();
  w.txtCall.SetFocus();
  w.TypeText(call + " 42 y ");
  w.PressKey(vb::vbKeyReturn);
  const LogStore& store = bench.app().State<LogStore>();
  return store.Records[static_cast<size_t>(store.QSOCount)];
}

class ReadAwaitingConfirmation : public ::testing::TestWithParam<NoisyFamily> {};

TEST_P(ReadAwaitingConfirmation, AContactStoresTheFrequencyBandAndModeLastTaken) {
  const NoisyFamily& f = GetParam();
  RigBench bench(f.kind);
  SetUpRadio(f.family, bench.radio);
  bench.WriteRigSettings(f.family, f.freq_request, f.mode_request);
  bench.radio.hertz = 14'074'000;
  bench.rig().Show();
  bench.OpenAndAnswer();
  ASSERT_EQ(bench.rig().RigFrequency, 14'074'000);
  ASSERT_EQ(bench.settings().CurrentBand, "20");
  const std::string mode = bench.settings().CurrentMode;
  ASSERT_EQ(LogContact(bench, "K3AAA").LogFrequency, "14.074");

  bench.radio.hertz = 7'040'000;
  // The poll cycle whose frequency request finds the move (after the mode's, for the families
  // that alternate): its read asks the radio again, which is not answered.
  for (int cycle = 0; cycle < 2 && !bench.rig().Confirm.Busy(); ++cycle) {
    bench.headless().Advance(250);
    bench.radio.Serve();
    bench.headless().Advance(250);
  }
  ASSERT_TRUE(bench.rig().Confirm.Busy());
  const LogRecord& during = LogContact(bench, "K3AAB");
  EXPECT_EQ(during.LogCall, "K3AAB");
  EXPECT_EQ(during.LogFrequency, "14.074");
  EXPECT_EQ(during.LogBand, "20");
  EXPECT_EQ(during.LogMode, mode);
  EXPECT_EQ(bench.rig().lblFreq.Caption(), "14.07400");
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, ReadAwaitingConfirmation, ::testing::ValuesIn(FamiliesReadingFrequency()),
                         FamilyTestName);

}  // namespace
}  // namespace ks::testing
