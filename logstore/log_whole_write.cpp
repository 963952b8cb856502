#include "logstore/log_whole_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_format.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_replaced_files.h"
#include "logstore/log_replacement.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/file_lock.h"
#include "platform/vb/line_format.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

// The bytes of other programs that a write of the whole log puts after the log's records: the
// lines they added since the last reload (those added since the store's last look included),
// then the lines written to the files the store replaced that log.txt could not take yet, and
// last of all another program's unfinished line. When another program changed log.txt
// otherwise, a line of theirs that was unfinished is not written back: what became of it is in
// the file found, which is kept. `taken` receives how far the replaced files are taken.
struct OthersBytes {
  std::string all;
  std::string fresh;  // what log.txt lacked of them before this write
};
OthersBytes GatherOthersBytes(forms::Application& app, const LogFileFinding& found, std::vector<WaitingLinesTaken>& taken) {
  const std::string_view added_now = AddedBytes(app, found);
  const std::string waiting = WaitingLinesOfReplaced(app, taken);
  OthersBytes others;
  others.all = app.State<LogFileLeft>().added;
  if (!HoldsTheLog(found)) others.all.resize(UnfinishedLineStart(others.all));
  others.all += added_now;
  others.all.insert(UnfinishedLineStart(others.all), waiting);
  others.fresh = std::string(added_now) + waiting;
  return others;
}

// What log.txt held when `found` looked at it: the bytes read then, or, when it was the file the
// store left, the bytes noted of that.
const std::string& BytesLookedAt(forms::Application& app, const LogFileFinding& found) {
  return found.change == LogFileChange::kNone ? app.State<LogFileLeft>().bytes : found.bytes;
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

// Takes the records' lines (`length` bytes from `start`, the line end before them included)
// back out of log.txt when nothing came after them, so that the line they were put after,
// another program's unfinished one, is whole again once that program ends it; the records
// wait in memory.
void TakeBackLines(forms::Application& app, std::uint64_t start, std::uint64_t length) {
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

}  // namespace

io::FileResult WriteWhole(forms::Application& app, LogFileLock& lock, const LogFileFinding& found, std::string* told) {
  const LogFileCheck check = KeepChangedLogFile(app, found);
  if (!check.result) return check.result;
  const LogStore& store = app.State<LogStore>();
  std::vector<WaitingLinesTaken> taken;
  OthersBytes others = GatherOthersBytes(app, found, taken);
  // What log.txt held when it was looked at, all of which the new file takes.
  LogRewrite rewrite{.old_fd = lock.fd(),
                     .looked_at = found.identity,
                     .seen = BytesLookedAt(app, found),
                     .text = FormatLogText(store.Records, store.QSOCount) + others.all,
                     .added = others.all,
                     .line_start_now = OthersLineStartNow};
  const LogReplacement replaced = ReplaceLogFile(app, lock, rewrite);
  if (!replaced.result) return replaced.result;
  others.fresh += replaced.more;
  TookWaitingLines(app, taken);
  if (!others.fresh.empty()) TellLogFileGrew(app, rewrite.added);
  TellChangedLogFileReplaced(app, check);
  if (told != nullptr) *told = check.changed ? DescribeChangedLogFile(app, check) : DescribeAddedLines(app, others.fresh);
  // What was written to the file replaced while the new one was made.
  CarryOverFromReplaced(app, lock);
  return {};
}

io::FileResult WriteLogInPlace(forms::Application& app, LogFileLock& lock, const LogFileFinding& found,
                               std::string text, std::string_view under_way,
                               const std::vector<WaitingLinesTaken>& old_lines, LogFileCheck& check) {
  check = KeepChangedLogFile(app, found);
  if (!check.result) return check.result;
  if (!under_way.empty() && !EndsLine(text)) text += vb::kLineEnd;  // the other program's line is a line of its own
  text += under_way;
  LogRewrite rewrite{.old_fd = lock.fd(),
                     .looked_at = found.identity,
                     .seen = BytesLookedAt(app, found),
                     .text = std::move(text),
                     .added = std::string(under_way),
                     .line_start_now = OthersLineStartNow};
  if (const LogReplacement replaced = ReplaceLogFile(app, lock, rewrite); !replaced.result) return replaced.result;
  TookWaitingLines(app, old_lines);
  CarryOverFromReplaced(app, lock);
  return {};
}

io::FileResult AppendRecords(forms::Application& app, LogFileLock& lock, long first) {
  LogFileLeft& left = app.State<LogFileLeft>();
  const LogStore& store = app.State<LogStore>();
  std::string lines;
  for (long i = std::max(first, 1L); i <= store.QSOCount; ++i) lines += FormatLogLine(store.Records[static_cast<std::size_t>(i)]);
  LogStoreRace(app, LogStoreMoment::kBeforeAppend);
  io::AppendedLine where;
  io::FileResult result = io::AppendLineDurable(WorkingFile(app, kLogFileName), lines, &where);
  if (!result) return result;
  std::string between;
  if (where.start > left.bytes.size()) between = ReadBetween(app, left.bytes.size(), where.start);
  if (where.start != left.bytes.size() + between.size()) where.after = io::FileIdentity{};  // cut meanwhile: read it again
  left.bytes.append(between).append(where.line_end).append(lines);
  left.added += between;
  left.identity = where.after;
  if (!between.empty()) TellLogFileGrew(app, left.added);
  if (EndsLine(between)) return result;
  result = WriteWhole(app, lock, ExamineLogFile(app));
  if (!result) TakeBackLines(app, where.start, left.bytes.size() - where.start);
  return result;
}

}  // namespace ks
