/*
 * Places the children of a windowed control inside its client rectangle. Realign either puts the
 * work off by setting csAlignmentNeeded, while loading or while FAlignLevel is above zero, or runs
 * AlignControls on the client rectangle after AdjustClientRect. AlignControls first shifts
 * unaligned children by their anchors, then gives the edges to aligned ones. FAlignedWidth and
 * FAlignedHeight keep the client size from which the next pass measures the change.
 */
#include "platform/controls/WinControl.h"

#include <algorithm>

namespace sc {

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  // With FAlignLevel at 2, the first call leaves 1 and does nothing; the second reaches 0 and
  // answers the waiting request.
  if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
  if (ComponentState().Contains(csLoading)) {
    // Stored bounds already agree with this size; Loaded lays out once.
    const TRect client = GetClientRect();
    FAlignedWidth = client.Width();
    FAlignedHeight = client.Height();
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  if (FAlignLevel > 0) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  // Keeps the level raised during the pass, even if an exception ends it, so a Realign called
  // while children are placed sets the flag instead of recursing.
  struct TLevel {
    int& Level;
    TLevel(int& l) : Level(l) { ++Level; }
    ~TLevel() { --Level; }
  } level(FAlignLevel);
  TRect rect = GetClientRect();
  AdjustClientRect(rect);
  AlignControls(nullptr, rect);
  // Requests made by the children while they were placed are answered.
  FControlState.Exclude(csAlignmentNeeded);
}

void TWinControl::AdjustClientRect(TRect& Rect) const {}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // A copy, so that changes to FControls during SetBounds do not upset the loops.
  const std::vector<TControl*> children = FControls;
  const TRect client = GetClientRect();
  if (FAlignedWidth >= 0 && FAlignedHeight >= 0 &&
      (client.Width() != FAlignedWidth || client.Height() != FAlignedHeight)) {
    const int dW = client.Width() - FAlignedWidth, dH = client.Height() - FAlignedHeight;
    for (TControl* c : children) {
      if (c->GetAlign() != alNone) continue;
      const TAnchors a = c->GetAnchors();
      int l = c->FLeft, t = c->FTop, w = c->FWidth, h = c->FHeight;
      // With dW = 20, a child anchored left and right grows by 20, one anchored only right moves
      // by 20, and one without akRight keeps its left and width.
      if (a.Contains(akRight)) (a.Contains(akLeft) ? w : l) += dW;
      if (a.Contains(akBottom)) (a.Contains(akTop) ? h : t) += dH;
      c->SetBounds(l, t, w, h);
    }
  }
  FAlignedWidth = client.Width();
  FAlignedHeight = client.Height();

  auto take = [&](TAlign align) {
    std::vector<TControl*> list;
    for (TControl* c : children)
      if (c->GetAlign() == align && c->GetVisible() && c->FParent == this) list.push_back(c);
    // The smallest key lies nearest the edge. Bottom edges at 100 and 80 give -100 and -80, so the
    // lower child is placed first; equal keys keep their order in FControls.
    auto key = [align](const TControl* c) {
      switch (align) {
        case alTop: return c->FTop;
        case alBottom: return -(c->FTop + c->FHeight);
        case alLeft: return c->FLeft;
        case alRight: return -(c->FLeft + c->FWidth);
        default: return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](const TControl* x, const TControl* y) { return key(x) < key(y); });
    return list;
  };
  for (TControl* c : take(alTop)) {
    c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), c->FHeight);
    // The height is read after SetBounds, so the strip cut off is the one the child really took.
    Rect.Top += c->FHeight;
  }
  for (TControl* c : take(alBottom)) {
    c->SetBounds(Rect.Left, Rect.Bottom - c->FHeight, Rect.Width(), c->FHeight);
    Rect.Bottom -= c->FHeight;
  }
  for (TControl* c : take(alLeft)) {
    c->SetBounds(Rect.Left, Rect.Top, c->FWidth, Rect.Height());
    Rect.Left += c->FWidth;
  }
  for (TControl* c : take(alRight)) {
    c->SetBounds(Rect.Right - c->FWidth, Rect.Top, c->FWidth, Rect.Height());
    Rect.Right -= c->FWidth;
  }
  for (TControl* c : take(alClient)) c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
}

}  // namespace sc
