/*
 * Turns stat or fstat results into a FileIdentity through one shared conversion that takes only
 * regular files and puts both timestamps into nanoseconds.
 */
#include "platform/io/file_identity.h"

#include <sys/stat.h>

namespace ks::io {
namespace {

std::int64_t Nanoseconds(const struct timespec& t) {
  // For example, tv_sec 2 and tv_nsec 500 give 2000000500.
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_nsec);
}

std::optional<FileIdentity> Identity(const struct stat& st) {
  // A folder, pipe or device gives nothing, just as a failed look does.
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::uint64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& path) {
  struct stat st {};
  // stat follows a symbolic link to the file it points at.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Identity(st);
}

std::optional<FileIdentity> IdentifyOpenFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return Identity(st);
}

}  // namespace ks::io
