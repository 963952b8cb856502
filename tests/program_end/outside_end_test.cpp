// The real program on a virtual display (Xvfb), driven by keys as an operator drives it
// (xdotool), its working folder on a small disk that fills up while contacts are typed, so
// that they are held in memory only; then one of them is edited in the contact editor and
// another deleted from the recent-contacts list, log.txt refusing both. Then it is ended from
// outside: by SIGTERM (a logout, a shutdown), SIGHUP, SIGINT, or by its display going away.
// Every change must be on the disk afterwards: in the rescue file of the BACKUP folder, or in
// log.txt when the disk has room again by then. Or, on a disk with room, another program adds
// a record at the end of log.txt before the last contact: it stays there through the end. Each
// end tells what became of the log in one line on the standard error.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_rescue.h"
#include "logstore/prefix_table.h"
#include "tests/program_end/real_program.h"
#include "tests/program_end/spawned.h"
#include "tests/support/files.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;


// The second row of the recent contacts edited: its call's suffix typed anew in the editor,
// Enter its Done. The first row, the newest contact, deleted. log.txt refuses both rewrites,
// and each is told in one message.
void EditSecondDeleteFirst(Program& program) {
  ASSERT_TRUE(program.PressRowButton(2, 1));
  ASSERT_TRUE(program.WaitForTraced("DEEditOut")) << program.Trace();
  ASSERT_TRUE(program.Keys("Edit Contact Entry", {"End", "BackSpace", "BackSpace", "BackSpace", "x", "y", "z", "Return"}));
  ASSERT_TRUE(program.WaitForTraced(std::string("MsgBox ") + Program::kWriteError)) << program.Trace();
  ASSERT_TRUE(program.Answer(Program::kWriteError));
  ASSERT_TRUE(program.PressRowButton(1, 2));
  ASSERT_TRUE(program.WaitForTraced("MsgBox Are you sure?")) << program.Trace();
  ASSERT_TRUE(program.Answer("Are you sure"));  // Yes is the button with the focus
  ASSERT_TRUE(program.WaitForTraced(std::string("MsgBox ") + Program::kWriteError, 2)) << program.Trace();
  ASSERT_TRUE(program.Answer(Program::kWriteError));
  EXPECT_EQ(program.Traced(std::string("MsgBox ") + Program::kWriteError), 2) << program.Trace();
}

struct EndCase {
  const char* name;
  int signal_number;             // 0: the display goes
  bool room_made;                // room is made on the disk before the end
  bool added_by_another = false;  // the disk keeps its room; another program adds a record to log.txt
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class OutsideEnd : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    if (const std::string tool = MissingDisplayTool(); !tool.empty())
      GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    fs::create_directories(home.path());
    // The supplied tables, but for the prefix table, too large for the small disk (the
    // program finds it in its data folder), and an empty log.
    CopySuppliedTables(work.path(), false, kPrefixFileName);
    WriteStationSettings(work.path());
  }
  void Run(const EndCase& c);
  void TypeContacts(Program& program, const EndCase& c);

  TempDir home;
  TempDir work;
};

void OutsideEnd::Run(const EndCase& c) {
  Display display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb told no display";
  Program program(home.path(), work.path(), display.name());
  ASSERT_TRUE(program.OpenMainWindow()) << program.Trace() << program.Told()
                                        << ReadIfThere(home.path() / "xdotool.txt");
  TypeContacts(program, c);
  if (HasFatalFailure()) return;
  // The changes are in memory once the help window shows, opened after them, and the end
  // comes while its own loop runs.
  ASSERT_TRUE(program.Keys(Program::kMainTitle, {"alt+h"}));
  ASSERT_TRUE(program.WaitForTraced("Form5")) << program.Trace();
  if (!c.added_by_another) {
    EXPECT_TRUE(CallsIn(work.path() / "log.txt").empty()) << "the disk did not fill";
  }
  if (c.room_made) SmallDisk::MakeRoom(work.path());

  if (c.signal_number != 0) {
    program.process().Signal(c.signal_number);
  } else {
    display.Kill();
  }
  ASSERT_TRUE(program.process().Wait(seconds(60))) << "the program did not end";
  const int status = program.process().status();
  if (c.signal_number != 0) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << "status " << status;
  }
  const fs::path backup = home.path() / "Documents" / "Corvane Software" / "Pennsylvania" / "BACKUP";
  std::vector<fs::path> rescued, kept;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(backup, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kUnwrittenLogPrefix, 0) == 0) rescued.push_back(entry.path());
    if (name.rfind(kChangedLogPrefix, 0) == 0) kept.push_back(entry.path());
  }
  const std::string log = (work.path() / "log.txt").string();
  const std::vector<std::string> told = ToldLines(program.Told());
  ASSERT_EQ(told.size(), 1u) << program.Told();
  if (c.added_by_another) {
    EXPECT_EQ(CallsIn(work.path() / "log.txt"), (std::vector<std::string>{"W1ABC", "N2DEF", "W9OTH", "K4GHI"}));
    EXPECT_TRUE(rescued.empty()) << rescued[0];
    EXPECT_TRUE(kept.empty()) << "the record added was taken out of log.txt: " << kept[0];
    EXPECT_EQ(told[0], "The log, 3 contacts, is in " + log + ".");
    return;
  }
  const std::vector<std::string> changed = {"W1ABC", "N2XYZ"};
  if (c.room_made) {
    EXPECT_EQ(CallsIn(work.path() / "log.txt"), changed) << program.Told();
    EXPECT_TRUE(rescued.empty());
    EXPECT_EQ(told[0], "The log, 2 contacts, has been written to " + log + ".");
    return;
  }
  ASSERT_EQ(rescued.size(), 1u) << program.Told();
  EXPECT_EQ(CallsIn(rescued[0]), changed);
  // A delete among the changes leaves no count of contacts to tell.
  EXPECT_EQ(told[0], "The latest changes to the log could not be written to the log file " + log +
                         " (No space left on device); the whole log, those changes included, has been written to " +
                         rescued[0].string() + ".");
}

// Three contacts typed. On a full disk one of them is edited and another deleted, log.txt
// refusing all; else another program adds a record to log.txt before the third.
void OutsideEnd::TypeContacts(Program& program, const EndCase& c) {
  if (!c.added_by_another) SmallDisk::FillUp(work.path());
  ASSERT_TRUE(program.TypeContact("w1abc", "7"));
  ASSERT_TRUE(program.TypeContact("n2def", "9"));
  if (c.added_by_another) {
    ASSERT_TRUE(Spawned::Until([&] { return CallsIn(work.path() / "log.txt").size() == 2; }, seconds(60)));
    LogRecord other;
    other.LogCall = "W9OTH";
    other.LogCounty = "Erie";
    other.LogMode = "CW";
    other.LogBand = "20";
    other.LogPoints = 2;
    AppendBytes(work.path() / "log.txt", FormatLogLine(other));
  }
  ASSERT_TRUE(program.TypeContact("k4ghi", "3"));
  if (!c.added_by_another) EditSecondDeleteFirst(program);
}

TEST_P(OutsideEnd, EveryChangeHeldInMemoryIsOnTheDiskAfterTheEnd) {
  SmallDisk::Run(work.path(), 64 * 1024, [&] { Run(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(Ends, OutsideEnd,
                         ::testing::Values(EndCase{"term", SIGTERM, false}, EndCase{"hangup", SIGHUP, false},
                                           EndCase{"interrupt", SIGINT, false}, EndCase{"display_gone", 0, false},
                                           EndCase{"term_with_room_made", SIGTERM, true},
                                           EndCase{"term_after_another_program_added", SIGTERM, false, true},
                                           EndCase{"hangup_after_another_program_added", SIGHUP, false, true},
                                           EndCase{"interrupt_after_another_program_added", SIGINT, false, true},
                                           EndCase{"display_gone_after_another_program_added", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ks::testing
