#include "logstore/log_replacement.h"

#include <unistd.h>

#include <utility>

#include "logstore/log_file_changes.h"
#include "logstore/log_file_lock.h"
#include "logstore/log_replaced_files.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/file_lock.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

// What was added to the file open at `fd`, when that is the file looked at, after its first
// `seen` bytes.
std::string AddedSinceLook(int fd, const std::optional<io::FileIdentity>& looked_at, std::size_t seen) {
  std::string more;
  const std::optional<io::FileIdentity> now = fd >= 0 ? io::IdentifyOpenFile(fd) : std::nullopt;
  if (now && looked_at && io::SameFile(*now, *looked_at) && now->size > seen) io::ReadFrom(fd, seen, more, kLogFileMaxBytes);
  return more;
}

// The file that log.txt was until the rename (open at `fd`, which is handed over), as it was
// looked at holding `seen`: watched for what a program goes on writing to it, or, when another
// program changed it in place between the look and the rename, kept as a copy.
void LookAgainAtReplaced(forms::Application& app, int fd, const std::optional<io::FileIdentity>& looked_at,
                         const std::string& seen, const std::optional<OpenLine>& open_line) {
  if (fd < 0) return;
  const std::optional<io::FileIdentity> now = io::IdentifyOpenFile(fd);
  // A file another program put in place of log.txt after the lock was taken is its own.
  if (!now || !looked_at || !io::SameFile(*now, *looked_at)) {
    ::close(fd);
    return;
  }
  if (now->size != seen.size() || now->modified_ns != looked_at->modified_ns) {
    LogFileFinding changed;
    changed.read = io::ReadFrom(fd, 0, changed.bytes, kLogFileMaxBytes);
    if (!changed.read || !changed.bytes.starts_with(seen)) {
      changed.change = changed.bytes.size() < seen.size() ? LogFileChange::kCutShort : LogFileChange::kChangedInPlace;
      TellChangedLogFileReplaced(app, KeepChangedLogFile(app, changed));
      ::close(fd);
      return;
    }
  }
  WatchReplacedFile(app, fd, seen.size(), open_line);
}

// Another program's unfinished line that the new file, `now`, ends with: what that program goes
// on writing to the file replaced is its rest.
std::optional<OpenLine> OpenLineOf(const std::string& text, const std::optional<io::FileIdentity>& now) {
  const std::size_t tail = UnfinishedLineStart(text);
  if (tail == text.size() || !now) return std::nullopt;
  return OpenLine{text.substr(tail), LinePlace{*now, tail}};
}

// Records the new file, `now`, in place of the one looked at: where the starts of other
// programs' lines stand in it, and what it holds (its text moved out of `rewrite`, which it was
// built in).
void RecordNewFile(forms::Application& app, LogRewrite& rewrite, const std::optional<io::FileIdentity>& now) {
  if (rewrite.looked_at) {
    FollowOpenLines(app, *rewrite.looked_at, now,
                    [&](std::uint64_t at) { return rewrite.line_start_now(rewrite, at); });
  }
  LogFileLeft& left = app.State<LogFileLeft>();
  left.identity = now;
  left.bytes = std::move(rewrite.text);
  left.added = rewrite.added;
}

}  // namespace

std::optional<std::uint64_t> OthersLineStartNow(const LogRewrite& rewrite, std::uint64_t at) {
  if (at >= rewrite.seen.size()) return std::nullopt;
  const std::string_view from_start = std::string_view(rewrite.seen).substr(at);
  if (from_start.size() > rewrite.added.size() || !rewrite.text.ends_with(from_start)) return std::nullopt;
  const std::size_t now = rewrite.text.size() - from_start.size();
  if (!EndsLine(std::string_view(rewrite.text).substr(0, now))) return std::nullopt;  // no line's start there
  return now;
}

LogReplacement ReplaceLogFile(forms::Application& app, LogFileLock& lock, LogRewrite& rewrite) {
  LogReplacement done;
  io::Replacement replacement(WorkingFile(app, kLogFileName), done.result);
  if (done.result) done.result = replacement.Write(rewrite.text);
  if (done.result) done.result = replacement.Sync();  // the slow part, before the look
  if (!done.result) return done;
  // Locked before it is log.txt, so that log.txt is never unlocked while the store writes.
  io::TryLockOpenFile(replacement.fd());
  LogStoreRace(app, LogStoreMoment::kBeforeLook);
  done.more = AddedSinceLook(rewrite.old_fd, rewrite.looked_at, rewrite.seen.size());
  if (!done.more.empty()) {
    if (done.result = replacement.Write(done.more); !done.result) return done;
  }
  LogStoreRace(app, LogStoreMoment::kBeforeRename);
  if (done.result = replacement.Commit(); !done.result) return done;
  rewrite.seen += done.more;
  rewrite.text += done.more;
  rewrite.added += done.more;
  LogStoreRace(app, LogStoreMoment::kAfterRename);
  const std::optional<io::FileIdentity> now = io::IdentifyOpenFile(replacement.fd());
  // The lock moves to the new file; the caller's own descriptor of the old one is watched.
  if (const int replaced = lock.MoveToNewFile(replacement.TakeFd()); replaced >= 0 && replaced != rewrite.old_fd)
    ::close(replaced);
  const std::optional<OpenLine> open_line = OpenLineOf(rewrite.text, now);
  RecordNewFile(app, rewrite, now);
  LookAgainAtReplaced(app, rewrite.old_fd, rewrite.looked_at, rewrite.seen, open_line);
  return done;
}

}  // namespace ks
