#include "platform/graphics/system/internal/CacheFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "platform/graphics/system/internal/FileIdentity.h"

namespace sc {

std::string CacheFilePath(std::string_view name) {
  // Relative places are ignored, as the XDG base directory rules say.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
    return std::string(cache) + "/stepcontrols/" + std::string(name);
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::string(home) + "/.cache/stepcontrols/" + std::string(name);
  return {};
}

std::optional<std::string> ReadSmallFile(const std::string& file, std::size_t maxSize) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> text;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= maxSize) {
    // One byte more than allowed: a file that grew since is too large.
    std::string buffer(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
      const ssize_t n = read(fd, buffer.data() + used, buffer.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      used += static_cast<std::size_t>(n);
      if (n == 0 || used == buffer.size()) {
        if (used <= maxSize) {
          buffer.resize(used);
          text = std::move(buffer);
        }
        break;
      }
    }
  }
  close(fd);
  return text;
}

bool IsTemporaryOf(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + 7 || !name.starts_with(base) || name[base.size()] != '.') return false;
  for (char c : name.substr(base.size() + 1))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

namespace {

void RemoveStaleTemporaries(const std::string& file) {
  const std::string folder = FolderOf(file);
  const std::string base = file.substr(file.find_last_of('/') + 1);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    struct stat st {};
    // Only regular files no writer has touched for a while: another
    // process may be writing its own right now.
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid() && now - st.st_mtim.tv_sec > StaleTemporaryAge)
      unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace

void WriteWhole(const std::string& file, std::string_view bytes) {
  const std::string folder = FolderOf(file);
  // The cache home itself may not exist yet on a fresh account.
  mkdir(FolderOf(folder).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  // A writer killed between creating its temporary and renaming it leaves
  // the temporary behind: the next write clears it.
  RemoveStaleTemporaries(file);
  std::string temporary = file + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);  // 0600
  if (fd < 0) return;
  bool written = true;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = close(fd) == 0 && written;
  if (!written || rename(temporary.c_str(), file.c_str()) != 0) unlink(temporary.c_str());
}

}  // namespace sc
