/*
 * Paints a small triangle from fixed tables of coloured polylines and flips it on every click.
 * Both click handlers go through SetExpanded, which stores the flag and repaints, and then call
 * the inherited Click. Paint and AccessibleStates read that same flag, so the picture and the
 * reported state agree.
 */
#include "StepControls/StepArrow.h"

#include <array>

#include "platform/core/ClassInfo.h"

namespace sc {

namespace {
struct TGlyphStroke {
  TColor Color;
  std::array<TPoint, 4> Points;
  // Points in use. The rest of the array is zero, and drawing it would run a two-point stroke on
  // to (0, 0).
  int Count;
};

// Fixed pixel positions: the glyph neither scales nor moves with the bounds.
// Later strokes draw over earlier ones.
constexpr TGlyphStroke ExpandedGlyph[] = {
    {clGray, {{{6, 4}, {10, 4}, {8, 6}, {6, 4}}}, 4},
    {clWhite, {{{5, 4}, {10, 4}}}, 2},
    {clBlack, {{{4, 3}, {12, 3}, {8, 7}, {4, 3}}}, 4},
};
constexpr TGlyphStroke CollapsedGlyph[] = {
    {clGray, {{{6, 6}, {7, 4}, {7, 9}, {6, 6}}}, 4},
    {clWhite, {{{5, 6}, {7, 3}}}, 2},
    {clBlack, {{{4, 6}, {8, 2}, {8, 10}, {4, 6}}}, 4},
};
}  // namespace

TStepArrow::TStepArrow(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TStepArrow::SetExpanded(bool Value) {
  // The same value repaints too: callers use it to refresh the glyph.
  FExpanded = Value;
  Invalidate();
}

void TStepArrow::Click() {
  // Flipped before the inherited call, so an OnClick handler that reads Expanded sees the new
  // state.
  SetExpanded(!FExpanded);
  TGraphicControl::Click();
}

void TStepArrow::DblClick() {
  SetExpanded(!FExpanded);
  TGraphicControl::Click();
}

void TStepArrow::Paint() {
  TCanvas& canvas = *Canvas();
  for (const TGlyphStroke& stroke : FExpanded ? ExpandedGlyph : CollapsedGlyph) {
    canvas.Pen.SetColor(stroke.Color);
    canvas.Polyline(std::span<const TPoint>(stroke.Points.data(), static_cast<std::size_t>(stroke.Count)));
  }
}

const TClassInfo& TStepArrow::StaticClassInfo() {
  static const TClassInfo info(
      "TStepArrow", &TGraphicControl::StaticClassInfo(),
      [](TComponent* owner) -> TComponent* { return TComponent::Create<TStepArrow>(owner); },
      {Inherited(TControl::StaticClassInfo(), "OnClick"),
       Inherited(TControl::StaticClassInfo(), "OnDblClick"),
       BooleanProp("Expanded", &TStepArrow::GetExpanded, &TStepArrow::SetExpanded, true)});
  return info;
}

TAccessibleStates TStepArrow::AccessibleStates() const {
  using enum TAccessibleState;
  TAccessibleStates s = TGraphicControl::AccessibleStates();
  // Exactly one of Expanded and Collapsed is set at a time.
  s.Include(Expandable).Set(Expanded, FExpanded).Set(Collapsed, !FExpanded);
  return s;
}

}  // namespace sc
