// Another program's record written in two pieces (a buffered writer whose buffer filled in the
// middle of a line), with the operator's steps between the pieces: the record is never split
// and never ends the program, whether the rest comes through the descriptor the program keeps
// (to a file the store may have replaced meanwhile) or by opening log.txt again; contacts held
// behind the unfinished line are written once it is whole, or before it once it stops growing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_rescue.h"
#include "platform/forms/headless.h"
#include "startup/user_folders.h"
#include "platform/io/file_identity.h"
#include "startup/notices.h"
#include "tests/logstore/other_programs.h"
#include "tests/logstore/unfinished_line_fixture.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

class LogUnfinished : public UnfinishedLineFixture {};

// The rest of the record comes after the store replaced log.txt: through the writer's old
// descriptor it lands in the file replaced, whence the store's next step carries it right
// after its first piece; by name it lands after the first piece in log.txt itself.
TEST_F(LogUnfinished, ARecordInTwoPiecesStaysWholeThroughAWriteOfTheWholeLog) {
  for (const bool keeps_open : {true, false}) {
    for (const WholeWriteOverALine& write : WholeWritesOverALine()) {
      SCOPED_TRACE(std::string(write.what) + (keeps_open ? ", the rest through the old descriptor" : ", the rest by name"));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      const OtherWriter writer(LogPath(), keeps_open);
      const std::uint64_t before = Inode();
      ASSERT_TRUE(write.write(*this, [&] { ASSERT_TRUE(writer.Write(First())); }));
      ASSERT_NE(Inode(), before);
      EXPECT_TRUE(ReadLog().ends_with(First())) << "the unfinished line stays last";
      ASSERT_TRUE(writer.Write(Rest()));
      ASSERT_TRUE(Log(Contact("K3FFF", "Forest")));  // the store's next step
      ExpectOnceEachAndReloads(OursAnd({other_}));
      Advance(kLogWatchMs);
      EXPECT_EQ(ActiveTimers(), 0u) << "the store goes on looking though no rest can come";
    }
  }
}

// A reload (the rig's band change from its timer, the operator's mode change) while the other
// program's line is unfinished reads the log before it, keeps the line as that program's and
// tells it; once the line is whole the next reload reads it. (An edit or a delete meanwhile
// waits for the line: LogOthers.)
TEST_F(LogUnfinished, AReloadReadsWhatIsBeforeAnUnfinishedLineAndKeepsIt) {
  const struct {
    const char* what;
    std::function<void(forms::Application&)> reload;
  } reloads[] = {
      {"from a timer", [](forms::Application& app) { app.DispatchTimerTick([&] { LoadLogFile(app); }); }},
      {"from a key", [](forms::Application& app) { app.Dispatch([&] { LoadLogFile(app); }); }},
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

// A last line with no line end after it that is no record is another program's, under way or
// left unfinished when the program died, at the first load of a run too: the records before it
// are read, it stays at the end of log.txt as it is, and the notice tells it. A record without
// its line end is the log's, unless another program holds the lock (its line under way then);
// blanks are nothing. A line that does not read before the last is a fault of the log
// (LogLoadFailure).
TEST_F(LogUnfinished, ALoadKeepsALastLineThatIsNoRecordAsAnotherProgramsAndReadsTheRest) {
  const std::string log = FormatLogLine(log_[0]) + FormatLogLine(log_[1]);
  const std::string bare = record_.substr(0, record_.size() - 2);
  const struct {
    const char* what;
    std::string last;
    bool lock_held;
    bool kept;
  } cases[] = {
      {"a first piece", First(), false, true},
      {"a record cut by a power failure", bare.substr(0, 30), false, true},
      {"a record cut inside its last text", bare.substr(0, bare.size() - 2), false, true},
      {"a record cut after a comma", bare.substr(0, bare.rfind(',') + 1), false, true},
      {"a record and a comma and a blank", bare + ", ", false, true},
      {"a lone double quote", "\"", false, true},
      {"a record without its line end", bare, false, false},
      {"a record without its line end, another program holding the lock", bare, true, true},
      {"blanks", "  ", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store() = LogStore{};
    app().State<LogFileLeft>() = LogFileLeft{};
    WriteLog(log + c.last);
    {
      std::optional<ToolHoldingTheLock> tool;
      if (c.lock_held) tool.emplace(LogPath());
      ASSERT_FALSE(LoadEndsProgram());
    }
    EXPECT_TRUE(dialogs().message_boxes.empty());
    std::vector<LogRecord> read{log_[0], log_[1]};
    if (!c.kept && c.last == bare) read.push_back(other_);
    EXPECT_EQ(InMemory(), read);
    EXPECT_EQ(LineNotice(), c.kept ? kLogLineNotice : "");
    EXPECT_EQ(ReadLog(), log + c.last);
  }
}

// The other program died in the middle of its line: the contacts held behind it are written
// before it once it is abandoned, and it stays at the end of log.txt. The next start loads the
// log, keeps the line and tells it; contacts logged then go before it too.
TEST_F(LogUnfinished, TheNextStartLoadsALogWhoseLastLineAnotherProgramLeftUnfinished) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  AppendBytes(LogPath(), First());
  EXPECT_FALSE(Log(next_));
  Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);
  ASSERT_EQ(ReadLog(), FormatLogText(store().Records, store().QSOCount) + First());
  const std::vector<LogRecord> ours = InMemory();

  forms::Headless next(forms::Screen::FromPixels(1920, 1080));
  forms::Application& app = next.app();
  app.State<Folders>().WorkingDir = work();
  app.State<Folders>().DataFolder = data();
  app.Dispatch([&] { LoadLogFile(app); });
  ASSERT_FALSE(app.Ended());
  EXPECT_TRUE(next.dialogs().message_boxes.empty());
  EXPECT_EQ(app.State<LogStore>().QSOCount, static_cast<long>(ours.size()));
  EXPECT_EQ(app.State<Notices>().Of(kLogLineNoticeSource), kLogLineNotice);
  const LogRecord later = Contact("K3FFF", "Forest");
  LogStore& store = app.State<LogStore>();
  store.Record(++store.QSOCount) = later;
  app.Dispatch([&] { AppendLogRecord(app); });
  next.Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);
  EXPECT_EQ(ReadLog(), FormatLogText(store.Records, store.QSOCount) + First());
  EXPECT_EQ(app.State<Notices>().Of(kLogNoticeSource), "");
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

// A program that writes record after record in two pieces leaves a line end at the end of
// log.txt only for the moment between two records (20 to 100 ms): an edit held behind its lines
// is written in such a moment, which the watch does not miss.
TEST_F(LogUnfinished, AnEditHeldBehindAWriterOfRecordAfterRecordIsWrittenBetweenTwoRecords) {
  constexpr std::int64_t kPause = 400;  // between a record's two pieces
  constexpr std::int64_t kGap = 60;     // between two records
  const auto line = [](int n) { return FormatLogLine(Contact("W9R" + std::to_string(n), "Erie", 2)); };
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  AppendBytes(LogPath(), line(0).substr(0, cut_));
  store().Records[2].LogCounty = "Berks";
  ASSERT_FALSE(RewriteLogFile(app()));
  const std::vector<LogRecord> ours = InMemory();
  std::vector<LogRecord> others;
  int n = 0;
  for (; n < 5 && store().FileBehind; ++n) {
    Advance(kPause);
    AppendBytes(LogPath(), line(n).substr(cut_));
    others.push_back(Contact("W9R" + std::to_string(n), "Erie", 2));
    Advance(kGap);
    AppendBytes(LogPath(), line(n + 1).substr(0, cut_));
  }
  EXPECT_FALSE(store().FileBehind) << "the edit never found the moment between two records";
  EXPECT_EQ(n, 1);
  AppendBytes(LogPath(), line(n).substr(cut_));
  others.push_back(Contact("W9R" + std::to_string(n), "Erie", 2));
  std::vector<LogRecord> expected = ours;
  expected.insert(expected.end(), others.begin(), others.end());
  ExpectOnceEachAndReloads(expected);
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
  ExpectOnceEachAndReloads(OursAnd({other_}));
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
// unfinished line, put before that line by the next write of the whole log. A line the program
// has only begun there waits in the file replaced (before the unfinished line it would join
// it), and follows once log.txt ends with a line end again.
TEST_F(LogUnfinished, LinesWrittenToAReplacedFileAreCarriedOverWhateverEndsThem) {
  const LogRecord third = Contact("W7THR", "Potter", 2);
  const LogRecord fourth = Contact("W6FOU", "Wayne", 2);
  const std::string line = FormatLogLine(third).substr(0, FormatLogLine(third).size() - 2);
  const std::string begun = FormatLogLine(fourth).substr(0, 12);
  for (const bool behind_unfinished : {false, true}) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(::testing::PrintToString(std::string(end)) + (behind_unfinished ? " behind an unfinished line" : ""));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      const OtherWriter writer(LogPath(), true);
      ASSERT_TRUE(RewriteLogFile(app()));
      std::vector<LogRecord> others{third};
      if (behind_unfinished) {
        AppendBytes(LogPath(), First());
        ASSERT_TRUE(writer.Write(line + end + begun));
        // Held behind the line until it is abandoned, then written whole before it.
        ASSERT_FALSE(RewriteLogFile(app()));
        Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);
        ASSERT_FALSE(store().FileBehind);
        // Whole by its line end, whichever it is: it goes before the unfinished line now,
        // rather than wait for a line that may never be finished; the line begun does not.
        EXPECT_TRUE(ReadLog().ends_with(line + end + First())) << ReadLog();
        AppendBytes(LogPath(), Rest());
        ASSERT_TRUE(writer.Write(FormatLogLine(fourth).substr(begun.size())));
        others = {third, other_, fourth};
      } else {
        ASSERT_TRUE(writer.Write(line + end));
      }
      ASSERT_TRUE(Log(next_));
      ExpectOnceEachAndReloads(OursAnd(others));
    }
  }
}

}  // namespace
}  // namespace ks::testing
