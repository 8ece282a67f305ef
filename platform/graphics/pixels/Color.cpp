/*
 * Resolves colours to surface pixels and translates them to and from their names. A colour value
 * is either a direct one or a reference into SystemPalette, and ColorToRGB settles which before
 * ColorToPixel reorders the bytes. The name functions work on the unresolved values and share the
 * ColorNames table, so a system colour keeps its identity when it is read or written by name.
 */
#include "platform/graphics/pixels/Color.h"

#include <array>

#include "platform/core/IdentTable.h"

namespace sc {

namespace {

// The one system palette: the classic grey desktop scheme, by system colour
// index. Unknown indexes resolve to black.
constexpr std::array<TColor, 25> SystemPalette = {
    RGB(212, 208, 200),  //  0 ScrollBar
    RGB(58, 110, 165),   //  1 Background
    RGB(10, 36, 106),    //  2 ActiveCaption
    RGB(128, 128, 128),  //  3 InactiveCaption
    RGB(212, 208, 200),  //  4 Menu
    RGB(255, 255, 255),  //  5 Window
    RGB(0, 0, 0),        //  6 WindowFrame
    RGB(0, 0, 0),        //  7 MenuText
    RGB(0, 0, 0),        //  8 WindowText
    RGB(255, 255, 255),  //  9 CaptionText
    RGB(212, 208, 200),  // 10 ActiveBorder
    RGB(212, 208, 200),  // 11 InactiveBorder
    RGB(128, 128, 128),  // 12 AppWorkSpace
    RGB(10, 36, 106),    // 13 Highlight
    RGB(255, 255, 255),  // 14 HighlightText
    RGB(212, 208, 200),  // 15 BtnFace
    RGB(128, 128, 128),  // 16 BtnShadow
    RGB(128, 128, 128),  // 17 GrayText
    RGB(0, 0, 0),        // 18 BtnText
    RGB(212, 208, 200),  // 19 InactiveCaptionText
    RGB(255, 255, 255),  // 20 BtnHighlight
    RGB(64, 64, 64),     // 21 3DDkShadow
    RGB(212, 208, 200),  // 22 3DLight
    RGB(0, 0, 0),        // 23 InfoText
    RGB(255, 255, 225),  // 24 InfoBk
};

// Each SystemColor index here must agree with the palette's order. The entries hold the reference,
// not the resolved colour: clWindowText is 0x80000008 and clBlack is 0, distinct values although
// both paint black.
constexpr TIdentName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {SystemColor(0), "clScrollBar"},
    {SystemColor(1), "clBackground"},
    {SystemColor(2), "clActiveCaption"},
    {SystemColor(3), "clInactiveCaption"},
    {SystemColor(4), "clMenu"},
    {SystemColor(5), "clWindow"},
    {SystemColor(6), "clWindowFrame"},
    {SystemColor(7), "clMenuText"},
    {SystemColor(8), "clWindowText"},
    {SystemColor(9), "clCaptionText"},
    {SystemColor(10), "clActiveBorder"},
    {SystemColor(11), "clInactiveBorder"},
    {SystemColor(12), "clAppWorkSpace"},
    {SystemColor(13), "clHighlight"},
    {SystemColor(14), "clHighlightText"},
    {SystemColor(15), "clBtnFace"},
    {SystemColor(16), "clBtnShadow"},
    {SystemColor(17), "clGrayText"},
    {SystemColor(18), "clBtnText"},
    {SystemColor(19), "clInactiveCaptionText"},
    {SystemColor(20), "clBtnHighlight"},
    {SystemColor(21), "cl3DDkShadow"},
    {SystemColor(22), "cl3DLight"},
    {SystemColor(23), "clInfoText"},
    {SystemColor(24), "clInfoBk"},
};

}  // namespace

// The sign bit alone marks a system colour. clBtnFace, 0x8000000F, gives index 15 and so
// 0x00C8D0D4; clNone and clDefault are positive and come back unchanged.
TColor ColorToRGB(TColor color) {
  if (color >= 0) return color;
  const auto index = static_cast<std::size_t>(color & 0xFF);
  // The mask admits indexes up to 255 but the palette has 25 entries, so the bound must be tested
  // before indexing.
  return index < SystemPalette.size() ? SystemPalette[index] : clBlack;
}

// Red and blue trade places: 0x00C8D0D4 becomes 0xFFD4D0C8. Bits above the low 24 of a direct
// colour are dropped, so clNone would come out as white.
std::uint32_t ColorToPixel(TColor color) {
  const TColor c = ColorToRGB(color);
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}

bool IdentToColor(std::string_view ident, std::int32_t& color) { return IdentToValue(ColorNames, ident, color); }

const char* ColorToIdent(std::int32_t color) { return ValueToIdent(ColorNames, color); }

const TIdentMap ColorIdents = {&IdentToColor, &ColorToIdent};

}  // namespace sc
