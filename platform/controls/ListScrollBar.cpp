/*
 * Works out the rectangles of a vertical scroll bar and maps between pixels and positions. The
 * buttons are placed first, the track is what they leave, and the thumb is placed in the track.
 * Hit testing and painting use these same rectangles, so they agree on where each part lies.
 * PositionAt reverses the thumb's placement for dragging.
 */
#include "platform/controls/ListScrollBar.h"

#include <algorithm>

#include "platform/controls/ArrowButton.h"

namespace sc {

// A negative Max becomes 0 and Page is at least 1, so the total that Thumb divides by is never 0.
TListScrollBar::TListScrollBar(const TRect& Bounds, int Position, int Max, int Page)
    : FBounds(Bounds), FPosition(std::clamp(Position, 0, std::max(0, Max))), FMax(std::max(0, Max)),
      FPage(std::max(1, Page)) {}

TRect TListScrollBar::UpButton() const {
  const int h = std::min(Width, FBounds.Height() / 2);
  return {FBounds.Left, FBounds.Top, FBounds.Right, FBounds.Top + h};
}

TRect TListScrollBar::DownButton() const {
  const int h = std::min(Width, FBounds.Height() / 2);
  return {FBounds.Left, FBounds.Bottom - h, FBounds.Right, FBounds.Bottom};
}

TRect TListScrollBar::Track() const { return {FBounds.Left, UpButton().Bottom, FBounds.Right, DownButton().Top}; }

TRect TListScrollBar::Thumb() const {
  const TRect track = Track();
  const int length = track.Height();
  // The length check also keeps the clamp below valid, as its lower bound may not exceed its upper
  // one; the other test avoids dividing by a Max of 0.
  if (length < MinThumb || FMax == 0) return {};
  const long long total = static_cast<long long>(FMax) + FPage;
  // With a track of 100, Max 90 and Page 10 the thumb is 100 * 10 / 100 = 10 long, and position 45
  // puts it 90 * 45 / 90 = 45 below the track's top.
  const int thumb = std::clamp(static_cast<int>(length * static_cast<long long>(FPage) / total), MinThumb, length);
  const int top = track.Top + static_cast<int>(static_cast<long long>(length - thumb) * FPosition / FMax);
  return {track.Left, top, track.Right, top + thumb};
}

TListScrollBar::TPart TListScrollBar::HitTest(TPoint P) const {
  if (!FBounds.Contains(P)) return sbNone;
  if (UpButton().Contains(P)) return sbLineUp;
  if (DownButton().Contains(P)) return sbLineDown;
  const TRect thumb = Thumb();
  if (thumb.IsEmpty()) return sbNone;
  if (P.y < thumb.Top) return sbPageUp;
  if (P.y >= thumb.Bottom) return sbPageDown;
  return sbThumb;
}

int TListScrollBar::PositionAt(int ThumbTop) const {
  const TRect track = Track(), thumb = Thumb();
  const int room = track.Height() - thumb.Height();
  if (thumb.IsEmpty() || room <= 0) return FPosition;
  // Adding room before dividing by twice the room rounds to nearest: with room 100 and Max 10,
  // offset 14 gives 380 / 200 = 1 and offset 15 gives 400 / 200 = 2.
  const long long offset = std::clamp(ThumbTop - track.Top, 0, room);
  // Nearest position, so a thumb dropped where it was keeps its place.
  return static_cast<int>((offset * FMax * 2 + room) / (2LL * room));
}

void TListScrollBar::Paint(TCanvas& Canvas, TPart Pressed) const {
  const TRect track = Track();
  // The classic track: a checkerboard of face and highlight.
  for (int y = track.Top; y < track.Bottom; ++y)
    for (int x = track.Left; x < track.Right; ++x)
      Canvas.SetPixel(x, y, ((x + y) & 1) ? clBtnFace : clBtnHighlight);
  if (Pressed == sbPageUp || Pressed == sbPageDown) {
    const TRect thumb = Thumb();
    TRect sunk = Pressed == sbPageUp ? TRect{track.Left, track.Top, track.Right, thumb.Top}
                                     : TRect{track.Left, thumb.Bottom, track.Right, track.Bottom};
    Canvas.Brush.SetColor(cl3DDkShadow);
    Canvas.FillRect(sunk);
  }
  DrawArrowButton(Canvas, UpButton(), true, Pressed == sbLineUp);
  DrawArrowButton(Canvas, DownButton(), false, Pressed == sbLineDown);
  const TRect thumb = Thumb();
  if (thumb.IsEmpty()) return;
  TRect r = thumb;
  Canvas.Frame3D(r, cl3DLight, cl3DDkShadow, 1);
  Canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  Canvas.Brush.SetColor(clBtnFace);
  Canvas.FillRect(r);
}

}  // namespace sc
