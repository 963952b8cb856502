// log.txt shared with another program that adds records at its end (a second logging program,
// a script, a merge tool): what it adds stays in log.txt through every write of the log and
// every end, and is read into the log at the next reload. And a reload that fails leaves the
// log in memory as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_rescue.h"
#include "startup/notices.h"
#include "tests/logstore/changed_log_fixture.h"
#include "tests/support/temp_dir.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

class LogShared : public ChangedLogFixture {
 protected:
  std::string GrewReason() {
    return app().State<Notices>().Of(kLogGrewNoticeSource).empty() ? "" : app().State<Notices>().NewestReason();
  }
};

// What another program adds at the end of log.txt.
struct Added {
  const char* what;
  std::vector<LogRecord> records;
  bool line_end;  // its last record ends in CR LF
  std::string Bytes() const {
    std::string bytes;
    for (const LogRecord& r : records) bytes += FormatLogLine(r);
    return line_end ? bytes : bytes.substr(0, bytes.size() - 2);
  }
};

struct Write {
  const char* what;
  std::function<bool()> write;
  bool appends;  // the write logs a contact, after the lines added
  bool tells;    // the write tells the lines kept in the notice
  bool waits;    // ... and waits while the other program's last line lacks its end
};

TEST_F(LogShared, LinesAnotherProgramAddsStayInLogTxtThroughEveryWriteAndAreReadAtTheReload) {
  const Added added_cases[] = {
      {"one record", {Contact("W1OTH", "Erie")}, true},
      {"two records", {Contact("W1OTH", "Erie"), Contact("W2OTH", "Blair")}, true},
      {"a record without a line end", {Contact("W1OTH", "Erie")}, false},
  };
  const Write writes[] = {
      {"a contact", [&] { return Log(next_); }, true, true, true},
      {"an edit",
       [&] {
         store().Records[2].LogCounty = "Berks";
         return RewriteLogFile(app());
       },
       false, true, true},
      {"a delete", [&] { return DeleteLogRecord(app(), 2); }, false, true, true},
      {"File > Exit", [&] { return SecureLogBeforeEnd(app()); }, false, false, false},
      {"an end from outside",
       [&] {
         const OutsideEndReport report = SecureLogWithoutWindow(app());
         EXPECT_FALSE(report.acted);
         EXPECT_EQ(report.line.rfind(LogPath().string() + " grew: another program added ", 0), 0u) << report.line;
         EXPECT_NE(report.line.find("The log, 4 contacts, is in " + LogPath().string() + "."), std::string::npos)
             << report.line;
         return true;
       },
       false, false, false},
  };
  for (const Added& added : added_cases) {
    for (const Write& write : writes) {
      // A contact, an edit and a delete wait while the other program's last line lacks its end
      // (LogOthers tests it).
      if (!added.line_end && write.waits) continue;
      SCOPED_TRACE(std::string(added.what) + " added, then " + write.what);
      LoadThreeAndLogOne();
      AppendBytes(LogPath(), added.Bytes());
      ASSERT_TRUE(write.write());

      // The log's records first, then the ones added, then the contact logged after them.
      std::vector<LogRecord> expected = InMemory();
      if (write.appends) expected.pop_back();
      expected.insert(expected.end(), added.records.begin(), added.records.end());
      if (write.appends) expected.push_back(next_);
      EXPECT_EQ(OnDisk(), expected);
      EXPECT_FALSE(fs::exists(data() / kBackupFolderName)) << "nothing was lost, so no copy is kept";
      EXPECT_EQ(app().State<Notices>().Of(kLogChangedNoticeSource), "");
      if (write.tells) {
        const std::string lines = added.records.size() == 1 ? "1 line at its end, which stays" : "2 lines at its end, which stay";
        EXPECT_EQ(app().State<Notices>().Of(kLogGrewNoticeSource), kLogGrewNotice);
        EXPECT_NE(GrewReason().find(LogPath().string() + " grew: another program added " + lines), std::string::npos)
            << GrewReason();
      }
      EXPECT_TRUE(dialogs().message_boxes.empty()) << dialogs().message_boxes.front().text;

      // The file is the log's: the next contact is an append, on a line of its own (once the
      // other program's line is whole).
      if (!added.line_end) AppendBytes(LogPath(), "\r\n");
      const std::string before = ReadLog();
      ASSERT_TRUE(Log(next_));
      EXPECT_TRUE(ReadLog().starts_with(before));
      expected.push_back(next_);
      EXPECT_EQ(OnDisk(), expected);

      // The reload reads them into the log, and the notice goes.
      ASSERT_FALSE(LoadEndsProgram());
      EXPECT_EQ(InMemory(), expected);
      EXPECT_EQ(app().State<Notices>().Of(kLogGrewNoticeSource), "");
    }
  }
}

// The log held in memory only (a write failed) goes whole to log.txt with the next write, and
// lines added meanwhile stay after it.
TEST_F(LogShared, TheWholeLogWrittenAfterAFailureKeepsTheLinesAdded) {
  LoadThreeAndLogOne();
  store().FileBehind = true;  // as after a failed write of the fourth contact
  const Added added{"one record", {Contact("W1OTH", "Erie")}, true};
  AppendBytes(LogPath(), added.Bytes());
  ASSERT_TRUE(Log(next_));
  EXPECT_EQ(OnDisk(), (std::vector<LogRecord>{log_[0], log_[1], log_[2], log_[3], next_, added.records[0]}));
  EXPECT_FALSE(store().FileBehind);
  EXPECT_FALSE(fs::exists(data() / kBackupFolderName));
}

// A log.txt damaged under the program (a NUL written into a line in place, a line of two values
// added): the reload fails, from the operator's command as from a timer, and the log in memory
// is as it was, so the next whole write stores the log's own values.
struct FailedReload {
  const char* name;
  bool nul_in_place;  // else a line of two values added
  bool from_timer;
};
void PrintTo(const FailedReload& c, std::ostream* os) { *os << c.name; }

class LogReloadFailure : public LogShared, public ::testing::WithParamInterface<FailedReload> {};

TEST_P(LogReloadFailure, LeavesTheLogInMemoryAsItWas) {
  LoadThreeAndLogOne();
  app().DispatchTimerTick([&] { LoadLogFile(app()); });  // the spare records hold an older load
  store().Records[2].LogCall = "IK2ZEC";
  ASSERT_TRUE(RewriteLogFile(app()));
  ASSERT_TRUE(Log(next_));
  const std::vector<LogRecord> held = InMemory();
  const LogStore before = store();
  if (GetParam().nul_in_place) {
    WriteInPlace(LogPath(), ReadLog().find("IK2ZEC") + 2, std::string(1, '\0'));
  } else {
    AppendBytes(LogPath(), "K3XYZ,\"Adams\"\r\n");
  }
  if (GetParam().from_timer) {
    app().DispatchTimerTick([&] { LoadLogFile(app()); });
    EXPECT_EQ(app().State<Notices>().Of(kLogNoticeSource), kLogUnreadNotice);
  } else {
    EXPECT_TRUE(LoadEndsProgram());
    ASSERT_EQ(dialogs().message_boxes.size(), 1u);
  }
  EXPECT_EQ(InMemory(), held);
  EXPECT_EQ(store().Records.size(), before.Records.size());
  EXPECT_EQ(store().FileQSOCount, before.FileQSOCount);
  ASSERT_TRUE(RewriteLogFile(app()));
  const std::string log = FormatLogText(store().Records, store().QSOCount);
  EXPECT_EQ(ReadLog().substr(0, log.size()), log);
  EXPECT_NE(log.find("\"IK2ZEC\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Roads, LogReloadFailure,
                         ::testing::Values(FailedReload{"nul_in_place_operator", true, false},
                                           FailedReload{"nul_in_place_timer", true, true},
                                           FailedReload{"line_added_operator", false, false},
                                           FailedReload{"line_added_timer", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies of the program in two folders whose log.txt is one file through a symbolic link
// each take the other's rewrite for a replaced file: what holds is that no contact of either
// is lost without a word. Each contact of both is in log.txt or in a copy kept in the BACKUP
// folder of the copy that found the file changed, whose notice says so.
TEST(LogTwoCopies, EveryContactOfBothIsInLogTxtOrInACopyKeptAndTold) {
  TempDir shared;
  TempDir folders[2];
  TempDir data[2];
  WriteBytes(shared.path() / "log.txt", "");
  std::vector<std::unique_ptr<forms::Headless>> copies;
  for (int i = 0; i < 2; ++i) {
    fs::create_symlink(shared.path() / "log.txt", folders[i].path() / "log.txt");
    copies.push_back(std::make_unique<forms::Headless>());
    forms::Application& app = copies[i]->app();
    app.State<Folders>().WorkingDir = folders[i].path();
    app.State<Folders>().DataFolder = data[i].path();
    copies[i]->clock().SetUtc({2026, 10, 10, 21, 5, 30});
    app.Dispatch([&] { LoadLogFile(app); });
  }
  int numbered = 0;
  const auto log = [&](int i) {
    LogStore& store = copies[i]->app().State<LogStore>();
    store.Record(++store.QSOCount) = Contact("K" + std::to_string(i) + "N" + std::to_string(++numbered), "Adams");
    AppendLogRecord(copies[i]->app());
  };
  // Contacts of both, an edit in one and a delete in the other, and contacts again.
  for (int round = 0; round < 3; ++round) {
    log(0);
    log(1);
  }
  copies[0]->app().State<LogStore>().Records[1].LogCounty = "Berks";
  ASSERT_TRUE(RewriteLogFile(copies[0]->app()));
  log(1);
  ASSERT_TRUE(DeleteLogRecord(copies[1]->app(), 1));
  log(0);
  log(1);
  log(0);
  std::string kept;
  for (int i = 0; i < 2; ++i) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data[i].path() / kBackupFolderName, ec)) {
      kept += ReadBytes(entry.path());
      EXPECT_EQ(copies[i]->app().State<Notices>().Of(kLogChangedNoticeSource), kLogChangedNotice);
    }
  }
  EXPECT_FALSE(kept.empty()) << "neither took the other's rewrite for a change";
  const std::string in_log = ReadBytes(shared.path() / "log.txt");
  for (int i = 0; i < 2; ++i) {
    const LogStore& store = copies[i]->app().State<LogStore>();
    for (long n = 1; n <= store.QSOCount; ++n) {
      const std::string line = FormatLogLine(store.Records[static_cast<std::size_t>(n)]);
      EXPECT_TRUE(in_log.find(line) != std::string::npos || kept.find(line) != std::string::npos)
          << "copy " << i << ": " << line;
    }
  }
}

}  // namespace
}  // namespace ks::testing
