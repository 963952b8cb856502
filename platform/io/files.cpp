#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "platform/io/text_encoding.h"

namespace ks::io {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// Writes all of `bytes` to an open descriptor.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string TempNameBeside(const fs::path& path) {
  static thread_local std::mt19937 random{std::random_device{}()};
  return path.filename().string() + ".tmp" + std::to_string(random() % 1000000);
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A replacement keeps the owner and the permissions of the file it replaces. Where the owner
// cannot be kept (only the superuser may give a file away), the new file stays the writer's.
void KeepOwnerAndMode(int fd, const fs::path& replaced) {
  struct stat st {};
  if (::stat(replaced.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    // Neither owner nor group could be kept; the permissions below still are.
  }
  ::fchmod(fd, st.st_mode & 07777);
}

// The failure of a path that holds something other than a regular file.
FileResult NotARegularFile(const struct stat& st) {
  return FileResult::Failure(S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : std::string(kNotARegularFile));
}

}  // namespace

FileResult OpenRegularFile(const fs::path& path, int flags, int& fd) {
  fd = -1;
  // What the path holds is looked at before anything opens it: opening a serial device
  // raises its modem lines. A path that is missing (or cannot be looked at) is left to the
  // open, which makes it or says why not.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return NotARegularFile(st);
  // Without O_NONBLOCK the open of a named pipe waits for its other end, and that of a
  // device may wait for the device; what was opened is checked again, since the path may
  // have been replaced meanwhile.
  fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return FileResult::Failure(ErrorText(errno));
  const int err = ::fstat(fd, &st) != 0 ? errno : 0;
  if (err != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return err != 0 ? FileResult::Failure(ErrorText(err)) : NotARegularFile(st);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {};
}

std::string ErrorText(int errnum) { return std::strerror(errnum); }

FileResult ResolveLinks(const fs::path& path, fs::path& target) {
  constexpr int kMaxLinks = 40;
  target = path;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    std::error_code ec;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return FileResult::Failure(ec.message());
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return FileResult::Failure(ErrorText(ELOOP));
}

std::optional<fs::path> FindNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const fs::path exact = folder / name;
  if (fs::exists(exact, ec)) return exact;
  std::optional<fs::path> found;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualNoCase(entry, name)) {
      if (!found || entry < found->filename().string()) found = folder / entry;
    }
  }
  return found;
}

fs::path ResolveNoCase(const fs::path& folder, const std::string& name) {
  if (auto found = FindNoCase(folder, name)) return *found;
  return folder / name;
}

fs::path ResolvePathNoCase(const fs::path& folder, const fs::path& relative) {
  fs::path current = folder;
  for (const auto& part : relative) {
    const std::string name = part.string();
    if (name.empty() || name == "/") continue;
    current = ResolveNoCase(current, name);
  }
  return current;
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

FileResult ReadFile(const fs::path& path, std::string& bytes, std::size_t max_bytes) {
  bytes.clear();
  int fd = -1;
  if (auto opened = OpenRegularFile(path, O_RDONLY, fd); !opened) return opened;
  struct stat st {};
  const auto too_large = [&] {
    ::close(fd);
    bytes.clear();
    return FileResult::Failure(kFileTooLarge);
  };
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) return too_large();
    bytes.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return FileResult::Failure(ErrorText(err));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > max_bytes) return too_large();  // it grew while it was read
  }
  ::close(fd);
  return {};
}

FileResult ReadTextFile(const fs::path& path, std::string& bytes, std::size_t max_bytes) {
  FileResult read = ReadFile(path, bytes, max_bytes);
  if (read && bytes.starts_with(kUtf8ByteOrderMark)) bytes.erase(0, kUtf8ByteOrderMark.size());
  return read;
}

Replacement::Replacement(const fs::path& path, FileResult& result) {
  if (result = ResolveLinks(path, target_); !result) return;
  temp_ = target_.parent_path() / TempNameBeside(target_);
  fd_ = ::open(temp_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    result = FileResult::Failure(ErrorText(errno));
    return;
  }
  KeepOwnerAndMode(fd_, target_);
}

Replacement::~Replacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

FileResult Replacement::Write(std::string_view bytes) {
  if (fd_ < 0 || WriteAll(fd_, bytes)) return fd_ < 0 ? FileResult::Failure(ErrorText(EBADF)) : FileResult{};
  return FileResult::Failure(ErrorText(errno));
}

FileResult Replacement::Sync() {
  if (fd_ >= 0 && ::fsync(fd_) == 0) return {};
  return FileResult::Failure(ErrorText(fd_ < 0 ? EBADF : errno));
}

FileResult Replacement::Commit() {
  if (FileResult synced = Sync(); !synced) return synced;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return FileResult::Failure(ErrorText(errno));
  committed_ = true;
  SyncFolder(target_.parent_path());
  return {};
}

int Replacement::TakeFd() { return std::exchange(fd_, -1); }

bool IsTemporaryBeside(const std::string& name, const std::string& file) {
  const std::string prefix = file + ".tmp";
  if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 6) return false;
  return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

FileResult WriteFileAtomic(const fs::path& path, const std::string& bytes) {
  FileResult result;
  Replacement replacement(path, result);
  if (result) result = replacement.Write(bytes);
  if (result) result = replacement.Commit();
  return result;
}

FileResult ReadFrom(int fd, std::uint64_t offset, std::string& bytes, std::size_t max_bytes) {
  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(offset + bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileResult::Failure(ErrorText(errno));
    }
    if (n == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > max_bytes) {
      bytes.clear();
      return FileResult::Failure(kFileTooLarge);
    }
  }
}

namespace {

// Appends `bytes` to an open descriptor, flushed, and closes it; a failure takes the file back
// to its former length (`sized`, when known).
FileResult AppendOpened(int fd, const struct stat* sized, const std::string& bytes, AppendedLine* where = nullptr) {
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int err = errno;
    if (sized != nullptr) {
      // Take back a partial line, so the file holds only whole records.
      if (::ftruncate(fd, sized->st_size) == 0) ::fsync(fd);
    }
    ::close(fd);
    return FileResult::Failure(ErrorText(err));
  }
  if (where != nullptr) {
    // With O_APPEND the write went to the end as it then was, and the offset is after it.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    where->start = end >= static_cast<off_t>(bytes.size()) ? static_cast<std::uint64_t>(end) - bytes.size() : 0;
    where->after = IdentifyOpenFile(fd);
  }
  if (::close(fd) != 0) return FileResult::Failure(ErrorText(errno));
  return {};
}

}  // namespace

FileResult AppendFileDurable(const fs::path& path, const std::string& bytes, AppendedLine* where) {
  int fd = -1;
  if (auto opened = OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND, fd); !opened) return opened;
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0;
  return AppendOpened(fd, sized ? &st : nullptr, bytes, where);
}

std::string_view LineEndBefore(std::string_view bytes) {
  if (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r') return {};
  return "\r\n";
}

std::optional<char> LastByte(const fs::path& path) {
  int fd = -1;
  if (!OpenRegularFile(path, O_RDONLY, fd)) return std::nullopt;
  struct stat st {};
  char last = 0;
  const bool read = ::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1;
  ::close(fd);
  return read ? std::optional<char>(last) : std::nullopt;
}

FileResult AppendLineDurable(const fs::path& path, const std::string& line, AppendedLine* where) {
  int fd = -1;
  if (auto opened = OpenRegularFile(path, O_RDWR | O_CREAT | O_APPEND, fd); !opened) return opened;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return FileResult::Failure(ErrorText(err));
  }
  char last = '\n';
  if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) < 0) {
    const int err = errno;
    ::close(fd);
    return FileResult::Failure(ErrorText(err));
  }
  const std::string_view line_end = LineEndBefore(std::string_view(&last, 1));
  if (where != nullptr) where->line_end = line_end;
  return AppendOpened(fd, &st, std::string(line_end) + line, where);
}

FileResult CopyFileReplacing(const fs::path& from, const fs::path& to, std::size_t max_bytes) {
  std::string bytes;
  if (auto read = ReadFile(from, bytes, max_bytes); !read) return read;
  return WriteFileAtomic(to, bytes);
}

FileResult MakeFolder(const fs::path& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return {};
  const int err = errno;
  if (err == EEXIST && IsFolder(path)) return {};
  return FileResult::Failure(ErrorText(err));
}

}  // namespace ks::io
