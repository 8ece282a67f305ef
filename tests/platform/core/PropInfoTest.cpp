/*
 * Tests the property descriptions that turn TValue data into typed setter calls and back. TBox has
 * one plain field per kind of property, and small factory functions describe each of them with its
 * accessors and, except for Lines, a default. A table drives the main test: each value is either
 * set and read back in its normal spelling, or refused with an exact message while the object
 * stays as it was. The other tests look at defaults, set bits, the stored condition and name
 * lookup on their own.
 */
#include "platform/core/PropInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Persistent.h"

using namespace sc;

namespace {

enum TAlign { alNone, alTop, alClient };
enum TStyle { fsBold, fsItalic, fsUnderline };
using TStyles = TSet<TStyle>;
// A name's position is its ordinal, so each list must follow the order of its enum.
const TEnumInfo AlignInfo{"TAlign", {"alNone", "alTop", "alClient"}};
const TEnumInfo StyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline"}};

// The comma operator stores the number and then yields true. For an unknown name, value is left
// untouched.
bool ColorToInt(std::string_view ident, std::int32_t& value) {
  if (ident == "clRed") return value = 0xFF, true;
  if (ident == "clBtnFace") return value = static_cast<std::int32_t>(0x8000000Fu), true;
  return false;
}
// The inverse of ColorToInt. Null means the number has no name, and the property is then read back
// as a plain integer.
const char* IntToColor(std::int32_t value) {
  if (value == 0xFF) return "clRed";
  if (value == static_cast<std::int32_t>(0x8000000Fu)) return "clBtnFace";
  return nullptr;
}
const TIdentMap ColorMap{ColorToInt, IntToColor};

// The setters store whatever they get, so each rejection in the tests comes from the property
// description and not from the object.
class TBox : public TPersistent {
public:
  int GetNumber() const { return FNumber; }
  void SetNumber(int v) { FNumber = v; }
  bool GetFlag() const { return FFlag; }
  void SetFlag(bool v) { FFlag = v; }
  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign v) { FAlign = v; }
  TStyles GetStyle() const { return FStyle; }
  void SetStyle(TStyles v) { FStyle = v; }
  int GetColor() const { return FColor; }
  void SetColor(int v) { FColor = v; }
  std::string GetText() const { return FText; }
  void SetText(const std::string& v) { FText = v; }
  const std::vector<std::string>& GetLines() const { return FLines; }
  void SetLines(const std::vector<std::string>& v) { FLines = v; }

  int FNumber = 0;
  bool FFlag = false;
  TAlign FAlign = alNone;
  TStyles FStyle;
  int FColor = 0;
  std::string FText;
  std::vector<std::string> FLines;
};

// The defaults differ from the initial values in TBox, here 3 against 0, so a default cannot be
// mistaken for the object's state.
TPropInfo Number() { return IntegerProp("Number", &TBox::GetNumber, &TBox::SetNumber, 3); }
TPropInfo Flag() { return BooleanProp("Flag", &TBox::GetFlag, &TBox::SetFlag, true); }
TPropInfo Align() { return EnumProp<TAlign>("Align", AlignInfo, &TBox::GetAlign, &TBox::SetAlign, alTop); }
TPropInfo Style() {
  return SetProp<TStyle>("Style", StyleInfo, &TBox::GetStyle, &TBox::SetStyle, TStyles{fsItalic});
}
TPropInfo Color() {
  return IdentProp("Color", ColorMap, &TBox::GetColor, &TBox::SetColor, static_cast<std::int32_t>(0x8000000Fu));
}
TPropInfo Text() { return StringProp("Text", &TBox::GetText, &TBox::SetText, std::string("x")); }
TPropInfo Lines() { return StringsProp("Lines", &TBox::GetLines, &TBox::SetLines); }

TValue Strs(std::vector<std::string> items) {
  std::vector<TValue> values;
  for (auto& s : items) values.push_back(TValue::String(s));
  return TValue::List(std::move(values));
}

// TValue carries 64 bits, so numbers just outside the 32-bit range reach the setter intact and can
// be refused there.
TValue Big(std::int64_t v) { return TValue::Integer(v); }

// Setting a value, then reading it back; or the error the setter gives.
struct TCase {
  const char* What;
  TPropInfo Prop;
  TValue In;
  TValue Out;          // read back after a good set
  const char* Error;   // nullptr: accepted
};

TEST(PropInfoTest, SettersConvertOrRejectTheValue) {
  // Accepted input may come back in another form. The names in {"fsUnderline", "FSBOLD"} return in
  // enum order and spelling, and 255 is 0xFF, so it returns as clRed, while -5 has no name and
  // stays a number.
  const TCase cases[] = {
      {"int", Number(), TValue::Integer(-11), TValue::Integer(-11), nullptr},
      {"int min", Number(), Big(-2147483648LL), Big(-2147483648LL), nullptr},
      {"int max", Number(), Big(2147483647LL), Big(2147483647LL), nullptr},
      {"int above", Number(), Big(2147483648LL), {}, "value out of range"},
      {"int below", Number(), Big(-2147483649LL), {}, "value out of range"},
      {"int from string", Number(), TValue::String("1"), {}, "expected an integer"},
      {"bool", Flag(), TValue::Ident("tRUE"), TValue::Ident("True"), nullptr},
      {"bool false", Flag(), TValue::Ident("False"), TValue::Ident("False"), nullptr},
      {"bool other ident", Flag(), TValue::Ident("Yes"), {}, "expected True or False"},
      {"bool integer", Flag(), TValue::Integer(1), {}, "expected True or False"},
      {"enum", Align(), TValue::Ident("ALCLIENT"), TValue::Ident("alClient"), nullptr},
      {"enum unknown", Align(), TValue::Ident("alLeft"), {}, "expected one of alNone, alTop, alClient"},
      {"enum string", Align(), TValue::String("alTop"), {}, "expected one of alNone, alTop, alClient"},
      {"set", Style(), TValue::Set({"fsUnderline", "FSBOLD"}), TValue::Set({"fsBold", "fsUnderline"}), nullptr},
      {"set empty", Style(), TValue::Set({}), TValue::Set({}), nullptr},
      {"set unknown", Style(), TValue::Set({"fsBold", "fsStrike"}), {},
       "'fsStrike' is not one of fsBold, fsItalic, fsUnderline"},
      {"set ident", Style(), TValue::Ident("fsBold"), {}, "expected a set"},
      {"ident by name", Color(), TValue::Ident("clRed"), TValue::Ident("clRed"), nullptr},
      {"ident by number with name", Color(), TValue::Integer(255), TValue::Ident("clRed"), nullptr},
      {"ident by number", Color(), TValue::Integer(-5), TValue::Integer(-5), nullptr},
      {"ident unknown", Color(), TValue::Ident("clPlaid"), {}, "unknown identifier 'clPlaid'"},
      {"ident out of range", Color(), Big(1LL << 32), {}, "value out of range"},
      {"ident string", Color(), TValue::String("clRed"), {}, "expected an integer or an identifier"},
      {"string", Text(), TValue::String("it's"), TValue::String("it's"), nullptr},
      {"string ident", Text(), TValue::Ident("abc"), {}, "expected a string"},
      {"strings", Lines(), Strs({"a", "", "c"}), Strs({"a", "", "c"}), nullptr},
      {"strings empty", Lines(), TValue::List({}), TValue::List({}), nullptr},
      {"strings not a list", Lines(), TValue::String("a"), {}, "expected a list of strings"},
      {"strings with a number", Lines(), TValue::List({TValue::String("a"), TValue::Integer(1)}), {},
       "expected a string"},
  };
  for (const TCase& c : cases) {
    TBox box;
    // A second fresh object gives the expected value after a refused set.
    TBox untouched;
    if (!c.Error) {
      c.Prop.Set(box, c.In);
      EXPECT_EQ(c.Prop.Get(box), c.Out) << c.What;
      continue;
    }
    try {
      c.Prop.Set(box, c.In);
      ADD_FAILURE() << c.What << ": accepted";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Error) << c.What;
    }
    // Conversion has to finish before the setter is called. The list with "a" and 1 fails on its
    // second item, and by then nothing may have been stored.
    EXPECT_EQ(c.Prop.Get(box), c.Prop.Get(untouched)) << c.What << ": changed on error";
  }
}

TEST(PropInfoTest, DefaultsAreSpelledAsTheGetterSpellsThem) {
  EXPECT_EQ(Number().Default, TValue::Integer(3));
  EXPECT_EQ(Flag().Default, TValue::Ident("True"));
  EXPECT_EQ(Align().Default, TValue::Ident("alTop"));
  EXPECT_EQ(Style().Default, TValue::Set({"fsItalic"}));
  // The default was given as a number but is held as the identifier, because it goes through the
  // same conversion as a value read from an object.
  EXPECT_EQ(Color().Default, TValue::Ident("clBtnFace"));
  EXPECT_EQ(Text().Default, TValue::String("x"));
  // No default was given, which is different from a default that is empty.
  EXPECT_FALSE(Lines().Default.has_value());
  EXPECT_FALSE(IntegerProp("N", &TBox::GetNumber, &TBox::SetNumber).Default.has_value());
}

TEST(PropInfoTest, SetBitsListNamesInOrdinalOrder) {
  // Bits 1 and 2 are set, which are the ordinals of fsItalic and fsUnderline.
  EXPECT_EQ(prop_detail::FromSetBits(0b110, StyleInfo), TValue::Set({"fsItalic", "fsUnderline"}));
  EXPECT_EQ(prop_detail::FromSetBits(0, StyleInfo), TValue::Set({}));
  // Bits beyond the enumeration have no name and are not written.
  EXPECT_EQ(prop_detail::FromSetBits(0b1001, StyleInfo), TValue::Set({"fsBold"}));
  // fsUnderline is bit 2 and fsBold bit 0, giving 0b101. Neither the order nor the case of the
  // names matters.
  EXPECT_EQ(prop_detail::ToSetBits(TValue::Set({"fsunderline", "fsBold"}), StyleInfo), 0b101u);
}

TEST(PropInfoTest, StoredWhenDecidesPerObject) {
  // The cast relies on this property being used with TBox objects only.
  TPropInfo p = Number().StoredWhen([](const TPersistent& o) { return static_cast<const TBox&>(o).FFlag; });
  TBox box;
  EXPECT_FALSE(p.IsStored(box));
  box.FFlag = true;
  EXPECT_TRUE(p.IsStored(box));
  // Without a condition a property counts as stored, even though FFlag is not consulted.
  EXPECT_TRUE(Number().IsStored(box));
}

TEST(PropInfoTest, EnumInfoIndexOfIgnoresCase) {
  EXPECT_EQ(AlignInfo.IndexOf("ALTOP"), 1);
  EXPECT_EQ(AlignInfo.IndexOf("alclient"), 2);
  // A prefix of every name is still no match; the whole name has to agree.
  EXPECT_EQ(AlignInfo.IndexOf("al"), -1);
  EXPECT_EQ(AlignInfo.IndexOf(""), -1);
}

}  // namespace
