#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Persistent.h"
#include "platform/core/Set.h"
#include "platform/core/Value.h"
#include "platform/graphics/pixels/Color.h"

namespace sc {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2;

extern const TEnumInfo FontStyleInfo;
extern const TEnumInfo FontPitchInfo;
extern const TIdentMap CharsetIdents;  // ANSI_CHARSET, DEFAULT_CHARSET, ...
// The largest font height a description may give, in pixels: glyphs are
// rendered whole, so a huge height costs memory and time for every glyph.
constexpr int MaxFontHeight = 1024;

// A font description. A negative Height is the em height in pixels, a
// positive one the cell height; Size is points at PixelsPerInch.
// Defaults: "MS Sans Serif", Height -11 (8 points), clWindowText,
// DEFAULT_CHARSET, fpDefault, no style, 96 pixels per inch.
class TFont : public TPersistent {
public:
  TFont();

  const std::string& GetName() const { return FName; }
  void SetName(const std::string& Value);
  int GetHeight() const { return FHeight; }
  void SetHeight(int Value);
  int GetSize() const;  // -MulDiv(Height, 72, PixelsPerInch)
  void SetSize(int Value);  // Height := -MulDiv(Value, PixelsPerInch, 72)
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  TFontCharset GetCharset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontPitch GetPitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  int GetPixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

  // Copies every attribute from another TFont, then reports one change.
  void Assign(const TPersistent& Source) override;
  void Assign(const TFont& Source);
  // All attributes equal (Name case-sensitive).
  bool operator==(const TFont& other) const;

  // Called after any attribute changed.
  std::function<void()> OnChange;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  void Changed();
  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  int FPixelsPerInch = 96;
};

}  // namespace sc
