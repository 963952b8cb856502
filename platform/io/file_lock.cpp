#include "platform/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/io/clock.h"
#include "platform/io/file_identity.h"

namespace ks::io {
namespace {

// How long to wait between two tries of a lock another program holds.
constexpr int kRetryMs = 2;
// How many times the lock is taken again when the path names another file once it is had: a
// program that renames a new file over the path on every write could otherwise keep the taker
// going round for ever. Each round is one rename by the other program between an open and a
// lock, a matter of microseconds, so eight in a row means a program that does nothing else.
constexpr int kMaxReplacedWhileTaking = 8;

bool SameFileAsPath(int fd, const std::filesystem::path& path) {
  const std::optional<FileIdentity> held = IdentifyOpenFile(fd), named = IdentifyFile(path);
  return held && named && SameFile(*held, *named);
}

enum class Tried { kLocked, kBusy, kFailed };

Tried TryOnce(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Tried::kLocked;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Tried::kBusy : Tried::kFailed;
  }
}

// Tries the lock of `fd` until the clock reaches `give_up`.
Tried LockBy(int fd, std::int64_t give_up_ms, Clock& clock) {
  for (;;) {
    const Tried tried = TryOnce(fd);
    if (tried != Tried::kBusy || clock.TickMs() >= give_up_ms) return tried;
    clock.Sleep(kRetryMs);
  }
}

}  // namespace

bool TryLockOpenFile(int fd) { return fd >= 0 && TryOnce(fd) == Tried::kLocked; }

FileLock::~FileLock() { Close(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::kNoFile)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::kNoFile);
  }
  return *this;
}

void FileLock::Close() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the open file lets go of its lock
  fd_ = -1;
}

FileLock FileLock::Adopt(int fd) { return FileLock(fd, fd >= 0 ? State::kHeld : State::kNoFile); }

int FileLock::ReleaseKeepingOpen() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  state_ = State::kNoFile;
  return std::exchange(fd_, -1);
}

FileLock FileLock::Take(const std::filesystem::path& path, std::chrono::milliseconds bound, Clock& clock) {
  const std::int64_t give_up = clock.TickMs() + bound.count();
  for (int tries = 0; tries < kMaxReplacedWhileTaking; ++tries) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    const Tried tried = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? LockBy(fd, give_up, clock) : Tried::kFailed;
    if (tried != Tried::kLocked) {
      ::close(fd);
      return FileLock(-1, tried == Tried::kBusy ? State::kBusy : State::kNoFile);
    }
    if (SameFileAsPath(fd, path)) return FileLock(fd, State::kHeld);
    ::close(fd);  // the file was replaced while the lock was taken: lock the new one
  }
  return FileLock(-1, State::kBusy);
}

}  // namespace ks::io
