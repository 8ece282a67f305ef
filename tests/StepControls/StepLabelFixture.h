#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StepControls/StepLabel.h"
#include "platform/controls/Application.h"
#include "tests/support/FormFixture.h"

using namespace sc;

// A shown form without a host, with step labels (or other step controls)
// placed on it; pixels are read back from the form's surface in a control's
// own coordinates.
class StepLabelFixture : public FormFixture {
protected:
  void SetUp() override {
    Form->SetBounds(0, 0, 320, 240);
    Form->Show();
  }

  TStepLabel* AddLabel(TWinControl* Parent, const TRect& Bounds, const std::string& Caption = "") {
    TStepLabel* label = TComponent::Create<TStepLabel>(Form);
    label->SetName("StepLabel" + std::to_string(++Count));
    label->SetAutoSize(false);
    label->SetParent(Parent);
    label->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    label->SetCaption(Caption);
    return label;
  }

  void Paint() { Form->PaintPending(); }

  // A left-button press and release at a point of the form's client area.
  void ClickAt(int x, int y, std::uint32_t timeMs) {
    Form->Engine().MouseDown(mbLeft, x, y, {}, timeMs);
    Form->Engine().MouseUp(mbLeft, x, y, {});
  }

  int Count = 0;
};
