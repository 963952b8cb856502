#pragma once
// The log store's hold on log.txt while it looks at it or writes it: the advisory lock
// (flock) of the file, which a tool that writes log.txt while the program runs takes too
// (`flock log.txt sh -c 'cat more.txt >> log.txt'`), so that the two never write at once.
//
// The lock is on the file, not on its name. A write of the whole log puts a new file in place
// of log.txt by a rename; the new file is locked before the rename and the lock held on it
// until the write is done, so log.txt is never unlocked while the store writes. A tool that
// was waiting for the lock of the file replaced has it once the store is done, opens
// log.txt by its name and appends to the new file; one that keeps the old file open and
// writes on writes to a file no longer in the folder: what it adds there is carried over to
// log.txt at the store's next look (the store keeps the last files it replaced open for that).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/file_lock.h"

namespace ks::forms {
class Application;
}

namespace ks {

// How long the store waits for another program to let go of the lock before it goes on
// without it (the writes then stay safe against a program that takes no lock at all).
inline constexpr std::chrono::milliseconds kLogLockWait{5000};

// While one lives, log.txt is locked (when it exists and the lock could be had); the store's
// reads and writes of log.txt all happen inside one. Nested holds share the outermost's lock.
class LogFileLock {
 public:
  explicit LogFileLock(forms::Application& app);
  ~LogFileLock();
  LogFileLock(const LogFileLock&) = delete;
  LogFileLock& operator=(const LogFileLock&) = delete;

  // The locked descriptor of the file that was log.txt when the lock was taken (-1: none).
  int fd() const;
  // The store put the file open at `fd`, locked, in place of log.txt: the lock moves to it,
  // and the file replaced is kept open, unlocked, to carry over what is written to it later.
  // `replaced_size` is what the file replaced held as far as the new one took it.
  void Replaced(int fd, std::uint64_t replaced_size);
  // The whole lines another program wrote to the files the store replaced and that log.txt
  // lacks; TookRetiredLines once they are in log.txt.
  std::string RetiredLines();
  void TookRetiredLines();

 private:
  forms::Application& app_;
  bool outermost_;
  std::vector<std::uint64_t> taken_;
};

// The moments at which another program may write log.txt between the store's own steps.
// Tests stand in for such a program there; in the program nothing happens.
enum class LogStoreMoment {
  kBeforeAppend,  // after the look at log.txt, before the contact's line is appended
  kBeforeRename,  // after the whole log is written to the new file, before the look again
  kAfterRename,   // after the new file took the place of log.txt
  kAfterRead,     // after a load read log.txt, before it notes the file it read
};
struct LogStoreRaces {
  std::function<void(LogStoreMoment)> at;
};
void LogStoreRace(forms::Application& app, LogStoreMoment moment);

// Removes the temporary files that a write of log.txt left beside it when the program was
// killed in the middle of it.
void RemoveStaleLogTemporaries(forms::Application& app);

}  // namespace ks
