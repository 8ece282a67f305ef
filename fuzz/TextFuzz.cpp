// Lays out and draws arbitrary bytes as text: invalid UTF-8, bidi controls,
// every DrawText flag combination, rectangles from empty to the integer
// limits and font heights over the whole range a description allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzInput.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/pixels/Surface.h"
#include "platform/graphics/text/TextFlags.h"

using namespace sc;
using namespace sc::fuzz;

namespace {
// Every flag DrawText knows, so that random bits mostly name real flags.
constexpr unsigned KnownFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK | DT_SINGLELINE |
                                DT_EXPANDTABS | DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX | DT_RTLREADING;
const char* const FontNames[] = {"Tahoma", "MS Sans Serif", "DejaVu Sans", "", "No Such Font"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzInput in(data, size);
  const auto flagBits = in.Take<std::uint16_t>();
  const auto rectKind = in.Take<std::uint8_t>();
  const auto fontBits = in.Take<std::uint8_t>();
  TRect rect;
  if (rectKind & 0x80) {  // anywhere up to the integer limits
    rect = {in.Take<std::int32_t>(), in.Take<std::int32_t>(), in.Take<std::int32_t>(), in.Take<std::int32_t>()};
  } else {  // around the surface, tiny to a little larger than it
    rect = {in.Take<std::int8_t>(), in.Take<std::int8_t>(), in.Take<std::uint8_t>(), in.Take<std::uint8_t>()};
  }
  std::string_view text = in.Rest();
  // Bits outside the known flags are kept now and then: they must be ignored.
  unsigned flags = (rectKind & 0x40) ? flagBits | (static_cast<unsigned>(flagBits) << 16)
                                     : ((flagBits & 0x7FF) | ((flagBits & 0x800) ? DT_RTLREADING : 0)) & KnownFlags;

  static TSurface surface(96, 48);
  TCanvas canvas;
  canvas.Bind(&surface, {4, 4}, TRegion(surface.BoundsRect()));
  canvas.Font.SetName(FontNames[fontBits % 5]);
  canvas.Font.SetHeight(static_cast<int>(fontBits >> 3) - 16);  // -16..15, 0 is the default height

  TRect r = rect;
  const int height = DrawText(canvas.Handle(), text, -1, r, flags);
  // Measuring gives the height of all lines and moves only the far corner.
  if (flags & DT_CALCRECT && (height < 0 || r.Left != rect.Left || r.Top != rect.Top)) std::abort();
  TRect again = rect;
  DrawTextEmbossed(canvas.Handle(), text.substr(0, 64), again, flags & ~DT_CALCRECT);
  canvas.TextOut(rect.Left & 0xFF, rect.Top & 0xFF, text.substr(0, 64));
  (void)canvas.TextWidth(text);
  return 0;
}
