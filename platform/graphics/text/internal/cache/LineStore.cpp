/*
 * Keeps face metrics and shaped lines between runs in one checksummed binary file. The constructor
 * reads the file and keeps its faces only if it parses, comes from this build and has a stamp the
 * caller accepts. Take then moves faces out one by one, and Save merges those still held with the
 * caller's and writes them all. Parse and Format mirror each other field by field through TReader
 * and TWriter and share the same validity checks, so the two must be changed together.
 */
#include "platform/graphics/text/internal/cache/LineStore.h"

#include <cstring>
#include <exception>
#include <utility>

#include "platform/graphics/system/internal/BuildIdentity.h"
#include "platform/graphics/system/internal/CacheFile.h"

namespace sc {

namespace {

// What the file is, the version of its format and a number that reads
// differently in the other byte order. How lines are shaped and inked is
// the build's (see BuildIdentity), whose identity follows.
constexpr std::string_view Magic{"stepcontrols-lines\0", 19};
// Parse accepts this number alone: raise it whenever the order, width or meaning of a written
// field changes.
constexpr std::uint32_t FormatVersion = 4;
// On a machine of the other byte order these bytes would read as 0x04030201.
constexpr std::uint32_t ByteOrder = 0x01020304;
constexpr std::size_t ChecksumSize = sizeof(std::uint64_t);

// The fewest bytes a face and a line take: their counts are bounded by the
// bytes left before anything is made for them.
constexpr std::size_t MinFaceBytes = (4 + 1) + 4 + 7 * 8 + 4 + 2 + 11 * 4 + 4;
// In PutLine's order: text length, direction, tab stop, mark count, width, glyph count, span
// count, two ink flags and four ink numbers, 43 bytes in all. A field added there must be added
// here.
constexpr std::size_t MinLineBytes = 4 + 1 + 4 + 4 + 4 + 4 + 4 + 1 + 1 + 4 * 4;

// Appends values with no padding and no type marks, so the reader has to ask for the same types in
// the same order.
class TWriter {
public:
  // The width in the file is that of T, which is why callers cast int and size_t to a fixed width
  // first.
  template <class T>
  void Put(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    FBytes.append(bytes, sizeof(T));
  }
  // A 32-bit length, then the bytes without an ending NUL: "abc" takes 7 bytes. Callers wrap a
  // std::string in a string_view themselves, because passed as it is it would match the template
  // better and have its object bytes copied.
  void Put(std::string_view s) {
    Put(static_cast<std::uint32_t>(s.size()));
    FBytes.append(s);
  }
  std::string& Bytes() { return FBytes; }

private:
  std::string FBytes;
};

// Every read checks what is left: a count is trusted only as far as the
// bytes it needs are there.
class TReader {
public:
  // Only a view is kept, so the bytes must outlive the reader.
  explicit TReader(std::string_view bytes) : FBytes(bytes) {}
  template <class T>
  bool Get(T& value) {
    if (FBytes.size() < sizeof(T)) return false;
    std::memcpy(&value, FBytes.data(), sizeof(T));
    FBytes.remove_prefix(sizeof(T));
    return true;
  }
  // The length may already be consumed when this fails, so a failed read cannot be retried;
  // callers give up the whole parse.
  bool Get(std::string& s) {
    std::uint32_t size = 0;
    if (!Get(size) || FBytes.size() < size) return false;
    s.assign(FBytes.substr(0, size));
    FBytes.remove_prefix(size);
    return true;
  }
  // Only 0 and 1 pass. Through the template, another byte value would be copied straight into a
  // bool, which is undefined.
  bool Get(bool& b) {
    std::uint8_t v = 0;
    if (!Get(v) || v > 1) return false;
    b = v == 1;
    return true;
  }
  // A count of items of at least `itemSize` bytes each.
  bool Count(std::size_t& n, std::size_t itemSize) {
    std::uint32_t v = 0;
    // Dividing avoids the overflow that multiplying could bring: with 100 bytes left and items of
    // 12 bytes, a count up to 8 passes. The item size must not be zero.
    if (!Get(v) || v > FBytes.size() / itemSize) return false;
    n = v;
    return true;
  }
  std::size_t Left() const { return FBytes.size(); }
  bool Done() const { return FBytes.empty(); }

private:
  std::string_view FBytes;
};

// Both ends are included, so the range is -268435456 to 268435456.
bool Near(std::int64_t v) { return v >= -TLineStore::Far && v <= TLineStore::Far; }
bool Size(std::int64_t v) { return v >= 0 && v <= TLineStore::Far; }

// What BuildInk can make: nothing looked at, given up on, or rows of bits.
bool ValidInk(const TLineInk& ink) {
  // Usable without Built is refused too, as this branch wants Usable clear.
  if (!ink.Built || !ink.Usable)
    return !ink.Usable && ink.Top == 0 && ink.Left == 0 && ink.Width == 0 && ink.Rows == 0 && ink.Bits.empty();
  // The bounds stand before Words() in the chain, so it is asked only for a width in range. Three
  // words and ten rows need exactly 30 entries in Bits.
  return Near(ink.Top) && Near(ink.Left) && Size(ink.Width) && Size(ink.Rows) &&
         ink.Bits.size() == static_cast<std::size_t>(ink.Words()) * static_cast<std::size_t>(ink.Rows);
}

// Save, Format and GetLine share this test, so what is written can be read again. Marks are byte
// places within the text, so an empty text can have none.
bool ValidLine(const TLineStore::TLine& line) {
  const TTextLine& l = line.Line;
  if (line.Options.TabStop < 0 || !Size(l.Width) || !ValidInk(l.Ink)) return false;
  for (std::size_t m : line.Marks)
    if (m >= line.Text.size()) return false;
  for (const TPlacedGlyph& g : l.Glyphs)
    if (!Near(g.X) || !Near(g.Y)) return false;
  for (const TTextSpan& s : l.Marks)
    if (!Near(s.Left) || !Near(s.Right)) return false;
  return true;
}

// The line positions and the scales may be negative; the other metrics may not.
bool ValidMetrics(const TFaceMetrics& m) {
  return Size(m.Ascent) && Size(m.Descent) && Size(m.EmPixels) && Size(m.LineThickness) && Near(m.UnderlineTop) &&
         Near(m.StrikeOutTop) && Size(m.ExtraAdvance) && Near(m.ScaleX) && Near(m.ScaleY) && Size(m.PpemX) &&
         Size(m.PpemY);
}

// Every field, in order, as 32-bit numbers.
template <class F>
void ForEachMetric(TFaceMetrics& m, F&& f) {
  // Reading and writing both go through this list, which therefore sets the order in the file. Its
  // length is the 11 in MinFaceBytes.
  for (int* v : {&m.Ascent, &m.Descent, &m.EmPixels, &m.LineThickness, &m.UnderlineTop, &m.StrikeOutTop,
                 &m.ExtraAdvance, &m.ScaleX, &m.ScaleY, &m.PpemX, &m.PpemY})
    f(*v);
}

// The seconds are left unbounded, as times before 1970 are negative. MinFaceBytes counts on the
// file name having at least one byte.
bool ValidKey(const TLineStore::TFaceKey& key) {
  return !key.File.empty() && key.Index >= 0 && key.Size >= 0 && key.Nanoseconds >= 0 &&
         key.Nanoseconds <= 999'999'999 && key.ChangeNanoseconds >= 0 && key.ChangeNanoseconds <= 999'999'999;
}

void PutLine(TWriter& w, const TLineStore::TLine& line) {
  w.Put(std::string_view(line.Text));
  w.Put(static_cast<std::uint8_t>(line.Options.RightToLeft));
  w.Put(static_cast<std::int32_t>(line.Options.TabStop));
  w.Put(static_cast<std::uint32_t>(line.Marks.size()));
  for (std::size_t m : line.Marks) w.Put(static_cast<std::uint64_t>(m));
  const TTextLine& l = line.Line;
  w.Put(static_cast<std::int32_t>(l.Width));
  w.Put(static_cast<std::uint32_t>(l.Glyphs.size()));
  for (const TPlacedGlyph& g : l.Glyphs) {
    w.Put(g.Glyph);
    w.Put(static_cast<std::int32_t>(g.X));
    w.Put(static_cast<std::int32_t>(g.Y));
  }
  w.Put(static_cast<std::uint32_t>(l.Marks.size()));
  for (const TTextSpan& s : l.Marks) {
    w.Put(static_cast<std::int32_t>(s.Left));
    w.Put(static_cast<std::int32_t>(s.Right));
  }
  const TLineInk& ink = l.Ink;
  w.Put(static_cast<std::uint8_t>(ink.Built));
  w.Put(static_cast<std::uint8_t>(ink.Usable));
  for (int v : {ink.Top, ink.Left, ink.Width, ink.Rows}) w.Put(static_cast<std::int32_t>(v));
  // No count is written before the bits: GetLine works it out from the width and rows, so the line
  // must have passed ValidLine.
  for (std::uint64_t bits : ink.Bits) w.Put(bits);
}

// Fills the line as it reads, so after a failure it is left partly filled and must be dropped.
bool GetLine(TReader& r, TLineStore::TLine& line) {
  std::size_t marks = 0, glyphs = 0, spans = 0;
  std::int32_t tabStop = 0, width = 0;
  if (!r.Get(line.Text) || !r.Get(line.Options.RightToLeft) || !r.Get(tabStop) ||
      !r.Count(marks, sizeof(std::uint64_t)))
    return false;
  line.Options.TabStop = tabStop;
  line.Marks.resize(marks);
  for (std::size_t& m : line.Marks) {
    std::uint64_t v = 0;
    if (!r.Get(v)) return false;
    m = static_cast<std::size_t>(v);
  }
  TTextLine& l = line.Line;
  if (!r.Get(width) || !r.Count(glyphs, 12)) return false;
  l.Width = width;
  l.Glyphs.resize(glyphs);
  for (TPlacedGlyph& g : l.Glyphs) {
    std::int32_t x = 0, y = 0;
    if (!r.Get(g.Glyph) || !r.Get(x) || !r.Get(y)) return false;
    g.X = x;
    g.Y = y;
  }
  if (!r.Count(spans, 8)) return false;
  l.Marks.resize(spans);
  for (TTextSpan& s : l.Marks) {
    std::int32_t left = 0, right = 0;
    if (!r.Get(left) || !r.Get(right)) return false;
    s = {left, right};
  }
  TLineInk& ink = l.Ink;
  std::int32_t top = 0, inkLeft = 0, inkWidth = 0, rows = 0;
  if (!r.Get(ink.Built) || !r.Get(ink.Usable) || !r.Get(top) || !r.Get(inkLeft) || !r.Get(inkWidth) ||
      !r.Get(rows))
    return false;
  ink.Top = top;
  ink.Left = inkLeft;
  ink.Width = inkWidth;
  ink.Rows = rows;
  // Bounded before Words() is asked, which would overflow near the top of int.
  if (!Size(inkWidth) || !Size(rows)) return false;
  // Stays zero for unusable ink. Otherwise the need is compared with the bytes left before Bits
  // grows: 2 words by 1000 rows wants 16000 bytes. A large row count in a short file thus fails
  // without taking memory.
  std::size_t words = 0;
  if (ink.Usable) {
    const std::uint64_t want = static_cast<std::uint64_t>(ink.Words()) * static_cast<std::uint64_t>(rows);
    if (want > r.Left() / sizeof(std::uint64_t)) return false;
    words = static_cast<std::size_t>(want);
  }
  ink.Bits.resize(words);
  for (std::uint64_t& bits : ink.Bits)
    if (!r.Get(bits)) return false;
  return ValidLine(line);
}

}  // namespace

std::string TLineStore::DefaultFile() { return CacheFilePath("lines"); }

TLineStore::TLineStore(std::string file, const std::function<bool(std::string_view)>& holds)
    : FFile(std::move(file)) {
  if (FFile.empty()) return;
  try {
    const std::optional<std::string> bytes = ReadSmallFile(FFile, MaxFileSize);
    std::optional<TContents> contents = bytes ? Parse(*bytes) : std::nullopt;
    // An empty build does not count even if BuildIdentity() is empty as well. The caller's test
    // comes last and sees only stamps written by this build.
    if (contents && !contents->Build.empty() && contents->Build == BuildIdentity() && holds(contents->Stamp)) {
      FStamp = std::move(contents->Stamp);
      FFaces = std::move(contents->Faces);
    }
  } catch (const std::exception&) {
    // Out of memory reading a cache: go on without it.
  }
}

bool TLineStore::Has(const TFaceKey& key) const { return FFaces.contains(key); }

// A second call for the same key gives none, and a later Save writes the face only if the caller
// passes it back in.
std::optional<TLineStore::TFace> TLineStore::Take(const TFaceKey& key) {
  auto it = FFaces.find(key);
  if (it == FFaces.end()) return std::nullopt;
  std::optional<TFace> face = std::move(it->second);
  FFaces.erase(it);
  return face;
}

// For a key in both sets the caller's face wins, since try_emplace leaves an existing entry alone.
void TLineStore::Save(TFaces faces, std::string stamp) {
  if (FFile.empty()) return;
  // Copied: faces not taken yet go into every later save too.
  for (const auto& [key, face] : FFaces) faces.try_emplace(key, face);
  // Format refuses everything over one invalid face or line, so those are dropped first and the
  // rest can still be written.
  std::erase_if(faces, [](const auto& face) { return !ValidKey(face.first) || !ValidMetrics(face.second.Metrics); });
  for (auto& [key, face] : faces) std::erase_if(face.Lines, [](const TLine& line) { return !ValidLine(line); });
  // The constructor would refuse a file without a build, so writing one would be useless.
  if (BuildIdentity().empty()) return;
  if (const std::optional<std::string> bytes = Format({BuildIdentity(), std::move(stamp), std::move(faces)}))
    WriteWhole(FFile, *bytes);
}

std::uint64_t TLineStore::Checksum(std::string_view bytes) {
  // Each step is a bijection of the sum for a given word: a change confined
  // to one word always changes the result.
  constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15u;
  // The length enters the start value because the tail is padded with zeros: "ab" and "ab"
  // followed by a NUL give the same tail word but different sums.
  std::uint64_t sum = 0x243F6A8885A308D3u ^ bytes.size();
  auto step = [&](std::uint64_t word) {
    // An odd multiplier has an inverse modulo 2^64, and the shifted xor below can be undone as
    // well; both are needed for the bijection.
    sum = (sum ^ word) * Odd;
    sum ^= sum >> 29;
  };
  std::size_t at = 0;
  for (; bytes.size() - at >= 8; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    step(word);
  }
  std::uint64_t tail = 0;
  // For 20 bytes the loop takes two words and the last 4 bytes land here. With nothing left over,
  // a zero word is still stepped in.
  if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
  step(tail);
  return sum;
}

std::optional<TLineStore::TContents> TLineStore::Parse(std::string_view bytes) {
  if (bytes.size() < ChecksumSize) return std::nullopt;
  std::uint64_t checksum = 0;
  std::memcpy(&checksum, bytes.data() + bytes.size() - ChecksumSize, ChecksumSize);
  bytes.remove_suffix(ChecksumSize);
  // Comes before any field is read, but the checks below do not lean on it: each count and range
  // is still tested.
  if (checksum != Checksum(bytes)) return std::nullopt;
  TReader r(bytes);
  std::string magic(Magic.size(), '\0');
  TContents contents;
  std::uint32_t version = 0, order = 0;
  for (char& c : magic)
    if (!r.Get(c)) return std::nullopt;
  // The chain stops at the first mismatch, so nothing past the version is read from another
  // format.
  if (magic != Magic || !r.Get(version) || version != FormatVersion || !r.Get(order) || order != ByteOrder ||
      !r.Get(contents.Build) || !r.Get(contents.Stamp))
    return std::nullopt;
  TFaces& faces = contents.Faces;
  std::size_t faceCount = 0;
  // A face takes at least 119 bytes, so with 1000 bytes left a count above 8 is refused.
  if (!r.Count(faceCount, MinFaceBytes)) return std::nullopt;
  for (std::size_t i = 0; i < faceCount; ++i) {
    TFaceKey key;
    std::int32_t index = 0, height = 0;
    std::size_t lineCount = 0;
    if (!r.Get(key.File) || !r.Get(index) || !r.Get(key.Device) || !r.Get(key.Inode) || !r.Get(key.Size) ||
        !r.Get(key.Seconds) || !r.Get(key.Nanoseconds) || !r.Get(key.ChangeSeconds) ||
        !r.Get(key.ChangeNanoseconds) || !r.Get(height) || !r.Get(key.SyntheticBold) ||
        !r.Get(key.SyntheticItalic))
      return std::nullopt;
    key.Index = index;
    key.Height = height;
    if (!ValidKey(key)) return std::nullopt;
    TFace face;
    bool metrics = true;
    // The walk cannot be stopped early, so the flag keeps later metrics from being read after a
    // failure, and they become zero.
    ForEachMetric(face.Metrics, [&](int& v) {
      std::int32_t read = 0;
      metrics = metrics && r.Get(read);
      v = read;
    });
    if (!metrics || !ValidMetrics(face.Metrics) || !r.Count(lineCount, MinLineBytes)) return std::nullopt;
    face.Lines.resize(lineCount);
    for (TLine& line : face.Lines)
      if (!GetLine(r, line)) return std::nullopt;
    // Format writes from a map, where a key occurs once, so a repeated key means the file is
    // malformed.
    if (!faces.emplace(std::move(key), std::move(face)).second) return std::nullopt;
  }
  // Bytes left over after the last face are malformed too.
  if (!r.Done()) return std::nullopt;
  return contents;
}

std::optional<std::string> TLineStore::Format(const TContents& contents) {
  const std::string& stamp = contents.Stamp;
  const TFaces& faces = contents.Faces;
  TWriter w;
  w.Bytes().append(Magic);
  w.Put(FormatVersion);
  w.Put(ByteOrder);
  // Tested before Put narrows the length to 32 bits and copies the text.
  if (contents.Build.size() > MaxFileSize) return std::nullopt;
  w.Put(std::string_view(contents.Build));
  w.Put(std::string_view(stamp));
  w.Put(static_cast<std::uint32_t>(faces.size()));
  for (const auto& [key, face] : faces) {
    if (!ValidKey(key) || !ValidMetrics(face.Metrics) || key.File.size() > MaxFileSize) return std::nullopt;
    w.Put(std::string_view(key.File));
    w.Put(static_cast<std::int32_t>(key.Index));
    w.Put(key.Device);
    w.Put(key.Inode);
    w.Put(key.Size);
    w.Put(key.Seconds);
    w.Put(key.Nanoseconds);
    w.Put(key.ChangeSeconds);
    w.Put(key.ChangeNanoseconds);
    w.Put(static_cast<std::int32_t>(key.Height));
    w.Put(static_cast<std::uint8_t>(key.SyntheticBold));
    w.Put(static_cast<std::uint8_t>(key.SyntheticItalic));
    // A copy, because ForEachMetric takes its metrics by non-const reference.
    TFaceMetrics metrics = face.Metrics;
    ForEachMetric(metrics, [&](int v) { w.Put(static_cast<std::int32_t>(v)); });
    w.Put(static_cast<std::uint32_t>(face.Lines.size()));
    for (const TLine& line : face.Lines) {
      // Testing the size before each line ends an oversized set early instead of building all of
      // it in memory.
      if (!ValidLine(line) || w.Bytes().size() > MaxFileSize) return std::nullopt;
      PutLine(w, line);
    }
  }
  // The stamp was put without a test, so its own length is checked here, before anything is
  // returned.
  if (w.Bytes().size() + ChecksumSize > MaxFileSize || stamp.size() > MaxFileSize) return std::nullopt;
  // The sum is worked out before Put appends it, so it covers the bytes before it and not itself.
  w.Put(Checksum(w.Bytes()));
  // Bytes() returns a reference, so without the move the whole buffer would be copied.
  return std::move(w.Bytes());
}

}  // namespace sc
