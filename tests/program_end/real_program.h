#pragma once
// The real program on a virtual display of its own (Xvfb), driven by keys as an operator drives
// it (xdotool): its folders, its settings, and what it leaves in log.txt.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logstore/log_file_format.h"
#include "tests/program_end/spawned.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace ks::testing {

namespace fs = std::filesystem;
using std::chrono::seconds;

inline bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The first tool that the tests of the real program need and that is not installed; empty
// when all are.
inline std::string MissingDisplayTool() {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!OnPath(tool)) return tool;
  return {};
}

// The supplied tables in the working folder `work` (but for the prefix table when
// `prefix_table` is false: the program then finds it in its data folder).
inline void CopySuppliedTables(const fs::path& work, bool prefix_table, const std::string& prefix_name) {
  for (const auto& entry : fs::directory_iterator(SuppliedData()))
    if (entry.path().extension() == ".txt" && (prefix_table || entry.path().filename() != prefix_name))
      fs::copy_file(entry.path(), work / entry.path().filename());
}

inline std::string ReadIfThere(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? ReadBytes(file) : std::string();
}

// The calls of a log file in order; none when it does not read as a log.
inline std::vector<std::string> CallsIn(const fs::path& file) {
  std::vector<LogRecord> records(1);
  const LogParseResult read = ParseLogText(ReadIfThere(file), records);
  std::vector<std::string> calls;
  if (!read.ok) return calls;
  for (long i = 1; i <= read.count; ++i) calls.push_back(records[static_cast<std::size_t>(i)].LogCall);
  return calls;
}

// The lines of the program's own on the standard error, without their "keystone: ".
inline std::vector<std::string> ToldLines(const std::string& told) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = told.find('\n', at)) != std::string::npos; at = end + 1)
    if (told.compare(at, 10, "keystone: ") == 0) lines.push_back(told.substr(at + 10, end - at - 10));
  return lines;
}

// A station outside the state, as its settings file says.
inline void WriteStationSettings(const fs::path& work) {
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
  // The station's setup confirmed and the log in the working folder opened, by Enter each:
  // whether the main window shows.
  bool OpenMainWindow() {
    return WaitForTraced("frmStationID") && Keys("Setup Information", {"Return"}) &&
           WaitForTraced("MsgBox Open existing log?") && Keys("Open existing log", {"Return"}) &&
           WaitForTraced("Outfrm");
  }
  // Enter struck into the message box titled `title` once it shows, and the box gone.
  bool Answer(const std::string& title) { return Keys(title, {"Return"}) && WaitForGone(title); }
  // xdotool's search walks the window tree and ends on an X error (BadWindow) when a window it
  // listed is destroyed before it asks about it, as the program destroys a window some time after
  // it went: such a search is run again. No other command is, as keys struck twice are not the
  // same keys.
  bool Xdotool(const std::vector<std::string>& args) {
    const fs::path told = err_.parent_path() / "xdotool.txt";
    for (int attempt = 1;; ++attempt) {
      const std::size_t told_before = ReadIfThere(told).size();
      Spawned xdotool(args, {{"DISPLAY", display_}}, fs::path(), told);
      if (xdotool.Wait(seconds(60)) && WIFEXITED(xdotool.status()) && WEXITSTATUS(xdotool.status()) == 0) return true;
      const bool window_gone = ReadIfThere(told).find("BadWindow", told_before) != std::string::npos;
      if (args.size() < 2 || args[1] != "search" || !window_gone || attempt == 10) return false;
    }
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

// A test of the real program on an account and a working folder of its own, laid out with all
// the supplied tables and a station outside the state; skipped when a tool it needs is missing.
class RealProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string tool = MissingDisplayTool(); !tool.empty())
      GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    fs::create_directories(home.path());
    CopySuppliedTables(work.path(), true, "");
    WriteStationSettings(work.path());
  }
  fs::path Log() const { return work.path() / "log.txt"; }

  TempDir home;
  TempDir work;
};

}  // namespace ks::testing
