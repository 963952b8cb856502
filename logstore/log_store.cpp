#include "logstore/log_store.h"

#include <algorithm>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_store_hold.h"
#include "logstore/log_held_writes.h"
#include "logstore/log_replaced_files.h"
#include "logstore/log_whole_write.h"
#include "logstore/log_write_errors.h"
#include "platform/forms/application.h"
#include "platform/io/file_identity.h"
#include "platform/io/files.h"
#include "platform/vb/constants.h"
#include "platform/vb/text.h"
#include "startup/file_reports.h"
#include "startup/notices.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

constexpr const char* kLoadErrorText = "Error opening file.";
constexpr const char* kLoadErrorTitle = "File Error";

void ResetTallies(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  store.QSOCount = 0;
  store.TotalPoints = 0;
  InStateTallies& tallies = app.State<InStateTallies>();
  for (int i = 1; i <= 7; ++i) tallies.DXCountryCount[i] = 0;
  tallies.MultWorkedCount = 0;
  for (int slot = 1; slot <= 8; ++slot)
    for (int index = 1; index <= 100; ++index) tallies.MultWorkedFlags[slot][index] = 0;
}

// The bytes and the records a load reads into before they replace the log in memory (the bytes
// and records of the load before, so that each load reuses what they hold).
struct LogReadBuffer {
  std::string bytes;
  std::vector<LogRecord> records;
};

// Tells what is wrong with the file, and where, so the operator can mend it; then ends. A
// reload that a timer made (the rig's band change) does not end the program under the
// operator's typing: the log in memory stays as it was, the notice says that log.txt was
// not read, and the operator's next reload meets the fault again.
void FailLoad(forms::Application& app, const FileReport& report) {
  if (app.InTimerEvent()) {
    app.State<Notices>().Set(kLogNoticeSource, kLogUnreadNotice);
    return;
  }
  app.MsgBox(DescribeFileReport(kLoadErrorText, report), vb::vbOKOnly, kLoadErrorTitle);
  app.End();
}

// Reads the records of `bytes` before the last `others` bytes (another program's). A last line
// with no line end after it that is no record is another program's too, under way or left
// unfinished when it died (at the first load of the run as well): `others` then takes it in, and
// the records before it are read. A line that does not read anywhere else is a fault of the log.
LogParseResult ParseLogBefore(std::string_view bytes, std::size_t& others, std::vector<LogRecord>& records) {
  const std::string_view log = bytes.substr(0, bytes.size() - others);
  LogParseResult parsed = ParseLogText(log, records);
  if (!parsed.ok && parsed.unfinished) {
    others = bytes.size() - parsed.start;
    parsed = ParseLogText(log.substr(0, parsed.start), records);
  }
  return parsed;
}

// How a failed write is told: in a message box (or, from a timer, a notice) with the file and
// the reason, or only by the notice of the contacts held in memory.
enum class Telling { Box, NoticeOnly };

// What became of a write of what log.txt lacks: written, failed (`result`), or held while
// another program stands in the way (`held`).
struct Written {
  io::FileResult result;
  LogHold held = LogHold::kNone;
};

// Why what log.txt lacks is held, for the notice's tip.
std::string HeldReason(forms::Application& app, LogHold held) {
  const std::string log = WorkingFile(app, kLogFileName).string();
  if (held == LogHold::kLocked)
    return "Another program holds the lock of " + log +
           " (flock).  What the file lacks is written as soon as it lets go.";
  return "Another program is writing a line at the end of " + log +
         ".  What the file lacks is written once that line is whole, or before it once it has not grown for " +
         std::to_string(kOthersLineAbandonMs / 1000) + " seconds.";
}

// Records the outcome of a write of the whole log or of contacts. While the file is behind
// memory the log's notice says so, whatever else told a failure. `kind` is what was asked:
// contacts held are all the file lacks only when they were all that was asked of it since it
// was last in step.
bool Settle(forms::Application& app, const Written& written, LogWriteKind kind, Telling telling) {
  LogStore& store = app.State<LogStore>();
  Notices& notices = app.State<Notices>();
  if (written.held != LogHold::kNone) {
    store.FileLacksOnlyContacts = kind == LogWriteKind::Append && (!store.FileBehind || store.FileLacksOnlyContacts);
    store.FileBehind = true;
    store.Held = written.held;
    notices.Set(kLogNoticeSource, LogBehindNotice(UnwrittenContacts(store)), HeldReason(app, written.held));
    WatchLogFile(app);
    return false;
  }
  store.FileLacksOnlyContacts = false;
  store.Held = LogHold::kNone;
  if (written.result) {
    store.FileBehind = false;
    store.FileQSOCount = store.QSOCount;
    store.FileLacksDelete = false;
    notices.Set(kLogNoticeSource, "");
    WatchLogFile(app);  // a line's rest may still come to the file the write replaced
    return true;
  }
  store.FileBehind = true;
  const fs::path log = WorkingFile(app, kLogFileName);
  if (telling == Telling::Box) ReportLogWriteFailure(app, kind, log, written.result.error);
  notices.Set(kLogNoticeSource, LogBehindNotice(UnwrittenContacts(store)),
              log.string() + " could not be written (" + written.result.error +
                  ").  The whole log is written again with the next contact, and before the program ends.");
  return false;
}

// Writes what log.txt lacks of the log in memory, as far as it can now: the contacts after
// FileQSOCount at its end when they are all it lacks (the newest contact when it lacks
// nothing else), else the whole log. Held while another program holds the lock, and, when
// `wait_for_line`, while another program's line at the end of log.txt is unfinished and not
// yet abandoned (a write of the whole log would not splice into it, but the contacts would go
// before the line they were logged after). `told` receives what another program had done to
// log.txt and what became of it.
Written WriteWhatFileLacks(forms::Application& app, LogFileLock& lock, bool wait_for_line, std::string* told) {
  if (lock.Busy()) return {{}, LogHold::kLocked};
  const LogStore& store = app.State<LogStore>();
  LogFileLeft& left = app.State<LogFileLeft>();
  LogFileFinding found = LookAtLogFile(app);
  const bool holds = HoldsTheLog(found);
  if (wait_for_line && OthersLineOpen(app) && !OthersLineAbandoned(app)) return {{}, LogHold::kOthersLine};
  // The whole log goes after anything but contacts held; to a file that another program moved,
  // replaced, cut short or changed in place, which lacks the log's records (what it holds is
  // kept as a copy); before another program's unfinished line, which a line put after it would
  // join; and to a file with an old DOS editor's end-of-file mark after the log, which a line
  // after it would leave inside the log (the mark goes).
  const bool grew = found.change == LogFileChange::kGrew;
  if ((store.FileBehind && !store.FileLacksOnlyContacts) || !holds || OthersLineOpen(app) ||
      EndsWithMark(left.bytes) || (grew && EndsWithMark(found.bytes)))
    return {WriteWhole(app, lock, found, told)};
  // Lines another program added stay where they are, and the contacts go after them.
  if (told != nullptr) *told = DescribeAddedLines(app, AddedBytes(app, found));
  if (grew) {
    left.added += AddedBytes(app, found);
    left.bytes = std::move(found.bytes);
    TellLogFileGrew(app, left.added);
  }
  return {AppendRecords(app, lock, store.FileBehind ? store.FileQSOCount + 1 : store.QSOCount)};
}

}  // namespace

void LogWatchTick(forms::Application& app) {
  const LogStore& store = app.State<LogStore>();
  LogStoreHold hold(app);
  if (hold.Busy()) return;
  if (store.FileBehind && store.Held != LogHold::kNone) {
    Settle(app, WriteWhatFileLacks(app, hold.lock(), true, nullptr), LogWriteKind::Append, Telling::NoticeOnly);
    return;
  }
  LookAtLogFile(app);
}

LogRecord& LogStore::Record(long slot) {
  const std::size_t index = static_cast<std::size_t>(std::max(slot, 0L));
  if (index >= Records.size()) Records.resize(index + 1);
  return Records[index];
}

void LoadLogFile(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  LogReadBuffer& buffer = app.State<LogReadBuffer>();
  LogFileLeft& left = app.State<LogFileLeft>();
  LogStoreHold hold(app);
  // With the lock had, no write of another program's can be under way (whose temporary file
  // this would take away).
  if (!left.swept && !hold.Busy()) {
    RemoveStaleLogTemporaries(app);
    left.swept = true;
  }
  const std::optional<io::FileIdentity> file = io::IdentifyFile(WorkingFile(app, kLogFileName));
  FileReport report = ReadWholeFile(WorkingFile(app, kLogFileName), buffer.bytes, kLogFileMaxBytes);
  if (!report) return FailLoad(app, report);
  // A fault must leave the log in memory as it was, on every road that reloads: the file is
  // read into the spare records, which take the log's place once all of it has been read. What
  // another program is still writing at the end is not read: it is no record yet.
  std::size_t others_line = OthersBytesUnderWay(app, file, buffer.bytes, hold.Busy());
  const LogParseResult parsed = ParseLogBefore(buffer.bytes, others_line, buffer.records);
  if (!parsed.ok) {
    report.Add(parsed.line, parsed.reason);
    return FailLoad(app, report);
  }
  if (store.FileBehind) {
    // Memory holds changes that the file never took; they go with this load.
    ReportLogWriteFailure(app, LogWriteKind::Reload, WorkingFile(app, kLogFileName), "");
  }
  ResetTallies(app);
  std::swap(store.Records, buffer.records);
  store.Records[0] = LogRecord{};
  store.QSOCount = parsed.count;
  store.FileQSOCount = parsed.count;
  store.FileBehind = false;
  store.FileLacksDelete = false;
  store.FileLacksOnlyContacts = false;
  store.Held = LogHold::kNone;
  store.Records.resize(static_cast<std::size_t>(parsed.count) + 1);
  // The bytes read are the file's as the store leaves it; the ones they replace take the next read.
  std::swap(left.bytes, buffer.bytes);
  left.added = left.bytes.substr(left.bytes.size() - others_line);
  LogStoreRace(app, LogStoreMoment::kAfterRead);
  NoteLogFileLeft(app);
  app.State<Notices>().Set(kLogNoticeSource, "");
  app.State<Notices>().Set(kLogGrewNoticeSource, "");  // the lines added are in the log now
  NoteOthersLine(app, others_line);
  if (store.QSOCountAtLoad == 0) store.QSOCountAtLoad = static_cast<float>(store.QSOCount);
  store.Loaded = true;
}

bool AppendLogRecord(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  if (store.QSOCount < 1) return true;  // no record to add
  store.Record(store.QSOCount);
  LogStoreHold hold(app);
  return Settle(app, WriteWhatFileLacks(app, hold.lock(), true, nullptr), LogWriteKind::Append, Telling::NoticeOnly);
}

bool RewriteLogFile(forms::Application& app) {
  LogStoreHold hold(app);
  if (hold.Busy()) return Settle(app, {{}, LogHold::kLocked}, LogWriteKind::Rewrite, Telling::Box);
  const LogFileFinding found = LookAtLogFile(app);
  // A new file in place of log.txt while another program is in the middle of a line would send
  // the rest of that line, written through the program's descriptor, to the file replaced, and
  // the program's next line, begun by log.txt's name, after the line's start: the edit or delete
  // waits for the line to be whole (or abandoned), as a contact does.
  if (OthersLineOpen(app) && !OthersLineAbandoned(app))
    return Settle(app, {{}, LogHold::kOthersLine}, LogWriteKind::Rewrite, Telling::Box);
  return Settle(app, {WriteWhole(app, hold.lock(), found)}, LogWriteKind::Rewrite, Telling::Box);
}

bool WriteWholeLog(forms::Application& app, std::string& error, std::string* told) {
  LogStoreHold hold(app);
  Written written{{}, LogHold::kLocked};
  if (!hold.Busy()) written = {WriteWhole(app, hold.lock(), LookAtLogFile(app), told)};
  error = written.held != LogHold::kNone ? HeldReason(app, written.held) : written.result.error;
  return Settle(app, written, LogWriteKind::Rewrite, Telling::NoticeOnly);
}

bool CatchUpLogFile(forms::Application& app, std::string& error, std::string* told) {
  LogStoreHold hold(app);
  const Written written = WriteWhatFileLacks(app, hold.lock(), false, told);
  error = written.held != LogHold::kNone ? HeldReason(app, written.held) : written.result.error;
  return Settle(app, written, LogWriteKind::Append, Telling::NoticeOnly);
}

bool IsTheLogFile(forms::Application& app, const fs::path& path) {
  const fs::path log = WorkingFile(app, kLogFileName);
  std::error_code error;
  if (fs::equivalent(path, log, error)) return true;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
  return vb::EqualsNoCase(path.filename().string(), kLogFileName) && fs::equivalent(folder, log.parent_path(), error);
}

long UnwrittenContacts(const LogStore& store) {
  return store.FileBehind && !store.FileLacksDelete ? std::max(store.QSOCount - store.FileQSOCount, 0L) : 0;
}

std::string LogBehindNotice(long unwritten) {
  if (unwritten <= 0) return LogWriteFailureNotice(LogWriteKind::Rewrite);
  return std::to_string(unwritten) + (unwritten == 1 ? " QSO" : " QSOs") + " in memory only!";
}

bool DeleteLogRecord(forms::Application& app, long n) {
  LogStore& store = app.State<LogStore>();
  if (n < 1 || n > store.QSOCount || static_cast<std::size_t>(n) >= store.Records.size()) return true;
  store.Records.erase(store.Records.begin() + n);
  --store.QSOCount;
  store.FileLacksDelete = true;  // until log.txt takes the log, which clears it
  return RewriteLogFile(app);
}

}  // namespace ks
