/*
 * Writes small surfaces as PNG files in the test temp folder and reads them back, then makes
 * writing and reading fail. Failures must arrive as Exception with a message that starts with the
 * action and the path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/graphics/pixels/Png.h"

using namespace sc;

TEST(Png, RoundTripKeepsEveryPixel) {
  TSurface s(7, 5);
  // Red reaches 6 * 37 = 222 and green 4 * 51 = 204, so neither overflows its byte and no two
  // pixels are equal: swapped axes or channels would show.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      s.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 37) << 16 | static_cast<std::uint32_t>(y * 51) << 8 |
                           static_cast<std::uint32_t>((x * y * 13) & 0xFF));
  const std::string path = ::testing::TempDir() + "gfx_roundtrip.png";
  WritePng(s, path);
  const TSurface back = ReadPng(path);
  // Removed before the assertions, since a failed ASSERT leaves the test at once.
  std::remove(path.c_str());
  ASSERT_EQ(back.Width(), 7);
  ASSERT_EQ(back.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back.Pixel(x, y), s.Pixel(x, y)) << x << "," << y;
}

TEST(Png, FailuresNameThePath) {
  const std::string missing = "/nonexistent-dir/out.png";
  try {
    WritePng(TSurface(2, 2), missing);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // Searching backwards from position 0 can match only at the start, so the reason after the
    // prefix is free to vary.
    EXPECT_EQ(std::string(e.what()).rfind("cannot write PNG '" + missing + "': ", 0), 0u) << e.what();
  }
  EXPECT_THROW(WritePng(TSurface(), ::testing::TempDir() + "gfx_empty.png"), Exception);
  try {
    ReadPng(missing);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("cannot read PNG '" + missing + "': ", 0), 0u) << e.what();
  }
}

// An error libpng raises while writing comes back through its long jump as
// an Exception, and no partial file is left behind.
TEST(Png, LibraryErrorsLeaveNoFile) {
  const std::string path = ::testing::TempDir() + "gfx_too_wide.png";
  try {
    WritePng(TSurface(1000001, 1), path);  // wider than libpng writes
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("cannot write PNG '" + path + "': ", 0), 0u) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // The library is still usable after the jump.
  WritePng(TSurface(1, 1), path);
  EXPECT_EQ(ReadPng(path).Width(), 1);
  std::remove(path.c_str());
}
