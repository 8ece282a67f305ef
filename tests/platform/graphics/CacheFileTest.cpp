#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/graphics/system/internal/CacheFile.h"

using namespace sc;

TEST(CacheFile, TemporariesAreKnownByTheirName) {
  const struct {
    const char* Name;
    bool Temporary;
  } cases[] = {
      {"lines.Ab12Cd", true},   {"lines.zzzzzz", true},   {"lines", false},        {"lines.Ab12C", false},
      {"lines.Ab12Cde", false}, {"lines.Ab-2Cd", false},  {"lines_Ab12Cd", false}, {"font-matches.Ab12Cd", false},
      {"xlines.Ab12Cd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryOf(c.Name, "lines"), c.Temporary) << c.Name;
}

// A writer killed before its rename leaves its temporary: the next write
// removes it once it is old, and leaves everything else alone.
TEST(CacheFile, AWriteClearsStaleTemporaries) {
  TTempFolder dir;
  const std::string file = dir / "stepcontrols/lines";
  WriteWhole(file, "first");
  auto make = [&](const std::string& name, bool old) {
    std::ofstream(dir / ("stepcontrols/" + name)) << "half";
    const timespec then[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    if (old) utimensat(AT_FDCWD, (dir / ("stepcontrols/" + name)).c_str(), then, 0);
  };
  make("lines.Ab12Cd", true);
  make("lines.Fresh1", false);            // another writer, still at work
  make("font-matches.Ab12Cd", true);      // another file's: its own write clears it
  make("lines.old", true);                // not a name of ours
  mkdir((dir / "stepcontrols/lines.Dir123").c_str(), 0700);
  WriteWhole(file, "second");
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");
  const struct {
    const char* Name;
    bool Kept;
  } after[] = {{"lines.Ab12Cd", false}, {"lines.Fresh1", true}, {"font-matches.Ab12Cd", true}, {"lines.old", true},
               {"lines.Dir123", true}};
  for (const auto& a : after)
    EXPECT_EQ(std::filesystem::exists(dir / ("stepcontrols/" + std::string(a.Name))), a.Kept) << a.Name;
}
