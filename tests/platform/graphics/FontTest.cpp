/*
 * Checks TFont's state through each way of reaching it: setters and getters, Assign, and the
 * published properties of its TClassInfo. Size and height are two views of one value, tied
 * together by the pixels per inch, so a write to either shows in the other. Changes are counted
 * through OnChange, which must stay silent when a setter leaves the value as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/text/Font.h"

using namespace sc;

TEST(Font, Defaults) {
  const TFont f;
  EXPECT_EQ(f.GetName(), "MS Sans Serif");
  EXPECT_EQ(f.GetHeight(), -11);
  EXPECT_EQ(f.GetSize(), 8);
  EXPECT_EQ(f.GetColor(), clWindowText);
  EXPECT_EQ(f.GetCharset(), DEFAULT_CHARSET);
  EXPECT_EQ(f.GetPitch(), fpDefault);
  EXPECT_TRUE(f.GetStyle().Empty());
  EXPECT_EQ(f.GetPixelsPerInch(), 96);
}

TEST(Font, SizeAndHeightRoundTrip) {
  const struct {
    int size, height;
  } cases[] = {{8, -11}, {36, -48}, {29, -39}, {10, -13}, {12, -16}};
  for (const auto& c : cases) {
    TFont f;
    f.SetSize(c.size);
    EXPECT_EQ(f.GetHeight(), c.height) << c.size;
    f.SetHeight(c.height);
    EXPECT_EQ(f.GetSize(), c.size) << c.height;
  }
  TFont f;
  f.SetPixelsPerInch(120);
  f.SetSize(9);
  // 9 * 120 / 72 = 15; at the default 96 it would be 12.
  EXPECT_EQ(f.GetHeight(), -15);
}

TEST(Font, NotifiesOnlyRealChanges) {
  TFont f;
  int changes = 0;
  f.OnChange = [&] { ++changes; };
  f.SetName("MS Sans Serif");
  f.SetHeight(-11);
  // Size 8 works out to height -11, which the font already has, so this must not count as a change
  // either.
  f.SetSize(8);
  f.SetColor(clWindowText);
  f.SetCharset(DEFAULT_CHARSET);
  f.SetPitch(fpDefault);
  f.SetStyle({});
  EXPECT_EQ(changes, 0);
  f.SetName("Arial");
  f.SetHeight(-20);
  // Size 20 gives height -27, not the -20 just set, so it counts as a change of its own.
  f.SetSize(20);
  f.SetColor(clRed);
  f.SetCharset(ANSI_CHARSET);
  f.SetPitch(fpFixed);
  f.SetStyle({fsBold, fsUnderline});
  EXPECT_EQ(changes, 7);
}

TEST(Font, AssignCopiesEverythingAndNotifiesOnce) {
  TFont source;
  source.SetName("Courier New");
  source.SetHeight(-20);
  source.SetStyle({fsItalic});
  source.SetColor(clBlue);
  source.SetCharset(SYMBOL_CHARSET);
  source.SetPitch(fpVariable);
  source.SetPixelsPerInch(144);
  TFont target;
  int changes = 0;
  target.OnChange = [&] { ++changes; };
  target.Assign(source);
  // Several properties differ, yet the handler runs once, after a single Assign. The source has no
  // handler, and the target must keep its own.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(target == source);
  target.SetColor(clRed);
  EXPECT_FALSE(target == source);
}

TEST(Font, AssignFromAnotherClassFails) {
  TFont f;
  TPersistent other;
  try {
    f.Assign(other);
    // FAIL() returns from the test without throwing, so the handler below sees only what Assign
    // threw.
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot assign a TPersistent to a TFont");
  }
}

TEST(Font, PublishedProperties) {
  const TClassInfo& info = TFont::StaticClassInfo();
  EXPECT_EQ(info.Name(), "TFont");
  std::vector<std::string> names;
  for (const TPropInfo* p : info.Properties()) names.push_back(p->Name);
  // The order is alphabetical and the list complete: publishing another property means adding it
  // here. PixelsPerInch is not among them.
  EXPECT_EQ(names, (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));

  TFont f;
  f.SetStyle({fsBold, fsStrikeOut});
  const TPropInfo* charset = info.FindProperty("Charset");
  EXPECT_EQ(charset->Get(f), TValue::Ident("DEFAULT_CHARSET"));
  // A font written at all is written whole: charset and style always.
  EXPECT_FALSE(charset->Default.has_value());
  EXPECT_EQ(info.FindProperty("Color")->Get(f), TValue::Ident("clWindowText"));
  EXPECT_FALSE(info.FindProperty("Color")->Default.has_value());
  EXPECT_FALSE(info.FindProperty("Height")->Default.has_value());
  EXPECT_EQ(info.FindProperty("Pitch")->Default, TValue::Ident("fpDefault"));
  // Size is published for reading and setting but not stored, since Height already holds the same
  // value.
  EXPECT_FALSE(info.FindProperty("Size")->IsStored(f));
  EXPECT_FALSE(info.FindProperty("Style")->Default.has_value());
  EXPECT_EQ(info.FindProperty("Style")->Get(f), TValue::Set({"fsBold", "fsStrikeOut"}));

  info.FindProperty("Color")->Set(f, TValue::Ident("clBtnFace"));
  EXPECT_EQ(f.GetColor(), clBtnFace);
  info.FindProperty("Charset")->Set(f, TValue::Ident("SYMBOL_CHARSET"));
  EXPECT_EQ(f.GetCharset(), SYMBOL_CHARSET);
  info.FindProperty("Style")->Set(f, TValue::Set({"fsItalic"}));
  EXPECT_EQ(f.GetStyle(), TFontStyles{fsItalic});
  // Goes through the same conversion as SetSize: 36 * 96 / 72 = 48.
  info.FindProperty("Size")->Set(f, TValue::Integer(36));
  EXPECT_EQ(f.GetHeight(), -48);
}
