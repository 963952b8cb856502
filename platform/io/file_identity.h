#pragma once
// What tells a file from the one that stood at its path before: a program that moves it away,
// puts another in its place or cuts it short changes its device and inode or its length; one
// that writes into it in place changes its modification or status-change time.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace ks::io {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  // The last modification and the last status change (st_mtim, st_ctim), in nanoseconds since
  // the epoch. Both move with every write; the status-change time also with a change of
  // permissions or links, and no program can set it back.
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Whether `a` and `b` are the same file (its contents may have changed between the two looks).
inline bool SameFile(const FileIdentity& a, const FileIdentity& b) { return a.device == b.device && a.inode == b.inode; }

// The identity of the regular file at `path` (the file a symbolic link points at); nothing when
// there is none, it is no regular file or it cannot be examined.
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& path);
// The identity of the regular file open at `fd`.
std::optional<FileIdentity> IdentifyOpenFile(int fd);

}  // namespace ks::io
