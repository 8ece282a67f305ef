#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/system/internal/FileIdentity.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// What a set of font matches was worked out from, checked without fontconfig:
// its library file, the environment it and the loader read, and the state of
// every configuration file and font folder it read, of the places a user's
// configuration may appear later and of the matched font files. While the
// stamp holds, fontconfig would find the same fonts again.
struct TFontMatchStamp {
  // One path as stat saw it; only the kind when absent.
  using TPath = TFileIdentity;
  using TKind = TFileIdentity::TKind;
  struct TVariable {
    std::string Name;
    std::optional<std::string> Value;  // none: unset
    bool operator==(const TVariable&) const = default;
  };

  // Fontconfig's library file and the loader's cache, as they were when it
  // was loaded: while both are unchanged, and so are the loader's variables,
  // a run would load the same library.
  struct TLibrary {
    TPath File;
    TPath LoaderCache;
    bool operator==(const TLibrary&) const = default;
  };

  // The variables fontconfig's configuration and default language come
  // from, then those that decide which library file the loader finds, in
  // the order a stamp lists them.
  static constexpr std::array<const char*, 13> VariableNames = {
      "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",     "XDG_CONFIG_HOME",
      "XDG_DATA_HOME",   "XDG_CACHE_HOME",  "FC_LANG",            "LC_ALL",   "LC_CTYPE",
      "LANG",            "LD_LIBRARY_PATH", "LD_PRELOAD"};

  // The stamp as things are now, of fontconfig's `library` as it was loaded,
  // the configuration files a configuration parsed (and their folders), its
  // font folders and the matched font files. None when a path is neither
  // absent, a folder nor a regular file, cannot be looked at, or the library
  // or a font file is not a regular file.
  static std::optional<TFontMatchStamp> Take(const TLibrary& library, const std::vector<std::string>& configFiles,
                                             const std::vector<std::string>& fontFolders,
                                             const std::vector<std::string>& fontFiles);
  // Whether everything is as it was when the stamp was taken.
  bool Holds() const;

  TLibrary Library;
  std::vector<TVariable> Environment;
  std::vector<TPath> Paths;
  bool operator==(const TFontMatchStamp&) const = default;
};

#pragma GCC visibility pop

}  // namespace sc
