#pragma once
#include <string>

#include "platform/controls/Form.h"

namespace sc {

// The error box of a window on a display, drawn by the toolkit itself so
// that it shows wherever the program's own window does: the text, wrapped,
// and an OK button. Return, Escape, Space, the button and the window's close
// button close it.
class TMessageBox : public TForm {
public:
  TMessageBox(TComponent* AOwner, const std::string& Text);

  // Where the OK button is, in client coordinates.
  TRect ButtonRect() const;

protected:
  void PaintWindow(TCanvas& Canvas) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(int& Key, TShiftState Shift) override;

private:
  TRect TextRect() const;
  std::string FText;
};

}  // namespace sc
