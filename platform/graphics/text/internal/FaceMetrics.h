#pragma once
#include <cstdint>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// What a face at one size measures, worked out once from the font: kept in
// the line store, so that a later run draws its stored lines without opening
// the font.
struct TFaceMetrics {
  int Ascent = 0;
  int Descent = 0;
  int EmPixels = 0;
  int LineThickness = 1;  // underline and strike-out
  int UnderlineTop = 1;   // rows below the baseline
  int StrikeOutTop = 0;   // rows above the baseline
  std::int32_t ExtraAdvance = 0;  // synthetic bold's widening, 26.6 pixels
  // The shaping font's scale (26.6 pixels) and pixels per em.
  int ScaleX = 0, ScaleY = 0;
  int PpemX = 0, PpemY = 0;
  bool operator==(const TFaceMetrics&) const = default;
};

#pragma GCC visibility pop

}  // namespace sc
