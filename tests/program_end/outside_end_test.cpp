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
#include "tests/program_end/spawned.h"
#include "tests/support/files.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadIfThere(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? ReadBytes(file) : std::string();
}

// The calls of a log file in order; none when it does not read as a log.
std::vector<std::string> CallsIn(const fs::path& file) {
  std::vector<LogRecord> records(1);
  const LogParseResult read = ParseLogText(ReadIfThere(file), records);
  std::vector<std::string> calls;
  if (!read.ok) return calls;
  for (long i = 1; i <= read.count; ++i) calls.push_back(records[static_cast<std::size_t>(i)].LogCall);
  return calls;
}

// A station outside the state, as its settings file says.
void WriteStationSettings(const fs::path& work) {
  std::string text;
  for (const char* t : {"W3ABC", "PA", "USA", "EPA", "JOE", "SINGLE OP", "Lehigh", "ALLENTOWN", "CW", "20"})
    text += std::string("\"") + t + "\"\r\n";
  for (const char* v : {"5", "75.5", "40.6", "\"NA\"", "100", "40960", "255", "3600", "\"PA\"", "1", "0", "0",
                        "\"None\"", "0", "1"})
    text += std::string(v) + "\r\n";
  WriteBytes(work / "QSOpref.txt", text);
}

// A virtual display of its own, its number taken from the server itself.
class Display {
 public:
  Display() {
    int told[2];
    if (::pipe(told) != 0) return;
    server_ = std::make_unique<Spawned>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(told[1]), "-screen", "0", "1366x768x24",
                                 "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, fs::path(), fs::path(), told[1]);
    ::close(told[1]);
    std::string number;
    char c;
    while (::read(told[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(told[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  const std::string& name() const { return name_; }
  // The server goes, as when the X server dies or the session's display is lost.
  void Kill() { server_.reset(); }

 private:
  std::unique_ptr<Spawned> server_;
  std::string name_;
};

// The program in `work` on the account at `home`, on `display`.
class Program {
 public:
  Program(const fs::path& home, const fs::path& work, const std::string& display)
      : trace_(home / "trace.txt"), err_(home / "stderr.txt"), display_(display) {
    program_ = std::make_unique<Spawned>(
        std::vector<std::string>{KEYSTONE_EXECUTABLE},
        std::map<std::string, std::string>{{"HOME", home.string()},
                                           {"DISPLAY", display},
                                           {"QT_QPA_PLATFORM", "xcb"},
                                           {"KEYSTONE_TRACE_FORMS", trace_.string()},
                                           {"TZ", "EST5"},
                                           {"USERPROFILE", ""},
                                           {"XDG_DOCUMENTS_DIR", ""},
                                           {"XDG_CONFIG_HOME", ""},
                                           {"XDG_DATA_HOME", ""},
                                           {"WAYLAND_DISPLAY", ""}},
        work, err_);
  }
  Spawned& process() { return *program_; }
  std::string Trace() const { return ReadIfThere(trace_); }
  std::string Told() const { return ReadIfThere(err_); }
  // How many times the trace holds `line`.
  int Traced(const std::string& line) const {
    const std::string trace = "\n" + Trace();
    int times = 0;
    for (std::size_t at = trace.find("\n" + line + "\n"); at != std::string::npos;
         at = trace.find("\n" + line + "\n", at + 1))
      ++times;
    return times;
  }
  // Waits until the trace holds `line` `times` times.
  bool WaitForTraced(const std::string& line, int times = 1) {
    return Spawned::Until([&] { return Traced(line) >= times || !program_->Running(); }, seconds(60)) &&
           Traced(line) >= times;
  }
  // Keys struck into the window titled `title` once it shows, as xdotool names them.
  bool Keys(const std::string& title, const std::vector<std::string>& keys) {
    // The keys go as struck keys (XTest) to the window with the focus, not as events sent to
    // one window.
    std::vector<std::string> strike{"xdotool", "key", "--delay", "20"};
    strike.insert(strike.end(), keys.begin(), keys.end());
    return Xdotool({"xdotool", "search", "--sync", "--onlyvisible", "--name", title, "windowfocus", "--sync"}) &&
           Xdotool(strike);
  }
  // Waits until no window titled `title` shows.
  bool WaitForGone(const std::string& title) {
    return Spawned::Until([&] { return !Xdotool({"xdotool", "search", "--onlyvisible", "--name", title}); },
                          seconds(60));
  }
  // Enter struck into the message box titled `title` once it shows, and the box gone.
  bool Answer(const std::string& title) { return Keys(title, {"Return"}) && WaitForGone(title); }
  bool Xdotool(const std::vector<std::string>& args) {
    Spawned xdotool(args, {{"DISPLAY", display_}}, fs::path(), err_.parent_path() / "xdotool.txt");
    return xdotool.Wait(seconds(60)) && WIFEXITED(xdotool.status()) && WEXITSTATUS(xdotool.status()) == 0;
  }
  // A contact typed into the entry line of the main window and ended by Enter.
  bool TypeContact(const std::string& call, const std::string& serial) {
    std::vector<std::string> keys;
    for (const char c : call + " " + serial + " y ") keys.push_back(c == ' ' ? "space" : std::string(1, c));
    keys.push_back("Return");
    return Keys(kMainTitle, keys);
  }
  // The row `row` (1 the newest) of the recent-contacts list chosen by keys, and the button
  // `tabs` tab stops after the list pressed by Enter: the entry line's four boxes and the
  // list's switch come before the list, then Edit and Delete.
  bool PressRowButton(int row, int tabs) {
    std::vector<std::string> keys(5, "Tab");
    keys.push_back("Home");
    keys.insert(keys.end(), static_cast<std::size_t>(row - 1), "Down");
    keys.insert(keys.end(), static_cast<std::size_t>(tabs), "Tab");
    keys.push_back("Return");
    return Keys(kMainTitle, keys);
  }
  static constexpr const char* kMainTitle = "Pennsylvania QSO Party";
  static constexpr const char* kWriteError = "Log File Error";

 private:
  fs::path trace_;
  fs::path err_;
  std::string display_;
  std::unique_ptr<Spawned> program_;
};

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

// The lines of the program's own on the standard error.
std::vector<std::string> ToldLines(const std::string& told) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = told.find('\n', at)) != std::string::npos; at = end + 1)
    if (told.compare(at, 10, "keystone: ") == 0) lines.push_back(told.substr(at + 10, end - at - 10));
  return lines;
}

class OutsideEnd : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    fs::create_directories(home.path());
    // The supplied tables, but for the prefix table, too large for the small disk (the
    // program finds it in its data folder), and an empty log.
    for (const auto& entry : fs::directory_iterator(SuppliedData()))
      if (entry.path().extension() == ".txt" && entry.path().filename() != kPrefixFileName)
        fs::copy_file(entry.path(), work.path() / entry.path().filename());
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
  ASSERT_TRUE(program.WaitForTraced("frmStationID")) << program.Trace() << program.Told();
  ASSERT_TRUE(program.Keys("Setup Information", {"Return"}));
  ASSERT_TRUE(program.WaitForTraced("MsgBox Open existing log?")) << program.Trace() << program.Told();
  ASSERT_TRUE(program.Keys("Open existing log", {"Return"})) << ReadIfThere(home.path() / "xdotool.txt");
  ASSERT_TRUE(program.WaitForTraced("Outfrm")) << program.Trace() << program.Told();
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
