// log.txt changed by another program while the log is open (moved away, replaced by an older
// copy, cut short, written into in place): the next write of the log, an append, an edit's
// rewrite or the end of the program, puts every contact in log.txt and keeps what stood there
// as a copy in BACKUP.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_rescue.h"
#include "startup/notices.h"
#include "tests/logstore/changed_log_fixture.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

class LogChanges : public ChangedLogFixture {
 protected:
  fs::path Kept() const { return data() / kBackupFolderName / "changed-log-202610101605.log"; }
  std::string Notice() { return app().State<Notices>().Of(kLogChangedNoticeSource); }
  std::string Reason() { return app().State<Notices>().NewestReason(); }
};

struct Change {
  const char* what;
  // Changes log.txt at `log`; what then stands there (empty when nothing does).
  std::function<std::string(const fs::path& log, const std::string& bytes)> make;
  const char* told;  // what the notice's reason says became of it
};

struct NextWrite {
  const char* what;
  bool adds_next;  // the write logs another contact
  std::function<bool(forms::Application&)> write;
};

TEST_F(LogChanges, TheNextWriteLeavesEveryContactInLogTxtAndKeepsTheFileFound) {
  const Change changes[] = {
      {"moved away",
       [&](const fs::path& log, const std::string&) {
         fs::rename(log, work() / "elsewhere.txt");
         return std::string();
       },
       "was gone (moved or deleted by another program)"},
      {"replaced by an older copy",
       [&](const fs::path& log, const std::string&) {
         const std::string older = FormatLogLine(log_[0]) + FormatLogLine(log_[1]);
         WriteBytes(log, older);
         return older;
       },
       "was replaced by another program"},
      {"cut short in place",
       [&](const fs::path& log, const std::string& bytes) {
         fs::resize_file(log, bytes.size() - 30);
         return bytes.substr(0, bytes.size() - 30);
       },
       "was cut short by another program"},
      {"replaced by another file of the same length",
       [&](const fs::path& log, const std::string& bytes) {
         std::string other = bytes;
         other[2] = 'X';
         WriteBytes(log, other);
         return other;
       },
       "was replaced by another program"},
      // A county changed for another of the same length, as an editor that saves in place does.
      {"changed in place, its length the same",
       [&](const fs::path& log, const std::string& bytes) {
         const std::size_t at = bytes.find("Bucks");
         WriteInPlace(log, at, "Berks");
         return std::string(bytes).replace(at, 5, "Berks");
       },
       "was changed in place by another program"},
      {"a record added after a line cut short",
       [&](const fs::path& log, const std::string& bytes) {
         const std::string changed = bytes.substr(0, bytes.size() - 30) + FormatLogLine(next_);
         WriteInPlace(log, 0, changed);
         return changed;
       },
       "was changed in place by another program"},
  };
  const NextWrite writes[] = {
      {"the next contact", true, [&](forms::Application&) { return Log(next_); }},
      {"an edit", false, [&](forms::Application& a) { return RewriteLogFile(a); }},
      {"the end of the program", false, [&](forms::Application& a) { return SecureLogBeforeEnd(a); }},
  };
  for (const Change& change : changes) {
    for (const NextWrite& write : writes) {
      SCOPED_TRACE(std::string(change.what) + ", then " + write.what);
      fs::remove_all(data() / kBackupFolderName);
      store() = LogStore{};
      LoadThreeAndLogOne();
      const std::string found = change.make(LogPath(), ReadLog());
      ASSERT_TRUE(write.write(app()));
      std::vector<LogRecord> expected = log_;
      if (write.adds_next) expected.push_back(next_);
      EXPECT_EQ(OnDisk(), expected);
      if (found.empty()) {
        EXPECT_FALSE(fs::exists(data() / kBackupFolderName / "changed-log-202610101605.log"));
        EXPECT_NE(Reason().find("was gone"), std::string::npos) << Reason();
      } else {
        EXPECT_EQ(ReadBytes(Kept()), found);
        EXPECT_NE(Reason().find("The file found in its place is kept as " + Kept().string() + "."), std::string::npos)
            << Reason();
      }
      EXPECT_EQ(Notice(), kLogChangedNotice);
      EXPECT_NE(Reason().find(LogPath().string() + " " + change.told + "; the whole log was written to it again."),
                std::string::npos)
          << Reason();
      EXPECT_TRUE(dialogs().message_boxes.empty()) << dialogs().message_boxes.front().text;
      EXPECT_FALSE(store().FileBehind);
      // The file written is the log's again: the next contact is an append.
      const std::string before = ReadLog();
      ASSERT_TRUE(Log(next_));
      EXPECT_TRUE(ReadLog().starts_with(before));
      EXPECT_EQ(Notice(), kLogChangedNotice) << "the notice stands";
    }
  }
}

// The file the log left, though its times or its inode changed, holds the log still: the
// next contact is appended and no copy is kept.
TEST_F(LogChanges, AnUnchangedLogTakesAnAppendAndKeepsNoCopy) {
  const struct {
    const char* what;
    std::function<void(const fs::path& log)> touch;
  } touches[] = {
      {"left alone", [](const fs::path&) {}},
      {"its times changed", [](const fs::path& log) { fs::last_write_time(log, fs::last_write_time(log) - std::chrono::hours(1)); }},
      {"its permissions changed",
       [](const fs::path& log) { fs::permissions(log, fs::perms::group_write, fs::perm_options::add); }},
      {"saved again unchanged through another file", [](const fs::path& log) { WriteBytes(log, ReadBytes(log)); }},
      {"written again in place unchanged", [](const fs::path& log) { WriteInPlace(log, 0, ReadBytes(log)); }},
  };
  for (const auto& t : touches) {
    SCOPED_TRACE(t.what);
    store() = LogStore{};
    LoadThreeAndLogOne();
    const std::string before = ReadLog();
    t.touch(LogPath());
    ASSERT_TRUE(Log(next_));
    EXPECT_EQ(ReadLog(), before + FormatLogLine(next_));
    EXPECT_FALSE(fs::exists(data() / kBackupFolderName));
    EXPECT_EQ(Notice(), "");
  }
}

// With no BACKUP folder to keep it in, the file found is not written over: the log in memory
// waits, told as a failed write, until it can be kept.
TEST_F(LogChanges, AFileFoundThatCannotBeKeptIsNotWrittenOver) {
  LoadThreeAndLogOne();
  const std::string older = FormatLogLine(log_[0]);
  WriteLog(older);
  const fs::path data_folder = data();
  app().State<Folders>().DataFolder = LogPath();  // a file: no BACKUP folder can be made in it
  EXPECT_FALSE(Log(next_));
  EXPECT_EQ(ReadLog(), older);
  EXPECT_TRUE(store().FileBehind);
  EXPECT_EQ(app().State<Notices>().Of(kLogNoticeSource), "1 QSO in memory only!");
  EXPECT_NE(Reason().find("the file it left there could not be kept"), std::string::npos) << Reason();

  app().State<Folders>().DataFolder = data_folder;
  ASSERT_TRUE(Log(next_));
  std::vector<LogRecord> expected = log_;
  expected.push_back(next_);
  expected.push_back(next_);
  EXPECT_EQ(OnDisk(), expected);
  EXPECT_EQ(ReadBytes(Kept()), older);
}

// A new log starts from the log in memory, not from what another program left in log.txt:
// its backup copy is of the log, and the notice of the change goes.
TEST_F(LogChanges, ANewLogBacksUpTheLogInMemory) {
  LoadThreeAndLogOne();
  WriteLog(FormatLogLine(log_[0]));
  ASSERT_TRUE(Log(next_));
  ASSERT_EQ(Notice(), kLogChangedNotice);
  fs::rename(LogPath(), work() / "elsewhere.txt");
  dialogs().AnswerInputBox("YES");
  app().Dispatch([&] { StartNewLog(app()); });
  EXPECT_EQ(ReadBytes(data() / kBackupFolderName / "202610101605.log"),
            FormatLogText(std::vector<LogRecord>{{}, log_[0], log_[1], log_[2], log_[3], next_}, 5));
  EXPECT_EQ(ReadLog(), "");
  EXPECT_EQ(Notice(), "");
}

}  // namespace
}  // namespace ks::testing
