/*
 * Checks the cache of font matches, both as text and as a file on disk. The text tests build one
 * full sample, format it, and parse it back either whole or damaged in one place. The file tests
 * save matches through one cache object and read them through a new one, which accepts them only
 * while the build and the stamp of the files they came from still hold. A cache that cannot be
 * read or written must never raise an error: it counts as empty, or stays in memory only.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ScopedVariable.h"
#include "TempFolder.h"
#include "platform/graphics/text/internal/cache/FontMatchCache.h"
#include "platform/graphics/text/internal/loaders/Fontconfig.h"

using namespace sc;

namespace {

using TContents = TFontMatchCache::TContents;
using enum TFontMatchStamp::TKind;

// The space is deliberate: fields are separated by tabs, so a path may contain spaces and needs no
// quoting.
const std::string SampleFont = "/usr/share/fonts/a b/Sans Bold.ttf";

// Contents that Format accepts, chosen to touch the edges of the format. Other tests search its
// text for exact pieces such as "\t2940\t" and "\t65537\t", so a changed value here must be
// changed there too.
TContents Sample() {
  TContents c;
  c.Build = "build-id 00ff";
  c.Stamp.Library = {{"/usr/lib/libfontconfig.so.1", File, 2049, 20, 300000, 1675203848, 5},
                     {"/etc/ld.so.cache", File, 2049, 21, 60000, 1675203849, 0}};
  // One entry for each known variable, in the order of VariableNames: Format refuses a missing one
  // and Parse refuses another order.
  for (const char* name : TFontMatchStamp::VariableNames) c.Stamp.Environment.push_back({name, std::nullopt});
  c.Stamp.Environment[3].Value = "/home/someone";
  c.Stamp.Environment[6].Value = "";  // set, but empty
  // The last entry carries the largest 64-bit numbers, a time before 1970 and the largest
  // nanosecond count. The font has to be listed here as a regular file, because Parse rejects a
  // match whose file is not.
  c.Stamp.Paths = {
      {"/etc/fonts/fonts.conf", File, 2049, 12, 2940, 1675203848, 123456789},
      {"/etc/fonts", Folder, 2049, 11, 4096, 1675203848, 0},
      {"/home/someone/.fonts.conf", Absent},
      {SampleFont, File, UINT64_MAX, UINT64_MAX, 0, -5, 999'999'999, 1675203850, 7},
  };
  // Includes an empty name and one outside ASCII, which must both survive the round trip.
  c.Matches = {
      {{"MS Sans Serif", false, false}, {SampleFont, 0, false, false}},
      {{"", true, true}, {SampleFont, 65537, true, true}},
      {{"Ünïcode \xe2\x98\x83 name", true, false}, {SampleFont, 3, false, true}},
  };
  return c;
}

// If Format refuses the sample, value() throws and the calling test fails at once.
std::string SampleText() { return TFontMatchCache::Format(Sample()).value(); }

// Changes only the first occurrence. When the piece is not found it records a failure and returns
// the text unchanged, so a damage case that no longer matches the format is reported instead of
// quietly testing good text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The stream is a temporary that closes at the end of the statement, so the contents are in place
// for whatever opens the file next.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A configuration of no files, enough for a stamp of the font files alone.
struct TConfigDeleter {
  void operator()(FcConfig* config) const { Fontconfig().ConfigDestroy(config); }
};
// The caller owns the configuration. In a call such as Save(EmptyConfig().get(), ...) the
// temporary lives until the whole call has returned, so the raw pointer stays valid throughout.
std::unique_ptr<FcConfig, TConfigDeleter> EmptyConfig() {
  return std::unique_ptr<FcConfig, TConfigDeleter>(Fontconfig().ConfigCreate());
}

}  // namespace

TEST(FontMatchCache, FormatAndParseRoundTrip) {
  const std::string text = SampleText();
  // A file line holds its kind, its numbers and last its path. The two zeros before the path are
  // the change time, which the sample leaves out for these files. An unset variable is written as
  // its name alone, without a value field.
  EXPECT_TRUE(text.starts_with("stepcontrols-font-matches\t3\n"
                               "build\tbuild-id 00ff\n"
                               "fontconfig\tF\t2049\t20\t300000\t1675203848\t5\t0\t0\t/usr/lib/libfontconfig.so.1\n"
                               "loader-cache\tF\t2049\t21\t60000\t1675203849\t0\t0\t0\t/etc/ld.so.cache\n"
                               "env\tFONTCONFIG_FILE\n"))
      << text;
  EXPECT_NE(text.find("\t-5\t999999999\t1675203850\t7\t" + SampleFont + "\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\nend\n"));
  const std::optional<TContents> parsed = TFontMatchCache::Parse(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Build, Sample().Build);
  EXPECT_EQ(parsed->Stamp, Sample().Stamp);
  EXPECT_EQ(parsed->Matches, Sample().Matches);
  // Formatting the parsed contents gives the same bytes, so nothing was lost or reordered on the
  // way.
  EXPECT_EQ(TFontMatchCache::Format(*parsed), text);

  TContents empty = Sample();
  empty.Stamp.Paths.clear();
  empty.Matches.clear();
  // With only a path given, the loader cache is recorded as absent, which is valid here although
  // an absent library is not.
  empty.Stamp.Library.LoaderCache = {"/etc/ld.so.cache"};  // a system without one
  const std::optional<TContents> none = TFontMatchCache::Parse(TFontMatchCache::Format(empty).value());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->Matches.empty());
  EXPECT_EQ(none->Stamp, empty.Stamp);
}

TEST(FontMatchCache, FormatRefusesWhatItCannotWrite) {
  const struct {
    const char* What;
    // A plain function pointer is enough because the lambdas capture nothing. Each one spoils a
    // single thing.
    void (*Spoil)(TContents&);
  } cases[] = {
      {"a tab in a name", [](TContents& c) { c.Matches[{"a\tb", false, false}] = {SampleFont}; }},
      {"a line break in a name", [](TContents& c) { c.Matches[{"a\nb", false, false}] = {SampleFont}; }},
      {"a NUL in a name", [](TContents& c) { c.Matches[{std::string("a\0b", 3), false, false}] = {SampleFont}; }},
      {"a name longer than a line", [](TContents& c) { c.Matches[{std::string(9000, 'n'), false, false}] = {SampleFont}; }},
      {"a line break in a path", [](TContents& c) { c.Stamp.Paths[2].Path = "/home/x\ny"; }},
      {"a relative path", [](TContents& c) { c.Stamp.Paths[2].Path = "fonts.conf"; }},
      {"a relative font file", [](TContents& c) { c.Matches.begin()->second.File = "a.ttf"; }},
      {"a negative face index", [](TContents& c) { c.Matches.begin()->second.Index = -1; }},
      {"a line break in a variable", [](TContents& c) { c.Stamp.Environment[3].Value = "/home/x\n"; }},
      {"a variable missing", [](TContents& c) { c.Stamp.Environment.pop_back(); }},
      {"too many paths", [](TContents& c) { c.Stamp.Paths.resize(TFontMatchCache::MaxRecords + 1, {"/x"}); }},
      {"a library that is not a regular file", [](TContents& c) { c.Stamp.Library.File.Kind = Absent; }},
      {"a relative library", [](TContents& c) { c.Stamp.Library.File.Path = "libfontconfig.so.1"; }},
      {"a relative loader cache", [](TContents& c) { c.Stamp.Library.LoaderCache.Path = "ld.so.cache"; }},
  };
  for (const auto& c : cases) {
    // A fresh sample for each case, so that the damage from one does not hide the result of the
    // next.
    TContents contents = Sample();
    c.Spoil(contents);
    EXPECT_FALSE(TFontMatchCache::Format(contents)) << c.What;
  }
}

TEST(FontMatchCache, AnythingMalformedIsNoCache) {
  const std::string text = SampleText();
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // Keeps the valid head up to the first path line. The loop then adds one path more than
  // MaxRecords, since it runs up to and including that number.
  std::string tooManyPaths = text.substr(0, text.find("path\t"));
  for (std::size_t i = 0; i <= TFontMatchCache::MaxRecords; ++i) tooManyPaths += "path\t-\t/p" + std::to_string(i) + "\n";
  tooManyPaths += "end\n";
  // The exact line that the sample gives for "MS Sans Serif". Cases below alter or repeat it as a
  // whole.
  const std::string firstMatch = "match\t0\t0\t0\t0\t0\t" + SampleFont + "\tMS Sans Serif\n";

  // Each text differs from a valid one in one respect. The numbers sit just past their limits:
  // 18446744073709551616 is one above the largest 64-bit value, 2147483648 one above the largest
  // int, and 1000000000 one above the largest nanosecond count.
  const struct {
    const char* What;
    std::string Text;
  } cases[] = {
      {"empty", ""},
      {"cut before its end", Replaced(text, "end\n", "")},
      {"cut within a line", text.substr(0, text.size() / 2)},
      {"no last line break", text.substr(0, text.size() - 1)},
      {"something after its end", text + "end\n"},
      {"Windows line breaks", crlf},
      {"another format version", Replaced(text, "stepcontrols-font-matches\t3", "stepcontrols-font-matches\t2")},
      {"another kind of file", Replaced(text, "stepcontrols-font-matches", "stepcontrols-font-matchez")},
      {"a fontconfig version instead of its library",
       Replaced(text, "fontconfig\tF\t2049\t20\t300000\t1675203848\t5\t0\t0\t/usr/lib/libfontconfig.so.1", "fontconfig\t21401")},
      {"a library that is not a regular file",
       Replaced(text, "fontconfig\tF\t2049\t20\t300000\t1675203848\t5\t", "fontconfig\tD\t2049\t20\t300000\t1675203848\t5\t")},
      {"a library that is absent", Replaced(text, "fontconfig\tF\t2049\t20\t300000\t1675203848\t5\t", "fontconfig\t-\t")},
      {"letters in the library's inode", Replaced(text, "\t20\t300000\t", "\t2o\t300000\t")},
      {"a relative library", Replaced(text, "\t/usr/lib/libfontconfig.so.1\n", "\tlibfontconfig.so.1\n")},
      {"no loader cache", Replaced(text, "loader-cache\tF\t2049\t21\t60000\t1675203849\t0\t0\t0\t/etc/ld.so.cache\n", "")},
      {"a path without its change time", Replaced(text, "\t1675203850\t7\t", "\t")},
      {"nanoseconds of a change time", Replaced(text, "\t1675203850\t7\t", "\t1675203850\t1000000000\t")},
      {"no build", Replaced(text, "build\tbuild-id 00ff\n", "")},
      {"the build after the stamp", Replaced(Replaced(text, "build\tbuild-id 00ff\n", ""), "end\n", "build\tx\nend\n")},
      {"the loader cache without its time",
       Replaced(text, "loader-cache\tF\t2049\t21\t60000\t1675203849\t0\t", "loader-cache\tF\t2049\t21\t60000\t")},
      {"the loader cache as a path line", Replaced(text, "loader-cache\t", "path\t")},
      {"letters in a number", Replaced(text, "\t2940\t", "\t29x0\t")},
      {"an empty number", Replaced(text, "\t2940\t", "\t\t")},
      {"a sign on a number", Replaced(text, "\t2940\t", "\t+2940\t")},
      {"a negative size", Replaced(text, "\t2940\t", "\t-2940\t")},
      {"a number too large", Replaced(text, "\t2940\t", "\t18446744073709551616\t")},
      {"nanoseconds of a second", Replaced(text, "123456789", "1000000000")},
      {"a negative face index", Replaced(text, "\t65537\t", "\t-1\t")},
      {"a face index too large", Replaced(text, "\t65537\t", "\t2147483648\t")},
      {"a flag other than 0 or 1", Replaced(text, firstMatch, Replaced(firstMatch, "match\t0", "match\t2"))},
      {"a variable missing", Replaced(text, "env\tLANG\n", "")},
      {"variables out of order", Replaced(text, "env\tFONTCONFIG_FILE\nenv\tFONTCONFIG_PATH\n",
                                          "env\tFONTCONFIG_PATH\nenv\tFONTCONFIG_FILE\n")},
      {"an unknown line", Replaced(text, "end\n", "colour\tred\nend\n")},
      {"a path after a match", Replaced(text, "end\n", "path\t-\t/x\nend\n")},
      {"a relative path", Replaced(text, "path\t-\t/home", "path\t-\thome")},
      {"an extra field", Replaced(text, "path\t-\t/home", "path\t-\t1\t/home")},
      {"an unknown kind of path", Replaced(text, "path\tD\t", "path\tS\t")},
      {"a match of a file not recorded as a regular one", Replaced(text, firstMatch,
                                                                   Replaced(firstMatch, SampleFont, "/etc/fonts"))},
      {"a match of a file not recorded at all", Replaced(text, firstMatch, Replaced(firstMatch, SampleFont, "/x.ttf"))},
      {"the same match twice", Replaced(text, firstMatch, firstMatch + firstMatch)},
      {"an overlong line", Replaced(text, "end\n", "path\t-\t/" + std::string(TFontMatchCache::MaxLine, 'a') + "\nend\n")},
      {"too many paths", tooManyPaths},
      {"larger than a cache may be", text + std::string(TFontMatchCache::MaxFileSize, '\n')},
  };
  // The undamaged text must parse, or the rejections below could all come from some other cause.
  ASSERT_TRUE(TFontMatchCache::Parse(text));
  for (const auto& c : cases) EXPECT_FALSE(TFontMatchCache::Parse(c.Text)) << c.What;
}

TEST(FontMatchCache, DefaultFileFollowsTheCacheHome) {
  const struct {
    // An absolute cache home wins. If it is unset, empty or relative, ".cache" below the home
    // folder is used, and without an absolute home the result is an empty path, meaning no cache
    // file.
    std::optional<std::string> CacheHome, Home;
    std::string Expected;
  } cases[] = {
      {"/c", "/h", "/c/stepcontrols/font-matches"},
      {std::nullopt, "/h", "/h/.cache/stepcontrols/font-matches"},
      {"", "/h", "/h/.cache/stepcontrols/font-matches"},
      {"relative", "/h", "/h/.cache/stepcontrols/font-matches"},
      {std::nullopt, "relative", ""},
      {std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    TScopedVariable cacheHome("XDG_CACHE_HOME", c.CacheHome);
    TScopedVariable home("HOME", c.Home);
    EXPECT_EQ(TFontMatchCache::DefaultFile(), c.Expected) << c.CacheHome.value_or("(unset)");
  }
}

TEST(FontMatchCache, SavedMatchesAreReadBackWhileTheirStampHolds) {
  TTempFolder dir;
  mkdir((dir / "fonts").c_str(), 0700);
  WriteFile(dir / "fonts/a.ttf", "a font");
  // Puts the font's modification time far in the past, so that the rewrite at the end of the test
  // clearly changes it.
  const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  utimensat(AT_FDCWD, (dir / "fonts/a.ttf").c_str(), old, 0);
  const std::string file = dir / "cache/stepcontrols/font-matches";  // the cache home made too
  const TFontMatchCache::TMatches matches = {{{"Sans", false, true}, {dir / "fonts/a.ttf", 1, false, true}}};
  {
    TFontMatchCache cache(file);
    // The file does not exist yet, which simply means no matches.
    EXPECT_TRUE(cache.Matches().empty());
    cache.Save(EmptyConfig().get(), matches);
    EXPECT_EQ(cache.Matches(), matches);
  }
  // A new object has nothing in memory, so these matches can come only from the file.
  EXPECT_EQ(TFontMatchCache(file).Matches(), matches);

  // Private, and nothing left beside it.
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((dir / "cache/stepcontrols").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Exactly one entry in the folder: the cache itself, with no temporary file left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "cache/stepcontrols"), {}), 1);

  // Written by another build: that build's rules may match differently.
  std::ifstream in(file, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  // The search includes the line break before the word, so it finds the start of the build line
  // and not the same letters inside another field.
  const std::size_t build = saved.find("\nbuild\t");
  ASSERT_NE(build, std::string::npos);
  const std::string otherBuild =
      Replaced(saved, saved.substr(build, saved.find('\n', build + 1) - build), "\nbuild\tbuild-id 0");
  // The altered file is still well formed, so its matches are refused for the build alone and not
  // for a syntax error.
  ASSERT_TRUE(TFontMatchCache::Parse(otherBuild));
  WriteFile(dir / "other-build", otherBuild);
  EXPECT_TRUE(TFontMatchCache(dir / "other-build").Matches().empty());

  // The font grows from 6 to 12 bytes. The cache file itself is untouched, but its stamp no longer
  // holds, so its matches are dropped.
  WriteFile(dir / "fonts/a.ttf", "another font");
  EXPECT_TRUE(TFontMatchCache(file).Matches().empty());
}

TEST(FontMatchCache, SaveLeavesOutNamesItCannotWrite) {
  TTempFolder dir;
  WriteFile(dir / "a.ttf", "a font");
  const std::string file = dir / "font-matches";
  TFontMatchCache cache(file);
  // A line break cannot be written in this format. That one match is left out and the others are
  // still saved.
  cache.Save(EmptyConfig().get(), {{{"Sans", false, false}, {dir / "a.ttf"}}, {{"Two\nLines", false, false}, {dir / "a.ttf"}}});
  const TFontMatchCache::TMatches kept = {{{"Sans", false, false}, {dir / "a.ttf"}}};
  // The object that saved keeps the same reduced set as the file, so both give the same answers.
  EXPECT_EQ(cache.Matches(), kept);
  EXPECT_EQ(TFontMatchCache(file).Matches(), kept);
}

TEST(FontMatchCache, SaveFailsQuietly) {
  TTempFolder dir;
  WriteFile(dir / "a.ttf", "a font");
  WriteFile(dir / "plain", "");
  const TFontMatchCache::TMatches matches = {{{"Sans", false, false}, {dir / "a.ttf"}}};
  const struct {
    const char* What;
    // Three places that cannot take a file: below a plain file, on top of an existing folder, and
    // an empty path.
    std::string File;
  } cases[] = {
      {"a file where its folder should be", dir / "plain/stepcontrols/font-matches"},
      {"a folder where it should be", dir.Path()},
      {"no cache at all", ""},
  };
  for (const auto& c : cases) {
    TFontMatchCache cache(c.File);
    EXPECT_NO_THROW(cache.Save(EmptyConfig().get(), matches)) << c.What;
    EXPECT_EQ(cache.Matches(), matches) << c.What;  // still known to this process
  }
  const TFontMatchCache::TMatches gone = {{{"Sans", false, false}, {dir / "gone.ttf"}}};
  TFontMatchCache cache(dir / "font-matches");
  // Without a stamp for the font nothing could show later whether the match still holds, so no
  // file is written.
  cache.Save(EmptyConfig().get(), gone);
  EXPECT_FALSE(std::filesystem::exists(dir / "font-matches")) << "a font that is not there is not stamped";
}

TEST(FontMatchCache, ReadsOnlyASmallRegularFile) {
  TTempFolder dir;
  // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a cache that
  // opened it that way would hang the test.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  mkdir((dir / "folder").c_str(), 0700);
  // Valid text followed by enough line breaks to pass the size limit.
  WriteFile(dir / "large", SampleText() + std::string(TFontMatchCache::MaxFileSize, '\n'));
  // The length is given because the text begins with a NUL, which would otherwise end it at once.
  WriteFile(dir / "garbage", std::string("\0\xff\n\t", 4));
  for (const char* name : {"fifo", "folder", "large", "garbage", "missing"})
    EXPECT_TRUE(TFontMatchCache(dir / name).Matches().empty()) << name;  // and no waiting on the FIFO
}
