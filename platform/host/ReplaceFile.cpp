#include "platform/host/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace sc {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw Exception("cannot write '" + path + "': " + reason);
}

// Runs `write`; its failure is reported with the system's reason when there
// is one (a full device, an I/O error), else with its own message.
void Run(const std::string& path, const std::string& target,
         const std::function<void(const std::string&)>& write) {
  errno = 0;
  try {
    write(target);
  } catch (const std::exception& e) {
    const int error = errno;
    Fail(path, error ? std::strerror(error) : e.what());
  }
}

// A new empty file named after `pattern` (ending in XXXXXX).
std::string MakeTemporary(const std::string& path, std::string pattern) {
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) Fail(path, std::strerror(errno));
  ::close(fd);
  return pattern;
}

// Copies the file `from` into the existing special file `to`.
void CopyInto(const std::string& path, const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) Fail(path, std::strerror(errno));
  const int out = ::open(to.c_str(), O_WRONLY | O_CLOEXEC);
  int error = out < 0 ? errno : 0;
  char buffer[65536];
  while (!error) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n == 0) {
      if (std::ferror(in)) error = EIO;
      break;
    }
    for (std::size_t done = 0; done < n && !error;) {
      const ssize_t w = ::write(out, buffer + done, n - done);
      if (w < 0 && errno != EINTR) error = errno;
      if (w > 0) done += static_cast<std::size_t>(w);
    }
  }
  std::fclose(in);
  if (out >= 0 && ::close(out) != 0 && !error) error = errno;
  if (error) Fail(path, std::strerror(error));
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void ReplaceFile(const std::string& Path, const std::function<void(const std::string& FileName)>& Write) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string target = Path;
  if (fs::is_symlink(Path, ec)) {
    const fs::path resolved = fs::weakly_canonical(Path, ec);
    if (!ec) target = resolved.string();
  }
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) Fail(Path, "it is a directory");
  if (exists && !S_ISREG(existing.st_mode)) {
    // Written first to a file of its own: writers may remove what they fail
    // to write, and a device must never be removed.
    const std::string temp = MakeTemporary(Path, (fs::temp_directory_path(ec) / "stepdemo.XXXXXX").string());
    try {
      Run(Path, temp, Write);
      CopyInto(Path, temp, target);
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
    ::unlink(temp.c_str());
    return;
  }

  const fs::path folder = fs::path(target).parent_path();
  const std::string temp = MakeTemporary(
      Path, ((folder.empty() ? fs::path(".") : folder) / ("." + fs::path(target).filename().string() + ".XXXXXX"))
                .string());
  try {
    Run(Path, temp, Write);
    // On disk before it replaces the old file, so a crash leaves one or the other.
    const int sync = ::open(temp.c_str(), O_RDONLY);
    const bool synced = sync >= 0 && ::fsync(sync) == 0;
    const int error = errno;
    if (sync >= 0) ::close(sync);
    if (!synced) Fail(Path, std::strerror(error));
    if (::chmod(temp.c_str(), exists ? existing.st_mode & 07777 : NewFileMode()) != 0 ||
        ::rename(temp.c_str(), target.c_str()) != 0)
      Fail(Path, std::strerror(errno));
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

void ReplaceFileText(const std::string& Path, std::string_view Text) {
  ReplaceFile(Path, [&](const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) throw Exception(std::strerror(errno));
    const bool written = std::fwrite(Text.data(), 1, Text.size(), file) == Text.size() && std::fflush(file) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
      if (!written) errno = error;
      throw Exception("write failed");
    }
  });
}

}  // namespace sc
