/*
 * Holds a font description and publishes it as named properties. The setters here compare first
 * and call Changed only for a new value, so a handler that sets the same value again does not
 * loop. Size has no field of its own: it is computed from FHeight and FPixelsPerInch, and setting
 * it goes through SetHeight.
 */
#include "platform/graphics/text/Font.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/IdentTable.h"
#include "platform/core/PropInfo.h"
#include "platform/graphics/geometry/Numeric.h"

namespace sc {

// The list carries no numbers, so a name's place must match its enumerator: fsItalic is 1 in both.
const TEnumInfo FontStyleInfo = {"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumInfo FontPitchInfo = {"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};

namespace {

// Both conversions below read this table, so an entry added here works in either direction.
constexpr TIdentName CharsetNames[] = {
    {0, "ANSI_CHARSET"},         {1, "DEFAULT_CHARSET"},     {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},         {128, "SHIFTJIS_CHARSET"},  {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},      {134, "GB2312_CHARSET"},    {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"},   {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},     {178, "ARABIC_CHARSET"},    {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},    {222, "THAI_CHARSET"},      {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

bool IdentToCharset(std::string_view ident, std::int32_t& value) { return IdentToValue(CharsetNames, ident, value); }

const char* CharsetToIdent(std::int32_t value) { return ValueToIdent(CharsetNames, value); }

}  // namespace

const TIdentMap CharsetIdents = {&IdentToCharset, &CharsetToIdent};

TFont::TFont() = default;

void TFont::Changed() {
  // An empty std::function would throw when called.
  if (OnChange) OnChange();
}

void TFont::SetName(const std::string& Value) {
  if (Value == FName) return;
  FName = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

// The sign flips: Height -11 at 96 per inch is 8.25, so 8 points, and a positive Height gives a
// negative Size.
int TFont::GetSize() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// 8 points at 96 per inch is 10.67 pixels, so Height becomes -11.
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

void TFont::Assign(const TPersistent& Source) {
  if (const auto* other = dynamic_cast<const TFont*>(&Source))
    Assign(*other);
  else
    TPersistent::Assign(Source);
}

void TFont::Assign(const TFont& Source) {
  // Fields are set directly, not through the setters, so OnChange runs once and sees the whole
  // copy. It runs even if nothing differs; OnChange itself is not copied.
  FName = Source.FName;
  FHeight = Source.FHeight;
  FStyle = Source.FStyle;
  FColor = Source.FColor;
  FCharset = Source.FCharset;
  FPitch = Source.FPitch;
  FPixelsPerInch = Source.FPixelsPerInch;
  Changed();
}

bool TFont::operator==(const TFont& other) const {
  return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle && FColor == other.FColor &&
         FCharset == other.FCharset && FPitch == other.FPitch && FPixelsPerInch == other.FPixelsPerInch;
}

const TClassInfo& TFont::StaticClassInfo() {
  // The ranges belong to the properties; SetHeight called from code checks none. Size's limit is
  // 1024 * 3 / 4 = 768, which is MaxFontHeight in points at 96 per inch.
  static const TClassInfo info(
      "TFont", &TPersistent::StaticClassInfo(), nullptr,
      {
          IdentProp("Charset", CharsetIdents, &TFont::GetCharset, &TFont::SetCharset).InRange(0, 255),
          IdentProp("Color", ColorIdents, &TFont::GetColor, &TFont::SetColor),
          IntegerProp("Height", &TFont::GetHeight, &TFont::SetHeight).InRange(-MaxFontHeight, MaxFontHeight),
          StringProp("Name", &TFont::GetName, &TFont::SetName),
          EnumProp<TFontPitch>("Pitch", FontPitchInfo, &TFont::GetPitch, &TFont::SetPitch, fpDefault),
          // Height carries the size; writing both would fight on reading.
          IntegerProp("Size", &TFont::GetSize, &TFont::SetSize)
              .InRange(-MaxFontHeight * 3 / 4, MaxFontHeight * 3 / 4).StoredWhen([](const TPersistent&) { return false; }),
          SetProp<TFontStyle>("Style", FontStyleInfo, &TFont::GetStyle, &TFont::SetStyle),
      });
  return info;
}

}  // namespace sc
