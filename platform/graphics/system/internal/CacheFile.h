#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Files kept from one run to the next: only caches, so every failure here
// is quiet and counts as no file.

// $XDG_CACHE_HOME/stepcontrols/`name`, else under $HOME/.cache; empty when
// neither names an absolute folder.
std::string CacheFilePath(std::string_view name);
// A regular file of at most `maxSize` bytes; no waiting on anything else.
std::optional<std::string> ReadSmallFile(const std::string& file, std::size_t maxSize);
// Written beside the file (as `file`.XXXXXX) and renamed over it: a reader,
// or a second writer, sees the old file or the new one, whole. Temporaries
// of `file` left by a writer that died, older than StaleTemporaryAge
// seconds, are removed first.
void WriteWhole(const std::string& file, std::string_view bytes);
constexpr long StaleTemporaryAge = 60;
// Whether a folder entry's `name` is one of WriteWhole's temporaries of `base`.
bool IsTemporaryOf(std::string_view name, std::string_view base);

#pragma GCC visibility pop

}  // namespace sc
