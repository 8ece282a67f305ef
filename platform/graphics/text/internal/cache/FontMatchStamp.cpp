/*
 * Records the state of the files and variables that a set of font matches rests on, and later
 * compares that record with the present. Take builds the stamp from the environment and a look at
 * each path, and gives none as soon as one path cannot be recorded. Holds looks at the recorded
 * paths again and wants each to be equal.
 */
#include "platform/graphics/text/internal/cache/FontMatchStamp.h"

#include <cstdlib>
#include <set>

namespace sc {

namespace {

// Follows the order of VariableNames, so two lists compare place by place. An unset variable stays
// distinct from one set to an empty string.
std::vector<TFontMatchStamp::TVariable> CurrentEnvironment() {
  std::vector<TFontMatchStamp::TVariable> environment;
  environment.reserve(TFontMatchStamp::VariableNames.size());
  for (const char* name : TFontMatchStamp::VariableNames) {
    const char* value = std::getenv(name);
    environment.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  return environment;
}

}  // namespace

std::optional<TFontMatchStamp> TFontMatchStamp::Take(const TLibrary& library, const std::vector<std::string>& configFiles,
                                                     const std::vector<std::string>& fontFolders,
                                                     const std::vector<std::string>& fontFiles) {
  if (library.File.Kind != TKind::File || !library.File.Path.starts_with('/') ||
      !library.LoaderCache.Path.starts_with('/'))
    return std::nullopt;
  TFontMatchStamp stamp;
  stamp.Library = library;
  stamp.Environment = CurrentEnvironment();
  std::set<std::string> seen;
  bool recorded = true;
  // A path named twice is recorded once, and a relative one fails, since it would depend on the
  // working folder.
  auto add = [&](const std::string& path, bool fontFile = false) {
    if (!recorded || !seen.insert(path).second) return;
    std::optional<TPath> now = path.starts_with('/') ? TFileIdentity::Look(path) : std::nullopt;
    if (!now || (fontFile && now->Kind != TKind::File)) recorded = false;
    else stamp.Paths.push_back(std::move(*now));
  };
  // First: each is checked to be a regular file, whatever else names it.
  for (const std::string& file : fontFiles) add(file, true);
  // A folder changes when a file is added to it, removed or renamed.
  for (const std::string& file : configFiles) {
    add(file);
    add(FolderOf(file));
  }
  // Fontconfig reads a user's configuration from here once it exists.
  const char* home = std::getenv("HOME");
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset: with HOME=/home/u the folder is then
  // /home/u/.config.
  std::string userConfig = configHome && *configHome ? configHome : home && *home ? std::string(home) + "/.config" : "";
  if (!userConfig.empty()) {
    userConfig += "/fontconfig";
    add(userConfig);
    add(userConfig + "/fonts.conf");
    add(userConfig + "/conf.d");
  }
  if (home && *home) {
    add(std::string(home) + "/.fonts.conf");
    add(std::string(home) + "/.fonts.conf.d");
  }
  for (const std::string& folder : fontFolders) add(folder);
  if (!recorded) return std::nullopt;
  return stamp;
}

bool TFontMatchStamp::Holds() const {
  if (Environment != CurrentEnvironment()) return false;
  // A path recorded as absent must still be absent, so a user configuration that has appeared
  // since ends the stamp.
  auto same = [](const TPath& path) {
    const std::optional<TPath> now = TFileIdentity::Look(path.Path);
    return now && *now == path;
  };
  if (!same(Library.File) || !same(Library.LoaderCache)) return false;
  for (const TPath& path : Paths)
    if (!same(path)) return false;
  return true;
}

}  // namespace sc
