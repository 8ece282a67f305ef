#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  // Repaints Control with erasing over two different old pictures: where the
  // results differ, its erase and paint together leave old pixels showing.
  // Names the first few such pixels (client coordinates).
  ::testing::AssertionResult PaintsEveryPixel(TWinControl* Control) {
    std::vector<std::uint32_t> pictures[2];
    const std::uint32_t olds[2] = {0xFF123456u, 0xFFFEDCBAu};
    const TPoint o = Form->ClientOriginOnSurface(), c = Control->ClientOrigin();
    const int w = Control->GetClientWidth(), h = Control->GetClientHeight();
    for (int i = 0; i < 2; ++i) {
      Form->Surface().FillRect(Bounds(o.x + c.x, o.y + c.y, w, h), olds[i]);
      Control->InvalidateRect(nullptr, true);
      Form->PaintPending();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pictures[i].push_back(Px(Control, x, y));
    }
    std::string where;
    int count = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i)
      if (pictures[0][i] != pictures[1][i] && ++count <= 4)
        where += " (" + std::to_string(i % static_cast<std::size_t>(w)) + "," +
                 std::to_string(i / static_cast<std::size_t>(w)) + ")";
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " old pixels show, at" << where;
  }

  std::unique_ptr<TApplication> App;
  TForm* Form;
};
