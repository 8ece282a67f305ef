/*
 * Draws a caption with an optional check box, and recolours and underlines the text while the
 * mouse is over it. Mouse messages reach Dispatch, which sets FMouseOver for the next Paint. Paint
 * places the box through LayoutCheckBox, then draws the text and its underline. Changes of
 * caption, spacing, parent or check box lead to AdjustBounds, which works out the width for an
 * auto-sized label. A click flips the checked state while FClickCheck is on, before the inherited
 * click handling runs.
 */
#include "StepControls/StepLabel.h"

#include "StepControls/FocusDots.h"

#include "StepControls/CheckGlyph.h"
#include "StepControls/StepPanel.h"
#include "platform/core/ClassInfo.h"

namespace sc {

namespace {
constexpr int BoxSize = 10;
}  // namespace

TStepLabel::TStepLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

void TStepLabel::SetStyle(TStepLabelStyle Value) {
  if (FStyle == Value) return;
  // Reached only on a real change, so an Alignment set by hand survives when the same Style is
  // assigned again.
  SetAlignment(Value == stBoxLeft ? taRightJustify : taLeftJustify);
  FStyle = Value;
  Invalidate();
}

bool TStepLabel::GetChecked() {
  Invalidate();
  return FChecked;
}

void TStepLabel::SetSpacing(int Value) {
  FSpacing = Value;
  Invalidate();
  FollowSize();
}

void TStepLabel::SetParent(TWinControl* AParent) {
  TCustomLabel::SetParent(AParent);
  FollowSize();
}

void TStepLabel::FollowSize() {
  // Without a form above it the label cannot measure yet; it sizes itself
  // when it gets one (SetParent) or when the description is loaded.
  if (GetParentForm()) AdjustBounds();
}

void TStepLabel::SetCheckBox(bool Value) {
  FCheckBox = Value;
  FClickCheck = false;
  AdjustBounds();
}

void TStepLabel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
      // The disabled look waits for the next repaint.
      break;
    case CM_MOUSEENTER:
      TCustomLabel::Dispatch(Message);
      MouseEnter();
      break;
    case CM_MOUSELEAVE:
      TCustomLabel::Dispatch(Message);
      MouseLeave();
      break;
    // The inherited handler is not called for this message; the repaint and the new size are both
    // started here.
    case CM_TEXTCHANGED:
      Invalidate();
      FollowSize();
      break;
    default:
      TCustomLabel::Dispatch(Message);
  }
}

void TStepLabel::MouseEnter() {
  if (FOnMouseEnter) FOnMouseEnter(this);
  // A repeated enter message raises the event again but does not repaint, because the rollover
  // look is already on.
  if (FRollOver && !FMouseOver) {
    FMouseOver = true;
    Invalidate();
  }
}

void TStepLabel::MouseLeave() {
  if (FOnMouseLeave) FOnMouseLeave(this);
  if (FRollOver && FMouseOver) {
    FMouseOver = false;
    Invalidate();
  }
}

void TStepLabel::Click() {
  // SetChecked does not invalidate by itself. The repaint comes from GetChecked, so reading the
  // state through IsChecked here would leave the old mark on screen.
  if (FClickCheck) SetChecked(!GetChecked());
  TCustomLabel::Click();
}

void TStepLabel::DblClick() {
  if (FClickCheck) SetChecked(!GetChecked());
  TCustomLabel::DblClick();
}

void TStepLabel::SetImages(TComponent* Value) {
  if (Value == FImages) return;
  // The old component's notification is cancelled before the new one is requested, so a component
  // no longer held does not keep reporting to this label.
  if (FImages) RemoveFreeNotification(FImages);
  FImages = Value;
  if (Value) FreeNotification(Value);
}

void TStepLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomLabel::Notification(AComponent, Operation);
  // Forgets the held component when it is being removed, so that FImages is not left pointing at a
  // destroyed object.
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TStepLabel::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect client = GetClientRect();
  if (!GetTransparent()) {
    canvas.Brush.SetColor(GetColor());
    canvas.Brush.SetStyle(bsSolid);
    canvas.FillRect(client);
    // With CheckBox on, this pass fills the inside of the box with the label's own colour, since
    // the brush is still solid; the pass below runs with a clear brush.
    LayoutCheckBox(client);
  }
  canvas.Brush.SetStyle(bsClear);
  TRect rect = client;
  // LayoutCheckBox takes its rectangle by value, so rect still spans the whole client area
  // afterwards. The text keeps clear of the box through its justification and the extra width from
  // AdjustBounds.
  LayoutCheckBox(rect);
  const unsigned flags =
      (GetWordWrap() ? DT_WORDBREAK : 0u) | DT_EXPANDTABS | AlignmentTextFlags(GetAlignment());
  InflateRect(rect, 0, 1);
  if (GetLayout() != tlTop) {
    TRect calc = rect;
    DrawLabelText(calc, flags | DT_CALCRECT);
    if (FMouseOver) DrawUnderline(calc);
    // In a label 20 high with text 13 high, calc runs from -1 to 12 because of the inflation
    // above, so free is 8. tlBottom then puts the text at 7 to 20, and otherwise half of that, 4,
    // puts it at 3 to 16.
    const int free = GetHeight() - calc.Bottom;
    OffsetRect(rect, 0, GetLayout() == tlBottom ? free : free / 2);
  }
  if (!GetTransparent()) canvas.Brush.SetColor(GetColor());
  DrawLabelText(rect, flags);
  if (GetEnabled()) DrawUnderline(rect);
  if (FFocusMark) {
    // The dots are set exactly on the given points, while Right and Bottom lie one past the client
    // area, so those two sides are pulled in by one.
    const TPoint frame[] = {{client.Left, client.Top},
                            {client.Right - 1, client.Top},
                            {client.Right - 1, client.Bottom - 1},
                            {client.Left, client.Bottom - 1}};
    DrawFocusDots(canvas, frame);
  }
}

void TStepLabel::SetFocusMark(bool Value) {
  if (Value == FFocusMark) return;
  FFocusMark = Value;
  Invalidate();
}

void TStepLabel::LayoutCheckBox(TRect Rect) {
  // Taken before the rectangle shrinks. With a height of 20, d is 5 and Bottom becomes 19, so the
  // box runs from 4 to 14: its 11 drawn rows have 4 rows above them and 5 below.
  const int d = (Rect.Height() - BoxSize) / 2;
  InflateRect(Rect, -1, -1);
  if (FStyle == stBoxRight)
    FBoxRect = {Rect.Right - BoxSize, Rect.Bottom - d - BoxSize, Rect.Right, Rect.Bottom - d};
  else
    FBoxRect = {Rect.Left, Rect.Bottom - d - BoxSize, Rect.Left + BoxSize, Rect.Bottom - d};
  FCheckRect = FBoxRect;
  InflateRect(FCheckRect, -1, -1);
  // Both rectangles are set even with CheckBox off, so GetBoxRect and GetCheckRect answer either
  // way after a paint.
  if (FCheckBox) DrawCheckBox();
}

void TStepLabel::DrawCheckBox() {
  TCanvas& canvas = *Canvas();
  // DrawRaisedMark leaves the brush grey, so the colour is kept here and put back after the mark.
  // The unchecked path can return early because the sunken frame changes just the pen.
  const TColor brushColor = canvas.Brush.GetColor();
  const TRect& box = FBoxRect;
  canvas.FillRect(box);
  // Drawn on the rectangle's own edges, so it spans 11 x 11 pixels.
  DrawSunkenFrame(canvas, box);
  if (!FChecked) return;
  DrawRaisedMark(canvas, FCheckRect);
  canvas.Brush.SetColor(brushColor);
  // Returns to the clear style Paint had chosen, so that the caption drawn next does not get a
  // filled background.
  if (GetTransparent()) canvas.Brush.SetStyle(bsClear);
}

void TStepLabel::DrawLabelText(TRect& Rect, unsigned Flags) {
  std::string text = GetCaption();
  // An empty caption or a lone accelerator prefix would measure as nothing; a space gives it the
  // height of one line.
  if ((Flags & DT_CALCRECT) && (text.empty() || text == "&")) text += ' ';
  Flags = DrawTextBiDiModeFlags(Flags);
  TCanvas& canvas = *Canvas();
  // Copied afresh for every draw, so the rollover colour set below is gone again once the mouse
  // has left.
  canvas.Font.Assign(*GetFont());
  if (FMouseOver) canvas.Font.SetColor(FColorRollOver);
  DrawCaption(Rect, text, Flags);
}

bool TStepLabel::ParentIsFlickerFree() const {
  // The cast gives null for a label without a parent or on another kind of control, and both count
  // as not flicker-free.
  const auto* panel = dynamic_cast<const TStepPanel*>(GetParent());
  return panel && panel->GetFlickerFree();
}

void TStepLabel::DrawUnderline(const TRect& Rect) {
  // Inside a flicker-free panel the line is overdrawn in Color, because the
  // panel may not repaint the background under a stale hover underline.
  if (!FMouseOver && !ParentIsFlickerFree()) return;
  TCanvas& canvas = *Canvas();
  const int w = canvas.TextWidth(GetCaption());
  canvas.Pen.SetColor(FMouseOver ? FColorUnderline : GetColor());
  const int y = Rect.Bottom - 2;
  // Rect may be wider than the text, so the line starts at the edge SetStyle justifies the text to
  // and runs w pixels from there: rightwards from Left for stBoxRight, leftwards from Right
  // otherwise.
  if (FStyle == stBoxRight) {
    canvas.MoveTo(Rect.Left, y);
    canvas.LineTo(Rect.Left + w, y);
  } else {
    canvas.MoveTo(Rect.Right, y);
    canvas.LineTo(Rect.Right - w, y);
  }
}

void TStepLabel::AdjustBounds() {
  // Nothing is measured while a description is being read, when the caption and font may still be
  // about to change.
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !GetAutoSize()) return;
  // The inherited sizing runs first; its height is kept and its width replaced below. A caption 40
  // wide with Spacing 5 gives 55 with a check box and 40 without.
  TCustomLabel::AdjustBounds();
  const int w = Canvas()->TextWidth(GetCaption());
  if (!FCheckBox)
    SetBounds(GetLeft(), GetTop(), w, GetHeight());
  else if (FStyle == stBoxRight)
    SetBounds(GetLeft(), GetTop(), w + FSpacing + BoxSize, GetHeight());
  else
    SetBounds(GetLeft() - (FSpacing + BoxSize), GetTop(), w + FSpacing + BoxSize, GetHeight());
}

const TClassInfo& TStepLabel::StaticClassInfo() {
  const TClassInfo& control = TControl::StaticClassInfo();
  const TClassInfo& label = TCustomLabel::StaticClassInfo();
  // Keep CheckBox ahead of ClickCheck: SetCheckBox clears FClickCheck, so in the other order a
  // stored ClickCheck would be lost on loading. Checked is read through IsChecked, so that reading
  // the property does not repaint.
  static const TClassInfo info(
      "TStepLabel", &label, [](TComponent* owner) -> TComponent* { return TComponent::Create<TStepLabel>(owner); },
      {EventProp("OnMouseEnter", &TStepLabel::GetOnMouseEnter, &TStepLabel::SetOnMouseEnter),
       EventProp("OnMouseLeave", &TStepLabel::GetOnMouseLeave, &TStepLabel::SetOnMouseLeave),
       Inherited(control, "OnClick"),
       Inherited(control, "OnDblClick"),
       BooleanProp("CheckBox", &TStepLabel::GetCheckBox, &TStepLabel::SetCheckBox),
       BooleanProp("ClickCheck", &TStepLabel::GetClickCheck, &TStepLabel::SetClickCheck),
       BooleanProp("Checked", &TStepLabel::IsChecked, &TStepLabel::SetChecked, false),
       IdentProp("ColorRollOver", ColorIdents, &TStepLabel::GetColorRollOver, &TStepLabel::SetColorRollOver, clBlue),
       IdentProp("ColorUnderline", ColorIdents, &TStepLabel::GetColorUnderline, &TStepLabel::SetColorUnderline,
                 clBlack),
       ComponentProp<TComponent>("Images", &TStepLabel::GetImages, &TStepLabel::SetImages),
       BooleanProp("RollOver", &TStepLabel::GetRollOver, &TStepLabel::SetRollOver, true),
       IntegerProp("Spacing", &TStepLabel::GetSpacing, &TStepLabel::SetSpacing, 5).InRange(MinCoordinate, MaxCoordinate),
       EnumProp<TStepLabelStyle>("Style", StepLabelStyleInfo, &TStepLabel::GetStyle, &TStepLabel::SetStyle,
                                 stBoxRight),
       BooleanProp("FlickerFree", &TStepLabel::GetFlickerFree, &TStepLabel::SetFlickerFree),
       Inherited(control, "Align"), Inherited(label, "Alignment"), Inherited(control, "Anchors"),
       Inherited(label, "AutoSize"), Inherited(control, "BiDiMode"), Inherited(control, "Caption"),
       Inherited(control, "Color"), Inherited(control, "Constraints"), Inherited(control, "DragCursor"),
       Inherited(control, "DragKind"), Inherited(control, "DragMode"), Inherited(control, "Enabled"),
       Inherited(label, "FocusControl"), Inherited(control, "Font"), Inherited(control, "ParentBiDiMode"),
       Inherited(control, "ParentColor"), Inherited(control, "ParentFont"), Inherited(control, "ParentShowHint"),
       Inherited(control, "PopupMenu"), Inherited(label, "ShowAccelChar"), Inherited(control, "ShowHint"),
       Inherited(label, "Transparent"), Inherited(label, "Layout"), Inherited(control, "Visible")});
  return info;
}

// FChecked, not GetChecked: reading that repaints.
TAccessibleStates TStepLabel::AccessibleStates() const {
  TAccessibleStates s = TCustomLabel::AccessibleStates();
  s.Include(TAccessibleState::Checkable).Set(TAccessibleState::Checked, FChecked);
  return s;
}

}  // namespace sc
