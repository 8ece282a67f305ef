#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/text/internal/FaceMetrics.h"
#include "platform/graphics/text/internal/TextLayout.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// Faces measured and lines shaped and inked in earlier runs: a program that
// draws the texts it drew before starts without opening a font, shaping a
// text or rendering a glyph.
// Like the font match cache it is only a cache: a file that is missing,
// unreadable, malformed, damaged (it ends with a checksum of the rest), made
// by another build or with other versions of the text libraries (the stamp)
// counts as none, and writing it may fail quietly. A face's
// lines count only while its font file is the one they were made from. The
// file is binary, in the machine's byte order, and replaced whole.
class TLineStore {
public:
  // A sized face: its font file as it was (device, inode, size, modification
  // and change times) and how it is drawn.
  struct TFaceKey {
    std::string File;
    int Index = 0;
    std::uint64_t Device = 0, Inode = 0;
    std::int64_t Size = 0, Seconds = 0, Nanoseconds = 0, ChangeSeconds = 0, ChangeNanoseconds = 0;
    int Height = 0;
    bool SyntheticBold = false, SyntheticItalic = false;
    auto operator<=>(const TFaceKey&) const = default;
  };
  struct TLine {
    std::string Text;
    TLineOptions Options;
    std::vector<std::size_t> Marks;
    TTextLine Line;
    bool operator==(const TLine&) const = default;
  };
  // A face's metrics and its lines.
  struct TFace {
    TFaceMetrics Metrics;
    std::vector<TLine> Lines;
    bool operator==(const TFace&) const = default;
  };
  using TFaces = std::map<TFaceKey, TFace>;
  // The build that wrote them (see BuildIdentity), what the lines were made
  // with (see TFontSystem), and the lines.
  struct TContents {
    std::string Build;
    std::string Stamp;
    TFaces Faces;
    bool operator==(const TContents&) const = default;
  };

  // Larger files are neither read nor written.
  static constexpr std::size_t MaxFileSize = 8u << 20;
  // Places and sizes in a line: far beyond any real text, near enough that sums stay in range.
  static constexpr std::int64_t Far = 1 << 28;

  // $XDG_CACHE_HOME/stepcontrols/lines, else under $HOME/.cache.
  static std::string DefaultFile();

  // What `file` holds when `holds` accepts its stamp; none otherwise, or
  // when `file` is empty.
  TLineStore(std::string file, const std::function<bool(std::string_view)>& holds);
  // Whether there is a file to read and write.
  bool HasFile() const { return !FFile.empty(); }
  // Whether something is kept for a face.
  bool Has(const TFaceKey& key) const;
  // What is kept for a face, handed over: the store holds it no more.
  std::optional<TFace> Take(const TFaceKey& key);
  // The stamp of the lines read (empty when none were).
  const std::string& Stamp() const { return FStamp; }
  // Writes `faces` with `stamp`, and the faces still held that `faces` does
  // not name, over the file in one step; nothing when that would be too large
  // or the build is unknown. May be called again with more.
  void Save(TFaces faces, std::string stamp);

  // The file's bytes and back. Parse gives none for anything malformed;
  // Format gives none for what Parse would refuse.
  static std::optional<TContents> Parse(std::string_view bytes);
  static std::optional<std::string> Format(const TContents& contents);
  // What a file's last eight bytes hold, of the bytes before them.
  static std::uint64_t Checksum(std::string_view bytes);

private:
  std::string FFile;
  std::string FStamp;
  TFaces FFaces;
};

#pragma GCC visibility pop

}  // namespace sc
