/*
 * Checks how a TColor is turned into RGB values and opaque pixels, and how colours and their
 * identifier strings map to each other. System colours must go through a fixed palette, while
 * plain colours come out as they went in. The tests are small tables or direct calls that share no
 * state, so each can be read and changed alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/pixels/Color.h"

using namespace sc;

TEST(Color, SystemColoursResolveThroughThePalette) {
  // The expected parts are decimal, and an index outside the palette must give black, as
  // SystemColor(200) does.
  const struct {
    TColor color;
    int r, g, b;
  } cases[] = {
      {clBtnFace, 212, 208, 200},    {clBtnHighlight, 255, 255, 255}, {clBtnShadow, 128, 128, 128},
      {clWindow, 255, 255, 255},     {clWindowText, 0, 0, 0},         {clHighlight, 10, 36, 106},
      {clHighlightText, 255, 255, 255}, {cl3DDkShadow, 64, 64, 64},   {cl3DLight, 212, 208, 200},
      {clGrayText, 128, 128, 128},   {clBtnText, 0, 0, 0},            {clMenu, 212, 208, 200},
      {clMenuText, 0, 0, 0},         {SystemColor(200), 0, 0, 0},  // unknown index
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.color), RGB(c.r, c.g, c.b)) << std::hex << c.color;
}

TEST(Color, PlainColoursPassUnchanged) {
  for (TColor c : {clBlack, clRed, clNavy, RGB(1, 2, 3), clNone}) EXPECT_EQ(ColorToRGB(c), c);
}

TEST(Color, PixelIsOpaqueARGB) {
  EXPECT_EQ(ColorToPixel(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
  // A system colour is resolved before packing: 212, 208, 200 become D4, D0, C8 below an alpha of
  // FF.
  EXPECT_EQ(ColorToPixel(clBtnFace), 0xFFD4D0C8u);
  EXPECT_EQ(ColorToPixel(clRed), 0xFFFF0000u);
}

TEST(Color, IdentsRoundTrip) {
  const struct {
    const char* name;
    TColor value;
  } cases[] = {
      {"clBlack", clBlack},         {"clMaroon", clMaroon},     {"clAqua", clAqua},
      {"clWhite", clWhite},         {"clNone", clNone},         {"clDefault", clDefault},
      {"clScrollBar", SystemColor(0)}, {"clBtnFace", clBtnFace}, {"clInactiveCaptionText", SystemColor(19)},
      {"cl3DDkShadow", cl3DDkShadow}, {"clInfoBk", SystemColor(24)},
  };
  for (const auto& c : cases) {
    std::int32_t value = 0;
    ASSERT_TRUE(IdentToColor(c.name, value)) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
    // Fatal, because the next line builds a std::string from this pointer and must not be given
    // null.
    ASSERT_NE(ColorToIdent(c.value), nullptr);
    EXPECT_EQ(std::string(ColorToIdent(c.value)), c.name);
    EXPECT_EQ(ColorIdents.ToIdent(c.value), ColorToIdent(c.value));
  }
}

TEST(Color, IdentParsingIgnoresCaseAndRejectsUnknown) {
  std::int32_t value = 0;
  EXPECT_TRUE(IdentToColor("CLBTNFACE", value));
  EXPECT_EQ(value, clBtnFace);
  // 42 is a marker: both failed lookups below must leave the output argument as it was.
  value = 42;
  EXPECT_FALSE(IdentToColor("clPink", value));
  EXPECT_FALSE(IdentToColor("", value));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(ColorToIdent(RGB(1, 2, 3)), nullptr);
  EXPECT_TRUE(ColorIdents.ToInt("clwindow", value));
  EXPECT_EQ(value, clWindow);
}
