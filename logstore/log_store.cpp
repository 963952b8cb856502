#include "logstore/log_store.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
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
constexpr const char* kOthersLineOpen =
    "another program is writing a line at its end; the contact is written after that line once it is whole";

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

// How often a write of the whole log starts again when another program changes log.txt
// otherwise than by adding to it while the new file is written.
constexpr int kMaxWholeWriteTries = 3;
// How often the look before the rename takes what another program goes on adding.
constexpr int kMaxLooksBeforeRename = 8;

// A write of the whole log, as far as one try took it.
struct WholeTry {
  io::FileResult result;
  bool again = false;  // log.txt changed while the new file was written: try again
};

// What was added to log.txt after `seen`, which it held when it was looked at (as `identity`):
// nothing when it holds just that; `changed` when it holds anything else. An untouched file is
// not read again.
std::string AddedSince(forms::Application& app, const std::string& seen,
                       const std::optional<io::FileIdentity>& identity, bool& changed) {
  changed = false;
  std::string now;
  const fs::path log = WorkingFile(app, kLogFileName);
  if (const auto current = io::IdentifyFile(log); current && current == identity && current->size == seen.size())
    return now;
  if (std::error_code ec; !fs::exists(log, ec)) {
    changed = !seen.empty();
    return now;
  }
  if (!io::ReadFile(log, now, kLogFileMaxBytes) || !now.starts_with(seen)) {
    changed = true;
    return {};
  }
  return now.substr(seen.size());
}

// The new file of a write of the whole log as it grows: its bytes, the lines of others among
// them, and what log.txt held when it was last looked at.
struct NewLogFile {
  std::string text;
  std::string added;
  std::string seen;
};

// Carries into the new file what another program added to log.txt since it was examined, until
// a look finds nothing more; false when it changed log.txt otherwise meanwhile.
bool LookAgainBeforeRename(forms::Application& app, const LogFileFinding& found, io::Replacement& replacement,
                           NewLogFile& file, io::FileResult& result) {
  for (int look = 0; look < kMaxLooksBeforeRename; ++look) {
    bool changed = false;
    const std::string more = AddedSince(app, file.seen, look == 0 ? found.identity : std::nullopt, changed);
    if (changed) return false;
    if (more.empty()) break;
    if (result = replacement.Write(more); !result) return true;
    file.seen += more;
    file.text += more;
    file.added += more;
  }
  return true;
}

// After the rename: what the file replaced took after the last look (through the lock's
// descriptor, when it is that file), and what the new one took since the rename.
void TakeLateAdditions(LogFileLock& lock, const LogFileFinding& found, io::Replacement& replacement,
                       NewLogFile& file) {
  const std::optional<io::FileIdentity> replaced = lock.fd() >= 0 ? io::IdentifyOpenFile(lock.fd()) : std::nullopt;
  if (replaced && found.identity && replaced->inode == found.identity->inode) {
    std::string late;
    if (io::ReadFrom(lock.fd(), file.seen.size(), late, kLogFileMaxBytes) && !late.empty() && replacement.Write(late)) {
      replacement.Sync();
      file.seen += late;
    }
  }
  std::string tail;
  io::ReadFrom(replacement.fd(), file.text.size(), tail, kLogFileMaxBytes);
  file.text += tail;
  file.added += tail;
}

// One try of WriteWhole. The new file is put in place only once a look at log.txt finds what
// it held when it was examined, with what another program added meanwhile carried over into
// the new file; what it then still adds to the file replaced is carried over after the rename.
WholeTry TryWriteWhole(forms::Application& app, LogFileLock& lock, const LogFileFinding& found, std::string* told) {
  const LogFileCheck check = KeepChangedLogFile(app, found);
  if (!check.result) return {check.result};
  LogFileLeft& left = app.State<LogFileLeft>();
  const LogStore& store = app.State<LogStore>();
  NewLogFile file;
  // The lines others added stay after the log's records. When another program changed the
  // file otherwise, a line of theirs still unfinished is not written back: what became of it
  // is in the file found, which is kept.
  file.added = left.added;
  if (!HoldsTheLog(found) && !EndsLine(file.added)) file.added.resize(file.added.find_last_of("\r\n") + 1);
  const std::size_t kept = file.added.size();
  file.added += AddedBytes(app, found);
  // What others wrote to the files the store replaced goes before a line still unfinished.
  file.added.insert(file.added.find_last_of("\r\n") + 1, lock.RetiredLines());
  file.seen = found.change == LogFileChange::kNone ? left.bytes : found.bytes;
  file.text = FormatLogText(store.Records, store.QSOCount) + file.added;
  io::FileResult result;
  io::Replacement replacement(WorkingFile(app, kLogFileName), result);
  if (result) result = replacement.Write(file.text);
  if (!result) return {result};
  LogStoreRace(app, LogStoreMoment::kBeforeRename);
  if (!LookAgainBeforeRename(app, found, replacement, file, result)) return {{}, true};
  if (result) result = replacement.Commit();
  if (!result) return {result};
  LogStoreRace(app, LogStoreMoment::kAfterRename);
  TakeLateAdditions(lock, found, replacement, file);
  left.identity = io::IdentifyOpenFile(replacement.fd());
  lock.TookRetiredLines();
  lock.Replaced(replacement.TakeFd(), file.seen.size());
  const std::string_view new_lines = std::string_view(file.added).substr(kept);
  if (!new_lines.empty()) TellLogFileGrew(app, file.added);
  TellChangedLogFileReplaced(app, check);
  if (told != nullptr) *told = check.changed ? DescribeChangedLogFile(app, check) : DescribeAddedLines(app, new_lines);
  left.bytes = std::move(file.text);
  left.added = std::move(file.added);
  return {};
}

// Writes the log in memory in place of log.txt, as `found` found it. Lines that other
// programs added at its end stay after the log's records, those added while it is written
// included. When another program changed it otherwise, what stands there is kept first, and
// is not written over when it cannot be. `told`, when given, receives what another program had
// done to the file and what became of it, in a line (empty when it had done nothing).
io::FileResult WriteWhole(forms::Application& app, LogFileLock& lock, LogFileFinding found,
                          std::string* told = nullptr) {
  for (int tries = 1;; ++tries) {
    const WholeTry tried = TryWriteWhole(app, lock, found, told);
    if (!tried.again) return tried.result;
    if (tries == kMaxWholeWriteTries)
      return io::FileResult::Failure("another program kept changing the file while the log was written to it");
    found = ExamineLogFile(app);
  }
}

// Reads the bytes of log.txt from `from` to `to`.
std::string ReadBetween(forms::Application& app, std::uint64_t from, std::uint64_t to) {
  int fd = -1;
  std::string bytes;
  if (!io::OpenRegularFile(WorkingFile(app, kLogFileName), O_RDONLY, fd)) return bytes;
  io::ReadFrom(fd, from, bytes, kLogFileMaxBytes);
  ::close(fd);
  bytes.resize(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(to - from)));
  return bytes;
}

// Takes the contact's line (`length` bytes from `start`, its line end included) back out of
// log.txt when nothing came after it, so that the line it was put after, another program's
// unfinished one, is whole again once that program ends it; the contact waits in memory.
void TakeBackLine(forms::Application& app, std::uint64_t start, std::uint64_t length) {
  const fs::path log = WorkingFile(app, kLogFileName);
  const std::optional<io::FileIdentity> now = io::IdentifyFile(log);
  LogFileLeft& left = app.State<LogFileLeft>();
  if (!now || now->size != start + length || left.bytes.size() != start + length) return;
  std::error_code ec;
  fs::resize_file(log, start, ec);
  if (ec) return;
  left.bytes.resize(start);
  left.identity = io::IdentifyFile(log);
}

// Appends record QSOCount after the bytes of log.txt that `left` notes; true once it is on the
// disk. What another program added between the look and the write is taken into the note,
// as the lines it added. A line of its own that was unfinished then, with the contact's
// line put after it, is made whole again at once by a write of the whole log.
bool AppendNoted(forms::Application& app, LogFileLock& lock, io::FileResult& result) {
  LogFileLeft& left = app.State<LogFileLeft>();
  const LogStore& store = app.State<LogStore>();
  const std::string line = FormatLogLine(store.Records[static_cast<std::size_t>(store.QSOCount)]);
  LogStoreRace(app, LogStoreMoment::kBeforeAppend);
  io::AppendedLine where;
  result = io::AppendLineDurable(WorkingFile(app, kLogFileName), line, &where);
  if (!result) return false;
  std::string between;
  if (where.start > left.bytes.size()) between = ReadBetween(app, left.bytes.size(), where.start);
  if (where.start != left.bytes.size() + between.size()) where.after = io::FileIdentity{};  // cut meanwhile: read it again
  left.bytes.append(between).append(where.line_end).append(line);
  left.added += between;
  left.identity = where.after;
  if (!between.empty()) TellLogFileGrew(app, left.added);
  if (EndsLine(between)) return true;
  result = WriteWhole(app, lock, ExamineLogFile(app));
  if (!result) TakeBackLine(app, where.start, left.bytes.size() - where.start);
  return false;
}

}  // namespace

LogRecord& LogStore::Record(long slot) {
  const std::size_t index = static_cast<std::size_t>(std::max(slot, 0L));
  if (index >= Records.size()) Records.resize(index + 1);
  return Records[index];
}

void LoadLogFile(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  LogReadBuffer& buffer = app.State<LogReadBuffer>();
  LogFileLock lock(app);
  if (LogFileLeft& left = app.State<LogFileLeft>(); !left.swept) {
    RemoveStaleLogTemporaries(app);
    left.swept = true;
  }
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
  app.State<LogFileLeft>().added.clear();
  LogStoreRace(app, LogStoreMoment::kAfterRead);
  NoteLogFileLeft(app);
  app.State<Notices>().Set(kLogNoticeSource, "");
  app.State<Notices>().Set(kLogGrewNoticeSource, "");  // the lines added are in the log now
  if (store.QSOCountAtLoad == 0) store.QSOCountAtLoad = static_cast<float>(store.QSOCount);
}

bool AppendLogRecord(forms::Application& app) {
  LogStore& store = app.State<LogStore>();
  if (store.QSOCount < 1) return true;  // no record to add
  store.Record(store.QSOCount);
  LogFileLock lock(app);
  LogFileFinding found = ExamineLogFile(app);
  LogFileLeft& left = app.State<LogFileLeft>();
  const bool grew = found.change == LogFileChange::kGrew;
  // The contact waits, as after a failed write, while another program's line at the end of
  // log.txt is unfinished: it is written once that line is whole (or by an edit, a delete
  // or the end, which put it before that line).
  if (OthersLineOpen(left, AddedBytes(app, found)))
    return Settle(app, io::FileResult::Failure(kOthersLineOpen), LogWriteKind::Append, Telling::NoticeOnly);
  // After a failed write the file lacks more than this one record: write it all. So is a file
  // that another program moved, replaced, cut short or changed in place, which lacks the log's
  // records (what it holds is kept as a copy); and a file with an old DOS editor's end-of-file
  // mark after the log, which a line after it would leave inside the log: the log in memory
  // is the file's records, and the mark goes.
  if (store.FileBehind || !HoldsTheLog(found) || EndsWithMark(left.bytes) || (grew && EndsWithMark(found.bytes)))
    return Settle(app, WriteWhole(app, lock, std::move(found)), LogWriteKind::Rewrite, Telling::NoticeOnly);
  // Lines another program added stay where they are, and the record goes after them, on a
  // line of its own even when their last line has no line end.
  if (grew) {
    left.added += AddedBytes(app, found);
    left.bytes = std::move(found.bytes);
    TellLogFileGrew(app, left.added);
  }
  io::FileResult result;
  if (AppendNoted(app, lock, result)) return Settle(app, result, LogWriteKind::Append, Telling::NoticeOnly);
  return Settle(app, result, result ? LogWriteKind::Rewrite : LogWriteKind::Append, Telling::NoticeOnly);
}

bool RewriteLogFile(forms::Application& app) {
  LogFileLock lock(app);
  return Settle(app, WriteWhole(app, lock, ExamineLogFile(app)), LogWriteKind::Rewrite, Telling::Box);
}

bool WriteWholeLog(forms::Application& app, std::string& error, std::string* told) {
  LogFileLock lock(app);
  const io::FileResult written = WriteWhole(app, lock, ExamineLogFile(app), told);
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
