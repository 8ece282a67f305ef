#include "platform/host/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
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

// The new files being written, for the signal handler: it may only read
// fixed memory, so the names live in a table of fixed size.
constexpr int MaxPending = 8;
char PendingNames[MaxPending][PATH_MAX];
volatile std::sig_atomic_t PendingUsed[MaxPending];
int PendingCount = 0;
struct sigaction OldTerm {}, OldInt {};

extern "C" void RemovePendingAndRaise(int signal) {
  for (int i = 0; i < MaxPending; ++i)
    if (PendingUsed[i]) ::unlink(PendingNames[i]);
  // Then the signal does what it did before: mostly, end the program.
  ::sigaction(signal, signal == SIGTERM ? &OldTerm : &OldInt, nullptr);
  ::raise(signal);
}

void Catch(int signal, struct sigaction& old) {
  ::sigaction(signal, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;  // a caller that ignores it keeps ignoring it
  struct sigaction handler {};
  handler.sa_handler = RemovePendingAndRaise;
  sigemptyset(&handler.sa_mask);
  ::sigaction(signal, &handler, nullptr);
}

// A new file while it is written: removed when the program is interrupted
// or terminated, and by the destructor unless it took the target's place.
class TPending {
public:
  // A new empty file named after `pattern` (ending in XXXXXX).
  TPending(const std::string& path, std::string pattern) : FName(std::move(pattern)) {
    if (FName.size() >= PATH_MAX) Fail(path, std::strerror(ENAMETOOLONG));
    if (PendingCount++ == 0) {
      Catch(SIGTERM, OldTerm);
      Catch(SIGINT, OldInt);
    }
    const int fd = ::mkstemp(FName.data());
    if (fd < 0) {
      const int error = errno;
      Release();
      Fail(path, std::strerror(error));
    }
    ::close(fd);
    // Without a free slot the file is still written; only a signal could leave it.
    for (int i = 0; i < MaxPending && FSlot < 0; ++i)
      if (!PendingUsed[i]) FSlot = i;
    if (FSlot >= 0) {
      std::memcpy(PendingNames[FSlot], FName.c_str(), FName.size() + 1);
      PendingUsed[FSlot] = 1;
    }
  }
  ~TPending() {
    if (!FKept) ::unlink(FName.c_str());
    Release();
  }
  TPending(const TPending&) = delete;
  TPending& operator=(const TPending&) = delete;

  const std::string& Name() const { return FName; }
  void Keep() { FKept = true; }

private:
  void Release() {
    if (FSlot >= 0) PendingUsed[FSlot] = 0;
    if (--PendingCount == 0) {
      ::sigaction(SIGTERM, &OldTerm, nullptr);
      ::sigaction(SIGINT, &OldInt, nullptr);
    }
  }
  std::string FName;
  int FSlot = -1;
  bool FKept = false;
};

// Whether `entry` is a new file of ours for `base` (.NAME.PID.XXXXXX) whose
// writer is gone: a kill that no handler saw (SIGKILL, a power cut) leaves one.
bool IsStale(std::string_view entry, std::string_view base) {
  if (entry.size() <= base.size() + 8 || entry.substr(0, base.size()) != base) return false;
  std::string_view rest = entry.substr(base.size());
  const std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || rest.size() - dot - 1 != 6) return false;
  long pid = 0;
  for (char c : rest.substr(0, dot)) {
    if (!std::isdigit(static_cast<unsigned char>(c)) || pid > 4194304) return false;
    pid = pid * 10 + (c - '0');
  }
  for (char c : rest.substr(dot + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveStale(const std::filesystem::path& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir))
    if (IsStale(e->d_name, base)) ::unlinkat(::dirfd(dir), e->d_name, 0);
  ::closedir(dir);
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
    const TPending temp(Path, (fs::temp_directory_path(ec) / "stepdemo.XXXXXX").string());
    Run(Path, temp.Name(), Write);
    CopyInto(Path, temp.Name(), target);
    return;
  }

  const fs::path folder = fs::path(target).parent_path().empty() ? fs::path(".") : fs::path(target).parent_path();
  const std::string base = "." + fs::path(target).filename().string() + ".";
  RemoveStale(folder, base);
  TPending temp(Path, (folder / (base + std::to_string(::getpid()) + ".XXXXXX")).string());
  Run(Path, temp.Name(), Write);
  // On disk before it replaces the old file, so a crash leaves one or the other.
  const int sync = ::open(temp.Name().c_str(), O_RDONLY);
  const bool synced = sync >= 0 && ::fsync(sync) == 0;
  const int error = errno;
  if (sync >= 0) ::close(sync);
  if (!synced) Fail(Path, std::strerror(error));
  if (::chmod(temp.Name().c_str(), exists ? existing.st_mode & 07777 : NewFileMode()) != 0 ||
      ::rename(temp.Name().c_str(), target.c_str()) != 0)
    Fail(Path, std::strerror(errno));
  temp.Keep();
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
