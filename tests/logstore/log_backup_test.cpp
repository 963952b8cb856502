// Starting a new log and the backup copies in the data folder's BACKUP folder: the typed
// confirmation, a copy before any non-empty log is erased, the rule of QSOCountAtLoad at
// shut-down, and copies named by the local date and time.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "station/station_settings.h"
#include "tests/logstore/log_fixture.h"
#include "tests/support/case_name.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

// The virtual clock's local time is 2026-10-10 16:05.
const char* const kCopyName = "202610101605.log";

// Fixture for starting a new log and for the copies in BACKUP, with helpers that put a
// three-contact log on the disk, load it, answer the new-log input box and count the copies made.
class LogBackup : public LogFixture {
 protected:
  // Writes three contacts to log.txt and keeps its exact bytes in three_ for later comparisons; it
  // does not load them, so the store's counts stay at what they were.
  void PutThreeOnDisk() {
    WriteLog(FormatLogLine(Contact("K3AAA", "Adams")) + FormatLogLine(Contact("K3BBB", "Bucks")) +
             FormatLogLine(Contact("K3CCC", "Centre")));
    three_ = ReadLog();
  }
  void Load() { app().Dispatch([&] { LoadLogFile(app()); }); }
  // The answer is queued before StartNewLog runs, so the scripted input box that StartNewLog shows
  // returns it.
  void NewLog(std::optional<std::string> answer) {
    dialogs().AnswerInputBox(std::move(answer));
    app().Dispatch([&] { StartNewLog(app()); });
  }
  // The upper-case name is only where the tests look; an existing folder of another case is used
  // instead, as TheBackupFolderIsFoundWithoutRegardToCase shows.
  fs::path Backup() const { return data() / "BACKUP"; }
  // 0 when no BACKUP folder exists; otherwise every entry in it counts, whatever its name or kind.
  size_t CopiesMade() const {
    if (!fs::exists(Backup())) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(Backup()), fs::directory_iterator()));
  }

  std::string three_;
};

TEST_F(LogBackup, ANewLogAsksForYESInAnInputBox) {
  PutThreeOnDisk();
  NewLog("yes");
  ASSERT_EQ(dialogs().input_boxes.size(), 1u);
  EXPECT_EQ(dialogs().input_boxes[0].title, "WARNING - Your existing log file will be ERASED!");
  EXPECT_EQ(dialogs().input_boxes[0].prompt,
            "Are you sure that you want to start a new log file?  This function will ERASE the existing log "
            "file!\r\n\r\nTo verify that you want to start a new log file, please type: YES");
  EXPECT_EQ(dialogs().input_boxes[0].default_text, "");
}

// One case of the confirmation: the text the input box returns (std::nullopt when it returns none)
// and whether the log is then erased.
struct Answer {
  std::optional<std::string> typed;
  bool erases;
};
// Lets gtest print each case by its typed text.
void PrintTo(const Answer& a, std::ostream* os) { *os << TypedAnswer(a.typed); }

class NewLogAnswer : public LogBackup, public ::testing::WithParamInterface<Answer> {};

// Letter case does not matter but spaces do: "YES " and " YES" leave the three lines and the count
// of 3, and no message box appears either way.
TEST_P(NewLogAnswer, OnlyYESInAnyCaseErasesTheLog) {
  PutThreeOnDisk();
  Load();
  NewLog(GetParam().typed);
  EXPECT_EQ(ReadLog(), GetParam().erases ? "" : three_);
  EXPECT_EQ(store().QSOCount, GetParam().erases ? 0 : 3);
  EXPECT_TRUE(dialogs().message_boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, NewLogAnswer,
                         ::testing::Values(Answer{"YES", true}, Answer{"yes", true}, Answer{"Yes", true},
                                           Answer{"YES ", false}, Answer{" YES", false}, Answer{"Y", false},
                                           Answer{"", false}, Answer{std::nullopt, false}),
                         CaseName);

// Nothing is loaded, so both counts are 0, yet the log on disk is still copied before it is
// erased; both time-on counters go to 0 and the saved preferences hold 0 followed by an empty
// PartyState.
TEST_F(LogBackup, ANewLogAtStartUpCopiesTheOldLogFirst) {
  PutThreeOnDisk();  // not loaded yet: QSOCount and QSOCountAtLoad are 0
  app().State<StationSettings>().TimeOnTotal = 5400;
  app().State<RunState>().TimeOnCurrent = 5400;
  NewLog("YES");
  EXPECT_EQ(ReadBytes(Backup() / kCopyName), three_);
  EXPECT_EQ(ReadLog(), "");
  EXPECT_EQ(store().QSOCount, 0);
  EXPECT_EQ(app().State<StationSettings>().TimeOnTotal, 0);
  EXPECT_EQ(app().State<RunState>().TimeOnCurrent, 0);
  std::string prefs = ReadBytes(work() / "QSOpref.txt");
  EXPECT_NE(prefs.find("\r\n0\r\n\"\"\r\n"), std::string::npos) << prefs;  // TimeOnTotal, then PartyState
}

// Equal counts stop no copy here, unlike the shut-down rule tested below.
TEST_F(LogBackup, ANewLogWithNoContactAddedSinceTheLoadStillCopiesTheLog) {
  PutThreeOnDisk();
  Load();
  ASSERT_EQ(store().QSOCount, store().QSOCountAtLoad);
  NewLog("YES");
  EXPECT_EQ(ReadBytes(Backup() / kCopyName), three_);
  EXPECT_EQ(ReadLog(), "");
}

// A contact held in memory only (its append failed) is in the copy made before the log is
// erased: the copy is of the log in memory, not of the shorter log.txt.
TEST_F(LogBackup, ANewLogWhileAContactIsHeldInMemoryOnlyCopiesItToo) {
  // log.txt becomes a folder so the append fails and the fourth contact stays in memory only;
  // log.txt then gets its three lines back before the new log is started.
  PutThreeOnDisk();
  Load();
  fs::remove(LogPath());
  fs::create_directory(LogPath());  // log.txt is a folder: no append
  const LogRecord held = Contact("K3DDD", "Dauphin");
  ++store().QSOCount;
  store().Record(store().QSOCount) = held;
  ASSERT_FALSE(AppendLogRecord(app()));
  fs::remove(LogPath());
  WriteLog(three_);
  NewLog("YES");
  EXPECT_EQ(ReadBytes(Backup() / kCopyName), three_ + FormatLogLine(held));
  EXPECT_EQ(ReadLog(), "");
  EXPECT_FALSE(store().FileBehind);
}

TEST_F(LogBackup, AnEmptyLogNeedsNoCopy) {
  WriteLog("");
  NewLog("YES");
  EXPECT_EQ(CopiesMade(), 0u);
  EXPECT_TRUE(dialogs().message_boxes.empty());
}

// A file named BACKUP stands where the folder would be made, so no copy can be made: the log and
// its count of 3 stay, and a single error box says so.
TEST_F(LogBackup, WhenNoCopyCanBeMadeTheLogIsNotErased) {
  PutThreeOnDisk();
  Load();
  WriteFile(Backup(), "a file where the folder should be");
  NewLog("YES");
  EXPECT_EQ(ReadLog(), three_);
  EXPECT_EQ(store().QSOCount, 3);
  ASSERT_EQ(dialogs().message_boxes.size(), 1u);
  EXPECT_EQ(dialogs().message_boxes[0].title, "Log File Error");
  EXPECT_EQ(dialogs().message_boxes[0].text.rfind("The log could not be copied to the backup folder", 0), 0u);
  EXPECT_NE(dialogs().message_boxes[0].text.find("The log was not erased."), std::string::npos);
}

// Right after the load the count equals QSOCountAtLoad (3), so no copy; one more contact makes it
// 4 and the copy equals log.txt.
TEST_F(LogBackup, TheShutDownCopyIsMadeOnlyWhenTheCountDiffersFromTheFirstLoad) {
  PutThreeOnDisk();
  Load();
  BackupLogFile(app());
  EXPECT_EQ(CopiesMade(), 0u);
  ASSERT_TRUE(Log(Contact("K3DDD", "Dauphin")));
  BackupLogFile(app());
  EXPECT_EQ(ReadBytes(Backup() / kCopyName), ReadLog());
}

TEST_F(LogBackup, NoContactsMeansNoCopy) {
  WriteLog("");
  Load();
  BackupLogFile(app());
  EXPECT_EQ(CopiesMade(), 0u);
}

// Copy names follow the clock's minute: the same log twice makes one copy, a changed log in the
// same minute gets "-2" rather than replacing the first, and a minute later the name becomes 1606.
TEST_F(LogBackup, ACopyOfAnotherLogInTheSameMinuteIsNotReplaced) {
  PutThreeOnDisk();
  Load();
  ASSERT_TRUE(Log(Contact("K3DDD", "Dauphin")));
  BackupLogFile(app());
  const std::string first = ReadLog();
  BackupLogFile(app());  // the same log again: still one copy
  EXPECT_EQ(CopiesMade(), 1u);
  ASSERT_TRUE(Log(Contact("K3EEE", "Erie")));
  BackupLogFile(app());
  EXPECT_EQ(ReadBytes(Backup() / kCopyName), first);
  EXPECT_EQ(ReadBytes(Backup() / "202610101605-2.log"), ReadLog());
  clock().Advance(60 * 1000);
  BackupLogFile(app());
  EXPECT_EQ(ReadBytes(Backup() / "202610101606.log"), ReadLog());
}

// Afterwards the data folder holds only the lower-case folder: no second BACKUP folder is made.
TEST_F(LogBackup, TheBackupFolderIsFoundWithoutRegardToCase) {
  fs::create_directory(data() / "backup");
  PutThreeOnDisk();
  NewLog("YES");
  EXPECT_EQ(ReadBytes(data() / "backup" / kCopyName), three_);
  EXPECT_EQ(std::distance(fs::directory_iterator(data()), fs::directory_iterator()), 1);
}

// With no data folder the shut-down copy fails without a message box, and no BACKUP folder appears
// under the working folder instead.
TEST_F(LogBackup, AFailedShutDownCopyIsSilent) {
  PutThreeOnDisk();
  Load();
  ASSERT_TRUE(Log(Contact("K3DDD", "Dauphin")));
  app().State<Folders>().DataFolder.clear();
  BackupLogFile(app());
  EXPECT_TRUE(dialogs().message_boxes.empty());
  EXPECT_FALSE(fs::exists(work() / "BACKUP"));
}

}  // namespace
}  // namespace ks::testing
