#include "StepControls/StepPanel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/geometry/Numeric.h"
#include "platform/graphics/text/TextFlags.h"
#include "platform/windowing/Window.h"

namespace sc {

namespace {

constexpr unsigned VerticalFlags[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};   // by TCaptionAlignment
constexpr unsigned WordWrapFlags[] = {0, DT_WORDBREAK};

constexpr int DisabledLightening = 88;

void Line(TCanvas& Canvas, TPoint From, TPoint To) {
  Canvas.MoveTo(From.x, From.y);
  Canvas.LineTo(To.x, To.y);
}

TPoint LeftOf(TPoint P, int Dx) { return {P.x - Dx, P.y}; }

}  // namespace

TColor LightenColor(TColor Color, int Amount) {
  const TColor rgb = ColorToRGB(Color);
  auto lighten = [Amount](int component) { return std::clamp(component + Amount, 0, 255); };
  return lighten(GetRValue(rgb)) + lighten(GetGValue(rgb)) * 256 + lighten(GetBValue(rgb)) * 65536;
}

TStepPanel::TStepPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  // A step font changed in place invalidates nothing, so a rollover's
  // complete paint must not be cut to the edges.
  FStepFont->OnChange = [this] { FEdgesStamp = 0; };
}

TStepPanel::~TStepPanel() {
  ReplaceRegion(HRGN::None);
}

void TStepPanel::ReplaceRegion(HRGN Region) {
  if (FOwnsRegion && FRegion != HRGN::None) DeleteObject(FRegion);
  FRegion = Region;
  FOwnsRegion = Region != HRGN::None;
}

bool TStepPanel::OutlineRegionKept() const {
  return FOwnsRegion && FRegion != HRGN::None && FRegionMadeFrom == FRegionPoints && FRegionMadeStyle == FStyle;
}

void TStepPanel::KeepOutlineRegion() {
  if (OutlineRegionKept()) return;
  ReplaceRegion(CreateOutlineRegion());
  FRegionMadeFrom = FRegionPoints;
  FRegionMadeStyle = FStyle;
}

bool TStepPanel::RegionIsShape() const {
  // The window as the engine sees it: asking creates no handle.
  const TWindow* window = static_cast<const TWindowTarget&>(*this).TargetWindow();
  if (!window) return false;
  const TRegion* shape = RegionOf(window->Shape);
  const TRegion* region = RegionOf(FRegion);
  return shape && region && *shape == *region;
}

TRect TStepPanel::OpaqueRect() const {
  // Paint fills the client rectangle, clipped to the shape, in the colour the
  // erase would use, unless it only redraws the rollover edges. The region
  // must be the one Paint keeps, or Paint fills a new region instead.
  if (FFlickerFree && FMouseOver) return {};
  if (!OutlineRegionKept() || !RegionIsShape()) return {};
  return GetClientRect();
}

HRGN TStepPanel::CreateOutlineRegion() const {
  // The notch point Q5 only counts for styles that have a notch.
  const int count = FStyle == StStart ? 5 : 6;
  return CreatePolygonRgn(FRegionPoints.data(), count, ALTERNATE);
}

void TStepPanel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  Invalidate();
}

void TStepPanel::SetTextGutter(int Value) {
  if (Value == FTextGutter) return;
  FTextGutter = Value;
  Invalidate();
}

void TStepPanel::SetStep(int Value) {
  if (Value <= 0 || Value == FStep) return;
  FStep = Value;
  Invalidate();
}

void TStepPanel::SetStepFont(const TFont* Value) {
  if (Value && FStepFont && Value->GetColor() == FStepFont->GetColor() &&
      Value->GetHeight() == FStepFont->GetHeight() && Value->GetName() == FStepFont->GetName() &&
      Value->GetPitch() == FStepFont->GetPitch() && Value->GetSize() == FStepFont->GetSize() &&
      Value->GetStyle() == FStepFont->GetStyle())
    return;
  SetParentFont(false);
  if (!Value) throw EConvertError("Cannot assign a nil to a TFont");
  FStepFont->Assign(*Value);
  Invalidate();
}

// Style and ArrowOffset reshape the window at once, so a panel gets the same
// shape whatever order its properties were set in, before or after its size.
// A panel without a window is shaped when it gets one.
void TStepPanel::SetStyle(TStepPanelStyle Value) {
  const bool changed = Value != FStyle;
  StoreAndInvalidate(FStyle, Value);
  if (changed && HandleAllocated()) Reshape();
}

void TStepPanel::SetArrowOffset(int Value) {
  if (Value <= 0 || Value >= 30 || Value == FArrowOffset) return;
  FArrowOffset = Value;
  Invalidate();
  if (HandleAllocated()) Reshape();
}

void TStepPanel::SetCaptionAlignment(TCaptionAlignment Value) { StoreAndInvalidate(FCaptionAlignment, Value); }

void TStepPanel::SetStepAlignment(TAlignment Value) { StoreAndInvalidate(FStepAlignment, Value); }

void TStepPanel::SetStepVAlignment(TCaptionAlignment Value) { StoreAndInvalidate(FStepVAlignment, Value); }

void TStepPanel::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value) {
    UncheckSiblings();
    FColorStep = FColorChecked;
  } else if (GetEnabled()) {
    FColorStep = FColorUnchecked;
  }
  Invalidate();
}

void TStepPanel::UncheckSiblings() {
  TWinControl* parent = GetParent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TStepPanel*>(parent->Controls(i));
    if (!sibling || sibling == this) continue;
    sibling->SetChecked(false);
    // Also for siblings that were unchecked already; no repaint of their own.
    if (sibling->GetEnabled()) sibling->FColorStep = sibling->FColorUnchecked;
  }
}

void TStepPanel::SetExpanded(bool Value) {
  if (Value == FExpanded) return;
  FExpanded = Value;
  // At height 0 the ratio is undefined: the previous one stays, so an expand
  // after a collapse to height 0 still restores the arrow.
  if (GetHeight() != 0) FArrowRatio = FArrowOffset / (GetHeight() / 2.0);
  const long double ratio = FArrowRatio;
  if (!Value) {
    const int t = Round(static_cast<long double>(FCollapsedHeight) / 2 * ratio);
    const int d = std::abs(FArrowOffset - t);
    FWidthDelta = d;
    if (FStyle != StEnd) SetWidth(GetWidth() - d);
    FArrowOffset = t;
    SetHeight(FCollapsedHeight);
  } else {
    const int t = Round(static_cast<long double>(FExpandedHeight) / 2 * ratio);
    const int d = std::abs(FArrowOffset - t);
    FWidthDelta = 0;
    FArrowOffset = t;
    SetHeight(FExpandedHeight);
    if (FStyle != StEnd) SetWidth(GetWidth() + d);
  }
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(FExpanded);
  if (!FExpanded) SetFocusLabel(nullptr);
  if (FOnExpand) FOnExpand(this);
}

void TStepPanel::MouseEnter() {
  if (FOnMouseEnter) FOnMouseEnter(this);
  if (FRollOver && !FMouseOver) {
    FMouseOver = true;
    // In flicker-free mode the rollover paint draws only the edges.
    const bool edgesOnly = TextsStay();
    SetRollOverBevel(FBevelEnter, edgesOnly);
    // Anything else waiting (a pending change, children the bevel moved) is
    // painted without the body: the way back must then be complete.
    const TWindow* window = static_cast<const TWindowTarget&>(*this).TargetWindow();
    FEdgesStamp = edgesOnly && window && OnlyEdgesPending(*window) ? window->InvalidationStamp : 0;
  }
}

void TStepPanel::MouseLeave() {
  if (FOnMouseLeave) FOnMouseLeave(this);
  if (FRollOver) {
    FMouseOver = false;
    // The paint is complete, but when nothing but the edges was invalidated
    // since entering, the rest is already as it would paint it.
    const TWindow* window = static_cast<const TWindowTarget&>(*this).TargetWindow();
    const bool edgesOnly = FEdgesStamp && window && window->InvalidationStamp == FEdgesStamp && TextsStay();
    FEdgesStamp = 0;
    SetRollOverBevel(bvNone, edgesOnly);
  }
}

void TStepPanel::SetRollOverBevel(TBevelCut Value, bool EdgesOnly) {
  FEdgesOnly = EdgesOnly;
  SetBevelInner(Value);
  FEdgesOnly = false;
}

void TStepPanel::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomPanel::MouseMove(Shift, X, Y);
  // Shows the bevel without entering the rollover state, so the next paint is complete.
  if (FRollOver && !FMouseOver && GetBevelInner() != FBevelEnter) SetBevelInner(FBevelEnter);
}

void TStepPanel::Click() {
  SetChecked(true);
  TCustomPanel::Click();
}

void TStepPanel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER: CMMouseEnter(Message); break;
    case CM_MOUSELEAVE: CMMouseLeave(Message); break;
    case CM_TEXTCHANGED: CMTextChanged(Message); break;
    case WM_SIZE: WMSize(Message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); break;
    default: TCustomPanel::Dispatch(Message);
  }
}

void TStepPanel::CMMouseEnter(TMessage& Message) {
  TCustomPanel::Dispatch(Message);
  MouseEnter();
}

void TStepPanel::CMMouseLeave(TMessage& Message) {
  TCustomPanel::Dispatch(Message);
  MouseLeave();
}

void TStepPanel::CMTextChanged(TMessage&) {
  Invalidate();
}

void TStepPanel::CMEnabledChanged(TMessage& Message) {
  TCustomPanel::Dispatch(Message);
  if (!GetEnabled())
    FColorStep = LightenColor(FColorUnchecked, DisabledLightening);
  else
    FColorStep = FChecked ? FColorChecked : FColorUnchecked;
  Invalidate();
}

void TStepPanel::WMSize(TMessage& Message) {
  TCustomPanel::Dispatch(Message);
  Message.Result = 0;
  Reshape();
  if (FExpanded) FExpandedHeight = GetHeight();
}

void TStepPanel::Reshape() {
  const TRect r = GetClientRect();
  const int mid = (r.Bottom - r.Top) / 2;
  const int ao = FArrowOffset;
  const bool end = FStyle == StEnd;
  FRegionPoints = {{{r.Left, r.Top},
                    {end ? r.Right : r.Right - ao + 1, r.Top},
                    {r.Right, mid},
                    {end ? r.Right : r.Right - ao + 1, r.Bottom},
                    {r.Left - 1, r.Bottom},
                    {r.Left + ao, mid}}};
  ReplaceRegion(CreateOutlineRegion());
  if (HandleAllocated()) {
    SetWindowRgn(GetHandle(), FRegion, true);
    FOwnsRegion = false;
  }
}

std::array<TPoint, 5> TStepPanel::OutlineOf(const TRect& r) const {
  const int mid = (r.Bottom - r.Top) / 2;
  const int ao = FArrowOffset;
  const bool end = FStyle == StEnd;
  return {{{r.Left, r.Top},
           {end ? r.Right : r.Right - ao, r.Top},
           {r.Right - 1, mid},
           {end ? r.Right : r.Right - ao, r.Bottom - 1},
           {r.Left, r.Bottom - 1}}};
}

bool TStepPanel::TextsStay() const {
  return FFlickerFree && GetEnabled() && !GetShowHint() && FStepFont->GetColor() == FColorStep;
}

void TStepPanel::Invalidate() {
  if (!FEdgesOnly) return TCustomPanel::Invalidate();
  for (const TRect& e : EdgeRects()) InvalidateRect(&e, false);
}

std::array<TRect, 3> TStepPanel::EdgeRects() const {
  // The bottom, left and top edges: the arrow's are the same in both states.
  const auto [p0, p1, p2, p3, p4] = OutlineOf(GetClientRect());
  auto box = [](TPoint a, TPoint b) {
    return TRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  };
  return {box(p4, p3), box(p4, p0), box(p0, p1)};
}

void TStepPanel::SetBevelEnter(TBevelCut Value) {
  // The arrow's edges take the new colours only in a complete paint.
  if (Value != FBevelEnter) FEdgesStamp = 0;
  FBevelEnter = Value;
}

bool TStepPanel::OnlyEdgesPending(const TWindow& Window) const {
  TRegion rest = Window.UpdateRegion;
  for (const TRect& e : EdgeRects()) rest.Subtract(e);
  return rest.IsEmpty();
}

void TStepPanel::Paint() {
  TCanvas& canvas = *Canvas();
  FOutline = OutlineOf(GetClientRect());
  KeepOutlineRegion();
  // Painting is clipped to the window's shape: when that is the outline
  // region, filling the client area fills the region, without working out
  // where the region meets the clip.
  const bool shaped = RegionIsShape();
  canvas.Brush.SetColor(GetColor());
  // A repaint the window system asks for finds nothing of the last paint
  // on screen: it is complete even while rolled over.
  const TWindow* window = static_cast<const TWindowTarget&>(*this).TargetWindow();
  const bool rollOverOnly = FFlickerFree && FMouseOver && !(window && window->PaintingErased);
  if (!rollOverOnly) PaintBody(canvas, shaped);
  PaintEdges(canvas, shaped);
  PaintTexts(canvas, rollOverOnly);
  PaintFocus(canvas);
  // What the next rollover paint compares the step colour with.
  FStepFont->SetColor(FColorStep);
}

void TStepPanel::PaintBody(TCanvas& Canvas, bool Shaped) {
  if (Shaped)
    Canvas.FillRect(GetClientRect());
  else
    FillRgn(Canvas.Handle(), FRegion, Canvas.Brush);
}

void TStepPanel::PaintEdges(TCanvas& Canvas, bool Shaped) {
  const auto& [p0, p1, p2, p3, p4] = FOutline;
  const bool end = FStyle == StEnd;
  const bool lowered = FBevelEnter == bvLowered;
  const TColor hi = lowered ? clBtnShadow : clBtnHighlight;
  const TColor sh = lowered ? clBtnHighlight : clBtnShadow;

  if (FMouseOver) {
    Canvas.Pen.SetColor(sh);
    Line(Canvas, p4, end ? LeftOf(p3, 1) : p3);
    Canvas.Pen.SetColor(hi);
    if (FStyle == StStart) {
      const TPoint edge[] = {p4, p0, p1};
      Canvas.Polyline(edge);
    } else {
      Line(Canvas, p0, p1);
    }
  } else {
    Canvas.Pen.SetColor(GetColor());
    Canvas.Pen.SetWidth(1);
    // In the colour of the body, which already wrote every pixel the
    // polygon can reach when the window is shaped to the outline region.
    if (!Shaped) Canvas.Polygon(FOutline);
  }

  // The arrow's point.
  Canvas.Pen.SetColor(hi);
  if (end) {
    Line(Canvas, LeftOf(p1, 1), LeftOf(p3, 1));
  } else {
    const TPoint point[] = {p1, p2, p3};
    Canvas.Polyline(point);
  }
  Canvas.Pen.SetColor(sh);
  if (end) {
    Line(Canvas, LeftOf(p1, 2), LeftOf(p3, 2));
  } else {
    const TPoint point[] = {LeftOf(p1, 1), LeftOf(p2, 1), LeftOf(p3, 1)};
    Canvas.Polyline(point);
  }
}

void TStepPanel::PaintTexts(TCanvas& Canvas, bool RollOverOnly) {
  const TRect r = GetClientRect();
  Canvas.Brush.SetStyle(bsClear);
  TRect x{r.Left + FArrowOffset + FTextGutter, r.Top + 3, r.Right - FArrowOffset - 3, r.Bottom - 3};

  Canvas.Font.Assign(*FStepFont);
  Canvas.Font.SetColor(FColorStep);
  const unsigned stepFlags =
      AlignmentTextFlags(FStepAlignment) | DT_EXPANDTABS | VerticalFlags[FStepVAlignment] | DT_SINGLELINE;
  // A rollover paint in flicker-free mode leaves the texts as they are on
  // screen unless the step colour changed since the last paint.
  const bool drawTexts = !RollOverOnly || GetShowHint() || FStepFont->GetColor() != FColorStep;
  if (drawTexts) {
    const std::string step = std::to_string(FStep);
    DrawText(Canvas.Handle(), step, -1, x, stepFlags);
  }

  Canvas.Font.Assign(*GetFont());
  const unsigned captionFlags = CaptionFlags(Canvas, x);
  if (!GetEnabled()) {
    DrawTextEmbossed(Canvas.Handle(), GetCaption(), x, captionFlags);
  } else if (drawTexts) {
    DrawText(Canvas.Handle(), GetCaption(), -1, x, captionFlags);
  }
}

unsigned TStepPanel::CaptionFlags(TCanvas& Canvas, TRect& Rect) const {
  const int th = Canvas.TextHeight("W");
  const int tw = Canvas.TextWidth(GetCaption());
  const int w = Rect.Right - Rect.Left;
  unsigned flags;
  if (tw > w && FWordWrap) {
    // Without any width to wrap into the estimate is one line (avoids dividing by w <= 0).
    int n = 1;
    if (w > 0) {
      n = tw / w;
      if (tw % w > 0) ++n;
    }
    const unsigned v = VerticalFlags[FCaptionAlignment];
    if (v == DT_VCENTER)
      OffsetRect(Rect, 0, ((Rect.Bottom - Rect.Top) - th * n) / 2);
    else if (v == DT_BOTTOM)
      OffsetRect(Rect, 0, (Rect.Bottom - Rect.Top) - th * n);
    flags = AlignmentTextFlags(GetAlignment()) | DT_EXPANDTABS | v | WordWrapFlags[FWordWrap];
  } else {
    flags = AlignmentTextFlags(GetAlignment()) | DT_EXPANDTABS | VerticalFlags[FCaptionAlignment] | DT_SINGLELINE;
  }
  return DrawTextBiDiModeFlags(flags);
}

const TClassInfo& TStepPanel::StaticClassInfo() {
  using C = TStepPanel;
  auto base = [](std::string_view name) { return Inherited(TCustomPanel::StaticClassInfo(), name); };
  static const TClassInfo info(
      "TStepPanel", &TCustomPanel::StaticClassInfo(),
      [](TComponent* owner) -> TComponent* { return TComponent::Create<TStepPanel>(owner); },
      {
          EventProp("OnMouseEnter", &C::GetOnMouseEnter, &C::SetOnMouseEnter),
          EventProp("OnMouseLeave", &C::GetOnMouseLeave, &C::SetOnMouseLeave),
          EventProp("OnExpand", &C::GetOnExpand, &C::SetOnExpand),
          base("OnClick"),
          base("OnDblClick"),
          base("OnEnter"),
          base("OnExit"),
          base("OnResize"),
          IntegerProp("CollapsedHeight", &C::GetCollapsedHeight, &C::SetCollapsedHeight)
              .InRange(MinCoordinate, MaxCoordinate),
          BooleanProp("WordWrap", &C::GetWordWrap, &C::SetWordWrap, false),
          IntegerProp("TextGutter", &C::GetTextGutter, &C::SetTextGutter, 0).InRange(MinCoordinate, MaxCoordinate),
          EnumProp<TBevelCut>("BevelEnter", BevelCutInfo, &C::GetBevelEnter, &C::SetBevelEnter),
          BooleanProp("Expanded", &C::GetExpanded, &C::SetExpanded, true),
          BooleanProp("RollOver", &C::GetRollOver, &C::SetRollOver, true),
          IntegerProp("Step", &C::GetStep, &C::SetStep),
          ClassProp("StepFont", &C::GetStepFont),
          EnumProp<TStepPanelStyle>("Style", StepPanelStyleInfo, &C::GetStyle, &C::SetStyle),
          IntegerProp("ArrowOffset", &C::GetArrowOffset, &C::SetArrowOffset).InRange(MinCoordinate, MaxCoordinate),
          EnumProp<TCaptionAlignment>("CaptionAlignment", CaptionAlignmentInfo, &C::GetCaptionAlignment,
                                      &C::SetCaptionAlignment),
          EnumProp<TAlignment>("StepAlignment", AlignmentInfo, &C::GetStepAlignment, &C::SetStepAlignment),
          EnumProp<TCaptionAlignment>("StepVAlignment", CaptionAlignmentInfo, &C::GetStepVAlignment,
                                      &C::SetStepVAlignment),
          BooleanProp("Checked", &C::GetChecked, &C::SetChecked),
          IdentProp("ColorChecked", ColorIdents, &C::GetColorChecked, &C::SetColorChecked),
          IdentProp("ColorUnchecked", ColorIdents, &C::GetColorUnchecked, &C::SetColorUnchecked),
          IdentProp("ColorStep", ColorIdents, &C::GetColorStep, &C::SetColorStep),
          BooleanProp("FlickerFree", &C::GetFlickerFree, &C::SetFlickerFree),
          base("Align"),
          base("Alignment"),
          base("Anchors"),
          base("AutoSize"),
          base("BevelWidth"),
          base("BiDiMode"),
          base("BorderWidth"),
          base("BorderStyle"),
          base("Caption"),
          // The panel stores a default the base class does not have.
          InheritedWithDefault(TCustomPanel::StaticClassInfo(), "Color", TValue::Ident("clBtnFace")),
          base("Constraints"),
          base("Ctl3D"),
          base("UseDockManager"),
          base("DockSite"),
          base("DragCursor"),
          base("DragKind"),
          base("DragMode"),
          base("Enabled"),
          base("FullRepaint"),
          base("Font"),
          base("Locked"),
          base("ParentBiDiMode"),
          base("ParentColor"),
          base("ParentCtl3D"),
          base("ParentFont"),
          base("ParentShowHint"),
          base("PopupMenu"),
          base("ShowHint"),
          base("TabOrder"),
          base("TabStop"),
          base("Visible"),
      });
  return info;
}

TAccessibleStates TStepPanel::AccessibleStates() const {
  using enum TAccessibleState;
  TAccessibleStates s = TCustomPanel::AccessibleStates();
  s.Include(Selectable).Set(Selected, FChecked);
  return s;
}

}  // namespace sc
