// Where the log store's writes of log.txt meet another program's that takes no lock: lines it
// added before a contact, lines it adds while the whole log is written, a record it writes in
// two pieces, and its writes in the moments between the store's look at the file and its own
// write. Every record of either side stays in log.txt, once and whole, and the file reloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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
#include "tests/support/file_size_limit.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

class LogOthers : public ChangedLogFixture {
 protected:
  void ExpectNoCopyKept() {
    EXPECT_FALSE(fs::exists(data() / kBackupFolderName)) << "a copy was kept: nothing was changed but added";
    EXPECT_EQ(app().State<Notices>().Of(kLogChangedNoticeSource), "");
  }
  std::vector<LogRecord> Ours() { return InMemory(); }
  LogRecord other_ = Contact("W9OTH", "Erie", 2);
  LogRecord other2_ = Contact("W8OTH", "Blair", 2);
};

// A record another program added before a contact stays through the next write of the whole
// log, whatever makes it.
TEST_F(LogOthers, ARecordAddedBeforeAContactStaysThroughTheNextWholeWrite) {
  const struct {
    const char* what;
    std::function<bool()> write;
  } writes[] = {
      {"an edit, unchanged", [&] { return RewriteLogFile(app()); }},
      {"a delete", [&] { return DeleteLogRecord(app(), 1); }},
      {"the catch-up after a full disk",
       [&] {
         store().FileBehind = true;
         return Log(Contact("K3FFF", "Forest"));
       }},
      {"File > Exit after a full disk",
       [&] {
         store().FileBehind = true;
         return SecureLogBeforeEnd(app());
       }},
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(write.what);
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    AppendBytes(LogPath(), FormatLogLine(other_) + FormatLogLine(other2_));
    ASSERT_TRUE(Log(next_));
    ASSERT_TRUE(write.write());
    ExpectNoCopyKept();
    const std::vector<LogRecord> expected = Plus(Ours(), {other_, other2_});
    ExpectOnceEachAndReloads(expected);
  }
}

// Records another program appends while the whole log is written, in each moment between the
// new file's write and the rename and after it: a whole record through a descriptor it keeps
// open (it goes on writing to the file it opened, replaced or not), or the first piece of one by
// name whose rest it writes by name a moment after the write. Before the last look at the old
// file they go into the new file; after it they are carried over from the old file at once
// after the rename, so that a rest written by name follows its first piece.
TEST_F(LogOthers, RecordsAppendedWhileTheWholeLogIsWrittenAreKept) {
  const std::string record = FormatLogLine(other_);
  const std::size_t cut = record.find("Erie");
  for (const LogStoreMoment moment :
       {LogStoreMoment::kBeforeLook, LogStoreMoment::kBeforeRename, LogStoreMoment::kAfterRename}) {
    for (const bool piece : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "moment " << static_cast<int>(moment) << (piece ? ", a first piece" : ", a record"));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      std::ofstream kept_open(LogPath(), std::ios::binary | std::ios::app);
      AtMoment(moment, [&] {
        if (piece) {
          AppendBytes(LogPath(), record.substr(0, cut));
        } else {
          kept_open << record << std::flush;
        }
      });
      store().Records[2].LogCounty = "Berks";
      ASSERT_TRUE(RewriteLogFile(app()));
      if (piece) AppendBytes(LogPath(), record.substr(cut));
      kept_open << FormatLogLine(other2_) << std::flush;  // still to the file it opened
      ASSERT_TRUE(Log(next_));
      ExpectNoCopyKept();
      ExpectOnceEachAndReloads(Plus(Ours(), {other_, other2_}));
    }
  }
}

// The first piece of another program's record, written by name just before the rename, goes
// into the new file before the rename: when the new file cannot take it (a full disk), the
// write fails as a whole and the old file stays, with the piece at its end, so that the rest,
// written by name after, follows it there. Carried over only after the rename, it would be
// left behind in the file replaced, and the rest would stand alone in log.txt.
TEST_F(LogOthers, APieceWrittenJustBeforeTheRenameIsInTheNewFileOrTheWriteFails) {
  const std::string record = FormatLogLine(other_);
  const std::size_t cut = record.find("Erie");
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "the disk full after the piece" : "room on the disk");
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    store().Records[2].LogCounty = "Berks";
    std::unique_ptr<FileSizeLimit> disk_full;
    AtMoment(LogStoreMoment::kBeforeLook, [&] {
      AppendBytes(LogPath(), record.substr(0, cut));
      if (full) disk_full = std::make_unique<FileSizeLimit>(FormatLogText(store().Records, store().QSOCount).size());
    });
    EXPECT_EQ(RewriteLogFile(app()), !full);
    disk_full.reset();
    AppendBytes(LogPath(), record.substr(cut));
    ASSERT_TRUE(Log(next_));
    ExpectOnceEachAndReloads(Plus(Ours(), {other_}));
  }
}

// A record another program writes in two pieces, as a buffered writer does when its buffer
// fills in the middle of a line: the contact logged between the pieces waits, told as a
// contact held in memory. So do a later contact, an edit and a delete, which would otherwise
// put a new file in place of log.txt with the line unfinished, sending the line's rest to the
// file replaced: log.txt stays the same file, and what waits is written as soon as the watch
// sees the line whole. The end writes it before the unfinished line.
TEST_F(LogOthers, ContactsEditsAndDeletesWaitForAnotherProgramsUnfinishedLine) {
  const struct {
    const char* what;
    std::function<bool()> write;  // the write that puts the contact on the disk
    bool waits_for_the_line;      // ... only once the line is whole
  } roads[] = {
      {"the next contact", [&] { return Log(Contact("K3FFF", "Forest")); }, true},
      {"an edit",
       [&] {
         store().Records[2].LogCounty = "Berks";
         return RewriteLogFile(app());
       },
       true},
      {"a delete", [&] { return DeleteLogRecord(app(), 1); }, true},
      {"the end", [&] { return SecureLogBeforeEnd(app()); }, false},
  };
  const std::string record = FormatLogLine(other_);
  const std::size_t cut = record.find("Erie");
  for (const auto& road : roads) {
    for (const bool second_before_write : {true, false}) {
      SCOPED_TRACE(std::string(road.what) + (second_before_write ? ", the line whole first" : ", the line unfinished"));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      AppendBytes(LogPath(), record.substr(0, cut));
      const std::string before = ReadLog();
      EXPECT_FALSE(Log(next_));
      EXPECT_EQ(ReadLog(), before) << "the contact went into the other program's line";
      EXPECT_EQ(app().State<Notices>().Of(kLogNoticeSource), "1 QSO in memory only!");
      if (second_before_write) AppendBytes(LogPath(), record.substr(cut));
      const std::uint64_t inode = io::IdentifyFile(LogPath())->inode;
      const bool written = road.write();
      if (second_before_write || !road.waits_for_the_line) {
        ASSERT_TRUE(written);
      } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(io::IdentifyFile(LogPath())->inode, inode) << "log.txt was replaced while the line was unfinished";
        EXPECT_EQ(ReadLog(), before);
        EXPECT_NE(app().State<Notices>().Of(kLogNoticeSource), "");
      }
      if (!second_before_write) AppendBytes(LogPath(), record.substr(cut));
      if (!written) Advance(kLogWatchBehindLineMs);  // the watch's next look finds the line whole
      ExpectNoCopyKept();
      EXPECT_EQ(app().State<Notices>().Of(kLogNoticeSource), "");
      ExpectOnceEachAndReloads(Plus(Ours(), {other_}));
    }
  }
}

// Another program's writes in the moment between the store's look at log.txt and its own
// append, or between its read and its note of what it read: what the file holds is what the
// store notes, so the next write neither takes the other program's records for a change in
// place nor loses them, and a line of theirs that the contact's cut in two is made whole.
TEST_F(LogOthers, WritesBetweenTheLookAndTheWriteAreNotedAsAdded) {
  const std::string record = FormatLogLine(other_);
  const std::size_t cut = record.find("Erie");
  const struct {
    const char* what;
    LogStoreMoment moment;
    std::string first, second;  // written at the moment, and after the contact
  } cases[] = {
      {"a record before the append", LogStoreMoment::kBeforeAppend, record, ""},
      {"half a record before the append", LogStoreMoment::kBeforeAppend, record.substr(0, cut), record.substr(cut)},
      {"a record after the load's read", LogStoreMoment::kAfterRead, record, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    AtMoment(c.moment, [&] { AppendBytes(LogPath(), c.first); });
    if (c.moment == LogStoreMoment::kAfterRead) {
      ASSERT_FALSE(LoadEndsProgram());
    }
    Log(next_);
    AppendBytes(LogPath(), c.second);
    store().Records[1].LogCounty = "Berks";
    ASSERT_TRUE(RewriteLogFile(app()));
    ExpectNoCopyKept();
    ExpectOnceEachAndReloads(Plus(Ours(), {other_}));
  }
}

// The end from outside tells what another program added to log.txt between the load's read and
// its note: the file's length against the bytes noted finds it, though its times were noted.
TEST_F(LogOthers, AnAdditionBetweenTheReadAndTheNoteIsFoundByItsLength) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  AtMoment(LogStoreMoment::kAfterRead, [&] { AppendBytes(LogPath(), FormatLogLine(other_)); });
  ASSERT_FALSE(LoadEndsProgram());
  const OutsideEndReport report = SecureLogWithoutWindow(app());
  EXPECT_EQ(report.line.rfind(LogPath().string() + " grew: another program added 1 line", 0), 0u) << report.line;
}

// A log that ends in an old DOS editor's end-of-file mark, then grows by another program's
// record: the next contact, or the band change's reload, leaves a log.txt that reloads, with
// every record and no mark inside it.
TEST_F(LogOthers, LinesAddedAfterAnEndOfFileMarkLeaveALogThatReloads) {
  for (const bool reload_first : {false, true}) {
    SCOPED_TRACE(reload_first ? "the reload first" : "a contact first");
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    AppendBytes(LogPath(), "\x1A");
    ASSERT_FALSE(LoadEndsProgram());
    AppendBytes(LogPath(), FormatLogLine(other_));
    if (reload_first) {
      ASSERT_FALSE(LogFileHoldsTheLog(app())) << "read as it stands, the mark would be inside the log";
      std::string error;
      ASSERT_TRUE(WriteWholeLog(app(), error)) << error;
    } else {
      ASSERT_TRUE(Log(next_));
    }
    EXPECT_EQ(ReadLog().find('\x1A'), std::string::npos);
    ExpectNoCopyKept();
    ExpectOnceEachAndReloads(Plus(Ours(), {other_}));
  }
}

// A tool that takes the lock (flock log.txt ...) writes alone: a contact logged while it holds
// the lock is held, and goes after the tool's line, which it wrote in two pieces, once the tool
// lets go.
TEST_F(LogOthers, AToolHoldingTheLockWritesAlone) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  ToolHoldingTheLock tool(LogPath());
  const std::string record = FormatLogLine(other_);
  AppendBytes(LogPath(), record.substr(0, 10));
  EXPECT_FALSE(Log(next_));
  AppendBytes(LogPath(), record.substr(10));
  tool.LetGo();
  Advance(kLogWatchMs);
  std::vector<LogRecord> expected = log_;
  expected.push_back(other_);
  expected.push_back(next_);
  EXPECT_EQ(OnDisk(), expected);
}

// Temporary files that a write of log.txt killed in its middle left beside it go at the
// first load; other files of like names stay. A write of a log.txt that is a symbolic link
// makes them beside the file it points at, named after that file: they are looked for there.
TEST_F(LogOthers, TheFirstLoadRemovesStaleTemporaryFilesOfLogTxt) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "log.txt a link to shared/contest.log" : "log.txt a file");
    store() = LogStore{};
    app().State<LogFileLeft>() = LogFileLeft{};
    fs::remove_all(work());
    fs::create_directories(work() / "shared");
    const fs::path folder = linked ? work() / "shared" : work();
    const std::string name = linked ? "contest.log" : "log.txt";
    for (const std::string suffix : {".tmp123456", ".tmp7", ".tmpx1", ".tmp1234567"}) WriteFile(folder / (name + suffix), "x");
    WriteFile(folder / "other.txt.tmp1", "x");
    if (linked) {
      WriteFile(folder / name, FormatLogLine(log_[0]));
      fs::create_symlink(fs::path("shared") / name, LogPath());
    } else {
      WriteLog(FormatLogLine(log_[0]));
    }
    ASSERT_FALSE(LoadEndsProgram());
    for (const std::string gone : {".tmp123456", ".tmp7"}) EXPECT_FALSE(fs::exists(folder / (name + gone))) << gone;
    for (const std::string kept : {".tmpx1", ".tmp1234567"}) EXPECT_TRUE(fs::exists(folder / (name + kept))) << kept;
    EXPECT_TRUE(fs::exists(folder / "other.txt.tmp1"));
  }
}

// Another program that changes log.txt in place, or cuts it, in the moment between the store's
// look and its rename: the file it left is kept as a copy and told, as a change the look had
// found would have been, and log.txt holds the log.
TEST_F(LogOthers, AChangeInPlaceJustBeforeTheRenameIsKeptAsACopy) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> change;
    const char* told;
  } changes[] = {
      {"changed in place", [&](const fs::path& log) { WriteInPlace(log, ReadLog().find("Bucks"), "Berks"); },
       "was changed in place by another program"},
      {"cut short", [&](const fs::path& log) { fs::resize_file(log, 30); }, "was cut short by another program"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    AtMoment(LogStoreMoment::kBeforeLook, [&] { c.change(LogPath()); });
    store().Records[3].LogCounty = "Clarion";
    ASSERT_TRUE(RewriteLogFile(app()));
    EXPECT_EQ(OnDisk(), InMemory());
    EXPECT_EQ(app().State<Notices>().Of(kLogChangedNoticeSource), kLogChangedNotice);
    EXPECT_NE(app().State<Notices>().ReasonOf(kLogChangedNoticeSource).find(c.told), std::string::npos)
        << app().State<Notices>().ReasonOf(kLogChangedNoticeSource);
    const fs::path kept = data() / kBackupFolderName / "changed-log-202610101605.log";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(ReadBytes(kept).find("Clarion"), std::string::npos);
  }
}

}  // namespace
}  // namespace ks::testing
