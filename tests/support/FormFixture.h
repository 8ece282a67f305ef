#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/controls/Application.h"

using namespace sc;

// An application with one form and no host: once the form is shown its
// windows exist and painting lands on its surface, read back here in a
// control's own client coordinates.
class FormFixture : public ::testing::Test {
protected:
  FormFixture() : App(std::make_unique<TApplication>()), Form(TComponent::Create<TForm>(App.get())) {}

  std::uint32_t Px(const TControl* Control, int x, int y) const {
    const TPoint o = Form->ClientOriginOnSurface(), c = Control->ClientOrigin();
    return Form->Surface().Pixel(o.x + c.x + x, o.y + c.y + y);
  }

  std::unique_ptr<TApplication> App;
  TForm* Form;
};
