/*
 * Turns one stat call into a value that can be compared later, and cuts a path down to its folder.
 */
#include "platform/graphics/system/internal/FileIdentity.h"

#include <sys/stat.h>

#include <cerrno>

namespace sc {

std::optional<TFileIdentity> TFileIdentity::Look(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    // A missing path is a known state, returned as Absent; other errors, such as a denied folder,
    // leave the state unknown.
    if (errno == ENOENT || errno == ENOTDIR) return TFileIdentity{path};
    return std::nullopt;
  }
  TFileIdentity seen{path, TKind::Absent};
  if (S_ISDIR(st.st_mode)) seen.Kind = TKind::Folder;
  else if (S_ISREG(st.st_mode)) seen.Kind = TKind::File;
  else return std::nullopt;
  seen.Device = st.st_dev;
  seen.Inode = st.st_ino;
  seen.Size = static_cast<std::uint64_t>(st.st_size);
  seen.Seconds = st.st_mtim.tv_sec;
  seen.Nanoseconds = st.st_mtim.tv_nsec;
  seen.ChangeSeconds = st.st_ctim.tv_sec;
  seen.ChangeNanoseconds = st.st_ctim.tv_nsec;
  return seen;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // "/a/b" gives "/a"; "/a" and a path without a slash give "/".
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace sc
