/*
 * Gives the step panel tests an application that owns one form of 420 x 220 and helpers to put
 * panels on it. A test builds and changes controls, lets the form paint what is waiting, then
 * reads pixels back from the form's surface in a control's own coordinates. Pixels are worth
 * reading only after such a paint, since a setter at most asks for one.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StepControls/StepPanel.h"
#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/controls/GraphicControl.h"

using namespace sc;

// Exposes what the paint pass and the input router normally call.
class TProbePanel : public TStepPanel {
public:
  using TStepPanel::TStepPanel;
  using TStepPanel::Click;
  using TStepPanel::MouseMove;
  using TStepPanel::Paint;
};

// A form without a host: windows exist once it is shown, pixels land on its surface.
class StepPanelFixture : public ::testing::Test {
protected:
  static constexpr TColor FormColor = RGB(0, 0, 160);
  static constexpr TColor BodyColor = RGB(30, 160, 60);

  void SetUp() override {
    App = std::make_unique<TApplication>();
    Form = TComponent::Create<TForm>(App.get());
    Form->SetColor(FormColor);
    Form->SetClientWidth(420);
    Form->SetClientHeight(220);
  }
  // The form was created with the application as its owner, so it goes with it; Form still holds
  // the old address until the next SetUp.
  void TearDown() override { App.reset(); }

  // Form owns the panel whatever Parent is, so a panel inside another container has the same
  // lifetime as one placed directly on the form.
  TProbePanel* AddPanel(TWinControl* Parent, TRect Bounds, TStepPanelStyle Style = StStart) {
    auto* panel = TComponent::Create<TProbePanel>(Form);
    panel->SetParent(Parent);
    panel->SetStyle(Style);
    panel->SetArrowOffset(12);
    panel->SetColor(BodyColor);
    panel->SetBoundsRect(Bounds);
    return panel;
  }
  TGraphicControl* AddChild(TWinControl* Parent, TRect Bounds) {
    auto* child = TComponent::Create<TGraphicControl>(Form);
    child->SetParent(Parent);
    child->SetBoundsRect(Bounds);
    return child;
  }

  void ShowAndPaint() {
    Form->Show();
    Form->PaintPending();
  }
  // True while a repaint has been asked for but not yet painted.
  static bool Pending(TWinControl* Control) { return !Control->GetHandle()->UpdateRegion.IsEmpty(); }

  // The surface pixel at a point of the control's client area.
  std::uint32_t Pixel(const TControl* Control, int X, int Y) const {
    // Two offsets add up: a panel at (20, 20) asked for X = 5 reads column surface.x + 25.
    const TPoint surface = Form->ClientOriginOnSurface();
    const TPoint client = Control->ClientOrigin();
    return Form->Surface().Pixel(surface.x + client.x + X, surface.y + client.y + Y);
  }
  void SetPixel(const TControl* Control, int X, int Y, TColor Color) {
    const TPoint surface = Form->ClientOriginOnSurface();
    const TPoint client = Control->ClientOrigin();
    Form->Surface().SetPixel(surface.x + client.x + X, surface.y + client.y + Y, ColorToPixel(Color));
  }
  // Pixels of one colour inside a rectangle of the control's client area.
  int CountPixels(const TControl* Control, const TRect& Area, TColor Color) const {
    int count = 0;
    // Right and Bottom are exclusive: {28, 3, 142, 96} covers 114 x 93 pixels.
    for (int y = Area.Top; y < Area.Bottom; ++y)
      for (int x = Area.Left; x < Area.Right; ++x)
        if (Pixel(Control, x, y) == ColorToPixel(Color)) ++count;
    return count;
  }

  std::unique_ptr<TApplication> App;
  TForm* Form = nullptr;
};

inline std::uint32_t Px(TColor Color) { return ColorToPixel(Color); }
