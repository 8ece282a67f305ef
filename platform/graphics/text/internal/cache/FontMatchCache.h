#pragma once
#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/graphics/text/internal/cache/FontMatchStamp.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Font matches kept from one run to the next, with the stamp of what they
// were worked out from: a program whose fonts are all known starts without
// loading fontconfig's configuration, the larger part of its start-up.
// The file is only a cache: when it is missing, unreadable, malformed, made
// by another build or its stamp no longer holds, it is as if there were none,
// and writing it may fail quietly. It is a text file of tab-separated lines, replaced whole.
class TFontMatchCache {
public:
  struct TMatch {
    std::string File;
    int Index = 0;
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
    bool operator==(const TMatch&) const = default;
  };
  // The name, bold and italic asked for.
  using TKey = std::tuple<std::string, bool, bool>;
  using TMatches = std::map<TKey, TMatch>;
  struct TContents {
    std::string Build;  // see BuildIdentity
    TFontMatchStamp Stamp;
    TMatches Matches;
  };

  // Larger files are not read; a line, a path or a name longer than a
  // line allows is not written.
  static constexpr std::size_t MaxFileSize = 1u << 20;
  static constexpr std::size_t MaxLine = 8192;
  static constexpr std::size_t MaxRecords = 4096;

  // $XDG_CACHE_HOME/stepcontrols/font-matches, else under $HOME/.cache;
  // empty when neither names an absolute folder.
  static std::string DefaultFile();

  // The matches stored in `file` while their stamp holds; none otherwise, or
  // when `file` is empty.
  explicit TFontMatchCache(std::string file);

  const TMatches& Matches() const { return FMatches; }
  // Drops a match that turned out wrong (its font does not open), so that
  // it is neither used nor written again.
  void Forget(const TKey& key);
  // Keeps `matches`, which the loaded `config` worked out, and writes them
  // with its stamp over the file in one step. Matches whose name cannot be
  // written are left out; nothing is written when the stamp cannot be, as
  // when fontconfig's library file could not be looked at.
  void Save(FcConfig* config, TMatches matches);

  // The file's text and back. Parse gives none for anything malformed;
  // Format gives none when a string has a tab, a line break or a NUL, or
  // something is longer than the format allows.
  static std::optional<TContents> Parse(std::string_view text);
  static std::optional<std::string> Format(const TContents& contents);

private:
  std::string FFile;
  TMatches FMatches;
};

#pragma GCC visibility pop

}  // namespace sc
