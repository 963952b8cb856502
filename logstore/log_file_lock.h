#pragma once
// The log store's hold on log.txt while it looks at it or writes it: the advisory lock
// (flock) of the file, which a tool that writes log.txt while the program runs takes too
// (`flock log.txt sh -c 'cat more.txt >> log.txt'`), so that the two never write at once.
//
// The window never waits for the lock: the store tries it once, and while another program
// holds it the store writes nothing (what log.txt lacks is held in memory and told, and
// written once the lock is free, log_held_writes.h); reads go on without it. Only the end of
// the program waits for it, a few seconds, and then goes on without it.
//
// The lock is on the file, not on its name. A write of the whole log puts a new file in place
// of log.txt by a rename; the new file is locked before the rename and the lock held on it
// until the store's hold ends, so log.txt is never unlocked while the store writes. A tool
// that was waiting for the lock of the file replaced has it once the store is done, finds
// (as `flock` users must) that log.txt is another file by then, and locks that.
#include <chrono>
#include <functional>

namespace ks::forms {
class Application;
}

namespace ks {

// How the store's hold meets another program that holds the lock.
enum class LockWait {
  kNever,  // one try: the window's steps, its timers' and the reloads
  kAtEnd,  // the end of the program: waited for up to kLogLockWaitAtEnd, then gone on without
};
// The end waits this long for another program to let go of the lock, on the program's clock;
// after that it writes without the lock rather than end with contacts out of log.txt.
inline constexpr std::chrono::milliseconds kLogLockWaitAtEnd{5000};

// While one lives, log.txt is locked (when it exists and the lock could be had); the store's
// reads and writes of log.txt all happen inside one. Nested holds share the outermost's lock.
// Taking it takes the lock and nothing else; it is taken only through the store's hold
// (LogStoreHold, log_store_hold.h), which then carries over what was written to the files the
// store replaced.
class LogFileLock {
 public:
  ~LogFileLock();
  LogFileLock(const LogFileLock&) = delete;
  LogFileLock& operator=(const LogFileLock&) = delete;

  // Whether this hold is the outermost, the one that took the lock.
  bool Outermost() const;
  // Whether another program holds the lock, so that the store may read log.txt but must not
  // write it.
  bool Busy() const;
  // The locked descriptor of the file that was log.txt when the lock was taken (-1: none).
  int fd() const;
  // The store put the new file open at `fd`, locked already, in place of log.txt: moves the
  // lock to it. Returns the descriptor of the file replaced (-1: none), now the caller's.
  int MoveToNewFile(int fd);

 private:
  friend class LogStoreHold;
  explicit LogFileLock(forms::Application& app, LockWait wait = LockWait::kNever);

  forms::Application& app_;
  bool outermost_;
};

// The moments at which another program may write log.txt between the store's own steps.
// Tests stand in for such a program there; in the program nothing happens.
enum class LogStoreMoment {
  kBeforeAppend,  // after the look at log.txt, before the contact's line is appended
  kBeforeLook,    // after the whole log is written to the new file, before the look again at the old
  kBeforeRename,  // after that look, before the rename
  kAfterRename,   // after the new file took the place of log.txt, before the old is looked at again
  kAfterRead,     // after a load read log.txt, before it notes the file it read
  kEndWaits,      // the end waits for another program to finish the line it is writing
};
struct LogStoreRaces {
  std::function<void(LogStoreMoment)> at;
};
void LogStoreRace(forms::Application& app, LogStoreMoment moment);

// Removes the temporary files that a write of log.txt left beside it (beside the file a
// symbolic link log.txt points at, where they are made) when the program was killed in the
// middle of it. Called with the lock had, so that no write of another program's is under way.
void RemoveStaleLogTemporaries(forms::Application& app);

}  // namespace ks
