#pragma once
#include <hb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/graphics/text/Font.h"
#include "platform/graphics/text/internal/SizedFace.h"
#include "platform/graphics/text/internal/cache/FontMatchCache.h"
#include "platform/graphics/text/internal/cache/LineStore.h"
#include "platform/graphics/text/internal/loaders/Fontconfig.h"
#include "platform/graphics/text/internal/loaders/FreeType.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The process's fonts: one FreeType library, one fontconfig configuration,
// each font file opened once, each (face, size) measured once. Lives until
// exit, when everything is released in reverse order. Used from the UI
// thread only.
//
// Fonts found in an earlier run come from the match cache; fontconfig's
// configuration is loaded only for a font that it does not hold, which is
// then added to it. Faces measured and lines shaped in an earlier run come
// from the line store, which gets this run's when Save is called (see
// TTextCaches): a font file is opened, and FreeType loaded, only when a face
// is new or a glyph must be rendered.
class TFontSystem {
public:
  static TFontSystem& Instance();
  // The instance if it was made, else none: saving must not make one.
  static TFontSystem* Existing();
  // A cache of its own, its matches kept in `matchFile` and its lines in
  // `lineFile` (none when empty): Instance() uses the user's cache files.
  explicit TFontSystem(std::string matchFile, std::string lineFile = {});
  ~TFontSystem();
  TFontSystem(const TFontSystem&) = delete;
  TFontSystem& operator=(const TFontSystem&) = delete;

  // The sized face that draws `font` (name, bold, italic and height count).
  TSizedFace& Face(const TFont& font);
  // The same font at another height (the font's drawn at a screen scale).
  TSizedFace& Face(const TFont& font, int height);
  // Writes this run's lines to the store, unless none changed since the
  // last save or the caches are switched off.
  void Save();
  // Whether a fontconfig configuration was needed so far.
  bool ConfigLoaded() const { return FConfig != nullptr; }
  // Whether a font file was opened so far.
  bool FontOpened() const { return !FFaces.empty(); }

private:
  using TMatch = TFontMatchCache::TMatch;
  using TMatches = TFontMatchCache::TMatches;
  struct TLibraryDeleter {
    void operator()(FT_LibraryRec_* library) const { FreeType().DoneFreeType(library); }
  };
  struct TConfigDeleter {
    void operator()(FcConfig* config) const { Fontconfig().ConfigDestroy(config); }
  };
  struct TFaceDeleter {
    void operator()(FT_FaceRec_* face) const { FreeType().DoneFace(face); }
  };
  struct TShapingFaceDeleter {
    void operator()(hb_face_t* face) const;
  };
  // A font file mapped read-only, shared by its FreeType and HarfBuzz faces.
  struct TFileMapping {
    TFileMapping(const std::string& file);
    TFileMapping(TFileMapping&& other) noexcept;
    TFileMapping(const TFileMapping&) = delete;
    TFileMapping& operator=(const TFileMapping&) = delete;
    ~TFileMapping();
    const unsigned char* Data = nullptr;
    std::size_t Size = 0;
  };
  struct TLoadedFace {
    // Declared first: the faces read from it until they are destroyed.
    TFileMapping File;
    std::unique_ptr<FT_FaceRec_, TFaceDeleter> Face;
    std::unique_ptr<hb_face_t, TShapingFaceDeleter> ShapingFace;  // made when shaping first needs it
  };

  const TMatch& Matched(const std::string& name, bool bold, bool italic);
  // Worked out by fontconfig, loading its configuration on first use.
  TMatch Match(const std::string& name, bool bold, bool italic);
  void StoreMatches();
  TLoadedFace& Load(const std::string& file, int index);
  // Whether the match's font opens, loading it.
  bool Opens(const TMatch& match);
  FT_Library Library();
  static hb_face_t* ShapingFaceOf(TLoadedFace& loaded, int index);
  // What lines depend on besides the libraries opened on first use (see FontSystem.cpp).
  std::string LineStamp() const;
  // Whether lines with this stamp may be drawn now, those libraries unloaded.
  bool LineStampHolds(std::string_view stamp) const;
  // This run's lines to the store, unless none changed.
  void StoreLines();

  // Declared in the order they must be built; destroyed in reverse.
  std::unique_ptr<FcConfig, TConfigDeleter> FConfig;
  std::unique_ptr<FT_LibraryRec_, TLibraryDeleter> FLibrary;
  std::map<std::pair<std::string, int>, TLoadedFace> FFaces;
  std::map<std::tuple<std::string, int, bool, bool, int>, std::unique_ptr<TSizedFace>> FSized;
  // Each sized face's key in the line store, and its line cache's changes once filled from it.
  struct TStoredFace {
    TLineStore::TFaceKey Key;
    std::uint64_t Changes = 0;
  };
  std::map<TSizedFace*, TStoredFace> FStoredFaces;
  static TLineStore::TFaceKey FaceKey(const TMatch& match, const TFileIdentity& file, int height);
  // The face's key when the store holds lines for it and its file is there.
  std::optional<TStoredFace> StoredFace(const TMatch& match, int height) const;
  std::optional<TLineStore> FLines;
  // In use here; as stored; worked out by this process's configuration.
  TMatches FMatches;
  TFontMatchCache FStored;
  TMatches FWorkedOut;
  // Looked up by the font's own name, without copying it.
  using TFontKey = std::tuple<std::string, bool, bool, int>;
  // Orders keys holding a string or a string view alike (tuples of
  // different element types do not compare with every standard library).
  struct TFontKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
    template <class K>
    static std::tuple<std::string_view, bool, bool, int> View(const K& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
    }
  };
  std::map<TFontKey, TSizedFace*, TFontKeyLess> FByFont;
  // The entry found last: a painter asks for the same font line after line.
  const std::pair<const TFontKey, TSizedFace*>* FLast = nullptr;
};

#pragma GCC visibility pop

}  // namespace sc
