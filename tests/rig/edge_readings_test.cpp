// Readings at their edge: a Yaesu record that a serial link delivers in two pieces, a radio
// that reports zero hertz or whose frequency answers are never read, and PEGASUS.OUT caught
// while its control program rewrites it. None of them moves the band or gives a contact a
// frequency the radio did not report.
#include <gtest/gtest.h>

#include "logstore/log_store.h"
#include "platform/vb/constants.h"
#include "reports/adif_export.h"
#include "tests/rig/rig_fixture.h"
#include "tests/rig/timed_link.h"

namespace ks::testing {
namespace {

using Kind = SimulatedRadio::Kind;

// Each five-byte record comes in two pieces, the second after more than a poll tick, landing
// after the next request: read together, the tail of one record and the head of the next give
// 14.202 MHz (2+3), 700.142 (1+4) or 20.070 (4+1) for a radio on 7.00142 MHz.
TEST(YaesuRecordInTwoPieces, NeverMovesTheBandAndIsReadAgainOnceRecordsComeWhole) {
  const struct {
    const char* name;
    size_t head;
  } splits[] = {{"2+3", 2}, {"1+4", 1}, {"4+1", 4}};
  for (const auto& split : splits) {
    RigBench bench(Kind::kYaesu);
    bench.WriteRigSettings("Yaesu", "00 00 00 00 03", "", 1, "F");  // a tick every 50 ms
    bench.radio.hertz = 7001420;
    const std::int64_t poll_start = bench.headless().clock().TickMs();
    bench.Open();
    bench.radio.Serve();
    bench.headless().Advance(50);
    bench.AnswerExchange();  // the first reading is taken when read again
    ASSERT_EQ(bench.rig().RigFrequency, 7'001'420) << split.name;
    ASSERT_EQ(bench.settings().CurrentBand, "40") << split.name;
    auto& next_frequency = bench.app().State<MainWindowState>().NextQSOFrequency;

    TimedLink link(bench, poll_start, 50, [&](const std::string&) { return AnswerTiming{40, split.head, 70}; });
    int moved = 0;
    link.Run(3000, [&] {
      if (bench.settings().CurrentBand != "40" || bench.rig().RigFrequency != 7'001'420 || next_frequency != "7.001") {
        ++moved;
      }
    });
    EXPECT_EQ(moved, 0) << split.name << ": read " << bench.rig().RigFrequency << " on band "
                        << bench.settings().CurrentBand;

    link.Mend();
    bench.radio.hertz = 14250000;
    link.Run(2000);
    EXPECT_EQ(bench.rig().RigFrequency, 14'250'000) << split.name;
    EXPECT_EQ(bench.settings().CurrentBand, "20") << split.name;
  }
}

// Zero hertz is no reading, and a radio whose frequency is not read gives none: the contact
// logged meanwhile is stored, and exported, as it is without a radio.
TEST(NoFrequencyRead, AContactIsStoredAsWithoutARadio) {
  const struct {
    const char* name;
    Kind kind;
    const char* family;
    const char* freq_request;
    const char* mode_request;
    long long hertz;
    std::string (*noise)(const std::string& answer);
    const char* mode;  // the mode the contact goes on: the radio's where its mode answers are read
  } cases[] = {
      {"no radio", Kind::kKenwood, "None", "", "", 0, nullptr, "CW"},
      {"Kenwood FA00000000000;", Kind::kKenwood, "Kenwood", "FA;", "MD;", 0, nullptr, "PH"},
      {"Orion @AF00000000", Kind::kOrion, "Ten Tec Orion", "?AF", "?RMM", 7040000,
       [](const std::string& a) { return a.rfind("@AF", 0) == 0 ? std::string("@AF00000000\r") : a; }, "PH"},
      {"Yaesu five zero bytes", Kind::kYaesu, "Yaesu", "00 00 00 00 03", "", 7040000,
       [](const std::string&) { return std::string(5, '\0'); }, "CW"},
      {"Icom zero hertz", Kind::kIcom, "Icom", "FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD", 0, nullptr, "CW"},
      // Its mode answers are read; its frequency answers have a digit the family does not take.
      {"Kenwood frequency never read", Kind::kKenwood, "Kenwood", "FA;", "MD;", 7040000,
       [](const std::string& a) { return a.rfind("FA", 0) == 0 ? std::string("FA000007040000;") : a; }, "PH"},
  };
  for (const auto& c : cases) {
    RigBench bench(c.kind);
    bench.WriteRigSettings(c.family, c.freq_request, c.mode_request);
    bench.radio.hertz = c.hertz;
    bench.radio.kenwood_mode = 2;
    bench.radio.orion_mode = 0;
    bench.radio.line_noise = c.noise;
    MainWindow& w = bench.Open();
    if (std::string(c.family) != "None") {
      bench.radio.Serve();
      bench.headless().Advance(250);
      for (int i = 0; i < 3; ++i) bench.PollCycle();
    }
    EXPECT_EQ(bench.settings().CurrentBand, "20") << c.name;
    w.txtCall.SetFocus();
    w.TypeText("k3xyz 42 y ");
    w.PressKey(vb::vbKeyReturn);
    const LogStore& store = bench.app().State<LogStore>();
    ASSERT_EQ(store.QSOCount, 4) << c.name;
    const LogRecord& contact = store.Records[4];
    EXPECT_EQ(contact.LogCall, "K3XYZ") << c.name;
    EXPECT_EQ(contact.LogFrequency, "") << c.name;
    EXPECT_EQ(contact.LogBand, "20") << c.name;
    EXPECT_EQ(contact.LogMode, c.mode) << c.name;
    EXPECT_EQ(AdifRecord(contact, {}, {}).find("<Freq"), std::string::npos) << c.name;
  }
}

// The control program rewrites PEGASUS.OUT in place: a read may find any head of the new
// text. Only a number whose line end is there is taken.
TEST(PegasusFileRewritten, AHalfWrittenFileGivesNoReading) {
  RigBench bench;
  const auto folder = bench.UsePegasusFolder();
  const std::string text = "21.03,\"CW\"\r\n";
  WriteBytes(folder / "PEGASUS.OUT", text);
  bench.Open();
  bench.headless().Advance(250);
  ASSERT_EQ(bench.rig().RigFrequency, 21'030'000);
  ASSERT_EQ(bench.settings().CurrentBand, "15");
  ASSERT_EQ(bench.settings().CurrentMode, "CW");
  for (size_t written = 0; written <= text.size(); ++written) {
    WriteBytes(folder / "PEGASUS.OUT", text.substr(0, written));
    bench.headless().Advance(500);  // a send tick and a read tick
    EXPECT_EQ(bench.rig().RigFrequency, 21'030'000) << text.substr(0, written);
    EXPECT_EQ(bench.settings().CurrentBand, "15") << text.substr(0, written);
    EXPECT_EQ(bench.settings().CurrentMode, "CW") << text.substr(0, written);
  }
  // A line of its own for each value, as PEGASUS.IN is written: the frequency's line is whole
  // before the mode's.
  WriteBytes(folder / "PEGASUS.OUT", "7.04\r\nUS");
  bench.headless().Advance(500);
  EXPECT_EQ(bench.rig().RigFrequency, 7'040'000);
  EXPECT_EQ(bench.settings().CurrentBand, "40");
  EXPECT_EQ(bench.settings().CurrentMode, "CW");
}

}  // namespace
}  // namespace ks::testing
