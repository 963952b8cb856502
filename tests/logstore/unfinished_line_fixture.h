#pragma once
// Another program's record written in two pieces (a buffered writer whose buffer filled in the
// middle of a line, or a program that writes each record so), and the ways the log store puts a
// new file in place of log.txt while the first piece ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_store.h"
#include "platform/io/file_identity.h"
#include "startup/notices.h"
#include "tests/logstore/changed_log_fixture.h"

namespace ks::testing {

class UnfinishedLineFixture;

// A way a new file takes log.txt's place while another program's line at its end is unfinished:
// the line abandoned (not grown for kOthersLineAbandonMs), or its first piece written in the
// moment between the store's last look at the file and its rename, or its append (a contact's
// line put after the piece, which the whole log written at once makes whole again). `first` writes the piece; the
// result is the write's.
struct WholeWriteOverALine {
  const char* what;
  std::function<bool(UnfinishedLineFixture&, const std::function<void()>& first)> write;
};

class UnfinishedLineFixture : public ChangedLogFixture {
 public:
  std::string First() const { return record_.substr(0, cut_); }
  std::string Rest() const { return record_.substr(cut_); }
  std::string HeldNotice() { return app().State<Notices>().Of(kLogNoticeSource); }
  std::string LineNotice() { return app().State<Notices>().Of(kLogLineNoticeSource); }
  std::uint64_t Inode() { return io::IdentifyFile(LogPath())->inode; }
  std::vector<LogRecord> OursAnd(const std::vector<LogRecord>& others) {
    std::vector<LogRecord> records = InMemory();
    records.insert(records.end(), others.begin(), others.end());
    return records;
  }

  static std::vector<WholeWriteOverALine> WholeWritesOverALine() {
    const auto edit = [](UnfinishedLineFixture& t) {
      t.store().Records[2].LogCounty = "Berks";
      return RewriteLogFile(t.app());
    };
    const auto racing = [edit](LogStoreMoment moment) {
      return [edit, moment](UnfinishedLineFixture& t, const std::function<void()>& first) {
        t.AtMoment(moment, first);
        return edit(t);
      };
    };
    return {
        {"an edit held behind the line until it is abandoned",
         [edit](UnfinishedLineFixture& t, const std::function<void()>& first) {
           first();
           EXPECT_FALSE(edit(t));
           t.Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);
           return !t.store().FileBehind;
         }},
        {"a contact held behind the line until it is abandoned",
         [](UnfinishedLineFixture& t, const std::function<void()>& first) {
           first();
           EXPECT_FALSE(t.Log(t.next_));
           t.Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);
           return !t.store().FileBehind;
         }},
        {"a contact, the first piece written just before its append",
         [](UnfinishedLineFixture& t, const std::function<void()>& first) {
           t.AtMoment(LogStoreMoment::kBeforeAppend, first);
           return t.Log(t.next_);
         }},
        {"an edit, the first piece written before the store's look again", racing(LogStoreMoment::kBeforeLook)},
        {"an edit, the first piece written after the store's look again", racing(LogStoreMoment::kBeforeRename)},
        {"an edit held behind the line until it is abandoned, then File > New Log",
         [edit](UnfinishedLineFixture& t, const std::function<void()>& first) {
           first();
           EXPECT_FALSE(edit(t));
           t.Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);
           t.dialogs().AnswerInputBox("YES");
           t.app().Dispatch([&] { StartNewLog(t.app()); });
           // The old log is kept whole in BACKUP, without the other program's line, which
           // the new log holds.
           const std::string copies = t.BackupCopies();
           EXPECT_NE(copies.find(t.log_[3].LogCall), std::string::npos) << copies;
           EXPECT_EQ(copies.find(t.First()), std::string::npos) << copies;
           return t.store().QSOCount == 0 && !t.store().FileBehind;
         }},
        {"an edit held behind the line until it is abandoned, then File > Restore",
         [edit](UnfinishedLineFixture& t, const std::function<void()>& first) {
           first();
           EXPECT_FALSE(edit(t));
           t.Advance(kOthersLineAbandonMs + 2 * kLogWatchMs);
           bool restored = false;
           t.app().Dispatch([&] {
             restored = RestoreLogFile(t.app(), FormatLogLine(t.log_[0]) + FormatLogLine(t.log_[1])).ok();
             LoadLogFile(t.app());
           });
           return restored && t.store().QSOCount == 2;
         }},
    };
  }

  // What the copies in BACKUP hold, one after another.
  std::string BackupCopies() {
    std::string all;
    const std::filesystem::path folder = data() / kBackupFolderName;
    if (!std::filesystem::exists(folder)) return all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) all += ReadBytes(entry.path());
    return all;
  }

  LogRecord other_ = Contact("W9OPN", "Erie", 2);
  std::string record_ = FormatLogLine(other_);
  std::size_t cut_ = record_.find("Erie");
};

}  // namespace ks::testing
