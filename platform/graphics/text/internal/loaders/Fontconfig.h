#pragma once
#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

#include "platform/graphics/text/internal/cache/FontMatchStamp.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Fontconfig, opened on first use: a program whose fonts all come from the
// match cache never maps it, nor the libraries it pulls in (expat, FreeType's
// PNG and Brotli decoders among them).
struct TFontconfig {
  decltype(&FcConfigCreate) ConfigCreate;
  decltype(&FcConfigDestroy) ConfigDestroy;
  decltype(&FcConfigParseAndLoad) ConfigParseAndLoad;
  decltype(&FcConfigBuildFonts) ConfigBuildFonts;
  decltype(&FcConfigGetCacheDirs) ConfigGetCacheDirs;
  decltype(&FcConfigGetConfigDirs) ConfigGetConfigDirs;
  decltype(&FcConfigGetConfigFiles) ConfigGetConfigFiles;
  decltype(&FcConfigGetFontDirs) ConfigGetFontDirs;
  decltype(&FcConfigSubstitute) ConfigSubstitute;
  decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts;
  decltype(&FcFini) Fini;
  decltype(&FcStrListNext) StrListNext;
  decltype(&FcStrListDone) StrListDone;
  decltype(&FcPatternCreate) PatternCreate;
  decltype(&FcPatternDestroy) PatternDestroy;
  decltype(&FcPatternAddString) PatternAddString;
  decltype(&FcPatternAddInteger) PatternAddInteger;
  decltype(&FcPatternAddBool) PatternAddBool;
  decltype(&FcPatternGetString) PatternGetString;
  decltype(&FcPatternGetInteger) PatternGetInteger;
  decltype(&FcPatternGetBool) PatternGetBool;
  decltype(&FcPatternGetMatrix) PatternGetMatrix;
  decltype(&FcDefaultSubstitute) DefaultSubstitute;
  decltype(&FcFontMatch) FontMatch;
  // Its file and the loader's cache it was found through, as they were when
  // it was loaded; none when either could not be looked at.
  std::optional<TFontMatchStamp::TLibrary> Library;
};

// Loads it on the first call; throws Exception when it cannot.
const TFontconfig& Fontconfig();
// Whether it is loaded yet.
bool FontconfigLoaded();

#pragma GCC visibility pop

}  // namespace sc
