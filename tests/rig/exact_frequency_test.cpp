// Frequencies to the hertz, from the text the operator types to the set-frequency command,
// and from the radio's answer to the rig window's label and the log: 28.4509 MHz typed sets
// the radio to 28,450,900 Hz and 21.0307 to 21,030,700 Hz in every family (single-precision
// MHz sent 28,450,899 and 21,030,701); a frequency the program sent with digits below the
// step of the family's readings is taken at its first read; a reading on 2 m or 23 cm is
// shown and logged to its last digit. The radio is at the far end of a real pty and goes
// where each command sends it; virtual time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "logstore/log_store.h"
#include "platform/vb/constants.h"
#include "rig/windows/frmFrequencyTest.h"
#include "rig/windows/frmRigTune.h"
#include "tests/rig/radio_families.h"

namespace ks::testing {
namespace {

// A bench polling a radio of `f`, its first frequency taken.
void StartPolling(RigBench& bench, const NoisyFamily& f, long long hertz) {
  SetUpRadio(f.family, bench.radio);
  bench.WriteRigSettings(f.family, f.freq_request, f.mode_request);
  bench.radio.hertz = hertz;
  bench.rig().Show();
  bench.OpenAndAnswer();
}

// The operator types `mhz` into the tune window and presses Go; the radio takes the commands.
void TuneTo(RigBench& bench, const std::string& mhz) {
  frmRigTune& tune = bench.app().Get<frmRigTune>();
  tune.txtFreq.SetText(mhz);
  tune.Command1.Press();
  bench.radio.Serve();
}

class TypedFrequency : public ::testing::TestWithParam<NoisyFamily> {};

TEST_P(TypedFrequency, SetsTheRadioToTheHertzTypedAndIsShownSo) {
  const NoisyFamily& f = GetParam();
  RigBench bench(f.kind);
  StartPolling(bench, f, 14'074'000);
  const struct {
    const char* typed;
    long long hertz;
    const char* shown;
  } cases[] = {{"28.4509", 28'450'900, "28.45090"}, {"21.0307", 21'030'700, "21.03070"}};
  for (const auto& c : cases) {
    TuneTo(bench, c.typed);
    EXPECT_EQ(bench.radio.hertz, c.hertz) << f.family << " " << c.typed;
    bench.PollCycle();
    bench.PollCycle();  // the families that alternate read the frequency in every other cycle
    EXPECT_EQ(bench.rig().RigFrequency, c.hertz) << f.family << " " << c.typed;
    EXPECT_EQ(bench.rig().lblFreq.Caption(), c.shown) << f.family << " " << c.typed;
  }
}

// The radio answers a frequency sent with digits below its readings' step rounded to it
// (14.074123 MHz comes back from a Kenwood as 14.07412, a Yaesu counts in tens of hertz): the
// first read of it is taken, without asking again, and moves the band at once.
TEST_P(TypedFrequency, DigitsBelowTheReadingsStepAreTakenAtTheFirstRead) {
  const NoisyFamily& f = GetParam();
  const struct {
    long long from;
    const char* typed;
    long long hertz;
    const char* band;
  } cases[] = {{7'040'000, "14.074123", 14'074'123, "20"}, {14'074'000, "7.00001", 7'000'010, "40"}};
  const rig::Hertz step = rig::FindRigFamily(f.family).resolution;
  for (const auto& c : cases) {
    const std::string name = std::string(f.family) + " " + c.typed;
    RigBench bench(f.kind);
    StartPolling(bench, f, c.from);
    ASSERT_NE(bench.settings().CurrentBand, c.band) << name;
    TuneTo(bench, c.typed);
    const long exchanges = bench.rig().Confirm.Exchanges();
    // The next frequency read (after a mode read for the families that alternate).
    for (int cycle = 0; cycle < 2 && bench.rig().RigFrequency == c.from; ++cycle) {
      bench.headless().Advance(250);
      bench.radio.Serve();
      bench.headless().Advance(250);
    }
    EXPECT_EQ(bench.rig().Confirm.Exchanges(), exchanges) << name << ": asked again";
    EXPECT_EQ(bench.rig().RigFrequency, rig::RoundToStep(bench.radio.hertz, step)) << name;
    EXPECT_LT(std::llabs(bench.rig().RigFrequency - c.hertz), step) << name;
    EXPECT_EQ(bench.settings().CurrentBand, c.band) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, TypedFrequency, ::testing::ValuesIn(FamiliesReadingFrequency()),
                         FamilyTestName);

// The test window's frequency and a spot's (a single-precision MHz value) go the same way.
TEST(TypedFrequency, TheTestWindowAndASpotSendTheHertzTheyStandFor) {
  RigBench bench;
  StartPolling(bench, FamilyNamed("Kenwood"), 14'074'000);
  frmFrequencyTest& test = bench.app().Get<frmFrequencyTest>();
  test.Text2.SetText("21.0307");
  test.Command2.Press();
  bench.radio.Serve();
  EXPECT_EQ(bench.radio.hertz, 21'030'700);
  float spot = static_cast<float>(28450.9 / 1000);  // as the spot store keeps "28450.9" kHz
  bench.rig().ChangeFrequency(spot);
  bench.radio.Serve();
  EXPECT_EQ(bench.radio.hertz, 28'450'900);
}

// Readings on 2 m and 23 cm: the rig window shows them to ten hertz, the log keeps them to the
// kHz, as their digits say (a single-precision value showed 146.52001 MHz as 146.52000).
TEST(ExactReading, TheLabelAndTheLogShowTheRadiosDigits) {
  const struct {
    const NoisyFamily& family;
    long long hertz;
    const char* shown;
    const char* logged;
  } cases[] = {
      {FamilyNamed("Kenwood"), 146'520'010, "146.52001", "146.520"},
      {FamilyNamed("Elecraft"), 146'520'010, "146.52001", "146.520"},
      {FamilyNamed("Kenwood 2"), 146'520'010, "146.52001", "146.520"},
      {FamilyNamed("Icom"), 146'520'010, "146.52001", "146.520"},
      {FamilyNamed("Yaesu"), 146'520'010, "146.52001", "146.520"},
      {FamilyNamed("Kenwood"), 1'296'123'450, "1296.12345", "1296.123"},
      {FamilyNamed("Icom"), 1'296'123'456, "1296.12346", "1296.123"},  // to the hertz
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.family.family) + " " + c.shown;
    RigBench bench(c.family.kind);
    StartPolling(bench, c.family, c.hertz);
    EXPECT_EQ(bench.rig().lblFreq.Caption(), c.shown) << name;
    MainWindow& w = bench.Open();
    w.txtCall.SetFocus();
    w.TypeText("k3xyz 42 y ");
    w.PressKey(vb::vbKeyReturn);
    const LogStore& store = bench.app().State<LogStore>();
    ASSERT_EQ(store.QSOCount, 4) << name;
    EXPECT_EQ(store.Records[4].LogFrequency, c.logged) << name;
  }
}

}  // namespace
}  // namespace ks::testing
