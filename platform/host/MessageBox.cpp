/*
 * Shows a text with an OK button in a form that sizes itself to the text. The constructor measures
 * the wrapped text and sets the client area from it; TextRect and ButtonRect then work back from
 * that area, so painting and the mouse test share the same places.
 */
#include "platform/host/MessageBox.h"

#include <algorithm>

#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/text/TextFlags.h"
#include "platform/windowing/Messages.h"

namespace sc {

namespace {
constexpr int Margin = 12, TextWidth = 380, ButtonWidth = 75, ButtonHeight = 23;
}  // namespace

TMessageBox::TMessageBox(TComponent* AOwner, const std::string& Text) : TForm(AOwner), FText(Text) {
  SetCaption("Error");
  // The text's height decides the box's: measured on the form's canvas.
  TCanvas& canvas = WindowCanvas();
  canvas.Font.Assign(*GetFont());
  TRect text{0, 0, TextWidth, 0};
  DrawText(canvas.Handle(), FText, -1, text, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  // A text 26 high makes the client area 12 + 26 + 12 + 23 + 12 = 85 high. The upper limit keeps a
  // long text from growing the box further.
  const int height = std::clamp(text.Height(), 13, 600);
  SetClientWidth(TextWidth + 2 * Margin);
  SetClientHeight(Margin + height + Margin + ButtonHeight + Margin);
}

// In a client area 85 high this runs from 12 to 38, the 26 that were measured. Keep it in step
// with the constructor's sum.
TRect TMessageBox::TextRect() const {
  const TRect client = GetClientRect();
  return {Margin, Margin, client.Right - Margin, client.Bottom - 2 * Margin - ButtonHeight};
}

TRect TMessageBox::ButtonRect() const {
  const TRect client = GetClientRect();
  const int left = (client.Width() - ButtonWidth) / 2;
  return {left, client.Bottom - Margin - ButtonHeight, left + ButtonWidth, client.Bottom - Margin};
}

void TMessageBox::PaintWindow(TCanvas& Canvas) {
  Canvas.Font.Assign(*GetFont());
  Canvas.Brush.SetStyle(bsClear);
  TRect text = TextRect();
  DrawText(Canvas.Handle(), FText, -1, text, DT_WORDBREAK | DT_NOPREFIX);
  // A raised button: light top and left, dark bottom and right.
  const TRect b = ButtonRect();
  Canvas.Pen.SetColor(clBtnHighlight);
  Canvas.MoveTo(b.Left, b.Bottom - 1);
  Canvas.LineTo(b.Left, b.Top);
  Canvas.LineTo(b.Right - 1, b.Top);
  Canvas.Pen.SetColor(clBlack);
  Canvas.LineTo(b.Right - 1, b.Bottom - 1);
  Canvas.LineTo(b.Left - 1, b.Bottom - 1);
  TRect label = b;
  DrawText(Canvas.Handle(), "OK", -1, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TMessageBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TForm::MouseUp(Button, Shift, X, Y);
  const TRect b = ButtonRect();
  // Right and bottom are outside the button, as in the painting. Only the release counts, wherever
  // the press was.
  if (Button == mbLeft && X >= b.Left && X < b.Right && Y >= b.Top && Y < b.Bottom) Close();
}

void TMessageBox::KeyDown(int& Key, TShiftState Shift) {
  TForm::KeyDown(Key, Shift);
  // The base class gets Key by reference first, so a key it changes is tested as changed.
  if (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_SPACE) Close();
}

}  // namespace sc
