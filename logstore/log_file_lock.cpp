/*
 * Keeps one lock state per application, shared by every LogFileLock: how deep the holds are
 * nested, the file lock held and whether another program holds it. Only the outermost hold takes
 * the lock of log.txt. Inner holds only count depth and read the same state. The outermost hold's
 * destructor resets it, so holds must end in the reverse order of their taking.
 */
#include "logstore/log_file_lock.h"

#include <filesystem>

#include "logstore/log_store.h"
#include "platform/forms/application.h"
#include "platform/io/file_lock.h"
#include "platform/io/files.h"
#include "startup/user_folders.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

struct LogLockState {
  int depth = 0;
  io::FileLock held;
  bool busy = false;  // another program holds the lock: the outermost hold writes nothing
};

}  // namespace

LogFileLock::LogFileLock(forms::Application& app, LockWait wait) : app_(app) {
  LogLockState& state = app.State<LogLockState>();
  // Post-increment: only the hold that finds depth 0 is outermost; an inner one returns at once
  // and uses whatever lock the outermost got.
  outermost_ = state.depth++ == 0;
  if (!outermost_) return;
  const std::chrono::milliseconds bound = wait == LockWait::kAtEnd ? kLogLockWaitAtEnd : std::chrono::milliseconds(0);
  // A bound of 0 makes Take a single try. With kAtEnd it waits up to kLogLockWaitAtEnd on the
  // application's clock.
  state.held = io::FileLock::Take(WorkingFile(app, kLogFileName), bound, app.Clock());
  // At the end a lock still held elsewhere is gone on without.
  state.busy = wait == LockWait::kNever && state.held.state() == io::FileLock::State::kBusy;
}

LogFileLock::~LogFileLock() {
  LogLockState& state = app_.State<LogLockState>();
  --state.depth;
  if (outermost_) {
    // Replaces the held lock, perhaps the new file's from MoveToNewFile, with an empty one.
    state.held = io::FileLock();
    state.busy = false;
  }
}

bool LogFileLock::Outermost() const { return outermost_; }

bool LogFileLock::Busy() const { return app_.State<LogLockState>().busy; }

int LogFileLock::fd() const { return app_.State<LogLockState>().held.fd(); }

int LogFileLock::MoveToNewFile(int fd) {
  LogLockState& state = app_.State<LogLockState>();
  // Lets go of the old file's lock but keeps its descriptor open, so that it can be handed back.
  // Then the new descriptor, locked already, becomes the held lock.
  const int old = state.held.ReleaseKeepingOpen();
  state.held = io::FileLock::Adopt(fd);
  return old;
}

void LogStoreRace(forms::Application& app, LogStoreMoment moment) {
  if (const LogStoreRaces& races = app.State<LogStoreRaces>(); races.at) races.at(moment);
}

void RemoveStaleLogTemporaries(forms::Application& app) {
  fs::path log;
  // The folder comes from the resolved path, where the temporaries are made. If log.txt cannot be
  // resolved, nothing is removed.
  if (!io::ResolveLinks(WorkingFile(app, kLogFileName), log)) return;
  const fs::path folder = log.has_parent_path() ? log.parent_path() : fs::path(".");
  std::error_code ec;
  // Iteration stops at the first error, and failed removals are ignored.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (io::IsTemporaryBeside(it->path().filename().string(), log.filename().string()) &&
        it->is_regular_file(ec))
      fs::remove(it->path(), ec);
  }
}

}  // namespace ks
