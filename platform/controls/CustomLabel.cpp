/*
 * Sizes and paints a caption through one routine, DoDrawText, which measures when given
 * DT_CALCRECT and draws otherwise. The setters ignore an unchanged value, then repaint, re-measure
 * through AdjustBounds, or both. AdjustBounds stays idle while the label is being read or loaded,
 * so Loaded measures once the properties are in place. Paint measures again only to place the text
 * vertically.
 */
#include "platform/controls/CustomLabel.h"

#include "platform/controls/WinControl.h"
#include "platform/core/ClassInfo.h"

namespace sc {

namespace {

unsigned WordWrapFlag(bool WordWrap) { return WordWrap ? DT_WORDBREAK : 0u; }
}  // namespace

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // csOpaque is also where Transparent is kept: there is no field for it, and GetTransparent reads
  // the flag's absence.
  FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                                csReplicatable};
  // Direct: there is no parent yet to realign or repaint.
  FWidth = 65;
  FHeight = 17;
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  if (Value) AdjustBounds();
}

bool TCustomLabel::GetTransparent() const { return !FControlStyle.Contains(csOpaque); }

void TCustomLabel::SetTransparent(bool Value) {
  if (GetTransparent() == Value) return;
  if (Value)
    FControlStyle.Exclude(csOpaque);
  else
    FControlStyle.Include(csOpaque);
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The label does not own this control. Its free notification moves from the old control to the
  // new one, so that Notification can drop the pointer when the control goes away.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      // Invalidated while the label still has its old bounds, since AdjustBounds may shrink it.
      Invalidate();
      AdjustBounds();
      break;
    case CM_FONTCHANGED:
      TGraphicControl::Dispatch(Message);
      AdjustBounds();
      break;
    default:
      TGraphicControl::Dispatch(Message);
  }
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::Paint() {
  TCanvas& canvas = *Canvas();
  if (!GetTransparent()) {
    canvas.Brush.SetColor(GetColor());
    canvas.Brush.SetStyle(bsSolid);
    canvas.FillRect(GetClientRect());
  }
  // A clear brush keeps the text from filling its own background over what lies beneath a
  // transparent label.
  canvas.Brush.SetStyle(bsClear);
  TRect rect = GetClientRect();
  // DoDrawText applies the right-to-left swap itself.
  const unsigned flags = DT_EXPANDTABS | WordWrapFlag(FWordWrap) | AlignmentTextFlags(FAlignment);
  if (FLayout != tlTop) {
    // Measured on a copy, because DT_CALCRECT rewrites the rectangle. In a label 40 high with text
    // 13 high, free is 27: tlBottom moves the text down 27, centring moves it 13. Text taller than
    // the label gives a negative free and moves up.
    TRect calc = rect;
    DoDrawText(calc, flags | DT_CALCRECT);
    const int free = GetHeight() - calc.Bottom;
    OffsetRect(rect, 0, FLayout == tlBottom ? free : free / 2);
  }
  DoDrawText(rect, flags);
}

void TCustomLabel::DoDrawText(TRect& Rect, unsigned Flags) {
  std::string text = GetCaption();
  // An empty caption still measures one line, so an auto-sized label keeps its height.
  if ((Flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
  // Without this flag DrawText takes & as a prefix and underlines the next character instead of
  // showing it.
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  Flags = DrawTextBiDiModeFlags(Flags);
  Canvas()->Font.Assign(*GetFont());
  DrawCaption(Rect, text, Flags);
}

void TCustomLabel::DrawCaption(TRect& Rect, std::string_view Text, unsigned Flags) {
  TCanvas& canvas = *Canvas();
  if (GetEnabled()) {
    DrawText(canvas.Handle(), Text, -1, Rect, Flags);
    return;
  }
  DrawTextEmbossed(canvas.Handle(), Text, Rect, Flags);
}

void TCustomLabel::AdjustBounds() {
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !FAutoSize) return;
  CheckParentWindow();
  // The current width goes in because wrapped text is broken at it.
  TRect rect = GetClientRect();
  DoDrawText(rect, DT_EXPANDTABS | DT_CALCRECT | WordWrapFlag(FWordWrap));
  int left = GetLeft();
  TAlignment alignment = FAlignment;
  if (UseRightToLeftAlignment()) {
    if (alignment == taLeftJustify)
      alignment = taRightJustify;
    else if (alignment == taRightJustify)
      alignment = taLeftJustify;
  }
  // Left 100 and width 65 with text 40 wide give left 125, so the right edge stays at 165. Centred
  // labels keep their left edge.
  if (alignment == taRightJustify) left += GetWidth() - rect.Right;
  SetBounds(left, GetTop(), rect.Right, rect.Bottom);
}

const TClassInfo& TCustomLabel::StaticClassInfo() {
  // Built once, on first use; the defaults listed here match the state a new label starts in.
  static const TClassInfo info(
      "TCustomLabel", &TGraphicControl::StaticClassInfo(), nullptr, {},
      {EnumProp<TAlignment>("Alignment", AlignmentInfo, &TCustomLabel::GetAlignment, &TCustomLabel::SetAlignment,
                            taLeftJustify),
       BooleanProp("AutoSize", &TCustomLabel::GetAutoSize, &TCustomLabel::SetAutoSize, true),
       ComponentProp<TWinControl>("FocusControl", &TCustomLabel::GetFocusControl, &TCustomLabel::SetFocusControl),
       EnumProp<TTextLayout>("Layout", TextLayoutInfo, &TCustomLabel::GetLayout, &TCustomLabel::SetLayout, tlTop),
       BooleanProp("ShowAccelChar", &TCustomLabel::GetShowAccelChar, &TCustomLabel::SetShowAccelChar, true),
       BooleanProp("Transparent", &TCustomLabel::GetTransparent, &TCustomLabel::SetTransparent, false),
       BooleanProp("WordWrap", &TCustomLabel::GetWordWrap, &TCustomLabel::SetWordWrap, false)});
  return info;
}

}  // namespace sc
