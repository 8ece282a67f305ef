/*
 * Gives tests of stock components a shown 400 by 300 form, a way to add controls to it, pixel
 * counting, and mouse input sent through the form's engine. Press and Release take client
 * coordinates of a control and turn them into the form's, and Click is the two in a row.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/controls/Application.h"
#include "tests/support/FormFixture.h"

using namespace sc;

constexpr std::uint32_t White = 0xFFFFFFFFu, Black = 0xFF000000u, Face = 0xFFD4D0C8u, Shadow = 0xFF808080u,
                        DkShadow = 0xFF404040u, Highlight = 0xFF0A246Au;

// An application with one shown form (no host) to put stock components on.
class StockTest : public FormFixture {
protected:
  void SetUp() override {
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }

  template <class T>
  T* Add(const TRect& Bounds, TWinControl* Parent = nullptr) {
    // The form is the owner even when another parent is given.
    T* control = TComponent::Create<T>(Form);
    control->SetParent(Parent ? Parent : Form);
    control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    return control;
  }

  // Pixels much darker than a light background inside R (text ink).
  int CountDark(const TControl* Control, const TRect& R) const {
    // Looks at the lowest byte alone: Black (00) and DkShadow (40) count, Highlight (6A) and
    // Shadow (80) do not. Right and Bottom are exclusive.
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += (Px(Control, x, y) & 0xFFu) < 0x60u;
    return n;
  }

  void Press(TControl* Control, int x, int y, TMouseButton Button = mbLeft) {
    TPoint p = Control->ClientOrigin();
    Form->Engine().MouseDown(Button, p.x + x, p.y + y, {}, Time += 1000);
  }
  void Release(TControl* Control, int x, int y, TMouseButton Button = mbLeft) {
    TPoint p = Control->ClientOrigin();
    Form->Engine().MouseUp(Button, p.x + x, p.y + y, {});
  }
  void Click(TControl* Control, int x, int y, TMouseButton Button = mbLeft) {
    Press(Control, x, y, Button);
    Release(Control, x, y, Button);
  }

  // Advanced by 1000 before each press, so the first is stamped 1000 and no press shares its time
  // with the one before.
  std::uint32_t Time = 0;
};
