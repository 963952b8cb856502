// What the program puts on the disk as it ends without a window, in either main window: at an
// end from outside (a signal; the session's end or the display gone, which no signal makes) the
// operating time of an operator logged on goes to QSOpref.txt as File > Exit stores it, in the
// one write of the settings, and nothing more is told than the line about the log; logged off,
// QSOpref.txt is not written. The program's own end stores nothing here (File > Exit and the
// close stored it where they were meant to). A run that never read the log secures and tells
// nothing.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "logstore/program_end.h"
#include "mainwin/windows/Infrm.h"
#include "mainwin/windows/Outfrm.h"
#include "tests/mainwin_commands/main_window_fixture.h"

namespace ks::testing {
namespace {

constexpr int kTimeOnTotalLine = 18;

struct EndCase {
  const char* name;
  bool in_state;
  bool signalled;  // false: the session's end or the display gone, or the program's own end
  bool own_end;    // the program had ended itself (app.Ended()) before the end's steps ran
  bool logged_on;
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class ProgramEnd : public MainWindowTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  MainWindow& OpenWindow(bool in_state) {
    settings().OutOfState = in_state ? 0 : 1;
    MainWindow& w = in_state ? static_cast<MainWindow&>(Open<Infrm>()) : Open<Outfrm>();
    w.Show();
    return w;
  }
  std::vector<std::string> PrefLines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= 25; ++n) lines.push_back(PrefLine(n));
    return lines;
  }
  std::string LogLine() const { return "The log, 3 contacts, is in " + (work() / "log.txt").string() + "."; }
};

// Logged on for 12 s of the program's clock (the window's clock ticking), after 45 s stored
// in an earlier run; logged off, a period of 12 s was ended by Log "Time Off" before the end.
TEST_P(ProgramEnd, StoresTheOperatingTimeOfAnOperatorLoggedOnAtAnEndFromOutside) {
  const EndCase& c = GetParam();
  settings().TimeOnTotal = 45;
  MainWindow& w = OpenWindow(c.in_state);
  ASSERT_TRUE(w.cmdLogOn.ClickBy());
  h.Advance(12000);
  ASSERT_EQ(app().State<RunState>().TimeOnCurrent, 57);
  if (!c.logged_on) {
    ASSERT_TRUE(w.cmdLogOn.ClickBy());
  }
  // The settings as the one write of QSOpref.txt leaves them but for the operating time; a
  // file that no write of this end may touch when logged off.
  ASSERT_TRUE(WritePrefFile(app()));
  std::vector<std::string> expected = PrefLines();
  expected[kTimeOnTotalLine - 1] = "57";
  if (!c.logged_on) fs::remove(pref_file());
  if (c.own_end) app().Dispatch([this] { app().End(); });
  h.dialogs().message_boxes.clear();

  const std::optional<std::string> told = SecureAtProgramEnd(app(), c.signalled);

  const bool stored = c.logged_on && !c.own_end;
  if (!c.logged_on) {
    EXPECT_FALSE(fs::exists(pref_file())) << "QSOpref.txt written while logged off";
  } else if (stored) {
    EXPECT_EQ(PrefLines(), expected);
    EXPECT_FALSE(app().State<RunState>().LoggedOn);
  } else {
    EXPECT_EQ(PrefLine(kTimeOnTotalLine), "45") << "the program's own end stored the operating time";
  }
  EXPECT_TRUE(h.dialogs().message_boxes.empty()) << h.dialogs().message_boxes.at(0).text;
  // Nothing is told but the log's line, once: the end's later steps tell nothing again.
  if (c.own_end) {
    EXPECT_FALSE(told) << *told;
  } else {
    EXPECT_EQ(told, LogLine());
  }
  EXPECT_FALSE(SecureAtProgramEnd(app(), c.signalled));
  if (stored) {
    EXPECT_EQ(PrefLines(), expected) << "stored twice";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProgramEnd,
    ::testing::Values(EndCase{"signal_logged_on", false, true, false, true},
                      EndCase{"signal_logged_off", false, true, false, false},
                      EndCase{"signal_in_state_logged_on", true, true, false, true},
                      EndCase{"signal_in_state_logged_off", true, true, false, false},
                      EndCase{"session_end_or_display_gone_logged_on", false, false, false, true},
                      EndCase{"session_end_or_display_gone_logged_off", false, false, false, false},
                      EndCase{"session_end_or_display_gone_in_state_logged_on", true, false, false, true},
                      EndCase{"own_end_logged_on", false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// QSOpref.txt cannot be written (a folder stands in its place): the end opens no window and
// tells nothing of it, and the log's line is told as ever.
TEST_F(ProgramEnd, AFailedWriteOfTheOperatingTimeOpensNoWindow) {
  MainWindow& w = OpenWindow(false);
  ASSERT_TRUE(w.cmdLogOn.ClickBy());
  h.Advance(3000);
  fs::remove(pref_file());
  fs::create_directories(pref_file());
  h.dialogs().message_boxes.clear();
  EXPECT_EQ(SecureAtProgramEnd(app(), true), LogLine());
  EXPECT_TRUE(h.dialogs().message_boxes.empty()) << h.dialogs().message_boxes.at(0).text;
  EXPECT_TRUE(fs::is_directory(pref_file()));
}

// A run that never read the log (a second copy at its message, an end during the start-up)
// holds no log of its own: log.txt, QSOpref.txt and the BACKUP folder stay as they are, and
// nothing is told, at an end from outside and at its own.
TEST_F(ProgramEnd, ARunThatNeverReadTheLogSecuresAndTellsNothing) {
  const std::string log = ReadBytes(work() / "log.txt");
  for (const bool signalled : {true, false}) {
    EXPECT_FALSE(SecureAtProgramEnd(app(), signalled)) << signalled;
    EXPECT_EQ(ReadBytes(work() / "log.txt"), log);
    EXPECT_FALSE(fs::exists(pref_file()));
    EXPECT_TRUE(BackupFiles().empty());
  }
}

}  // namespace
}  // namespace ks::testing
