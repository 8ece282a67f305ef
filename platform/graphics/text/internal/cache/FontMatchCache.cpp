/*
 * Keeps font matches from one run to the next in a text file of tab-separated records. The
 * constructor takes over a file's matches only when the whole text parses, the same build wrote it
 * and its stamp still holds; otherwise the cache starts empty. Save replaces the matches in
 * memory, then takes a new stamp from fontconfig's files and folders and writes both out. Format
 * and Parse mirror each other in record order, field order and limits, so a change to one needs
 * the same change in the other.
 */
#include "platform/graphics/text/internal/cache/FontMatchCache.h"

#include <charconv>
#include <exception>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics/system/internal/BuildIdentity.h"
#include "platform/graphics/system/internal/CacheFile.h"
#include "platform/graphics/text/internal/loaders/Fontconfig.h"

namespace sc {

namespace {

// The first line: what the file is and the version of its format. The
// second names the build that wrote it, which stands for the rules that turn
// a name into a match.
constexpr std::string_view Magic = "stepcontrols-font-matches";
// Raise it when the layout of the records changes: Parse compares it exactly and converts nothing.
constexpr std::string_view FormatVersion = "3";

using TPath = TFontMatchStamp::TPath;
using TKind = TFontMatchStamp::TKind;

// Tabs and line breaks separate fields and records, and there is no escaping, so text holding them
// cannot be stored. The length 3 is given because the set itself contains a zero byte.
bool Writable(std::string_view s) { return s.find_first_of(std::string_view("\t\n\0", 3)) == std::string_view::npos; }

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // Without a further tab the length is huge and substr cuts it to the rest of the line. Empty
    // fields are kept, and an empty line gives one empty field, so f[0] exists for every line
    // read.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Decimal digits only (a minus sign where T has one), nothing around them.
template <class T>
bool Number(std::string_view s, T& value, T min = std::numeric_limits<T>::min(),
            T max = std::numeric_limits<T>::max()) {
  if (s.empty()) return false;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end must be reached, so "12x" fails, as does a number too large for T. value may have been
  // changed even when this returns false.
  return error == std::errc() && end == s.data() + s.size() && value >= min && value <= max;
}

bool Flag(std::string_view s, bool& value) {
  if (s != "0" && s != "1") return false;
  value = s == "1";
  return true;
}

bool IsPath(std::string_view s) { return s.starts_with('/') && Writable(s); }

// Reads two shapes: label, "-", path for an absent path, and label, kind, seven numbers, path for
// one that was there. An absent path keeps the default kind.
std::optional<TPath> ParsePath(const std::vector<std::string_view>& f) {
  TPath path;
  if (f.size() == 3 && f[1] == "-") {
    path.Path = f[2];
  } else if (f.size() == 10 && (f[1] == "D" || f[1] == "F")) {
    // The letter in the file is the enumerator's own value; PathLine writes it with the reverse
    // cast.
    path.Kind = static_cast<TKind>(f[1][0]);
    if (!Number(f[2], path.Device) || !Number(f[3], path.Inode) || !Number(f[4], path.Size) ||
        !Number(f[5], path.Seconds) || !Number<std::int64_t>(f[6], path.Nanoseconds, 0, 999'999'999) ||
        !Number(f[7], path.ChangeSeconds) || !Number<std::int64_t>(f[8], path.ChangeNanoseconds, 0, 999'999'999))
      return std::nullopt;
    path.Path = f[9];
  } else {
    return std::nullopt;
  }
  if (!IsPath(path.Path)) return std::nullopt;
  return path;
}

// A path's record after its label.
std::optional<std::string> PathLine(std::string_view label, const TPath& path) {
  if (!IsPath(path.Path)) return std::nullopt;
  std::string line = std::string(label) + "\t";
  line += static_cast<char>(path.Kind);
  if (path.Kind != TKind::Absent) {
    for (const std::string& n : {std::to_string(path.Device), std::to_string(path.Inode), std::to_string(path.Size),
                                 std::to_string(path.Seconds), std::to_string(path.Nanoseconds),
                                 std::to_string(path.ChangeSeconds), std::to_string(path.ChangeNanoseconds)})
      line += "\t" + n;
  }
  line += "\t" + path.Path;
  // Parse refuses longer lines, so one is not written.
  if (line.size() > TFontMatchCache::MaxLine) return std::nullopt;
  return line;
}

// Gives the record for one match, or nothing if it cannot be stored; Save also uses it as a
// filter. "Sans" in bold, with face 0 and synthetic bold, becomes match, 1, 0, 0, 1, 0, the file,
// Sans.
std::optional<std::string> MatchLine(const TFontMatchCache::TKey& key, const TFontMatchCache::TMatch& match) {
  const auto& [name, bold, italic] = key;
  if (!Writable(name) || !IsPath(match.File) || match.Index < 0) return std::nullopt;
  auto flag = [](bool b) { return b ? "\t1" : "\t0"; };
  std::string line = "match";
  line += flag(bold);
  line += flag(italic);
  line += "\t" + std::to_string(match.Index);
  line += flag(match.SyntheticBold);
  line += flag(match.SyntheticItalic);
  line += "\t" + match.File + "\t" + name;
  if (line.size() > TFontMatchCache::MaxLine) return std::nullopt;
  return line;
}

bool ParseMatch(const std::vector<std::string_view>& f, TFontMatchCache::TMatches& matches) {
  bool bold = false, italic = false;
  TFontMatchCache::TMatch match;
  if (f.size() != 8 || !Flag(f[1], bold) || !Flag(f[2], italic) ||
      !Number(f[3], match.Index, 0) || !Flag(f[4], match.SyntheticBold) || !Flag(f[5], match.SyntheticItalic) ||
      !IsPath(f[6]) || !Writable(f[7]))
    return false;
  match.File = f[6];
  // A second record for the same key makes emplace report false, and with it the whole file is
  // refused.
  return matches.emplace(TFontMatchCache::TKey{std::string(f[7]), bold, italic}, std::move(match)).second;
}

// Takes over the list and ends it; the strings are copied first, since they belong to the list. A
// null list gives no strings.
std::vector<std::string> Strings(const TFontconfig& fc, FcStrList* list) {
  std::vector<std::string> strings;
  if (!list) return strings;
  while (FcChar8* s = fc.StrListNext(list)) strings.emplace_back(reinterpret_cast<const char*>(s));
  fc.StrListDone(list);
  return strings;
}

}  // namespace

std::string TFontMatchCache::DefaultFile() { return CacheFilePath("font-matches"); }

TFontMatchCache::TFontMatchCache(std::string file) : FFile(std::move(file)) {
  // Without a file name the matches live in memory only; Save stops at the same test.
  if (FFile.empty()) return;
  try {
    const std::optional<std::string> text = ReadSmallFile(FFile, MaxFileSize);
    std::optional<TContents> contents = text ? Parse(*text) : std::nullopt;
    // An empty identity is refused even if both sides are empty, since it could not tell one build
    // from another.
    if (contents && !contents->Build.empty() && contents->Build == BuildIdentity() && contents->Stamp.Holds())
      FMatches = std::move(contents->Matches);
  } catch (const std::exception&) {
    // Out of memory reading a cache: go on without it.
  }
}

void TFontMatchCache::Save(FcConfig* config, TMatches matches) {
  // Format gives up on the whole file at one match it cannot write, so such matches are dropped
  // first, from memory as well.
  std::erase_if(matches, [](const auto& entry) { return !MatchLine(entry.first, entry.second); });
  FMatches = std::move(matches);
  if (FFile.empty()) return;
  try {
    const TFontconfig& fc = Fontconfig();
    if (!fc.Library) return;
    std::vector<std::string> folders = Strings(fc, fc.ConfigGetFontDirs(config));
    for (std::string& folder : Strings(fc, fc.ConfigGetConfigDirs(config))) folders.push_back(std::move(folder));
    // The stamp is given the matched font files because Parse refuses a match whose file is not
    // recorded among the paths.
    std::vector<std::string> fontFiles;
    for (const auto& [key, match] : FMatches) fontFiles.push_back(match.File);
    std::optional<TFontMatchStamp> stamp =
        TFontMatchStamp::Take(*fc.Library, Strings(fc, fc.ConfigGetConfigFiles(config)), folders, fontFiles);
    // Without a stamp nothing is written, but the new matches stay in use for this run.
    if (!stamp) return;
    if (BuildIdentity().empty()) return;
    if (const std::optional<std::string> text = Format({BuildIdentity(), std::move(*stamp), FMatches}))
      WriteWhole(FFile, *text);
  } catch (const std::exception&) {
    // Only a cache: the next start works the matches out again.
  }
}

// Changes memory only: the file keeps the match until the next Save.
void TFontMatchCache::Forget(const TKey& key) { FMatches.erase(key); }

// All or nothing: contents are returned only from the "end" record, and any departure from the
// expected order, field counts or limits gives nullopt.
std::optional<TFontMatchCache::TContents> TFontMatchCache::Parse(std::string_view text) {
  if (text.size() > MaxFileSize) return std::nullopt;
  std::size_t at = 0;
  // Every line ends with a line break; none is longer than a line may be.
  auto next = [&](std::vector<std::string_view>& fields) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos || end - at > MaxLine) return false;
    fields = Fields(text.substr(at, end - at));
    at = end + 1;
    return true;
  };
  std::vector<std::string_view> f;
  TContents contents;
  TFontMatchStamp& stamp = contents.Stamp;
  if (!next(f) || f.size() != 2 || f[0] != Magic || f[1] != FormatVersion) return std::nullopt;
  if (!next(f) || f.size() != 2 || f[0] != "build" || !Writable(f[1])) return std::nullopt;
  contents.Build = f[1];
  std::optional<TPath> library, loaderCache;
  // The library must have been a regular file; the loader cache on the next line may be absent.
  if (!next(f) || f[0] != "fontconfig" || !(library = ParsePath(f)) || library->Kind != TKind::File) return std::nullopt;
  if (!next(f) || f[0] != "loader-cache" || !(loaderCache = ParsePath(f))) return std::nullopt;
  stamp.Library = {std::move(*library), std::move(*loaderCache)};
  for (const char* name : TFontMatchStamp::VariableNames) {
    // The variables come in the fixed order of VariableNames. Two fields mean the variable was
    // unset; three with an empty last one mean it was set to nothing.
    if (!next(f) || f.size() < 2 || f.size() > 3 || f[0] != "env" || f[1] != name) return std::nullopt;
    if (f.size() == 3 && !Writable(f[2])) return std::nullopt;
    stamp.Environment.push_back({name, f.size() == 3 ? std::optional<std::string>(f[2]) : std::nullopt});
  }
  std::set<std::string_view> fontFiles;
  while (next(f)) {
    // Paths must all come before the first match. The limit on records bounds what a file can make
    // this hold.
    if (f[0] == "path" && contents.Matches.empty() && stamp.Paths.size() < MaxRecords) {
      std::optional<TPath> path = ParsePath(f);
      if (!path) return std::nullopt;
      stamp.Paths.push_back(std::move(*path));
    } else if (f[0] == "match" && contents.Matches.size() < MaxRecords) {
      if (!ParseMatch(f, contents.Matches)) return std::nullopt;
    } else if (f.size() == 1 && f[0] == "end" && at == text.size()) {
      // Only a file's own font files are ever opened: each is recorded as a
      // regular file, so the stamp checks it still is one.
      for (const TPath& path : stamp.Paths)
        if (path.Kind == TKind::File) fontFiles.insert(path.Path);
      for (const auto& [key, match] : contents.Matches)
        if (!fontFiles.contains(match.File)) return std::nullopt;
      return contents;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;  // cut short
}

std::optional<std::string> TFontMatchCache::Format(const TContents& contents) {
  const TFontMatchStamp& stamp = contents.Stamp;
  // Tests the same limits as Parse before any text is built.
  if (stamp.Paths.size() > MaxRecords || contents.Matches.size() > MaxRecords ||
      stamp.Library.File.Kind != TKind::File || stamp.Environment.size() != TFontMatchStamp::VariableNames.size())
    return std::nullopt;
  const std::optional<std::string> library = PathLine("fontconfig", stamp.Library.File);
  const std::optional<std::string> loaderCache = PathLine("loader-cache", stamp.Library.LoaderCache);
  if (!library || !loaderCache) return std::nullopt;
  if (!Writable(contents.Build) || contents.Build.size() > MaxLine) return std::nullopt;
  std::string text = std::string(Magic) + "\t" + std::string(FormatVersion) + "\n";
  text += "build\t" + contents.Build + "\n";
  text += *library + "\n" + *loaderCache + "\n";
  for (std::size_t i = 0; i < stamp.Environment.size(); ++i) {
    const TFontMatchStamp::TVariable& variable = stamp.Environment[i];
    // Parse expects these names in this order, so a stamp that differs is not written.
    if (variable.Name != TFontMatchStamp::VariableNames[i]) return std::nullopt;
    std::string line = "env\t" + variable.Name;
    if (variable.Value) line += "\t" + *variable.Value;
    if (line.size() > MaxLine || (variable.Value && !Writable(*variable.Value))) return std::nullopt;
    text += line + "\n";
  }
  for (const TPath& path : stamp.Paths) {
    const std::optional<std::string> line = PathLine("path", path);
    if (!line) return std::nullopt;
    text += *line + "\n";
  }
  for (const auto& [key, match] : contents.Matches) {
    const std::optional<std::string> line = MatchLine(key, match);
    if (!line) return std::nullopt;
    text += *line + "\n";
  }
  text += "end\n";
  // Reading applies the same limit, so a larger file would be of no use at the next start.
  if (text.size() > MaxFileSize) return std::nullopt;
  return text;
}

}  // namespace sc
