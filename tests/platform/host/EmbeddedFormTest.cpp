/*
 * Drives a form through its embedding without a window: the tests feed in mouse, key, focus and
 * size calls and read back pixels, dirty rectangles, cursor reports and the probes' logs. The form
 * works in design pixels, while the embedding's input, pixels and dirty rectangles are in area
 * pixels, with the scale converting between them. A click repaints by itself, but a change made
 * directly on a control shows only after Update. Taking the dirty region empties it, so a test
 * sees only what came after the last take.
 */
#include "platform/host/EmbeddedForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/host/EmbeddedHost.h"
#include "platform/host/HostError.h"
#include "tests/platform/host/HostTestForm.h"

using namespace sc;

namespace {

// The same color in two byte orders: a TColor keeps red in its lowest byte, a pixel keeps alpha
// first and blue last. Red 99, green 66, blue 33 is thus 0x00336699 here and 0xFF996633 on the
// surface.
constexpr TColor ProbeColor = 0x00336699;
constexpr std::uint32_t ProbePixel = 0xFF996633u;
constexpr std::uint32_t OtherPixel = 0xFF00FF00u;  // clLime

// Client area 200 x 100; Probe1 at 10,10 and Probe2 at 100,10, 50 x 40.
class TProbeForm : public TForm {
public:
  explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {
    // This client size is the design size, which the embedding reports as its preferred size at
    // scale 1.
    SetClientWidth(200);
    SetClientHeight(100);
    Probe1 = &AddProbe(10);
    Probe2 = &AddProbe(100);
  }
  TProbe* Probe1;
  TProbe* Probe2;

private:
  TProbe& AddProbe(int Left) {
    auto& probe = Create<TProbe>(*this);
    probe.SetBounds(Left, 10, 50, 40);
    probe.SetColor(ProbeColor);
    return probe;
  }
};

class EmbeddedFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The callbacks are set before the form is created, so that its first paint is already counted
    // in Repaints.
    Embedded.OnRepaint = [this] { ++Repaints; };
    Embedded.OnCursorChange = [this](TCursor c) { Cursors.push_back(c); };
    Form = &Embedded.CreateForm<TProbeForm>();
  }
  std::uint32_t Pixel(int x, int y) const { return Embedded.GetPixels().Pixel(x, y); }
  std::vector<TRect> Dirty() { return Embedded.TakeDirty().Rects(); }

  // Declared before Embedded, which is built on it: members are destroyed in reverse order, so the
  // application goes last.
  TApplication App;
  TEmbeddedForm Embedded{App};
  TProbeForm* Form = nullptr;
  int Repaints = 0;
  std::vector<TCursor> Cursors;
};

TEST_F(EmbeddedFormTest, TheFormPaintsItsDesignSizeAndReportsAllOfItDirty) {
  EXPECT_EQ(Embedded.GetPreferredSize(), (TPoint{200, 100}));
  ASSERT_EQ(Embedded.GetPixels().Width(), 200);
  ASSERT_EQ(Embedded.GetPixels().Height(), 100);
  EXPECT_EQ(Pixel(10, 10), ProbePixel);
  // Right and bottom edges are exclusive: the probe covers columns 10 to 59 and rows 10 to 49, and
  // column 60 is no longer part of it.
  EXPECT_EQ(Pixel(59, 49), ProbePixel);
  EXPECT_NE(Pixel(9, 10), ProbePixel);
  EXPECT_NE(Pixel(60, 10), ProbePixel);
  EXPECT_EQ(Dirty(), (std::vector<TRect>{{0, 0, 200, 100}}));
  EXPECT_GT(Repaints, 0);
  EXPECT_TRUE(Dirty().empty());  // taken
}

TEST_F(EmbeddedFormTest, AClickReachesTheControlAndOnlyWhatItChangedIsDirty) {
  Form->Probe1->SetOnClick([this](TProbe&) { Form->Probe2->SetColor(clLime); });
  // Drops the full-size rectangle left by the first paint, so that only the click's own change
  // remains to be checked.
  Embedded.TakeDirty();
  const int before = Repaints;
  Embedded.MouseDown(mbLeft, 20, 20, TShiftState{ssLeft}, 1000);
  Embedded.MouseUp(mbLeft, 20, 20, TShiftState{});
  // Positions are relative to the probe: 20,20 less its corner at 10,10. The click is logged
  // before the release that causes it, because the entry for up is made later.
  EXPECT_EQ(Form->Probe1->Log, (std::vector<std::string>{"down L 10,10", "enter", "click", "up L 10,10"}));
  // Just Probe2's bounds, 100 + 50 by 10 + 40. Probe1 was pressed but did not change its look.
  EXPECT_EQ(Dirty(), (std::vector<TRect>{{100, 10, 150, 50}}));
  EXPECT_GT(Repaints, before);
  EXPECT_EQ(Pixel(100, 10), OtherPixel);
  EXPECT_EQ(Pixel(149, 49), OtherPixel);
  EXPECT_EQ(Pixel(10, 10), ProbePixel);
  // A change made outside input waits for Update.
  Form->Probe1->SetColor(clLime);
  EXPECT_TRUE(Dirty().empty());
  Embedded.Update();
  EXPECT_EQ(Dirty(), (std::vector<TRect>{{10, 10, 60, 50}}));
  EXPECT_EQ(Pixel(10, 10), OtherPixel);
}

TEST_F(EmbeddedFormTest, AScaleDrawsAtTheAreasPixelsAndDividesTheInput) {
  Embedded.SetScale(2);
  EXPECT_EQ(Embedded.GetPreferredSize(), (TPoint{400, 200}));
  // The area keeps its size: the form gets half of it.
  EXPECT_EQ(Form->GetClientWidth(), 100);
  Embedded.SetSize(400, 200);
  ASSERT_EQ(Embedded.GetPixels().Width(), 400);
  EXPECT_EQ(Form->GetClientWidth(), 200);
  // The probe's edges double: 10 becomes 20, 60 becomes 120 and 50 becomes 100, the far ones still
  // exclusive.
  EXPECT_EQ(Pixel(20, 20), ProbePixel);
  EXPECT_EQ(Pixel(119, 99), ProbePixel);
  EXPECT_NE(Pixel(19, 20), ProbePixel);
  EXPECT_NE(Pixel(120, 20), ProbePixel);
  EXPECT_EQ(Dirty(), (std::vector<TRect>{{0, 0, 400, 200}}));
  Form->Probe2->SetColor(clLime);
  Embedded.Update();
  // Dirty rectangles are in area pixels too: Probe2's 100..150 x 10..50 is reported doubled.
  EXPECT_EQ(Dirty(), (std::vector<TRect>{{200, 20, 300, 100}}));
  EXPECT_EQ(Pixel(200, 20), OtherPixel);
  EXPECT_EQ(Pixel(299, 99), OtherPixel);
  // 41 / 2 is 20.5, which falls in design pixel 20; less the probe's corner at 10 this gives 10.
  // An odd input shows that the division rounds down.
  Embedded.MouseDown(mbLeft, 41, 41, TShiftState{ssLeft}, 1000);
  EXPECT_EQ(Form->Probe1->Log.front(), "down L 10,10");
  // Left of the area is outside it, not column 0.
  Embedded.MouseMove(-1, 40, TShiftState{});
  Embedded.SetScale(1);
  // Changing the scale leaves the area at 400 pixels; only the form inside is drawn at its design
  // size again.
  EXPECT_EQ(Embedded.GetPixels().Width(), 400);
  EXPECT_EQ(Pixel(10, 10), ProbePixel);
}

TEST_F(EmbeddedFormTest, AFractionalScaleMapsEachEdgeToTheNearestAreaPixel) {
  Embedded.SetScale(1.5);
  EXPECT_EQ(Embedded.GetPreferredSize(), (TPoint{300, 150}));
  Embedded.SetSize(300, 150);
  // 300 / 1.5 = 200, so at the preferred size the form is back at its design width.
  EXPECT_EQ(Form->GetClientWidth(), 200);
  // Probe1's design 10..60 x 10..50 lands on 15..90 x 15..75.
  EXPECT_EQ(Pixel(15, 15), ProbePixel);
  EXPECT_EQ(Pixel(89, 74), ProbePixel);
  EXPECT_NE(Pixel(14, 15), ProbePixel);
  EXPECT_NE(Pixel(90, 15), ProbePixel);
  EXPECT_NE(Pixel(15, 75), ProbePixel);
  // Area pixel 16 lies in design pixel 10: the probe's first column.
  Embedded.MouseDown(mbLeft, 16, 16, TShiftState{ssLeft}, 1000);
  EXPECT_EQ(Form->Probe1->Log.front(), "down L 0,0");
}

TEST_F(EmbeddedFormTest, SetSizeResizesTheForm) {
  Embedded.SetSize(300, 150);
  EXPECT_EQ(Form->GetClientWidth(), 300);
  EXPECT_EQ(Form->GetClientHeight(), 150);
  EXPECT_EQ(Embedded.GetPixels().Width(), 300);
  EXPECT_EQ(Embedded.GetPixels().Height(), 150);
  EXPECT_EQ(Dirty(), (std::vector<TRect>{{0, 0, 300, 150}}));
  // 299,149 is the last pixel of the new size and 199,99 that of the old one. Equal colors show
  // that the added part was painted as well.
  EXPECT_EQ(Pixel(299, 149), Pixel(199, 99));  // the form's face
}

TEST_F(EmbeddedFormTest, KeysAndTextGoToTheFocusedControl) {
  Embedded.FocusIn();
  EXPECT_TRUE(Form->GetActive());
  Form->SetActiveControl(Form->Probe2);
  Embedded.KeyDown(VK_RETURN, TShiftState{ssShift});
  Embedded.KeyUp(VK_RETURN, TShiftState{});
  Embedded.Text("a\xC3\xA9");  // "aé": the controls take single bytes only
  // Return passes through as key down, character and key up, whereas Text gives characters without
  // key events. Both bytes of the é are dropped, so only the 97 of the a arrives.
  EXPECT_EQ(Form->Probe2->Log, (std::vector<std::string>{"keydown 13 shift", "char 13", "keyup 13", "char 97"}));
  Embedded.FocusOut();
  EXPECT_FALSE(Form->GetActive());
}

TEST_F(EmbeddedFormTest, TheCursorFollowsTheControlUnderTheMouse) {
  Form->Probe1->SetCursor(crHandPoint);
  Embedded.MouseMove(20, 20, TShiftState{});
  EXPECT_EQ(Embedded.GetCursor(), crHandPoint);
  Embedded.MouseMove(25, 20, TShiftState{});  // no change: not reported again
  Embedded.MouseMove(120, 20, TShiftState{});
  Embedded.MouseMove(20, 20, TShiftState{});
  Embedded.MouseLeave();
  // Five mouse calls give four reports. Probe2 has the default cursor, and leaving the area goes
  // back to the default as well.
  EXPECT_EQ(Cursors, (std::vector<TCursor>{crHandPoint, crDefault, crHandPoint, crDefault}));
  EXPECT_EQ(Form->Probe1->Log.back(), "leave");
}

TEST_F(EmbeddedFormTest, AFormFreedElsewhereLeavesTheEmbeddingEmpty) {
  // The form is freed without telling the embedding, which must notice it by itself. The calls
  // after this have no form to reach, and even SetSize(10, 10) leaves the pixels empty.
  TComponent::Free(Form);
  EXPECT_EQ(Embedded.GetForm(), nullptr);
  Embedded.MouseMove(20, 20, TShiftState{});
  Embedded.KeyDown(VK_RETURN, TShiftState{});
  Embedded.SetSize(10, 10);
  Embedded.Update();
  EXPECT_EQ(Embedded.GetPixels().Width(), 0);
}

TEST(EmbeddedHostTest, AnApplicationWithAnotherHostIsRefused) {
  TApplication app;
  app.SetHost(std::make_unique<TOffscreenHost>());
  EXPECT_THROW(TEmbeddedForm embedded(app), EHostError);
  // Two embedded forms share one application and its host.
  TApplication shared;
  TEmbeddedForm first(shared), second(shared);
  first.CreateForm<TProbeForm>();
  auto& other = second.CreateForm<TProbeForm>();
  EXPECT_EQ(second.GetPixels().Pixel(10, 10), ProbePixel);
  EXPECT_NE(first.GetForm(), &other);
}

}  // namespace
