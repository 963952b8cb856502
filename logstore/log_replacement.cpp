#include "logstore/log_replacement.h"

#include "logstore/log_file_lock.h"
#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/file_lock.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

bool SameFile(const io::FileIdentity& a, const io::FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode;
}

// What was added to the file open at `fd`, when that is the file looked at, after its first
// `seen` bytes.
std::string AddedSinceLook(int fd, const std::optional<io::FileIdentity>& looked_at, std::size_t seen) {
  std::string more;
  const std::optional<io::FileIdentity> now = fd >= 0 ? io::IdentifyOpenFile(fd) : std::nullopt;
  if (now && looked_at && SameFile(*now, *looked_at) && now->size > seen) io::ReadFrom(fd, seen, more, kLogFileMaxBytes);
  return more;
}

}  // namespace

LogReplacement ReplaceLogFile(forms::Application& app, LogFileLock& lock, int old_fd,
                              const std::optional<io::FileIdentity>& looked_at, std::string& text, std::string& seen) {
  LogReplacement done;
  io::Replacement replacement(WorkingFile(app, kLogFileName), done.result);
  if (done.result) done.result = replacement.Write(text);
  if (done.result) done.result = replacement.Sync();  // the slow part, before the look
  if (!done.result) return done;
  // Locked before it is log.txt, so that log.txt is never unlocked while the store writes.
  io::TryLockOpenFile(replacement.fd());
  LogStoreRace(app, LogStoreMoment::kBeforeLook);
  done.more = AddedSinceLook(old_fd, looked_at, seen.size());
  if (!done.more.empty()) {
    if (done.result = replacement.Write(done.more); !done.result) return done;
  }
  LogStoreRace(app, LogStoreMoment::kBeforeRename);
  if (done.result = replacement.Commit(); !done.result) return done;
  seen += done.more;
  text += done.more;
  LogStoreRace(app, LogStoreMoment::kAfterRename);
  done.now = io::IdentifyOpenFile(replacement.fd());
  done.replaced = lock.Replaced(replacement.TakeFd());
  return done;
}

}  // namespace ks
