/*
 * Draws a panel as nested frames around a caption and keeps its children inside those frames.
 * Paint and AdjustClientRect must agree on the widths of the bevels and the border, or children
 * would cover the frames or leave gaps. Setters that can change the inset realign the children
 * before repainting; those that only affect the look just repaint. The class info publishes the
 * properties with their default values.
 */
#include "platform/controls/CustomPanel.h"

#include "platform/core/ClassInfo.h"
#include "platform/graphics/text/TextFlags.h"

namespace sc {

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque, csSetCaption});
  // Only the size is set; the position stays what the base class gave it.
  SetBounds(GetLeft(), GetTop(), 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  // An unchanged value returns early, which saves a realignment and a repaint.
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  // AdjustClientRect counts a bevel only when it is not bvNone, so a new cut can change the room
  // left for the children.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value) {
  if (Value < 1 || Value == FBevelWidth) return;
  FBevelWidth = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // Alignment moves only the caption, so the children need no realigning.
  Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& Rect) const {
  TCustomControl::AdjustClientRect(Rect);
  // A border of 2 with both bevels on and a bevel width of 3 gives an inset of 8 on each side.
  int inset = GetBorderWidth();
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  InflateRect(Rect, -inset, -inset);
}

void TCustomPanel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      // The message ends here and is not passed on to the base class.
      Invalidate();
      break;
    default:
      TCustomControl::Dispatch(Message);
  }
}

namespace {
// The rectangle is passed by reference and carried on from one frame to the next, so that each
// lies inside the one before.
void Bevel(TCanvas& canvas, TRect& rect, TBevelCut cut, TColor face, int width) {
  switch (cut) {
    case bvLowered:
      canvas.Frame3D(rect, clBtnShadow, clBtnHighlight, width);
      break;
    case bvRaised:
      canvas.Frame3D(rect, clBtnHighlight, clBtnShadow, width);
      break;
    case bvSpace:
      // bvSpace draws in the face colour: nothing shows, but the width is still taken, just as
      // AdjustClientRect counts it. bvNone takes no room.
      canvas.Frame3D(rect, face, face, width);
      break;
    case bvNone:
      break;
  }
}
}  // namespace

void TCustomPanel::Paint() {
  TCanvas& canvas = *Canvas();
  TRect rect = GetClientRect();
  canvas.Brush.SetColor(GetColor());
  canvas.FillRect(rect);
  Bevel(canvas, rect, FBevelOuter, GetColor(), FBevelWidth);
  canvas.Frame3D(rect, GetColor(), GetColor(), GetBorderWidth());
  Bevel(canvas, rect, FBevelInner, GetColor(), FBevelWidth);
  if (GetCaption().empty()) return;
  // A clear brush keeps the text from painting a background over the face.
  canvas.Brush.SetStyle(bsClear);
  canvas.Font.Assign(*GetFont());
  const int fontHeight = canvas.TextHeight("W");
  // Centres one line in what the frames left: from 1 to 40 with a text height of 13, the top is 14
  // and the bottom 27. The top has to be worked out first, as it needs the old bottom.
  rect.Top = (rect.Bottom + rect.Top - fontHeight) / 2;
  rect.Bottom = rect.Top + fontHeight;
  const unsigned flags = DrawTextBiDiModeFlags(DT_EXPANDTABS | DT_VCENTER | AlignmentTextFlags(FAlignment));
  DrawText(canvas.Handle(), GetCaption(), -1, rect, flags);
}

const TClassInfo& TCustomPanel::StaticClassInfo() {
  // Built once, at the first call, and shared from then on.
  static const TClassInfo info = [] {
    // The default is replaced because the constructor turns ParentColor off.
    TPropInfo parentColor = InheritedWithDefault(TControl::StaticClassInfo(), "ParentColor", TValue::Ident("False"));
    using P = TCustomPanel;
    // The defaults listed here repeat the initial values of the fields in the header, so a changed
    // default has to be changed in both places. The null argument stands where TForm passes a
    // function that creates an instance.
    return TClassInfo(
        "TCustomPanel", &TCustomControl::StaticClassInfo(), nullptr, {},
        {EnumProp<TAlignment>("Alignment", AlignmentInfo, &P::GetAlignment, &P::SetAlignment, taCenter),
         BooleanProp("AutoSize", &P::GetAutoSize, &P::SetAutoSize, false),
         EnumProp<TBevelCut>("BevelInner", BevelCutInfo, &P::GetBevelInner, &P::SetBevelInner, bvNone),
         EnumProp<TBevelCut>("BevelOuter", BevelCutInfo, &P::GetBevelOuter, &P::SetBevelOuter, bvRaised),
         IntegerProp("BevelWidth", &P::GetBevelWidth, &P::SetBevelWidth, 1).InRange(0, MaxCoordinate),
         EnumProp<TBorderStyle>("BorderStyle", BorderStyleInfo, &P::GetBorderStyle, &P::SetBorderStyle, bsNone),
         BooleanProp("Ctl3D", &P::GetCtl3D, &P::SetCtl3D, true),
         BooleanProp("ParentCtl3D", &P::GetParentCtl3D, &P::SetParentCtl3D, true),
         BooleanProp("UseDockManager", &P::GetUseDockManager, &P::SetUseDockManager, true),
         BooleanProp("DockSite", &P::GetDockSite, &P::SetDockSite, false),
         BooleanProp("FullRepaint", &P::GetFullRepaint, &P::SetFullRepaint, true),
         BooleanProp("Locked", &P::GetLocked, &P::SetLocked, false),
         std::move(parentColor)});
  }();
  return info;
}

}  // namespace sc
