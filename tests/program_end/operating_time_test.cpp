// The real program on a virtual display (Xvfb), driven by keys (xdotool), ended from outside:
// by SIGTERM (a logout, a shutdown), SIGHUP, SIGINT, or by its display going away. Logged on
// (by its first contact) the operating time it counted goes to QSOpref.txt as File > Exit
// stores it, the other settings as they were; logged off, QSOpref.txt is not written. Either
// way the standard error holds the one line about the log and nothing more. A second copy,
// ended so while it tells that another copy runs, tells nothing of a log it never read.
//
// The operating time is measured against the times the program stamped on its contacts and
// against the system clock the program reads, read before the first key and after the end:
// no verdict depends on how long a step took.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "logstore/log_file_format.h"
#include "startup/one_copy.h"
#include "tests/program_end/real_program.h"
#include "tests/program_end/spawned.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr std::size_t kTimeOnTotalLine = 18;
constexpr double kStoredBefore = 3600;  // the operating time of WriteStationSettings

struct EndCase {
  const char* name;
  int signal_number;  // 0: the display goes
  bool logged_on;
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The moment a contact was stamped (the program's UTC: its settings' offset is the zone's).
std::time_t Stamped(const LogRecord& r) {
  std::tm t{};
  std::istringstream in(r.LogDate + " " + r.LogTime);
  in >> std::get_time(&t, "%Y/%m/%d %H:%M:%S");
  return in ? ::timegm(&t) : std::time_t{-1};
}

// The contacts of log.txt.
std::vector<LogRecord> Records(const fs::path& log) {
  std::vector<LogRecord> records(1);
  const LogParseResult read = ParseLogText(ReadIfThere(log), records);
  if (!read.ok) return {};
  return {records.begin() + 1, records.begin() + 1 + read.count};
}

class EndedFromOutside : public RealProgramTest {
 protected:
  fs::path Prefs() const { return work.path() / "QSOpref.txt"; }
  // The contact typed and on the disk; its record.
  LogRecord Typed(Program& program, const std::string& call, const std::string& serial) {
    const std::size_t before = Records(Log()).size();
    EXPECT_TRUE(program.TypeContact(call, serial));
    EXPECT_TRUE(Spawned::Until([&] { return Records(Log()).size() == before + 1; }, seconds(60))) << program.Told();
    const std::vector<LogRecord> records = Records(Log());
    return records.size() == before + 1 ? records.back() : LogRecord{};
  }
};

class OperatingTimeAtOutsideEnd : public EndedFromOutside, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OperatingTimeAtOutsideEnd, IsStoredWhenLoggedOnAndNothingNewIsTold) {
  const EndCase& c = GetParam();
  Display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb told no display";
  Program program(home.path(), work.path(), display.name());
  ASSERT_TRUE(program.OpenMainWindow()) << program.Trace() << program.Told();

  const std::time_t before_log_on = std::time(nullptr);
  std::time_t first = 0, last = 0;
  if (c.logged_on) {
    // The first contact logs the operator on; the second comes some seconds later by the
    // program's own stamps.
    first = Stamped(Typed(program, "w1abc", "7"));
    ASSERT_GT(first, 0) << ReadIfThere(Log());
    ASSERT_TRUE(Spawned::Until([&] { return std::time(nullptr) >= first + 4; }, seconds(60)));
    last = Stamped(Typed(program, "n2def", "9"));
    ASSERT_GE(last, first + 4) << ReadIfThere(Log());
  } else {
    // The help window opened and shown: the main window's load is over.
    ASSERT_TRUE(program.Keys(Program::kMainTitle, {"alt+h"}));
    ASSERT_TRUE(program.WaitForTraced("Form5")) << program.Trace();
  }
  const std::string prefs_before = ReadIfThere(Prefs());
  ASSERT_EQ(Lines(prefs_before).size(), 25u) << prefs_before;

  if (c.signal_number != 0) {
    program.process().Signal(c.signal_number);
  } else {
    display.Kill();
  }
  ASSERT_TRUE(program.process().Wait(seconds(60))) << "the program did not end";
  const std::time_t ended = std::time(nullptr);
  if (c.signal_number != 0) {
    const int status = program.process().status();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << "status " << status;
  }

  const std::string contacts = c.logged_on ? "2 contacts" : "0 contacts";
  EXPECT_EQ(ToldLines(program.Told()),
            std::vector<std::string>{"The log, " + contacts + ", is in " + Log().string() + "."})
      << program.Told();
  const std::string prefs_after = ReadIfThere(Prefs());
  if (!c.logged_on) {
    EXPECT_EQ(prefs_after, prefs_before);
    return;
  }
  std::vector<std::string> expected = Lines(prefs_before), stored = Lines(prefs_after);
  ASSERT_EQ(stored.size(), 25u) << prefs_after;
  const double total = std::stod(stored[kTimeOnTotalLine - 1]);
  // Logged on no earlier than the first key and no later than the first stamp; the clock's
  // latest tick before the end at least a second or so after the last stamp (ticks come
  // every second), and no later than the end.
  EXPECT_GE(total, kStoredBefore + static_cast<double>(last - first - 2)) << prefs_after;
  EXPECT_LE(total, kStoredBefore + static_cast<double>(ended - before_log_on)) << prefs_after;
  expected[kTimeOnTotalLine - 1] = stored[kTimeOnTotalLine - 1];
  EXPECT_EQ(stored, expected) << "only the operating time changed";
}

INSTANTIATE_TEST_SUITE_P(Ends, OperatingTimeAtOutsideEnd,
                         ::testing::Values(EndCase{"term_logged_on", SIGTERM, true},
                                           EndCase{"hangup_logged_on", SIGHUP, true},
                                           EndCase{"interrupt_logged_on", SIGINT, true},
                                           EndCase{"display_gone_logged_on", 0, true},
                                           EndCase{"term_logged_off", SIGTERM, false},
                                           EndCase{"hangup_logged_off", SIGHUP, false},
                                           EndCase{"interrupt_logged_off", SIGINT, false},
                                           EndCase{"display_gone_logged_off", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy started in the folder where one runs with a log of 18 contacts, ended by the signal
// while its message is up: it ends by that signal, tells nothing on the standard error and
// leaves the folder as it was; the running copy runs on.
class SecondCopyEnded : public EndedFromOutside, public ::testing::WithParamInterface<int> {};

TEST_P(SecondCopyEnded, TellsNothingOfALogItNeverRead) {
  std::string log;
  for (int i = 0; i < 18; ++i) {
    LogRecord r;
    r.LogCall = "K" + std::to_string(i % 10) + "AA";
    r.LogCounty = "Erie";
    r.LogMode = "CW";
    r.LogBand = "20";
    r.LogPoints = 2;
    log += FormatLogLine(r);
  }
  WriteBytes(Log(), log);
  Display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb told no display";
  Program first(home.path(), work.path(), display.name());
  ASSERT_TRUE(first.OpenMainWindow()) << first.Trace() << first.Told();
  const std::string prefs = ReadIfThere(Prefs());

  TempDir second_home;
  Program second(second_home.path(), work.path(), display.name());
  ASSERT_TRUE(second.WaitForTraced(std::string("MsgBox ") + kAlreadyRunningTitle)) << second.Trace() << second.Told();
  second.process().Signal(GetParam());
  ASSERT_TRUE(second.process().Wait(seconds(60))) << "the second copy did not end";
  const int status = second.process().status();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "status " << status;
  EXPECT_TRUE(ToldLines(second.Told()).empty()) << second.Told();
  EXPECT_EQ(ReadIfThere(Log()), log);
  EXPECT_EQ(ReadIfThere(Prefs()), prefs);
  EXPECT_TRUE(first.process().Running());
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondCopyEnded, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "term" : info.param == SIGHUP ? "hangup" : "interrupt");
                         });

}  // namespace
}  // namespace ks::testing
