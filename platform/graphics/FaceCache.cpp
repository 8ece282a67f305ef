#include "platform/graphics/FaceCache.h"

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
#include "platform/graphics/HarfBuzz.h"

namespace sc {

namespace {

struct TSubstitute {
  std::string_view Name;
  const char* Family;
  bool Heavy;  // the stand-in is only right in its bold weight
};

// Names this system lacks, mapped to metric-compatible families that it has.
// The match cache keeps what these rules gave: change them, change its
// format version.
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

TFaceCache::TFileMapping::TFileMapping(const std::string& file) {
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
  Device = st.st_dev;
  Inode = st.st_ino;
  Seconds = st.st_mtim.tv_sec;
  Nanoseconds = st.st_mtim.tv_nsec;
}

TFaceCache::TFileMapping::TFileMapping(TFileMapping&& other) noexcept
    : Data(std::exchange(other.Data, nullptr)),
      Size(std::exchange(other.Size, 0)),
      Device(other.Device),
      Inode(other.Inode),
      Seconds(other.Seconds),
      Nanoseconds(other.Nanoseconds) {}

TFaceCache::TFileMapping::~TFileMapping() {
  if (Data) munmap(const_cast<unsigned char*>(Data), Size);
}

TFaceCache& TFaceCache::Instance() {
  static TFaceCache cache(TFontMatchCache::DefaultFile(), TLineStore::DefaultFile());
  return cache;
}

TFaceCache::TFaceCache(std::string matchFile, std::string lineFile) : FStored(std::move(matchFile)) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) throw Exception("cannot initialise FreeType");
  FLibrary.reset(library);
  FLines.emplace(std::move(lineFile), [this](std::string_view stamp) { return LineStampHolds(stamp); });
}

namespace {

// A file as it is now: device, inode, size and time; "-" when it is not a
// regular file or cannot be looked at.
std::string FileIdentity(const std::string& path) {
  const std::optional<TFontMatchStamp::TPath> seen = TFontMatchStamp::Look(path);
  if (!seen || seen->Kind != TFontMatchStamp::TKind::File) return "-";
  return std::to_string(seen->Device) + " " + std::to_string(seen->Inode) + " " + std::to_string(seen->Size) + " " +
         std::to_string(seen->Seconds) + " " + std::to_string(seen->Nanoseconds);
}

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

// Everything a line depends on but the shaper: the linked text libraries'
// versions and files, the locale HarfBuzz takes its default language from,
// and what decides which HarfBuzz the loader would find (its search path and
// cache).
std::string TFaceCache::LineStamp() const {
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(FLibrary.get(), &major, &minor, &patch);
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  return "freetype " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + " " +
         FileOf(reinterpret_cast<const void*>(&FT_Init_FreeType)) + "\nfribidi " +
         FileOf(reinterpret_cast<const void*>(&fribidi_get_par_embedding_levels_ex)) + "\nlocale " +
         (locale ? locale : "-") + "\nLD_LIBRARY_PATH" + Variable("LD_LIBRARY_PATH") + "\nLD_PRELOAD" +
         Variable("LD_PRELOAD") + "\nld.so.cache " + FileIdentity("/etc/ld.so.cache") + "\n";
}

// The shaper as loaded: its version, and its file as it is, which stands for
// that version in a later run that does not load it.
static std::string ShaperLine() {
  const THarfBuzz& hb = HarfBuzz();
  return std::string("harfbuzz ") + hb.VersionString() + "\t" + FileIdentity(hb.File) + "\t" + hb.File + "\n";
}

bool TFaceCache::LineStampHolds(std::string_view stamp) const {
  const std::string own = LineStamp();
  if (!stamp.starts_with(own)) return false;
  std::string_view shaper = stamp.substr(own.size());
  const std::size_t tab = shaper.find('\t'), last = shaper.rfind('\t');
  if (!shaper.starts_with("harfbuzz ") || tab == std::string_view::npos || last == tab || !shaper.ends_with('\n'))
    return false;
  const std::string file(shaper.substr(last + 1, shaper.size() - last - 2));
  if (file.empty() || file.find('\n') != std::string::npos) return false;
  const std::string_view identity = shaper.substr(tab + 1, last - tab - 1);
  return identity != "-" && identity == FileIdentity(file);
}

void TFaceCache::StoreLines() {
  if (!FLines->HasFile()) return;
  const bool changed = std::any_of(FStoredFaces.begin(), FStoredFaces.end(), [](const auto& face) {
    return face.first->LineCache().Changes() != face.second.Changes;
  });
  if (!changed) return;
  TLineStore::TFaces faces;
  for (const auto& [sized, stored] : FStoredFaces) {
    std::vector<TLineStore::TLine>& lines = faces[stored.Key];
    sized->LineCache().ForEach([&](const std::string& text, const TLineOptions& options,
                                   const std::vector<std::size_t>& marks,
                                   const TTextLine& line) { lines.push_back({text, options, marks, line}); });
  }
  // Without the shaper loaded, nothing was shaped: the stamp read still holds.
  std::string stamp = HarfBuzzLoaded() ? LineStamp() + ShaperLine() : FLines->Stamp();
  if (!stamp.empty()) FLines->Save(std::move(faces), std::move(stamp));
}

TFaceCache::~TFaceCache() {
  try {
    StoreLines();
  } catch (const std::exception&) {
    // Only a cache: the next run shapes its lines again.
  }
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

const TFaceCache::TMatch& TFaceCache::Matched(const std::string& name, bool bold, bool italic) {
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
void TFaceCache::StoreMatches() {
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
  FStored.Save(FConfig.get(), FWorkedOut);
}

TFaceCache::TMatch TFaceCache::Match(const std::string& name, bool bold, bool italic) {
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

void TFaceCache::TShapingFaceDeleter::operator()(hb_face_t* face) const { HarfBuzz().FaceDestroy(face); }

hb_face_t* TFaceCache::ShapingFaceOf(TLoadedFace& loaded, int index) {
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

TFaceCache::TLoadedFace& TFaceCache::Load(const std::string& file, int index) {
  auto key = std::make_pair(file, index);
  if (auto it = FFaces.find(key); it != FFaces.end()) return it->second;
  TLoadedFace loaded{TFileMapping(file), nullptr, nullptr};
  const TFileMapping& data = loaded.File;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(FLibrary.get(), data.Data, static_cast<FT_Long>(data.Size), index, &face))
    throw Exception("cannot open font file '" + file + "'");
  loaded.Face.reset(face);
  return FFaces.emplace(std::move(key), std::move(loaded)).first->second;
}

TSizedFace& TFaceCache::Face(const TFont& font) {
  const bool bold = font.GetStyle().Contains(fsBold), italic = font.GetStyle().Contains(fsItalic);
  const std::tuple<std::string_view, bool, bool, int> fontKey{font.GetName(), bold, italic, font.GetHeight()};
  if (FLast && FLast->first == fontKey) return *FLast->second;
  if (auto it = FByFont.find(fontKey); it != FByFont.end()) {
    FLast = &*it;
    return *it->second;
  }

  const TMatch& match = Matched(font.GetName(), bold, italic);

  auto sizedKey = std::make_tuple(match.File, match.Index, match.SyntheticBold, match.SyntheticItalic,
                                  font.GetHeight());
  auto sizedIt = FSized.find(sizedKey);
  if (sizedIt == FSized.end()) {
    TLoadedFace& loaded = Load(match.File, match.Index);
    const int index = match.Index;
    auto sized = std::make_unique<TSizedFace>(
        loaded.Face.get(), [&loaded, index] { return ShapingFaceOf(loaded, index); }, font.GetHeight(),
        match.SyntheticBold, match.SyntheticItalic);
    const TFileMapping& file = loaded.File;
    TStoredFace stored{{match.File, match.Index, file.Device, file.Inode, static_cast<std::int64_t>(file.Size),
                        file.Seconds, file.Nanoseconds, font.GetHeight(), match.SyntheticBold, match.SyntheticItalic}};
    TLineCache& cache = sized->LineCache();
    for (TLineStore::TLine& line : FLines->Take(stored.Key)) {
      const std::size_t inkBytes = line.Line.Ink.Bytes();
      cache.Keep(line.Text, line.Options, line.Marks, std::move(line.Line));
      cache.InkBytes() += inkBytes;
    }
    stored.Changes = cache.Changes();
    FStoredFaces.emplace(sized.get(), std::move(stored));
    sizedIt = FSized.emplace(sizedKey, std::move(sized)).first;
  }
  FLast = &*FByFont.emplace(TFontKey{font.GetName(), bold, italic, font.GetHeight()}, sizedIt->second.get()).first;
  return *sizedIt->second;
}

}  // namespace sc
