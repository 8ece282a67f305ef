/*
 * Checks how controls are placed inside a parent by alignment, bevels, anchors and size limits.
 * The tests build small panel trees on the fixture's 200 x 150 form, change one property or size,
 * and compare whole bounds with numbers worked out by hand. Several hold layout back with
 * DisableAlign while controls with placeholder sizes are created, so a single pass at EnableAlign
 * places them together. Others start from a loading state, where stored bounds must survive
 * untouched until Loaded.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "platform/controls/CustomPanel.h"

using namespace sc;

namespace {

class AlignTest : public ControlsFixture {
protected:
  // The align comes last, after bounds and parent. Thickness and order are therefore already known
  // when the layout takes the panel, and unless layout is held back it moves at once.
  TCustomPanel* Panel(TWinControl* Parent, const std::string& Name, TRect R, TAlign Align) {
    auto* p = Add<TCustomPanel>(Parent, Name, R);
    p->SetAlign(Align);
    return p;
  }
};

// The demo window's frame: a lowered 2-pixel bevel around a header, a left
// column and the rest, created in the order the description stores them.
TEST_F(AlignTest, DemoFrameLayout) {
  Form->SetClientWidth(822);
  Form->SetClientHeight(567);
  Form->DisableAlign();
  auto* panel1 = Panel(Form, "Panel1", Bounds(0, 0, 100, 100), alClient);
  panel1->SetBevelOuter(bvLowered);
  // A lowered outer bevel of 2 takes 2 pixels from every side, leaving 822 - 4 = 818 by 567 - 4 =
  // 563 for the children.
  panel1->SetBevelWidth(2);
  auto* panel2 = Panel(panel1, "Panel2", Bounds(0, 0, 10, 10), alClient);
  auto* group = Panel(panel1, "GroupBox1", Bounds(0, 0, 10, 113), alTop);
  auto* panel3 = Panel(panel1, "Panel3", Bounds(0, 0, 190, 10), alLeft);
  Form->EnableAlign();

  EXPECT_EQ(panel1->GetBoundsRect(), Bounds(0, 0, 822, 567));
  // The header keeps its height of 113 and is stretched to 818. The column starts at 2 + 113 = 115
  // with 563 - 113 = 450 left, and the client panel gets 818 - 190 = 628 beside it, although it
  // was created first.
  EXPECT_EQ(group->GetBoundsRect(), Bounds(2, 2, 818, 113));
  EXPECT_EQ(panel3->GetBoundsRect(), Bounds(2, 115, 190, 450));
  EXPECT_EQ(panel2->GetBoundsRect(), Bounds(192, 115, 628, 450));

  // A header that grows pushes the column and the rest down.
  Form->Show();
  // Only the header is touched, yet its siblings must move: 2 + 60 = 62 for the top and 563 - 60 =
  // 503 for the height.
  group->SetHeight(60);
  EXPECT_EQ(panel3->GetBoundsRect(), Bounds(2, 62, 190, 503));
  EXPECT_EQ(panel2->GetBoundsRect(), Bounds(192, 62, 628, 503));
  // And the whole frame follows the form.
  Form->SetClientWidth(722);
  EXPECT_EQ(group->GetBoundsRect(), Bounds(2, 2, 718, 60));
  EXPECT_EQ(panel2->GetBoundsRect(), Bounds(192, 62, 528, 503));
}

TEST_F(AlignTest, KindsTakeTheirPlacesInOrder) {
  Form->DisableAlign();
  // Created in an order that differs from the layout order on purpose.
  auto* client = Panel(Form, "Client", Bounds(0, 0, 5, 5), alClient);
  auto* right = Panel(Form, "Right", Bounds(0, 0, 20, 5), alRight);
  auto* left = Panel(Form, "Left", Bounds(0, 0, 30, 5), alLeft);
  auto* bottom = Panel(Form, "Bottom", Bounds(0, 0, 5, 15), alBottom);
  // Both top panels differ in their stored top, 50 here and 5 for the next one. That position
  // decides who goes first, not the order of creation.
  auto* top2 = Panel(Form, "Top2", Bounds(0, 50, 5, 10), alTop);
  auto* top1 = Panel(Form, "Top1", Bounds(0, 5, 5, 12), alTop);
  auto* hidden = Panel(Form, "Hidden", Bounds(0, 0, 40, 40), alLeft);
  hidden->SetVisible(false);
  Form->EnableAlign();

  EXPECT_EQ(top1->GetBoundsRect(), Bounds(0, 0, 200, 12));  // the higher one first
  EXPECT_EQ(top2->GetBoundsRect(), Bounds(0, 12, 200, 10));
  // Bands take the full width before the columns get what is left: 150 - 12 - 10 - 15 = 113 in
  // height, starting at 22.
  EXPECT_EQ(bottom->GetBoundsRect(), Bounds(0, 135, 200, 15));
  EXPECT_EQ(left->GetBoundsRect(), Bounds(0, 22, 30, 113));
  EXPECT_EQ(right->GetBoundsRect(), Bounds(180, 22, 20, 113));
  EXPECT_EQ(client->GetBoundsRect(), Bounds(30, 22, 150, 113));
  // A hidden aligned control takes no room, and shows up in its place.
  hidden->SetVisible(true);
  // Its left of 0 ties with that of the older left panel, and it lands to the right of it at 30.
  // The client shrinks to 200 - 30 - 40 - 20 = 110.
  EXPECT_EQ(hidden->GetBoundsRect(), Bounds(30, 22, 40, 113));
  EXPECT_EQ(client->GetBoundsRect(), Bounds(70, 22, 110, 113));
}

TEST_F(AlignTest, BordersAndBevelsInsetTheLayout) {
  struct Case {
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth, Inset;
  };
  // The inset is the bevel width once for each bevel that is not bvNone, plus the border width.
  // bvSpace counts as a bevel: 1 + 5 = 6. Two bevels of 2 give 4, and a width of 3 without a bevel
  // gives 0.
  for (const Case& c : {Case{bvNone, bvNone, 3, 0, 0}, Case{bvRaised, bvNone, 1, 0, 1},
                        Case{bvLowered, bvRaised, 2, 0, 4}, Case{bvSpace, bvNone, 1, 5, 6},
                        Case{bvNone, bvLowered, 4, 1, 5}}) {
    auto* outer = Panel(Form, "", Bounds(0, 0, 100, 80), alNone);
    auto* inner = Panel(outer, "", Bounds(0, 0, 1, 1), alClient);
    // These setters run after the child was aligned, so each of them has to lay the children out
    // again by itself.
    outer->SetBevelOuter(c.Outer);
    outer->SetBevelInner(c.Inner);
    outer->SetBevelWidth(c.BevelWidth);
    outer->SetBorderWidth(c.BorderWidth);
    EXPECT_EQ(inner->GetBoundsRect(), Rect(c.Inset, c.Inset, 100 - c.Inset, 80 - c.Inset))
        << c.Outer << " " << c.Inner << " " << c.BevelWidth << " " << c.BorderWidth;
    TComponent::Free(inner);
    TComponent::Free(outer);
  }
}

TEST_F(AlignTest, AnchorsFollowTheParentsEdges) {
  struct Case {
    TAnchors Anchors;
    TRect Expected;  // after the parent grows by 30 x 20
  };
  // One anchored edge moves the control (right only: left 10 + 30 = 40), two opposite ones stretch
  // it (width 40 + 30 = 70). Without any anchor it stays where it is.
  const Case cases[] = {
      {{akLeft, akTop}, Bounds(10, 10, 40, 30)},
      {{akRight, akTop}, Bounds(40, 10, 40, 30)},
      {{akLeft, akRight, akTop}, Bounds(10, 10, 70, 30)},
      {{akLeft, akBottom}, Bounds(10, 30, 40, 30)},
      {{akLeft, akTop, akBottom}, Bounds(10, 10, 40, 50)},
      {{akLeft, akTop, akRight, akBottom}, Bounds(10, 10, 70, 50)},
      {{}, Bounds(10, 10, 40, 30)},
  };
  auto* parent = Panel(Form, "Parent", Bounds(0, 0, 100, 80), alNone);
  parent->SetBevelOuter(bvNone);
  std::vector<TControl*> children;
  for (const Case& c : cases) {
    // The children may share the same place because none is aligned; they do not push each other,
    // and one resize of the parent tests all the cases.
    auto* child = Add<TProbeGraphic>(parent, "", Bounds(10, 10, 40, 30));
    child->SetAnchors(c.Anchors);
    children.push_back(child);
  }
  Form->Show();
  parent->SetBounds(0, 0, 130, 100);
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->GetBoundsRect(), cases[i].Expected) << "case " << i;
  // Shrinking back restores the original bounds.
  parent->SetBounds(0, 0, 100, 80);
  for (TControl* c : children) EXPECT_EQ(c->GetBoundsRect(), Bounds(10, 10, 40, 30));
}

TEST_F(AlignTest, LoadingKeepsStoredBoundsAndLaysOutOnce) {
  Form->BeginLoading();
  Form->SetClientWidth(300);
  auto* top = TComponent::Create<TCustomPanel>(Form);
  // Each component carries its own loading state, so the children enter it separately from the
  // form.
  top->BeginLoading();
  top->SetParent(Form);
  top->SetAlign(alTop);
  top->SetBounds(0, 0, 300, 40);  // as stored
  auto* anchored = TComponent::Create<TCustomPanel>(Form);
  anchored->BeginLoading();
  anchored->SetParent(Form);
  anchored->SetAnchors({akRight, akTop});
  anchored->SetBounds(250, 50, 40, 20);
  int resizes = 0;
  top->SetOnResize([&](TObject*) { ++resizes; });
  // A size change while loading moves nothing and raises nothing.
  Form->SetClientHeight(170);
  EXPECT_EQ(top->GetBoundsRect(), Bounds(0, 0, 300, 40));
  EXPECT_EQ(anchored->GetBoundsRect(), Bounds(250, 50, 40, 20));

  Form->Loaded();
  top->Loaded();
  anchored->Loaded();
  EXPECT_EQ(top->GetBoundsRect(), Bounds(0, 0, 300, 40));
  EXPECT_EQ(anchored->GetBoundsRect(), Bounds(250, 50, 40, 20));
  EXPECT_EQ(resizes, 0);

  // After loading, anchors count from the loaded size.
  Form->SetClientWidth(310);
  // The form grew from 300 to 310. The band stretches with it, and the right-anchored panel keeps
  // its distance of 300 - 290 = 10, moving from 250 to 260.
  EXPECT_EQ(top->GetBoundsRect(), Bounds(0, 0, 310, 40));
  EXPECT_EQ(anchored->GetBoundsRect(), Bounds(260, 50, 40, 20));
}

TEST_F(AlignTest, ConstraintsLimitEverySize) {
  auto* panel = Panel(Form, "Panel", Bounds(0, 0, 50, 50), alNone);
  TSizeConstraints* limits = panel->GetConstraints();
  limits->SetMinWidth(20);
  limits->SetMaxWidth(80);
  limits->SetMaxHeight(60);
  struct Case {
    int W, H, WantW, WantH;
  };
  // The first case is raised to the minimum width but keeps its height of 10, as no minimum height
  // is set. The second is cut in both directions.
  for (const Case& c : {Case{10, 10, 20, 10}, Case{100, 100, 80, 60}, Case{40, 40, 40, 40}}) {
    panel->SetBounds(0, 0, c.W, c.H);
    EXPECT_EQ(panel->GetWidth(), c.WantW);
    EXPECT_EQ(panel->GetHeight(), c.WantH);
  }
  // A new limit applies at once; contradicting limits pull each other along.
  limits->SetMaxWidth(30);
  EXPECT_EQ(panel->GetWidth(), 30);
  // A maximum of 10 lies under the minimum of 20, so the minimum drops to 10. In the same way a
  // minimum height of 70 lifts the maximum from 60, and the panel grows from 40 to 70.
  limits->SetMaxWidth(10);
  EXPECT_EQ(limits->GetMinWidth(), 10);
  limits->SetMinHeight(70);
  EXPECT_EQ(limits->GetMaxHeight(), 70);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(0, 0, 10, 70));
  // Aligned controls are held to their limits too.
  auto* side = Panel(Form, "Side", Bounds(0, 0, 10, 10), alLeft);
  side->GetConstraints()->SetMaxHeight(100);
  // Left alignment alone would give the form's full height of 150.
  EXPECT_EQ(side->GetHeight(), 100);
  // And forms count them on their outer size.
  Form->GetConstraints()->SetMinWidth(300);
  EXPECT_EQ(Form->GetWidth(), 300);
  EXPECT_EQ(Form->GetClientWidth(), 292);
}

TEST_F(AlignTest, SwitchingBetweenBandAndColumnKeepsTheThickness) {
  auto* panel = Panel(Form, "Panel", Bounds(0, 0, 30, 50), alTop);
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(0, 0, 200, 50));
  panel->SetAlign(alLeft);
  // The band's height of 50 becomes the column's width; neither the first width of 30 nor the
  // stretched 200 is used.
  EXPECT_EQ(panel->GetBoundsRect(), Bounds(0, 0, 50, 150));
}

}  // namespace
