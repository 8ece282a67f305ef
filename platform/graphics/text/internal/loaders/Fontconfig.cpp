/*
 * Fills a table of function pointers from the Fontconfig shared library at run time, so that
 * callers reach it through the table and not by linking. Load looks up each function by name and
 * adds the identities of the library file and of the loader's cache. TTable ties Load to the table
 * type, and the two public functions go through it.
 */
#include "platform/graphics/text/internal/loaders/Fontconfig.h"

#include <utility>

#include "platform/graphics/system/internal/SharedLibrary.h"

namespace sc {

namespace {

// Where the loader looks a library up when no search path names it.
constexpr const char* LoaderCache = "/etc/ld.so.cache";

TFontconfig Load() {
  TSharedLibrary library("libfontconfig.so.1");
  TFontconfig fc;
  // The field gives the pointer its type, but the name is only a string: the compiler cannot tell
  // when the two don't belong together, so change them as a pair.
  library.Find(fc.ConfigCreate, "FcConfigCreate");
  library.Find(fc.ConfigDestroy, "FcConfigDestroy");
  library.Find(fc.ConfigParseAndLoad, "FcConfigParseAndLoad");
  library.Find(fc.ConfigBuildFonts, "FcConfigBuildFonts");
  library.Find(fc.ConfigGetCacheDirs, "FcConfigGetCacheDirs");
  library.Find(fc.ConfigGetConfigDirs, "FcConfigGetConfigDirs");
  library.Find(fc.ConfigGetConfigFiles, "FcConfigGetConfigFiles");
  library.Find(fc.ConfigGetFontDirs, "FcConfigGetFontDirs");
  library.Find(fc.ConfigSubstitute, "FcConfigSubstitute");
  library.Find(fc.InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
  library.Find(fc.Fini, "FcFini");
  library.Find(fc.StrListNext, "FcStrListNext");
  library.Find(fc.StrListDone, "FcStrListDone");
  library.Find(fc.PatternCreate, "FcPatternCreate");
  library.Find(fc.PatternDestroy, "FcPatternDestroy");
  library.Find(fc.PatternAddString, "FcPatternAddString");
  library.Find(fc.PatternAddInteger, "FcPatternAddInteger");
  library.Find(fc.PatternAddBool, "FcPatternAddBool");
  library.Find(fc.PatternGetString, "FcPatternGetString");
  library.Find(fc.PatternGetInteger, "FcPatternGetInteger");
  library.Find(fc.PatternGetBool, "FcPatternGetBool");
  library.Find(fc.PatternGetMatrix, "FcPatternGetMatrix");
  library.Find(fc.DefaultSubstitute, "FcDefaultSubstitute");
  library.Find(fc.FontMatch, "FcFontMatch");
  std::optional<TFileIdentity> file = library.File();
  std::optional<TFileIdentity> cache = TFileIdentity::Look(LoaderCache);
  // Both identities or neither: with just one of them Library stays empty, and the functions
  // remain usable.
  if (file && cache)
    fc.Library = TFontMatchStamp::TLibrary{std::move(*file), std::move(*cache)};
  return fc;
}

using TTable = TLoadedOnce<TFontconfig, Load>;

}  // namespace

const TFontconfig& Fontconfig() { return TTable::Get(); }

bool FontconfigLoaded() { return TTable::Loaded(); }

}  // namespace sc
