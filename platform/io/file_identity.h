#pragma once
// What tells a file from the one that stood at its path before: a program that moves it away,
// puts another in its place or cuts it short changes its device and inode or its length.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace ks::io {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at `path` (the file a symbolic link points at); nothing when
// there is none, it is no regular file or it cannot be examined.
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& path);

}  // namespace ks::io
