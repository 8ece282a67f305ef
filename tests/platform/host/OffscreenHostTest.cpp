/*
 * Tests the offscreen window first by itself, with hand-made surfaces and regions, and then at the
 * end of the whole path from a control to the window. On that path a control's change waits until
 * Idle paints the form, which presents the result to its window, and the tests read the window's
 * surface back. The host also writes messages to a stream and has a run loop that does not wait.
 */
#include "platform/host/OffscreenHost.h"

#include "platform/host/OffscreenWindow.h"
#include "tests/platform/host/HostTestForm.h"

using namespace sc;

namespace {

TEST(OffscreenWindowTest, PresentCopiesOnlyTheDirtyPixels) {
  TOffscreenWindow window;
  TSurface first(8, 6, 0xFF112233u);
  // The first present covers everything, so each pixel has a known value before the partial one.
  window.Present(first, TRegion(first.BoundsRect()));
  ASSERT_EQ(window.GetSurface().Width(), 8);
  ASSERT_EQ(window.GetSurface().Height(), 6);

  TSurface second(8, 6, 0xFFAABBCCu);
  // Two separate parts: columns 2 and 3 of rows 1 and 2, and the single corner pixel 7,5. Copying
  // the bounding box of the region instead would also change pixels between them and fail the loop
  // below.
  TRegion dirty(Rect(2, 1, 4, 3));
  dirty.Union(Rect(7, 5, 8, 6));
  window.Present(second, dirty);
  EXPECT_EQ(window.GetPresentCount(), 2);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool changed = (x >= 2 && x < 4 && y >= 1 && y < 3) || (x == 7 && y == 5);
      EXPECT_EQ(window.GetSurface().Pixel(x, y), changed ? 0xFFAABBCCu : 0xFF112233u) << x << "," << y;
    }
}

TEST(OffscreenWindowTest, PresentFollowsASizeChangeAndIgnoresRectsOutside) {
  TOffscreenWindow window;
  TSurface small(4, 4, 0xFF010101u);
  window.Present(small, TRegion(small.BoundsRect()));
  TSurface large(6, 5, 0xFF020202u);
  // Only columns 4 and 5 and rows 0 to 4 lie on the 6 x 5 surface, so the copy has to be clipped.
  // Pixel 3,3 is outside the rectangle and must survive the growth from 4 x 4.
  TRegion dirty(Rect(4, 0, 20, 20));  // reaches past the surface
  window.Present(large, dirty);
  EXPECT_EQ(window.GetSurface().Width(), 6);
  EXPECT_EQ(window.GetSurface().Height(), 5);
  EXPECT_EQ(window.GetSurface().Pixel(3, 3), 0xFF010101u);  // kept
  EXPECT_EQ(window.GetSurface().Pixel(5, 4), 0xFF020202u);  // presented
}

TEST(OffscreenWindowTest, KeepsCaptionBoundsAndMinSize) {
  TOffscreenWindow window;
  window.SetCaption("Caption");
  window.SetBounds(1, 2, 300, 200);
  window.SetMinSize(150, 100);
  EXPECT_EQ(window.GetCaption(), "Caption");
  // SetBounds takes a width and a height, while the rectangle holds right and bottom edges: 1 +
  // 300 = 301 and 2 + 200 = 202.
  EXPECT_EQ(window.GetBounds(), Rect(1, 2, 301, 202));
  EXPECT_EQ(window.GetMinSize(), Point(150, 100));
}

TEST(OffscreenHostTest, ShowMessageWritesOneErrorLine) {
  std::ostringstream errors;
  TOffscreenHost host(errors);
  host.ShowMessage("List index out of bounds (3)");
  EXPECT_EQ(errors.str(), "error: List index out of bounds (3)\n");
  EXPECT_EQ(host.GetMessageCount(), 1);
}

using OffscreenFormTest = HostTest;

TEST_F(OffscreenFormTest, TheShownFormPresentsWhatItPaints) {
  // The cast gives null if the form has another kind of window, and the assertion then stops the
  // test before the pointer is used.
  auto* window = dynamic_cast<TOffscreenWindow*>(Form->Window());
  ASSERT_NE(window, nullptr);
  EXPECT_GT(window->GetPresentCount(), 0);
  const TSurface& shown = window->GetSurface();
  ASSERT_EQ(shown.Width(), Form->Surface().Width());
  ASSERT_EQ(shown.Height(), Form->Surface().Height());
  // Probe positions count from the client area, so its origin is added to find them on the
  // surface, wherever that area starts.
  const TPoint origin = Form->ClientOriginOnSurface();
  EXPECT_EQ(shown.Pixel(origin.x + 10, origin.y + 10), ProbePixel);

  // A later paint reaches the window too.
  const int presents = window->GetPresentCount();
  Probe2->SetColor(clRed);
  App->Idle();
  EXPECT_GT(window->GetPresentCount(), presents);
  EXPECT_EQ(window->GetSurface().Pixel(origin.x + 100, origin.y + 10), 0xFFFF0000u);
  EXPECT_EQ(window->GetSurface().Pixel(origin.x + 10, origin.y + 10), ProbePixel);
}

// A program that reads the form's own surface asks windows not to copy it.
struct OffscreenNoCopyTest : HostTest {
  std::unique_ptr<THost> MakeHost() override {
    auto host = std::make_unique<TOffscreenHost>(Errors);
    // Set before the host is handed over, and so before the form's window exists.
    host->SetKeepPixels(false);
    return host;
  }
};

TEST_F(OffscreenNoCopyTest, TheFormPaintsAndPresentsButTheWindowKeepsNoCopy) {
  auto* window = dynamic_cast<TOffscreenWindow*>(Form->Window());
  ASSERT_NE(window, nullptr);
  const int presents = window->GetPresentCount();
  EXPECT_GT(presents, 0);
  Probe2->SetColor(clRed);
  App->Idle();
  EXPECT_GT(window->GetPresentCount(), presents);
  // The presents are still counted, but the window's surface stays empty; the pixels can be read
  // only from the form's own surface, as below.
  EXPECT_EQ(window->GetSurface().Width(), 0);
  const TPoint origin = Form->ClientOriginOnSurface();
  EXPECT_EQ(Form->Surface().Pixel(origin.x + 100, origin.y + 10), 0xFFFF0000u);
  EXPECT_EQ(Form->Surface().Pixel(origin.x + 10, origin.y + 10), ProbePixel);
}

TEST_F(OffscreenFormTest, TheRunLoopReturnsAtOnce) {
  // There are no events to wait for, so Run comes back, and it does so without marking the
  // application as terminated.
  App->GetHost()->Run(*App);
  EXPECT_FALSE(App->Terminated());
}

}  // namespace
