#pragma once
// An advisory lock (flock(2)) on a file that other programs share, as Linux tools take it:
// `flock FILE COMMAND` waits for it and holds it while COMMAND runs. The lock is on the file
// (its inode), not on its name: a file put in its place by a rename is unlocked until its
// writer locks it too.
#include <chrono>
#include <filesystem>

namespace ks::io {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the exclusive lock of the regular file at `path` (the file a symbolic link points
  // at), waiting at most `bound` for another holder to let go; after that, or when no regular
  // file stands there, no lock is held (fd() -1) and the caller goes on without one. Once the
  // lock is had, the path is looked at again: when it names another file by then (replaced
  // while the lock was waited for), that file is locked instead.
  static FileLock Take(const std::filesystem::path& path, std::chrono::milliseconds bound);
  // Takes over `fd`, which its owner has already locked.
  static FileLock Adopt(int fd);

  // The locked descriptor (open for reading), or -1.
  int fd() const { return fd_; }
  // Lets go of the lock and hands the descriptor, still open, to the caller (-1 when none).
  int ReleaseKeepingOpen();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  void Close();
  int fd_ = -1;
};

}  // namespace ks::io
