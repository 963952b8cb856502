#pragma once
// An advisory lock (flock(2)) on a file that other programs share, as Linux tools take it:
// `flock FILE COMMAND` waits for it and holds it while COMMAND runs. The lock is on the file
// (its inode), not on its name: a file put in its place by a rename is unlocked until its
// writer locks it too.
#include <chrono>
#include <filesystem>

namespace ks::io {

class Clock;

class FileLock {
 public:
  enum class State {
    kNoFile,  // no regular file stands at the path (or it cannot be opened): nothing to lock
    kHeld,    // this object holds the lock
    kBusy,    // another open of the file (another program) holds it
  };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the exclusive lock of the regular file at `path` (the file a symbolic link points
  // at). Another holder is waited for at most `bound`, on `clock` (zero: one try, no wait);
  // after that the state is kBusy and no lock is held. Once the lock is had, the path is looked
  // at again: when it names another file by then (replaced meanwhile), that file is locked
  // instead.
  static FileLock Take(const std::filesystem::path& path, std::chrono::milliseconds bound, Clock& clock);
  // Takes over `fd`, which its owner has already locked.
  static FileLock Adopt(int fd);

  State state() const { return state_; }
  // The locked descriptor (open for reading), or -1.
  int fd() const { return fd_; }
  // Lets go of the lock and hands the descriptor, still open, to the caller (-1 when none).
  int ReleaseKeepingOpen();

 private:
  FileLock(int fd, State state) : fd_(fd), state_(state) {}
  void Close();
  int fd_ = -1;
  State state_ = State::kNoFile;
};

// Takes the exclusive lock of the open file `fd` if no one else holds it, without waiting.
bool TryLockOpenFile(int fd);

}  // namespace ks::io
