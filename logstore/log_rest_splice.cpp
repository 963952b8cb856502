#include "logstore/log_rest_splice.h"

#include <fcntl.h>
#include <unistd.h>

#include "logstore/log_file_changes.h"
#include "logstore/log_replacement.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/files.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

bool SameFile(const io::FileIdentity& a, const io::FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode;
}

// log.txt as the splice finds it: open for reading (the descriptor is watched once the file is
// replaced), what it holds, and what the store noted of other programs' bytes in it, which end
// with all that stands from the line's start on.
struct FoundLog {
  int fd = -1;
  LogFileFinding found;
  std::string bytes;
  std::string others;
};

bool FindLog(forms::Application& app, const LinePlace& place, std::string_view start, FoundLog& log) {
  if (!io::OpenRegularFile(WorkingFile(app, kLogFileName), O_RDONLY, log.fd)) return false;
  log.found = ExamineLogFile(app);
  const std::optional<io::FileIdentity> opened = io::IdentifyOpenFile(log.fd);
  const std::optional<io::FileIdentity>& looked = log.found.identity;
  if (!HoldsTheLog(log.found) || !looked || !opened || !SameFile(*opened, *looked) ||
      looked->device != place.device || looked->inode != place.inode)
    return false;
  // The caller found the start standing there with more after it, in this file, which holds
  // what the store noted (HoldsTheLog): nothing before that start has changed since.
  log.bytes = LogBytesNow(app, log.found);
  if (EndsWithMark(log.bytes) || log.bytes.size() <= place.at + start.size()) return false;
  // None of the log's records stands after the line's start: the store puts none after another
  // program's unfinished line, which is what the start was until now.
  log.others = app.State<LogFileLeft>().added + std::string(AddedBytes(app, log.found));
  const std::size_t theirs = log.bytes.size() - place.at;
  return log.others.size() >= theirs && log.others.compare(log.others.size() - theirs, theirs, log.bytes, place.at, theirs) == 0;
}

}  // namespace

std::optional<SplicedLog> SpliceRest(forms::Application& app, LogFileLock& lock, const LinePlace& place,
                                     std::string_view start, std::string_view rest) {
  FoundLog log;
  if (!FindLog(app, place, start, log)) {
    if (log.fd >= 0) ::close(log.fd);
    return std::nullopt;
  }
  const std::uint64_t end = place.at + start.size();
  const std::size_t after = log.bytes.size() - end;  // bytes after the line's start
  std::string text = log.bytes;
  text.insert(end, rest);
  const LogReplacement replaced = ReplaceLogFile(app, lock, log.fd, log.found.identity, text, log.bytes);
  if (!replaced.result) {
    ::close(log.fd);
    return std::nullopt;
  }
  if (replaced.replaced >= 0) ::close(replaced.replaced);
  LogFileLeft& left = app.State<LogFileLeft>();
  left.added = std::move(log.others);
  left.added.insert(left.added.size() - after, rest);
  left.added += replaced.more;
  left.bytes = text;
  left.identity = replaced.now;
  TellLogFileGrew(app, left.added);
  SplicedLog spliced{*log.found.identity, replaced.now, place.at, rest.size(), log.fd, log.bytes.size(), {}};
  if (const std::size_t tail = UnfinishedLineStart(text); tail < text.size() && replaced.now)
    spliced.open_line = OpenLine{text.substr(tail), PlaceIn(*replaced.now, tail)};
  return spliced;
}

}  // namespace ks
