#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "TempFolder.h"
#include "platform/graphics/text/internal/cache/LineStore.h"

using namespace sc;

namespace {

using TFaces = TLineStore::TFaces;
using TFaceKey = TLineStore::TFaceKey;
using TLine = TLineStore::TLine;
using TContents = TLineStore::TContents;

const std::string Build = "build-id 0123abcd";
const std::string Stamp = "freetype 2.12.1 harfbuzz 6.0.0 fribidi 1.0.8 language c";

TFaceKey Key(int height) {
  return {"/usr/share/fonts/a b/Sans.ttf", 0, 2049, 77, 410712, 1675203848, 123456789, 1675203900, 5, height,
          false, true};
}

const TFaceMetrics Metrics{11, 3, 11, 1, 2, 4, 0, 704, 704, 11, 11};

// A line as measured only, and one with its ink.
TFaces Sample() {
  TLine measured{"Go", {}, {}, {}};
  measured.Line.Glyphs = {{42, 0, 0}, {43, 9, -1}};
  measured.Line.Width = 17;
  TLine inked{"&File\tEdit", {true, 32}, {1}, {}};
  inked.Line.Glyphs = {{7, 0, 0}};
  inked.Line.Marks = {{0, 6}};
  inked.Line.Width = 70;
  TLineInk& ink = inked.Line.Ink;
  ink = {true, true, 2, -1, 70, 3, {}};
  ink.Bits = {0x1, 0x8000000000000000ull, 0x0, 0x3F, 0xFF00, 0x2};
  TLine given_up{"x", {}, {}, {}};
  given_up.Line.Ink.Built = true;
  TFaceMetrics bold = Metrics;
  bold.ExtraAdvance = 29;
  return {{Key(-11), {Metrics, {measured, inked}}}, {Key(-48), {bold, {given_up}}}, {Key(-12), {Metrics, {}}}};
}

std::string Bytes(const TFaces& faces) {
  const std::optional<std::string> bytes = TLineStore::Format({Build, Stamp, faces});
  EXPECT_TRUE(bytes);
  return bytes.value_or("");
}

// The store accepts a stamp when it is this one.
auto Holds(std::string stamp) {
  return [stamp](std::string_view s) { return s == stamp; };
}

// The checksum made right again after a change by hand: the parser's own
// checks are what is tested.
std::string Resealed(std::string bytes) {
  const std::uint64_t sum = TLineStore::Checksum(std::string_view(bytes).substr(0, bytes.size() - 8));
  bytes.replace(bytes.size() - 8, 8, std::string(reinterpret_cast<const char*>(&sum), 8));
  return bytes;
}

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(LineStore, WhatIsWrittenReadsBackTheSame) {
  const std::string bytes = Bytes(Sample());
  EXPECT_EQ(TLineStore::Parse(bytes), (TContents{Build, Stamp, Sample()}));
  EXPECT_EQ(TLineStore::Format(*TLineStore::Parse(bytes)), bytes);
  EXPECT_EQ(TLineStore::Parse(Bytes({})), (TContents{Build, Stamp, {}}));
}

// Each cut, and each value a line cannot have, makes the whole file count as none.
TEST(LineStore, AnythingMalformedIsRefused) {
  const std::string bytes = Bytes(Sample());
  for (std::size_t n = 0; n < bytes.size(); ++n)
    ASSERT_FALSE(TLineStore::Parse(bytes.substr(0, n))) << "cut at " << n;
  EXPECT_FALSE(TLineStore::Parse(bytes + '\0'));

  struct TCase {
    const char* Name;
    std::function<void(TFaces&)> Spoil;
  } cases[] = {
      {"far glyph", [](TFaces& f) { f.at(Key(-11)).Lines[0].Line.Glyphs[1].X = 1 << 30; }},
      {"negative width", [](TFaces& f) { f.at(Key(-11)).Lines[0].Line.Width = -1; }},
      {"mark past the text", [](TFaces& f) { f.at(Key(-11)).Lines[1].Marks = {10}; }},
      {"far mark span", [](TFaces& f) { f.at(Key(-11)).Lines[1].Line.Marks[0].Right = -(1 << 30); }},
      {"negative tab stop", [](TFaces& f) { f.at(Key(-11)).Lines[1].Options.TabStop = -8; }},
      {"ink rows without bits", [](TFaces& f) { f.at(Key(-11)).Lines[1].Line.Ink.Rows = 4; }},
      {"far ink", [](TFaces& f) { f.at(Key(-11)).Lines[1].Line.Ink.Left = 1 << 30; }},
      {"usable ink never built", [](TFaces& f) { f.at(Key(-11)).Lines[1].Line.Ink.Built = false; }},
      {"bits of ink given up on", [](TFaces& f) { f.at(Key(-11)).Lines[1].Line.Ink.Usable = false; }},
      {"negative face index", [](TFaces& f) { f.emplace(TFaceKey{"/f", -1}, TLineStore::TFace{Metrics, {}}); }},
      {"no font file", [](TFaces& f) { f.emplace(TFaceKey{}, TLineStore::TFace{Metrics, {}}); }},
      {"negative ascent", [](TFaces& f) { f.at(Key(-12)).Metrics.Ascent = -1; }},
      {"far shaping scale", [](TFaces& f) { f.at(Key(-48)).Metrics.ScaleX = 1 << 30; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFaces spoilt = Sample();
    c.Spoil(spoilt);
    EXPECT_FALSE(TLineStore::Format({Build, Stamp, spoilt}));
  }

  // Written by hand: what Format never writes.
  auto patched = [&](std::size_t at, std::string_view with) {
    std::string b = bytes;
    b.replace(at, with.size(), with);
    return Resealed(b);
  };
  EXPECT_TRUE(TLineStore::Parse(patched(0, "stepcontrols-lines")));  // resealing alone changes nothing
  const std::size_t order = 19 + 4, stamp = order + 4 + 4 + Build.size();
  EXPECT_FALSE(TLineStore::Parse(patched(0, "S")));                     // magic
  EXPECT_FALSE(TLineStore::Parse(patched(19, std::string("\2", 1))));   // the format before
  EXPECT_FALSE(TLineStore::Parse(patched(order, std::string("\1\2\3\4", 4))));  // byte order
  const std::size_t faceCount = stamp + 4 + Stamp.size();
  EXPECT_FALSE(TLineStore::Parse(patched(faceCount, std::string("\xff\xff\xff\x0f", 4))));
  // A count of ink rows far beyond what the file holds allocates nothing.
  std::string huge = bytes;
  const struct {
    std::int32_t Rows = 3;
    std::uint64_t First = 0x1;
  } __attribute__((packed)) inkStart;
  const std::size_t rowsAt = huge.find(std::string(reinterpret_cast<const char*>(&inkStart), sizeof inkStart));
  ASSERT_NE(rowsAt, std::string::npos);
  const std::int32_t rows = 1 << 27;
  huge.replace(rowsAt, 4, std::string(reinterpret_cast<const char*>(&rows), 4));
  EXPECT_FALSE(TLineStore::Parse(Resealed(huge)));
  // An ink width at the top of its range is refused before its words are counted.
  std::string wide = bytes;
  const std::int32_t widest = std::numeric_limits<std::int32_t>::max();
  wide.replace(rowsAt - 4, 4, std::string(reinterpret_cast<const char*>(&widest), 4));
  EXPECT_FALSE(TLineStore::Parse(Resealed(wide)));
}

// A count is believed only as far as the bytes left could hold that many
// of its smallest items: each count of the sample, raised by one past its
// true value, and set far beyond it, is refused.
TEST(LineStore, CountsBeyondTheBytesLeftAreRefused) {
  TFaces one;
  one.emplace(Key(-11), TLineStore::TFace{Metrics, {TLine{"Go", {}, {}, {}}}});
  const std::string bytes = Bytes(one);
  ASSERT_TRUE(TLineStore::Parse(bytes));
  const std::size_t faceCount = 19 + 4 + 4 + 4 + Build.size() + 4 + Stamp.size();
  const std::size_t lineCount = faceCount + 4 + 4 + Key(0).File.size() + 4 + 7 * 8 + 4 + 2 + 11 * 4;
  for (std::size_t at : {faceCount, lineCount}) {
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + at, 4);
    ASSERT_EQ(count, 1u) << at;
    for (std::uint32_t lie : {2u, 3u, 1u << 20, 0xFFFFFFFFu}) {
      std::string b = bytes;
      std::memcpy(b.data() + at, &lie, 4);
      EXPECT_FALSE(TLineStore::Parse(Resealed(b))) << at << " " << lie;
    }
  }
}

// Any single bit flipped anywhere in a file makes it count as none.
TEST(LineStore, EveryFlippedBitIsCaught) {
  const std::string bytes = Bytes(Sample());
  for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
    std::string b = bytes;
    b[bit / 8] = static_cast<char>(b[bit / 8] ^ (1 << (bit % 8)));
    ASSERT_FALSE(TLineStore::Parse(b)) << "bit " << bit;
  }
}

// What another build wrote is not read, even with a stamp that holds; the
// file is then written anew by this build.
TEST(LineStore, OnlyThisBuildsFileIsRead) {
  TTempFolder dir;
  const std::string file = dir / "lines";
  std::ofstream(file, std::ios::binary) << Bytes(Sample());
  TLineStore other(file, Holds(Stamp));
  EXPECT_FALSE(other.Has(Key(-11)));
  other.Save({{Key(-12), {Metrics, {}}}}, Stamp);
  const std::optional<TContents> rewritten = TLineStore::Parse(Read(file));
  ASSERT_TRUE(rewritten);
  EXPECT_FALSE(rewritten->Build.empty());
  EXPECT_NE(rewritten->Build, Build);
  EXPECT_EQ(rewritten->Faces.size(), 1u);
  EXPECT_TRUE(TLineStore(file, Holds(Stamp)).Has(Key(-12)));
}

TEST(LineStore, FacesAreHandedOverOnceAndSavedWithThoseNotUsed) {
  TTempFolder dir;
  const std::string file = dir / "stepcontrols/lines";
  {
    TLineStore empty(file, Holds(Stamp));
    EXPECT_FALSE(empty.Take(Key(-11)));
    EXPECT_EQ(empty.Stamp(), "");
    empty.Save(Sample(), Stamp);
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  TLineStore store(file, Holds(Stamp));
  EXPECT_EQ(store.Stamp(), Stamp);
  EXPECT_EQ(store.Take(Key(-11)), Sample().at(Key(-11)));
  EXPECT_FALSE(store.Take(Key(-11)));
  // This run's lines for the one face it used; the others as they were.
  TLine again{"Again", {}, {}, {}};
  again.Line.Width = 30;
  TLine bad = again;
  bad.Line.Width = -30;
  store.Save({{Key(-11), {Metrics, {again, bad}}}}, Stamp + "2");
  TFaces want = Sample();
  want[Key(-11)].Lines = {again};
  {
    TLineStore reread(file, Holds(Stamp + "2"));
    for (const auto& [key, face] : want) EXPECT_EQ(reread.Take(key), face);
  }
  // Saved again later in the same run: the faces not used are still kept.
  store.Save({{Key(-11), {Metrics, {again}}}}, Stamp + "2");
  TLineStore reread(file, Holds(Stamp + "2"));
  for (const auto& [key, face] : want) EXPECT_EQ(reread.Take(key), face);
  // A stamp that no longer holds: the file counts as none.
  TLineStore other(file, Holds(Stamp));
  EXPECT_FALSE(other.Take(Key(-48)));
  EXPECT_EQ(other.Stamp(), "");
  EXPECT_FALSE(TLineStore("", Holds(Stamp)).Take(Key(-48)));
}

}  // namespace
