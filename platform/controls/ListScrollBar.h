#pragma once
#include "platform/graphics/canvas/Canvas.h"

namespace sc {

// The geometry and look of a classic vertical scroll bar: an arrow button
// at each end, a dithered track between them and a raised thumb whose
// length is the visible share of the range. It keeps no state: the owner
// builds one from its bounds and scroll position whenever it needs one.
//
// Positions run from 0 to Max; Page of the Max + Page units show at once.
// When the bar is shorter than two buttons, the buttons share its height
// and there is no track.
class TListScrollBar {
public:
  enum TPart { sbNone, sbLineUp, sbLineDown, sbPageUp, sbPageDown, sbThumb };
  static constexpr int Width = 16;
  static constexpr int MinThumb = 8;

  TListScrollBar(const TRect& Bounds, int Position, int Max, int Page);

  TRect UpButton() const;
  TRect DownButton() const;
  TRect Track() const;  // between the buttons
  TRect Thumb() const;  // empty when the track has no room for it
  TPart HitTest(TPoint P) const;
  // The position whose thumb starts at Top, clamped to [0, Max].
  int PositionAt(int ThumbTop) const;

  // Pressed draws that part sunk in.
  void Paint(TCanvas& Canvas, TPart Pressed = sbNone) const;

private:
  TRect FBounds;
  int FPosition, FMax, FPage;
};

}  // namespace sc
