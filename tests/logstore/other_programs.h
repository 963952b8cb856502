#pragma once
// Other programs that write log.txt while the program runs, as the tests stand in for them: a
// writer that keeps the descriptor it opened (a buffered logger, which goes on writing to the
// file it opened even after that was replaced) or opens the file anew for each write, and a
// tool that holds the file's lock as `flock log.txt COMMAND` does.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace ks::testing {

class OtherWriter {
 public:
  // Opens `log` now and keeps the descriptor when `keeps_open`; otherwise each write opens it.
  OtherWriter(std::filesystem::path log, bool keeps_open) : log_(std::move(log)) {
    if (keeps_open) fd_ = ::open(log_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }
  ~OtherWriter() {
    if (fd_ >= 0) ::close(fd_);
  }
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

  // Appends `bytes`; false when they could not all be written.
  bool Write(const std::string& bytes) const {
    const int fd = fd_ >= 0 ? fd_ : ::open(log_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd != fd_) ::close(fd);
    return whole;
  }
  // The file the kept descriptor writes to is log.txt still.
  bool WritesToLogTxt() const {
    struct stat held {}, named {};
    return fd_ < 0 || (::fstat(fd_, &held) == 0 && ::stat(log_.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                       held.st_dev == named.st_dev);
  }

 private:
  std::filesystem::path log_;
  int fd_ = -1;
};

// Holds the exclusive lock of the file that is log.txt when it is made, until it is let go.
class ToolHoldingTheLock {
 public:
  explicit ToolHoldingTheLock(const std::filesystem::path& log) : fd_(::open(log.c_str(), O_RDONLY | O_CLOEXEC)) {
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~ToolHoldingTheLock() { LetGo(); }
  ToolHoldingTheLock(const ToolHoldingTheLock&) = delete;
  ToolHoldingTheLock& operator=(const ToolHoldingTheLock&) = delete;
  bool Held() const { return held_; }
  void LetGo() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = false;
  }

 private:
  int fd_;
  bool held_ = false;
};

// Whether another program could take the lock of log.txt now, without waiting (taking it and
// letting go of it at once).
inline bool LockFreeNow(const std::filesystem::path& log) {
  const int fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

}  // namespace ks::testing
