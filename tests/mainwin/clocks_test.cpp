// The clocks and the operating time on virtual time.
#include <gtest/gtest.h>

#include "platform/io/files.h"
#include "tests/mainwin/main_window_fixture.h"
#include "tests/support/case_name.h"

namespace ks {
namespace {

using testing::MainWindowBench;

// The bench starts at 20:05:09 UTC with a local offset of -300 minutes, so local time is 15:05:09.
// One virtual second later the local label shows 3:05:10 in 12-hour form with PM in Label16. The
// UTC label keeps the 24-hour form.
TEST(MainWindowClocks, TickShowsLocalAmPmAndUtc) {
  MainWindowBench bench;  // 20:05:09 UTC, local five hours behind
  MainWindow& w = bench.Open();
  bench.headless().Advance(1000);
  EXPECT_EQ(w.lblCurTime.Caption(), "3:05:10");
  EXPECT_EQ(w.Label16.Caption(), "PM");
  EXPECT_EQ(w.lblutctime.Caption(), "20:05:10");
}

TEST(MainWindowClocks, UtcClockWrapsAtMidnight) {
  MainWindowBench bench;
  // At 03:29:59 UTC, five hours back is 22:29:59 local on the day before. After one second the UTC
  // label shows 03:30:00 with its leading zero, while the local label shows 10:30:00 with no
  // leading zero.
  bench.headless().clock().SetUtc({2013, 10, 13, 3, 29, 59});  // 22:29:59 local
  MainWindow& w = bench.Open();
  bench.headless().Advance(1000);
  EXPECT_EQ(w.lblCurTime.Caption(), "10:30:00");
  EXPECT_EQ(w.lblutctime.Caption(), "03:30:00");
}

// One stored operating total in seconds and the text lblttrack is expected to show right after the
// load.
struct OperatingTimeCase {
  float seconds;
  const char* text;
};
// Lets gtest print a failing case by its seconds, as in "3725s".
void PrintTo(const OperatingTimeCase& c, std::ostream* os) { *os << c.seconds << "s"; }

class OperatingTimeText : public ::testing::TestWithParam<OperatingTimeCase> {};

TEST_P(OperatingTimeText, ShownAsHoursMinutesSeconds) {
  MainWindowBench bench;
  bench.settings().TimeOnTotal = GetParam().seconds;
  MainWindow& w = bench.Open();
  EXPECT_EQ(w.lblttrack.Caption(), GetParam().text);
  // The load copies the stored total into TimeOnCurrent unchanged.
  EXPECT_EQ(bench.app().State<RunState>().TimeOnCurrent, GetParam().seconds);
}

// 3725 s is 1 h 2 min 5 s, giving 01:02:05, and 86399 s is one second short of a day, giving
// 23:59:59. A 100-hour total of 360000 s is expected to show 00:00:00.
INSTANTIATE_TEST_SUITE_P(Totals, OperatingTimeText,
                         ::testing::Values(OperatingTimeCase{3725, "01:02:05"}, OperatingTimeCase{45, "00:00:45"},
                                           OperatingTimeCase{10, "00:00:10"}, OperatingTimeCase{0, "00:00:00"},
                                           OperatingTimeCase{360000, "00:00:00"},
                                           OperatingTimeCase{86399, "23:59:59"}),
                         testing::CaseName);

TEST(MainWindowClocks, TimeOnCountsAndTimeOffStoresTheTotal) {
  MainWindowBench bench;
  bench.settings().TimeOnTotal = 3725;
  MainWindow& w = bench.Open();
  auto& run = bench.app().State<RunState>();

  // While logged off, five seconds pass and the total does not count up.
  bench.headless().Advance(5000);
  EXPECT_EQ(w.lblttrack.Caption(), "01:02:05");  // logged off: the label stays

  ASSERT_TRUE(w.cmdLogOn.ClickBy());
  EXPECT_TRUE(run.LoggedOn);
  EXPECT_EQ(w.cmdLogOn.Caption(), "&Log \"Time Off\"");
  EXPECT_EQ(w.lblDialog.Caption(), " ");
  EXPECT_TRUE(w.txtCall.HasFocus());
  // Sixty-five seconds logged on are added to the 3725 total: 3790 s, shown as 01:03:10.
  bench.headless().Advance(65000);
  EXPECT_EQ(w.lblttrack.Caption(), "01:03:10");
  EXPECT_EQ(run.TimeOnCurrent, 3790);

  ASSERT_TRUE(w.cmdLogOn.ClickBy());
  EXPECT_FALSE(run.LoggedOn);
  EXPECT_EQ(w.cmdLogOn.Caption(), "&Log \"Time On\"");
  // Time Off writes the counted total back into the settings.
  EXPECT_EQ(bench.settings().TimeOnTotal, 3790);
  // The local clock reads 15:06:19 on 10/12/2013; UTC is five hours on.
  EXPECT_EQ(w.lblDialog.Caption(), "Logged Off at 10/12/2013 20:06:19");
  // Zeroing the total and reading the pref file back proves that Time Off also wrote 3790 to the
  // file.
  bench.settings().TimeOnTotal = 0;
  ASSERT_TRUE(ReadPrefFile(bench.app()));
  EXPECT_EQ(bench.settings().TimeOnTotal, 3790);

  // Thirty seconds logged off are not counted. Logging on again resumes from 3790, so ten seconds
  // later the label shows 01:03:20.
  bench.headless().Advance(30000);
  EXPECT_EQ(w.lblttrack.Caption(), "01:03:10");
  ASSERT_TRUE(w.cmdLogOn.ClickBy());
  bench.headless().Advance(10000);
  EXPECT_EQ(w.lblttrack.Caption(), "01:03:20");  // continues from the stored total
}

TEST(MainWindowClocks, ClockSetBackShowsTheAbsoluteValue) {
  MainWindowBench bench;
  MainWindow& w = bench.Open();
  ASSERT_TRUE(w.cmdLogOn.ClickBy());
  // Time On was taken at 20:05:09 with a total of 0. After the one-second advance the clock reads
  // 20:04:01, an elapsed time of -68 s, and the label shows it without the sign as 00:01:08.
  bench.headless().clock().SetUtc({2013, 10, 12, 20, 4, 0});  // 70 s before Time On
  bench.headless().Advance(1000);
  EXPECT_EQ(w.lblttrack.Caption(), "00:01:08");
}

}  // namespace
}  // namespace ks
