#include "platform/graphics/text/internal/FontSystem.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fribidi.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/text/TextCaches.h"
#include "platform/graphics/text/internal/loaders/HarfBuzz.h"

namespace sc {

namespace {

struct TSubstitute {
  std::string_view Name;
  const char* Family;
  bool Heavy;  // the stand-in is only right in its bold weight
};

// Names this system lacks, mapped to metric-compatible families that it has.
// The match cache keeps what these rules gave; it is stamped with the build,
// so a change to them starts it over.
constexpr TSubstitute Substitutes[] = {
    {"MS Sans Serif", "Liberation Sans", false},   {"Microsoft Sans Serif", "Liberation Sans", false},
    {"Arial", "Liberation Sans", false},           {"Helvetica", "Liberation Sans", false},
    {"Tahoma", "Liberation Sans", false},          {"Arial Black", "DejaVu Sans", true},
    {"Courier New", "Liberation Mono", false},     {"Times New Roman", "Liberation Serif", false},
};

// The configuration and its fonts as FcInitLoadConfigAndFonts builds them,
// without also parsing every available but disabled configuration file
// (fontconfig reads those only to describe them to its tools): a fifth of
// the start-up's instructions.
FcConfig* LoadConfig() {
  const TFontconfig& fc = Fontconfig();
  FcConfig* config = fc.ConfigCreate();
  // Quiet: whatever goes wrong here, the full initialisation below says once.
  if (config && fc.ConfigParseAndLoad(config, nullptr, FcFalse)) {
    // A configuration without a cache directory gets fontconfig's defaults
    // from the full initialisation below.
    FcStrList* cacheDirs = fc.ConfigGetCacheDirs(config);
    const bool hasCache = cacheDirs && fc.StrListNext(cacheDirs);
    if (cacheDirs) fc.StrListDone(cacheDirs);
    if (hasCache && fc.ConfigBuildFonts(config)) return config;
  }
  if (config) fc.ConfigDestroy(config);
  return fc.InitLoadConfigAndFonts();
}

// Configurations loaded by the caches alive.
int LoadedConfigs = 0;

}  // namespace

TFontSystem::TFileMapping::TFileMapping(const std::string& file) {
  // Not blocking on a FIFO: only a regular file is mapped.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw Exception("cannot open font file '" + file + "': " + std::strerror(errno));
  struct stat st {};
  void* data = MAP_FAILED;
  // HarfBuzz takes 32-bit lengths; no real font comes near that.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<std::uintmax_t>(st.st_size) <= UINT32_MAX)
    data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (data == MAP_FAILED) throw Exception("cannot open font file '" + file + "'");
  // Glyph and table reads jump about the file: map in only the pages read.
  madvise(data, static_cast<std::size_t>(st.st_size), MADV_RANDOM);
  Data = static_cast<const unsigned char*>(data);
  Size = static_cast<std::size_t>(st.st_size);
}

TFontSystem::TFileMapping::TFileMapping(TFileMapping&& other) noexcept
    : Data(std::exchange(other.Data, nullptr)), Size(std::exchange(other.Size, 0)) {}

TFontSystem::TFileMapping::~TFileMapping() {
  if (Data) munmap(const_cast<unsigned char*>(Data), Size);
}

namespace {

TFontSystem* Made = nullptr;

}  // namespace

TFontSystem& TFontSystem::Instance() {
  static TFontSystem fonts(TTextCaches::Enabled() ? TFontMatchCache::DefaultFile() : std::string(),
                           TTextCaches::Enabled() ? TLineStore::DefaultFile() : std::string());
  static const bool made = (Made = &fonts, true);
  (void)made;
  return fonts;
}

TFontSystem* TFontSystem::Existing() { return Made; }

TFontSystem::TFontSystem(std::string matchFile, std::string lineFile) : FStored(std::move(matchFile)) {
  FLines.emplace(std::move(lineFile), [this](std::string_view stamp) { return LineStampHolds(stamp); });
}

namespace {

// A file as seen: device, inode, size and time; "-" when it is not a
// regular file or could not be looked at.
std::string Identity(const std::optional<TFileIdentity>& seen) {
  if (!seen || seen->Kind != TFileIdentity::TKind::File) return "-";
  return std::to_string(seen->Device) + " " + std::to_string(seen->Inode) + " " + std::to_string(seen->Size) + " " +
         std::to_string(seen->Seconds) + " " + std::to_string(seen->Nanoseconds);
}

std::string FileIdentity(const std::string& path) { return Identity(TFileIdentity::Look(path)); }

// The file a loaded function comes from, as it is now: a patched build of
// the same version is another file.
std::string FileOf(const void* function) {
  Dl_info info{};
  if (!dladdr(function, &info) || !info.dli_fname) return "-";
  return std::string(info.dli_fname) + " " + FileIdentity(info.dli_fname);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string("=") + value : std::string(" unset");
}

}  // namespace

// Everything a line depends on but the libraries opened on first use: the
// linked bidi library's file, the locale HarfBuzz takes its default language
// from, and what decides which libraries the loader would find (its search
// path and cache).
std::string TFontSystem::LineStamp() const {
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  return "fribidi " + FileOf(reinterpret_cast<const void*>(&fribidi_get_par_embedding_levels_ex)) + "\nlocale " +
         (locale ? locale : "-") + "\nLD_LIBRARY_PATH" + Variable("LD_LIBRARY_PATH") + "\nLD_PRELOAD" +
         Variable("LD_PRELOAD") + "\nld.so.cache " + FileIdentity("/etc/ld.so.cache") + "\n";
}

namespace {

// A library opened on first use: its name and version, and its file as it
// was when loaded, which stands for that version in a later run that does
// not load it. Empty when the file could not be looked at.
std::string LibraryLine(std::string_view name, const std::string& version,
                        const std::optional<TFileIdentity>& file) {
  if (!file) return {};
  return std::string(name) + " " + version + "\t" + Identity(file) + "\t" + file->Path + "\n";
}

// `library` may be none (FreeType loaded by another cache): one is made to ask.
std::string FreeTypeLine(FT_Library library) {
  const TFreeType& ft = FreeType();
  FT_Int major = 0, minor = 0, patch = 0;
  if (library) {
    ft.LibraryVersion(library, &major, &minor, &patch);
  } else if (!ft.InitFreeType(&library)) {
    ft.LibraryVersion(library, &major, &minor, &patch);
    ft.DoneFreeType(library);
  }
  return LibraryLine("freetype", std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch),
                     ft.File);
}

std::string ShaperLine() {
  const THarfBuzz& hb = HarfBuzz();
  return LibraryLine("harfbuzz", hb.VersionString(), hb.File);
}

// The line of `stamp` that names library `name` (with its newline); empty when none does.
std::string_view LineOf(std::string_view stamp, std::string_view name) {
  for (std::size_t at = 0; at < stamp.size();) {
    const std::size_t end = stamp.find('\n', at);
    if (end == std::string_view::npos) break;
    const std::string_view line = stamp.substr(at, end + 1 - at);
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ' ') return line;
    at = end + 1;
  }
  return {};
}

// Whether a library line's file is still the one it names.
bool LibraryLineHolds(std::string_view line, std::string_view name) {
  const std::size_t tab = line.find('\t'), last = line.rfind('\t');
  if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ' ||
      tab == std::string_view::npos || last == tab || !line.ends_with('\n'))
    return false;
  const std::string file(line.substr(last + 1, line.size() - last - 2));
  if (file.empty() || file.find('\n') != std::string::npos) return false;
  const std::string_view identity = line.substr(tab + 1, last - tab - 1);
  return identity != "-" && identity == FileIdentity(file);
}

constexpr std::string_view FreeTypeName = "freetype", ShaperName = "harfbuzz";

}  // namespace

bool TFontSystem::LineStampHolds(std::string_view stamp) const {
  const std::string own = LineStamp();
  if (!stamp.starts_with(own)) return false;
  std::string_view rest = stamp.substr(own.size());
  const std::size_t split = rest.find('\n');
  if (split == std::string_view::npos) return false;
  return LibraryLineHolds(rest.substr(0, split + 1), FreeTypeName) &&
         LibraryLineHolds(rest.substr(split + 1), ShaperName);
}

void TFontSystem::StoreLines() {
  if (!FLines->HasFile()) return;
  bool changed = std::any_of(FStoredFaces.begin(), FStoredFaces.end(), [](const auto& face) {
    return face.first->LineCache().Changes() != face.second.Changes;
  });
  if (!changed) return;
  for (auto& [sized, stored] : FStoredFaces) stored.Changes = sized->LineCache().Changes();
  TLineStore::TFaces faces;
  for (const auto& [sized, stored] : FStoredFaces) {
    TLineStore::TFace& face = faces[stored.Key];
    face.Metrics = sized->Metrics();
    sized->LineCache().ForEach([&](const std::string& text, const TLineOptions& options,
                                   const std::vector<std::size_t>& marks,
                                   const TTextLine& line) { face.Lines.push_back({text, options, marks, line}); });
  }
  // A library not loaded made nothing new: its line as read still holds.
  const std::string_view read = FLines->Stamp();
  const std::string freeType = FreeTypeLoaded() ? FreeTypeLine(FLibrary.get()) : std::string(LineOf(read, FreeTypeName));
  const std::string shaper = HarfBuzzLoaded() ? ShaperLine() : std::string(LineOf(read, ShaperName));
  if (!freeType.empty() && !shaper.empty()) FLines->Save(std::move(faces), LineStamp() + freeType + shaper);
}

void TFontSystem::Save() {
  if (!TTextCaches::Enabled()) return;
  try {
    StoreLines();
  } catch (const std::exception&) {
    // Only a cache: the next run shapes its lines again.
  }
}

TFontSystem::~TFontSystem() {
  if (Made == this) Made = nullptr;
  FLast = nullptr;
  FByFont.clear();
  FStoredFaces.clear();
  FSized.clear();
  FFaces.clear();
  FLibrary.reset();
  if (FConfig) {
    FConfig.reset();
    // Fontconfig's state is the process's: released with the last configuration.
    if (--LoadedConfigs == 0) Fontconfig().Fini();
  }
}

const TFontSystem::TMatch& TFontSystem::Matched(const std::string& name, bool bold, bool italic) {
  TFontMatchCache::TKey key{name, bold, italic};
  if (auto it = FMatches.find(key); it != FMatches.end()) return it->second;
  if (auto it = FStored.Matches().find(key); it != FStored.Matches().end())
    return FMatches.emplace(std::move(key), it->second).first->second;
  TMatch match = Match(name, bold, italic);
  FWorkedOut.emplace(key, match);
  const TMatch& matched = FMatches.emplace(std::move(key), std::move(match)).first->second;
  StoreMatches();
  return matched;
}

// The file gets only what this configuration works out: matches read from
// it, or used here before the configuration was loaded, are worked out again
// (the stamp may have changed since they were read).
void TFontSystem::StoreMatches() {
  for (const TMatches* known : {&FStored.Matches(), &std::as_const(FMatches)}) {
    for (const auto& [key, match] : *known) {
      if (FWorkedOut.contains(key)) continue;
      try {
        FWorkedOut.emplace(key, Match(std::get<0>(key), std::get<1>(key), std::get<2>(key)));
      } catch (const Exception&) {
        // Not found now: not stored.
      }
    }
  }
  if (TTextCaches::Enabled()) FStored.Save(FConfig.get(), FWorkedOut);
}

TFontSystem::TMatch TFontSystem::Match(const std::string& name, bool bold, bool italic) {
  if (!FConfig) {
    FConfig.reset(LoadConfig());
    if (!FConfig) throw Exception("cannot load the fontconfig configuration");
    ++LoadedConfigs;
  }
  std::string family = name;
  for (const TSubstitute& s : Substitutes) {
    if (SameText(name, s.Name)) {
      family = s.Family;
      bold = bold || s.Heavy;
      break;
    }
  }
  const TFontconfig& fc = Fontconfig();
  FcPattern* pattern = fc.PatternCreate();
  fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.PatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  fc.PatternAddBool(pattern, FC_SCALABLE, FcTrue);
  fc.ConfigSubstitute(FConfig.get(), pattern, FcMatchPattern);
  fc.DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = fc.FontMatch(FConfig.get(), pattern, &result);
  fc.PatternDestroy(pattern);
  if (!found) throw Exception("no font found for '" + name + "'");

  TMatch match;
  FcChar8* file = nullptr;
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  fc.PatternGetString(found, FC_FILE, 0, &file);
  fc.PatternGetInteger(found, FC_INDEX, 0, &match.Index);
  fc.PatternGetInteger(found, FC_WEIGHT, 0, &weight);
  fc.PatternGetInteger(found, FC_SLANT, 0, &slant);
  // The configuration's own synthesis rules mark their work with embolden and
  // a shear matrix (and report the asked-for weight and slant), so look at both.
  FcBool embolden = FcFalse;
  FcMatrix* shear = nullptr;
  fc.PatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
  fc.PatternGetMatrix(found, FC_MATRIX, 0, &shear);
  if (file) match.File = reinterpret_cast<const char*>(file);
  match.SyntheticBold = bold && (embolden || weight < FC_WEIGHT_DEMIBOLD);
  match.SyntheticItalic = italic && (shear || slant == FC_SLANT_ROMAN);
  fc.PatternDestroy(found);
  if (match.File.empty()) throw Exception("no font file found for '" + name + "'");
  return match;
}

void TFontSystem::TShapingFaceDeleter::operator()(hb_face_t* face) const { HarfBuzz().FaceDestroy(face); }

hb_face_t* TFontSystem::ShapingFaceOf(TLoadedFace& loaded, int index) {
  if (!loaded.ShapingFace) {
    const THarfBuzz& hb = HarfBuzz();
    const TFileMapping& data = loaded.File;
    hb_blob_t* blob = hb.BlobCreate(reinterpret_cast<const char*>(data.Data), static_cast<unsigned>(data.Size),
                                    HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    loaded.ShapingFace.reset(hb.FaceCreate(blob, static_cast<unsigned>(index)));
    hb.BlobDestroy(blob);
  }
  return loaded.ShapingFace.get();
}

FT_Library TFontSystem::Library() {
  if (!FLibrary) {
    FT_Library library = nullptr;
    if (FreeType().InitFreeType(&library)) throw Exception("cannot initialise FreeType");
    FLibrary.reset(library);
  }
  return FLibrary.get();
}

TFontSystem::TLoadedFace& TFontSystem::Load(const std::string& file, int index) {
  auto key = std::make_pair(file, index);
  if (auto it = FFaces.find(key); it != FFaces.end()) return it->second;
  FT_Library library = Library();
  TLoadedFace loaded{TFileMapping(file), nullptr, nullptr};
  const TFileMapping& data = loaded.File;
  FT_Face face = nullptr;
  if (FreeType().NewMemoryFace(library, data.Data, static_cast<FT_Long>(data.Size), index, &face))
    throw Exception("cannot open font file '" + file + "'");
  loaded.Face.reset(face);
  return FFaces.emplace(std::move(key), std::move(loaded)).first->second;
}

TLineStore::TFaceKey TFontSystem::FaceKey(const TMatch& match, const TFileIdentity& file, int height) {
  return {match.File,
          match.Index,
          file.Device,
          file.Inode,
          static_cast<std::int64_t>(file.Size),
          file.Seconds,
          file.Nanoseconds,
          file.ChangeSeconds,
          file.ChangeNanoseconds,
          height,
          match.SyntheticBold,
          match.SyntheticItalic};
}

std::optional<TFontSystem::TStoredFace> TFontSystem::StoredFace(const TMatch& match, int height) const {
  const std::optional<TFileIdentity> seen = TFileIdentity::Look(match.File);
  if (!seen || seen->Kind != TFileIdentity::TKind::File) return std::nullopt;
  TStoredFace stored{FaceKey(match, *seen, height)};
  if (!FLines->Has(stored.Key)) return std::nullopt;
  return stored;
}

bool TFontSystem::Opens(const TMatch& match) {
  try {
    Load(match.File, match.Index);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

TSizedFace& TFontSystem::Face(const TFont& font) { return Face(font, font.GetHeight()); }

TSizedFace& TFontSystem::Face(const TFont& font, int height) {
  const bool bold = font.GetStyle().Contains(fsBold), italic = font.GetStyle().Contains(fsItalic);
  const std::tuple<std::string_view, bool, bool, int> fontKey{font.GetName(), bold, italic, height};
  if (FLast && FLast->first == fontKey) return *FLast->second;
  if (auto it = FByFont.find(fontKey); it != FByFont.end()) {
    FLast = &*it;
    return *it->second;
  }

  const TMatch* match = &Matched(font.GetName(), bold, italic);
  auto sizedKey = std::make_tuple(match->File, match->Index, match->SyntheticBold, match->SyntheticItalic,
                                  height);
  auto sizedIt = FSized.find(sizedKey);
  std::optional<TStoredFace> stored;
  if (sizedIt == FSized.end()) {
    stored = StoredFace(*match, height);
    // A match read from the cache that names a font that does not open (a
    // damaged entry) is dropped and worked out again. Lines kept for the
    // face show that it opened when they were made.
    const TFontMatchCache::TKey key{font.GetName(), bold, italic};
    if (!stored && !FWorkedOut.contains(key) && !Opens(*match)) {
      FStored.Forget(key);
      FMatches.erase(key);
      match = &Matched(font.GetName(), bold, italic);
      sizedKey = std::make_tuple(match->File, match->Index, match->SyntheticBold, match->SyntheticItalic,
                                 height);
      sizedIt = FSized.find(sizedKey);
      stored = sizedIt == FSized.end() ? StoredFace(*match, height) : std::nullopt;
    }
  }
  if (sizedIt == FSized.end()) {
    if (!stored) {
      // The font file as it is now keys what the store holds for it; a file
      // that is not there is opened anyway, to say why it cannot be.
      std::optional<TFileIdentity> seen = TFileIdentity::Look(match->File);
      if (!seen || seen->Kind != TFileIdentity::TKind::File) {
        Load(match->File, match->Index);
        seen.emplace();  // opened after all: nothing stored counts for it
      }
      stored = TStoredFace{FaceKey(*match, *seen, height)};
    }
    std::optional<TLineStore::TFace> kept = FLines->Take(stored->Key);
    const std::string file = match->File;
    const int index = match->Index;
    auto sized = std::make_unique<TSizedFace>(
        [this, file, index] { return Load(file, index).Face.get(); },
        [this, file, index] { return ShapingFaceOf(Load(file, index), index); }, height,
        match->SyntheticBold, match->SyntheticItalic,
        kept ? std::optional<TFaceMetrics>(kept->Metrics) : std::nullopt);
    TLineCache& cache = sized->LineCache();
    if (kept) {
      for (TLineStore::TLine& line : kept->Lines) {
        const std::size_t inkBytes = line.Line.Ink.Bytes();
        cache.Keep(line.Text, line.Options, line.Marks, std::move(line.Line));
        cache.InkBytes() += inkBytes;
      }
    }
    stored->Changes = cache.Changes();
    FStoredFaces.emplace(sized.get(), std::move(*stored));
    sizedIt = FSized.emplace(sizedKey, std::move(sized)).first;
  }
  FLast = &*FByFont.emplace(TFontKey{font.GetName(), bold, italic, height}, sizedIt->second.get()).first;
  return *sizedIt->second;
}

}  // namespace sc
