// Another program's record written in two pieces (a buffered writer whose buffer filled in the
// middle of a line), with the operator's steps between the pieces: the record is never split
// and never ends the program, whether the rest comes through the descriptor the program keeps
// (to a file the store may have replaced meanwhile) or by opening log.txt again; contacts held
// behind the unfinished line are written once it is whole, or before it once it stops growing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_rescue.h"
#include "platform/io/file_identity.h"
#include "startup/notices.h"
#include "tests/logstore/changed_log_fixture.h"
#include "tests/logstore/other_programs.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

class LogUnfinished : public ChangedLogFixture {
 protected:
  std::string First() const { return record_.substr(0, cut_); }
  std::string Rest() const { return record_.substr(cut_); }
  std::string HeldNotice() { return app().State<Notices>().Of(kLogNoticeSource); }
  std::string LineNotice() { return app().State<Notices>().Of(kLogLineNoticeSource); }
  std::uint64_t Inode() { return io::IdentifyFile(LogPath())->inode; }
  std::vector<LogRecord> OursAnd(const LogRecord& other) {
    std::vector<LogRecord> records = InMemory();
    records.push_back(other);
    return records;
  }

  LogRecord other_ = Contact("W9OPN", "Erie", 2);
  std::string record_ = FormatLogLine(other_);
  std::size_t cut_ = record_.find("Erie");
};

// The rest of the record comes after the store replaced log.txt: through the writer's old
// descriptor it lands in the file replaced, whence the store's next step carries it right
// after its first piece; by name it lands after the first piece in log.txt itself.
TEST_F(LogUnfinished, ARecordInTwoPiecesStaysWholeThroughAWriteOfTheWholeLog) {
  const struct {
    const char* what;
    std::function<bool()> write;
  } writes[] = {
      {"an edit",
       [&] {
         store().Records[2].LogCounty = "Berks";
         return RewriteLogFile(app());
       }},
      {"a delete", [&] { return DeleteLogRecord(app(), 1); }},
      {"an edit after a contact held behind the line",
       [&] {
         EXPECT_FALSE(Log(next_));
         return RewriteLogFile(app());
       }},
  };
  for (const bool keeps_open : {true, false}) {
    for (const auto& write : writes) {
      SCOPED_TRACE(std::string(write.what) + (keeps_open ? ", the rest through the old descriptor" : ", the rest by name"));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      const OtherWriter writer(LogPath(), keeps_open);
      ASSERT_TRUE(writer.Write(First()));
      const std::uint64_t before = Inode();
      ASSERT_TRUE(write.write());
      ASSERT_NE(Inode(), before);
      EXPECT_TRUE(ReadLog().ends_with(First())) << "the unfinished line stays last";
      ASSERT_TRUE(writer.Write(Rest()));
      ASSERT_TRUE(Log(Contact("K3FFF", "Forest")));  // the store's next step
      ExpectOnceEachAndReloads(OursAnd(other_));
    }
  }
}

// A reload (the rig's band change from its timer, the operator's mode change, the reload after
// an edit) while the other program's line is unfinished reads the log before it, keeps the line
// as that program's and tells it; once the line is whole the next reload reads it.
TEST_F(LogUnfinished, AReloadReadsWhatIsBeforeAnUnfinishedLineAndKeepsIt) {
  const struct {
    const char* what;
    std::function<void(forms::Application&)> reload;
  } reloads[] = {
      {"from a timer", [](forms::Application& app) { app.DispatchTimerTick([&] { LoadLogFile(app); }); }},
      {"from a key", [](forms::Application& app) { app.Dispatch([&] { LoadLogFile(app); }); }},
      {"after an edit",
       [](forms::Application& app) {
         app.Dispatch([&] {
           app.State<LogStore>().Records[1].LogCounty = "Berks";
           RewriteLogFile(app);
           LoadLogFile(app);
         });
       }},
  };
  for (const auto& reload : reloads) {
    SCOPED_TRACE(reload.what);
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    AppendBytes(LogPath(), First());
    reload.reload(app());
    ASSERT_FALSE(app().Ended());
    EXPECT_TRUE(dialogs().message_boxes.empty());
    EXPECT_EQ(app().State<Notices>().Of(kLogNoticeSource), "");
    EXPECT_EQ(store().QSOCount, 4);
    EXPECT_EQ(LineNotice(), kLogLineNotice);
    EXPECT_TRUE(ReadLog().ends_with(First()));
    AppendBytes(LogPath(), Rest());
    reload.reload(app());
    ASSERT_FALSE(app().Ended());
    EXPECT_EQ(store().QSOCount, 5);
    EXPECT_EQ(InMemory().back(), other_);
    EXPECT_EQ(LineNotice(), "");
  }
}

// The first load of a run knows nothing of the file: a last line cut short is a damaged log, as
// ever (LogLoadFailure), unless another program holds the lock, whose line it is then.
TEST_F(LogUnfinished, TheFirstLoadKeepsAnUnfinishedLineOnlyOfALockHolder) {
  WriteLog(FormatLogLine(log_[0]) + First());
  {
    const ToolHoldingTheLock tool(LogPath());
    ASSERT_TRUE(tool.Held());
    ASSERT_FALSE(LoadEndsProgram());
    EXPECT_EQ(InMemory(), std::vector<LogRecord>{log_[0]});
    EXPECT_EQ(LineNotice(), kLogLineNotice);
  }
  store() = LogStore{};
  app().State<LogFileLeft>() = LogFileLeft{};
  EXPECT_TRUE(LoadEndsProgram());
}

// A contact logged while the line is unfinished is held, and written as soon as the watch
// sees the line whole, without waiting for another contact.
TEST_F(LogUnfinished, AHeldContactIsWrittenOnceTheLineIsWhole) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  AppendBytes(LogPath(), First());
  const std::string before = ReadLog();
  EXPECT_FALSE(Log(next_));
  EXPECT_EQ(HeldNotice(), "1 QSO in memory only!");
  Advance(kLogWatchMs);
  EXPECT_EQ(ReadLog(), before) << "the line is not whole yet";
  AppendBytes(LogPath(), Rest());
  Advance(kLogWatchMs);
  EXPECT_EQ(ReadLog(), before + Rest() + FormatLogLine(next_));
  EXPECT_EQ(HeldNotice(), "");
  EXPECT_EQ(LineNotice(), "");
}

// A line that stops growing (its program died in the middle of it) is abandoned after a few
// seconds: the contacts held behind it are written before it, the line stays at the end of the
// file, told as such, and later contacts go before it at once. A line that grows meanwhile is
// waited for again. Should its program finish it after all, the next reload reads it.
TEST_F(LogUnfinished, ALineThatStopsGrowingIsAbandonedAndTheContactsWrittenBeforeIt) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  AppendBytes(LogPath(), First().substr(0, 10));
  EXPECT_FALSE(Log(next_));
  Advance(kOthersLineAbandonMs - kLogWatchMs);
  AppendBytes(LogPath(), First().substr(10));  // it grows: waited for again
  Advance(kOthersLineAbandonMs - kLogWatchMs);
  EXPECT_EQ(HeldNotice(), "1 QSO in memory only!");
  Advance(2 * kLogWatchMs);
  EXPECT_EQ(HeldNotice(), "");
  EXPECT_EQ(LineNotice(), kLogLineNotice);
  EXPECT_NE(app().State<Notices>().ReasonOf(kLogLineNoticeSource).find("has not added to for 3 seconds"),
            std::string::npos);
  EXPECT_EQ(ReadLog(), FormatLogText(store().Records, store().QSOCount) + First());
  const LogRecord later = Contact("K3FFF", "Forest");
  EXPECT_TRUE(Log(later)) << "an abandoned line holds nothing back";
  EXPECT_EQ(ReadLog(), FormatLogText(store().Records, store().QSOCount) + First());
  AppendBytes(LogPath(), Rest());
  ExpectOnceEachAndReloads(OursAnd(other_));
}

// The end with a contact held behind the line lets the line finish first: the contact then goes
// after it in log.txt, which is not replaced, so that the rest of the line, written through the
// other program's descriptor, is not left in a file no one reads once the program has ended.
TEST_F(LogUnfinished, TheEndLetsALineUnderWayFinishBeforeItWritesTheContactsHeld) {
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "an end from outside" : "File > Exit");
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    const OtherWriter writer(LogPath(), true);
    ASSERT_TRUE(writer.Write(First()));
    EXPECT_FALSE(Log(next_));
    const std::uint64_t before = Inode();
    bool rest_written = false;
    AtMoment(LogStoreMoment::kEndWaits, [&] { rest_written = writer.Write(Rest()); });
    if (outside) {
      EXPECT_TRUE(SecureLogWithoutWindow(app()).acted);
    } else {
      EXPECT_TRUE(SecureLogBeforeEnd(app()));
    }
    app().State<LogStoreRaces>() = {};
    if (!rest_written) writer.Write(Rest());  // a moment after the end
    EXPECT_TRUE(rest_written) << "the end did not wait for the line";
    EXPECT_EQ(Inode(), before);
    EXPECT_EQ(OnDisk(), (std::vector<LogRecord>{log_[0], log_[1], log_[2], log_[3], other_, next_}));
  }
}

// Lines another program writes to a file the store replaced reach log.txt, whatever line end
// they have: at its end at the store's next step, or, while it ends in a third program's
// unfinished line, put before that line by the next write of the whole log.
TEST_F(LogUnfinished, LinesWrittenToAReplacedFileAreCarriedOverWhateverEndsThem) {
  const LogRecord third = Contact("W7THR", "Potter", 2);
  const std::string line = FormatLogLine(third).substr(0, FormatLogLine(third).size() - 2);
  for (const bool behind_unfinished : {false, true}) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(::testing::PrintToString(std::string(end)) + (behind_unfinished ? " behind an unfinished line" : ""));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      const OtherWriter writer(LogPath(), true);
      ASSERT_TRUE(RewriteLogFile(app()));
      if (behind_unfinished) AppendBytes(LogPath(), First());
      ASSERT_TRUE(writer.Write(line + end));
      if (behind_unfinished) {
        ASSERT_TRUE(RewriteLogFile(app()));
        // Whole by its line end, whichever it is: it goes before the unfinished line now,
        // rather than wait for a line that may never be finished.
        EXPECT_NE(ReadLog().find(line + end + First()), std::string::npos) << ReadLog();
        AppendBytes(LogPath(), Rest());
      }
      ASSERT_TRUE(Log(next_));
      std::vector<LogRecord> expected = InMemory();
      expected.push_back(third);
      if (behind_unfinished) expected.push_back(other_);
      ExpectOnceEachAndReloads(expected);
    }
  }
}

}  // namespace
}  // namespace ks::testing
