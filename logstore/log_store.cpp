#include "logstore/log_store.h"

#include <algorithm>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_write_errors.h"
#include "platform/forms/application.h"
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

// How a failed write is told: in a message box (or, from a timer, a notice) with the file and
// the reason, or only by the notice of the contacts held in memory.
enum class Telling { Box, NoticeOnly };

// Records the outcome of a write of the whole log or of one line. While the file is behind
// memory the log's notice says so, whatever else told the failure.
bool Settle(forms::Application& app, const io::FileResult& result, LogWriteKind kind, Telling telling) {
  LogStore& store = app.State<LogStore>();
  if (result) {
    NoteLogFileLeft(app);
    if (kind == LogWriteKind::Rewrite) store.FileBehind = false;
    if (!store.FileBehind) {
      store.FileQSOCount = store.QSOCount;
      store.FileLacksDelete = false;
      app.State<Notices>().Set(kLogNoticeSource, "");
    }
    return true;
  }
  store.FileBehind = true;
  const fs::path log = WorkingFile(app, kLogFileName);
  if (telling == Telling::Box) ReportLogWriteFailure(app, kind, log, result.error);
  app.State<Notices>().Set(kLogNoticeSource, LogBehindNotice(UnwrittenContacts(store)),
                           log.string() + " could not be written (" + result.error +
                               ").  The whole log is written again with the next contact, and before the program ends.");
  return false;
}

// Writes the log in memory in place of log.txt, as `found` found it. Lines that another
// program added at its end stay after the log's records. When another program changed it
// otherwise, what stands there is kept first, and is not written over when it cannot be.
// `told`, when given, receives what another program had done to the file and what became of
// it, in a line (empty when it had done nothing).
io::FileResult WriteWhole(forms::Application& app, const LogFileFinding& found, std::string* told = nullptr) {
  const LogFileCheck check = KeepChangedLogFile(app, found);
  if (!check.result) return check.result;
  const LogStore& store = app.State<LogStore>();
  std::string text = FormatLogText(store.Records, store.QSOCount);
  const std::string_view added = AddedBytes(app, found);
  text += added;
  io::FileResult written = io::WriteFileAtomic(WorkingFile(app, kLogFileName), text);
  if (!written) return written;
  if (!added.empty()) TellLogFileGrew(app, found);
  TellChangedLogFileReplaced(app, check);
  if (told != nullptr) *told = check.changed ? DescribeChangedLogFile(app, check) : DescribeAddedLines(app, found);
  app.State<LogFileLeft>().bytes = std::move(text);
  return written;
}

io::FileResult WriteWhole(forms::Application& app) { return WriteWhole(app, ExamineLogFile(app)); }

}  // namespace

LogRecord& LogStore::Record(long slot) {
  const std::size_t index = static_cast<std::size_t>(std::max(slot, 0L));
  if (index >= Records.size()) Records.resize(index + 1);
  return Records[index];
}

void LoadLogFile(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  LogReadBuffer& buffer = app.State<LogReadBuffer>();
  FileReport report = ReadWholeFile(WorkingFile(app, kLogFileName), buffer.bytes, kLogFileMaxBytes);
  if (!report) return FailLoad(app, report);
  // A fault must leave the log in memory as it was, on every road that reloads: the file is
  // read into the spare records, which take the log's place once all of it has been read.
  const LogParseResult parsed = ParseLogText(buffer.bytes, buffer.records);
  if (!parsed.ok) {
    report.Add(parsed.line, parsed.reason);
    return FailLoad(app, report);
  }
  if (store.FileBehind) {
    // Memory holds changes that the file never took; they go with this load.
    ReportLogWriteFailure(app, LogWriteKind::Reload, WorkingFile(app, kLogFileName), "");
    store.FileBehind = false;
  }
  ResetTallies(app);
  std::swap(store.Records, buffer.records);
  store.Records[0] = LogRecord{};
  store.QSOCount = parsed.count;
  store.FileQSOCount = parsed.count;
  store.FileLacksDelete = false;
  store.Records.resize(static_cast<std::size_t>(parsed.count) + 1);
  // The bytes read are the file's as the store leaves it; the ones they replace take the next read.
  std::swap(app.State<LogFileLeft>().bytes, buffer.bytes);
  NoteLogFileLeft(app);
  app.State<Notices>().Set(kLogNoticeSource, "");
  app.State<Notices>().Set(kLogGrewNoticeSource, "");  // the lines added are in the log now
  if (store.QSOCountAtLoad == 0) store.QSOCountAtLoad = static_cast<float>(store.QSOCount);
}

bool AppendLogRecord(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  if (store.QSOCount < 1) return true;  // no record to add
  // After a failed write the file lacks more than this one record: write it all. So is a file
  // that another program moved, replaced, cut short or changed in place, which lacks the log's
  // records (what it holds is kept as a copy); and a file that ends in an old DOS editor's
  // end-of-file mark, which a line after it would leave inside the log: the log in memory is
  // the file's records, and the mark goes.
  LogFileFinding found = ExamineLogFile(app);
  LogFileLeft& left = app.State<LogFileLeft>();
  const bool grew = found.change == LogFileChange::kGrew;
  const std::string_view now = grew ? std::string_view(found.bytes) : std::string_view(left.bytes);
  if (store.FileBehind || !HoldsTheLog(found) || (!now.empty() && now.back() == '\x1A'))
    return Settle(app, WriteWhole(app, found), LogWriteKind::Rewrite, Telling::NoticeOnly);
  // Lines another program added stay where they are, and the record goes after them, on a
  // line of its own even when their last line has no line end.
  const std::string line = FormatLogLine(store.Record(store.QSOCount));
  const std::string_view line_end = io::LineEndBefore(now);
  const io::FileResult appended = io::AppendLineDurable(WorkingFile(app, kLogFileName), line);
  if (appended) {
    if (grew) {
      TellLogFileGrew(app, found);
      left.bytes = std::move(found.bytes);
    }
    left.bytes.append(line_end).append(line);
  }
  return Settle(app, appended, LogWriteKind::Append, Telling::NoticeOnly);
}

bool RewriteLogFile(forms::Application& app) {
  return Settle(app, WriteWhole(app), LogWriteKind::Rewrite, Telling::Box);
}

bool WriteWholeLog(forms::Application& app, std::string& error, std::string* told) {
  const io::FileResult written = WriteWhole(app, ExamineLogFile(app), told);
  error = written.error;
  return Settle(app, written, LogWriteKind::Rewrite, Telling::NoticeOnly);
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
