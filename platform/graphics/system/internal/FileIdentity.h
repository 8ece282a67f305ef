#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Which file or folder a path names, and its state, as stat saw it
// (following links): equal while nothing replaced, rewrote or touched it.
// The change time counts too: a file rewritten in place with its size and
// modification time put back still gets a new one.
// Only the kind when absent.
struct TFileIdentity {
  enum class TKind : char { Absent = '-', Folder = 'D', File = 'F' };
  std::string Path;
  TKind Kind = TKind::Absent;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::int64_t Seconds = 0;  // modified
  std::int64_t Nanoseconds = 0;
  std::int64_t ChangeSeconds = 0;  // status changed
  std::int64_t ChangeNanoseconds = 0;
  bool operator==(const TFileIdentity&) const = default;

  // The path as it is now; none when it is neither absent, a folder nor a
  // regular file, or cannot be looked at.
  static std::optional<TFileIdentity> Look(const std::string& path);
};

// The folder holding an absolute path ("/" for one at the top).
std::string FolderOf(const std::string& path);

#pragma GCC visibility pop

}  // namespace sc
