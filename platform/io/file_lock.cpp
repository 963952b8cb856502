#include "platform/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace ks::io {
namespace {

// How long to wait between two tries of a lock another program holds.
constexpr std::chrono::milliseconds kRetry{2};
// How many times a lock is taken again when the file was replaced while it was waited for.
constexpr int kMaxReplacedWhileWaiting = 8;

bool SameFileAsPath(int fd, const std::filesystem::path& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// Waits for the lock of `fd` until `give_up`; whether it was had.
bool LockBy(int fd, std::chrono::steady_clock::time_point give_up) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(kRetry);
  }
}

}  // namespace

FileLock::~FileLock() { Close(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileLock::Close() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the open file lets go of its lock
  fd_ = -1;
}

FileLock FileLock::Adopt(int fd) { return FileLock(fd); }

int FileLock::ReleaseKeepingOpen() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  return std::exchange(fd_, -1);
}

FileLock FileLock::Take(const std::filesystem::path& path, std::chrono::milliseconds bound) {
  const auto give_up = std::chrono::steady_clock::now() + bound;
  for (int tries = 0; tries < kMaxReplacedWhileWaiting; ++tries) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !LockBy(fd, give_up)) {
      ::close(fd);
      return {};
    }
    if (SameFileAsPath(fd, path)) return FileLock(fd);
    ::close(fd);  // the file was replaced while the lock was waited for: lock the new one
  }
  return {};
}

}  // namespace ks::io
