#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Probes.h"
#include "TestHost.h"
#include "platform/controls/Application.h"

using namespace sc;

// An application with one form of a known client size; controls are added
// by name and bounds. Pixels are read in the form's client coordinates.
class ControlsFixture : public ::testing::Test {
protected:
  ControlsFixture() : App(std::make_unique<TApplication>()) {
    Form = TComponent::Create<TProbeForm>(App.get());
    Form->SetName("Form");
    Form->SetClientWidth(200);
    Form->SetClientHeight(150);
    Form->SetColor(clWhite);
    Form->Log = &Log;
  }

  template <class T>
  T* Add(TWinControl* Parent, const std::string& Name, TRect R, TColor Fill = clNone) {
    T* c = TComponent::Create<T>(Form);
    c->SetName(Name);
    c->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    c->SetParent(Parent);
    if constexpr (requires { c->Fill; }) {
      c->Fill = Fill;
      c->Log = &Log;
    }
    return c;
  }

  // Shows the form and paints everything, so that later checks see only
  // what they cause.
  void ShowAndPaint() {
    Form->Show();
    Form->PaintPending();
    Log.clear();
  }

  std::uint32_t Px(int x, int y) const {
    const TPoint o = Form->ClientOriginOnSurface();
    return Form->Surface().Pixel(o.x + x, o.y + y);
  }

  std::unique_ptr<TApplication> App;
  TProbeForm* Form = nullptr;
  TLog Log;
};

inline std::uint32_t Pix(TColor c) { return ColorToPixel(c); }
