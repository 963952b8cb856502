// The lock of log.txt (flock), which a tool that writes the file takes too: the store writes
// nothing while another program holds it and never waits for it (what log.txt lacks is held in
// memory, told, and written once the lock is free), and log.txt is locked throughout the store's
// writes, the new file of a write of the whole log before it takes the place of the old.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_store_hold.h"
#include "logstore/log_rescue.h"
#include "startup/notices.h"
#include "tests/logstore/changed_log_fixture.h"
#include "tests/logstore/other_programs.h"

namespace ks::testing {
namespace {

namespace fs = std::filesystem;

class LogLock : public ChangedLogFixture {
 protected:
  std::string HeldNotice() { return app().State<Notices>().Of(kLogNoticeSource); }
  std::string HeldReason() { return app().State<Notices>().ReasonOf(kLogNoticeSource); }
};

// Five contacts typed while a tool holds the lock for half a minute: each returns at once (the
// program's clock moves only by the time between the Enters), is held and counted in the notice,
// and all five are written, in order and as they were entered, once the tool lets go.
TEST_F(LogLock, ContactsNeverWaitForAToolHoldingTheLock) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const std::string before = ReadLog();
  ToolHoldingTheLock tool(LogPath());
  ASSERT_TRUE(tool.Held());
  std::vector<LogRecord> typed;
  for (int i = 0; i < 5; ++i) {
    LogRecord r = Contact("K3T" + std::to_string(i), "Adams");
    r.LogTime = "16:05:" + std::to_string(34 + i);
    const std::int64_t entered = clock().TickMs();
    EXPECT_FALSE(Log(r));
    EXPECT_EQ(clock().TickMs(), entered) << "the contact waited for the lock";
    typed.push_back(r);
    Advance(1400);
  }
  EXPECT_EQ(ReadLog(), before);
  EXPECT_EQ(HeldNotice(), "5 QSOs in memory only!");
  EXPECT_NE(HeldReason().find("holds the lock"), std::string::npos) << HeldReason();
  EXPECT_TRUE(dialogs().message_boxes.empty());
  Advance(30000);
  EXPECT_EQ(ReadLog(), before);
  tool.LetGo();
  Advance(kLogWatchMs);
  std::string expected = before;
  for (const LogRecord& r : typed) expected += FormatLogLine(r);
  EXPECT_EQ(ReadLog(), expected);
  EXPECT_EQ(HeldNotice(), "");
}

// An edit and a delete while a tool holds the lock are held the same way, without a message
// box, and the whole log is written once the lock is free; a reload meanwhile reads log.txt
// without waiting, and keeps the log in memory, which the file lacks.
TEST_F(LogLock, AnEditOrADeleteIsHeldWhileAToolHoldsTheLock) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const std::string before = ReadLog();
  ToolHoldingTheLock tool(LogPath());
  store().Records[2].LogCounty = "Berks";
  const std::int64_t started = clock().TickMs();
  EXPECT_FALSE(RewriteLogFile(app()));
  EXPECT_FALSE(DeleteLogRecord(app(), 1));
  EXPECT_EQ(clock().TickMs(), started);
  EXPECT_TRUE(dialogs().message_boxes.empty());
  EXPECT_EQ(HeldNotice(), "log.txt not written!");
  EXPECT_EQ(ReadLog(), before);
  tool.LetGo();
  Advance(kLogWatchMs);
  EXPECT_EQ(ReadLog(), FormatLogText(store().Records, store().QSOCount));
  EXPECT_EQ(HeldNotice(), "");
}

// A reload while a tool holds the lock and is writing: it does not wait, reads the tool's
// whole lines and keeps its unfinished one.
TEST_F(LogLock, AReloadReadsWithoutWaitingForTheLock) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const ToolHoldingTheLock tool(LogPath());
  const LogRecord whole = Contact("W1TOO", "Erie", 2);
  AppendBytes(LogPath(), FormatLogLine(whole) + "\"W1PAR");
  const std::int64_t started = clock().TickMs();
  app().DispatchTimerTick([&] { LoadLogFile(app()); });
  EXPECT_EQ(clock().TickMs(), started);
  EXPECT_EQ(InMemory(), (std::vector<LogRecord>{log_[0], log_[1], log_[2], log_[3], whole}));
  EXPECT_EQ(app().State<Notices>().Of(kLogLineNoticeSource), kLogLineNotice);
}

// A new log is not started, nor an archive restored, while a tool holds the lock: the operator
// is told, and the log is as it was.
TEST_F(LogLock, ANewLogOrARestoreIsRefusedWhileAToolHoldsTheLock) {
  const struct {
    const char* what;
    std::function<std::string()> replace;  // what the operator is told
  } replacements[] = {
      {"File > New",
       [this] {
         dialogs().AnswerInputBox("YES");
         app().Dispatch([&] { StartNewLog(app()); });
         EXPECT_EQ(dialogs().message_boxes.size(), 1u);
         return dialogs().message_boxes.empty() ? std::string() : dialogs().message_boxes.back().text;
       }},
      {"File > Restore",
       [this] {
         io::FileResult restored;
         app().Dispatch([&] { restored = RestoreLogFile(app(), FormatLogLine(next_)); });
         EXPECT_FALSE(restored);
         return restored.error;
       }},
  };
  for (const auto& replacement : replacements) {
    SCOPED_TRACE(replacement.what);
    ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
    const std::string before = ReadLog();
    const ToolHoldingTheLock tool(LogPath());
    EXPECT_NE(replacement.replace().find("holds the lock"), std::string::npos);
    EXPECT_EQ(ReadLog(), before);
    EXPECT_EQ(store().QSOCount, 4);
  }
}

// The end waits a few seconds on the program's clock for a tool that holds the lock, then
// writes what log.txt lacks without it rather than end with contacts in memory only.
TEST_F(LogLock, TheEndWaitsForTheLockAWhileThenWritesWithoutIt) {
  ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
  const ToolHoldingTheLock tool(LogPath());
  EXPECT_FALSE(Log(next_));
  const std::int64_t started = clock().TickMs();
  EXPECT_TRUE(SecureLogBeforeEnd(app()));
  EXPECT_GE(clock().TickMs() - started, kLogLockWaitAtEnd.count());
  EXPECT_EQ(OnDisk(), (std::vector<LogRecord>{log_[0], log_[1], log_[2], log_[3], next_}));
}

// Another program that takes the lock without waiting (flock -n) is refused throughout a write
// of the whole log: before the rename the old file is locked, after it the new one, also when
// the write is inside a longer hold of the store's (the reload that writes the log in place of
// a changed file, the end); once the store is done it has the lock.
TEST_F(LogLock, LogTxtIsLockedThroughoutAWriteOfTheWholeLog) {
  const struct {
    const char* what;
    std::function<void()> write;
  } writes[] = {
      {"an edit", [&] { ASSERT_TRUE(RewriteLogFile(app())); }},
      {"inside a longer hold",
       [&] {
         const LogStoreHold outer(app());
         std::string error;
         ASSERT_TRUE(WriteWholeLog(app(), error)) << error;
         EXPECT_FALSE(LockFreeNow(LogPath())) << "let go before the longer hold ended";
       }},
      {"the end",
       [&] {
         store().FileBehind = true;
         ASSERT_TRUE(SecureLogBeforeEnd(app()));
       }},
  };
  for (const auto& write : writes) {
    for (const LogStoreMoment moment : {LogStoreMoment::kBeforeRename, LogStoreMoment::kAfterRename}) {
      SCOPED_TRACE(std::string(write.what) + (moment == LogStoreMoment::kBeforeRename ? ", before the rename" : ", after it"));
      ASSERT_NO_FATAL_FAILURE(LoadThreeAndLogOne());
      bool looked = false;
      AtMoment(moment, [&] {
        looked = true;
        EXPECT_FALSE(LockFreeNow(LogPath()));
      });
      write.write();
      app().State<LogStoreRaces>() = {};
      EXPECT_TRUE(looked);
      EXPECT_TRUE(LockFreeNow(LogPath()));
    }
  }
}

}  // namespace
}  // namespace ks::testing
