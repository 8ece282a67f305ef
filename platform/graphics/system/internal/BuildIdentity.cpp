/*
 * Works out a string that names the running build, once per process. Find asks the loader for the
 * object holding BuildIdentity's own address and reads the build id from its notes; if that yields
 * nothing, it falls back to the file's path and stat data. The prefixes "build-id" and "file" keep
 * the two forms apart.
 */
#include "platform/graphics/system/internal/BuildIdentity.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/graphics/system/internal/FileIdentity.h"

namespace sc {

namespace {

// Rounds up to a multiple of 4, the padding of names and descriptors in a note: 5 gives 8, 4 stays
// 4.
constexpr std::size_t Aligned(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

struct TSearch {
  std::uintptr_t Address = 0;
  std::string Id;
};

// The object whose loaded segments hold the address: its notes are read.
int FindBuildId(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<TSearch*>(data);
  bool holds = false;
  for (int i = 0; i < info->dlpi_phnum && !holds; ++i) {
    const ElfW(Phdr)& p = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + p.p_vaddr;
    // Comparing the distance from start avoids a sum that could wrap; the test before it keeps the
    // difference from going below zero.
    holds = p.p_type == PT_LOAD && search->Address >= start && search->Address - start < p.p_memsz;
  }
  if (!holds) return 0;
  for (int i = 0; i < info->dlpi_phnum && search->Id.empty(); ++i) {
    const ElfW(Phdr)& p = info->dlpi_phdr[i];
    if (p.p_type == PT_NOTE)
      search->Id = BuildIdInNotes(reinterpret_cast<const unsigned char*>(info->dlpi_addr + p.p_vaddr), p.p_memsz);
  }
  // Non-zero ends the walk, even without an id: the notes of other objects would name the wrong
  // build.
  return 1;
}

std::string Find() {
  TSearch search{reinterpret_cast<std::uintptr_t>(&BuildIdentity), {}};
  dl_iterate_phdr(FindBuildId, &search);
  if (!search.Id.empty()) return "build-id " + search.Id;
  // No build id: the file itself, which a rebuild replaces or rewrites.
  Dl_info info{};
  std::string file = dladdr(reinterpret_cast<const void*>(&BuildIdentity), &info) && info.dli_fname &&
                             info.dli_fname[0] == '/'
                         ? info.dli_fname
                         : "/proc/self/exe";
  // The link is resolved, or all programs that fall back to it would record the same path.
  if (file == "/proc/self/exe") {
    char path[4096];
    const ssize_t n = readlink(file.c_str(), path, sizeof path - 1);
    if (n <= 0) return {};
    file.assign(path, static_cast<std::size_t>(n));
  }
  const std::optional<TFileIdentity> seen = TFileIdentity::Look(file);
  if (!seen || seen->Kind != TFileIdentity::TKind::File) return {};
  return "file " + std::to_string(seen->Device) + " " + std::to_string(seen->Inode) + " " +
         std::to_string(seen->Size) + " " + std::to_string(seen->Seconds) + "." + std::to_string(seen->Nanoseconds) +
         " " + std::to_string(seen->ChangeSeconds) + "." + std::to_string(seen->ChangeNanoseconds) + " " + file;
}

}  // namespace

std::string BuildIdInNotes(const unsigned char* notes, std::size_t size) {
  static constexpr char Hex[] = "0123456789abcdef";
  for (std::size_t at = 0; size - at >= sizeof(ElfW(Nhdr));) {
    ElfW(Nhdr) note;
    std::memcpy(&note, notes + at, sizeof note);
    at += sizeof note;
    const std::size_t name = Aligned(note.n_namesz), desc = Aligned(note.n_descsz);
    // After this check `at` cannot pass `size`, so the subtraction in the loop condition does not
    // wrap.
    if (name > size - at || desc > size - at - name) return {};
    // The name size 4 counts the terminating null of "GNU".
    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(notes + at, "GNU", 4) == 0 &&
        note.n_descsz > 0) {
      std::string id;
      for (std::size_t i = 0; i < note.n_descsz; ++i) {
        id += Hex[notes[at + name + i] >> 4];
        id += Hex[notes[at + name + i] & 15];
      }
      return id;
    }
    at += name + desc;
  }
  return {};
}

const std::string& BuildIdentity() {
  static const std::string identity = Find();
  return identity;
}

}  // namespace sc
