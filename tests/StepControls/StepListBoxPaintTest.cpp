/*
 * Paints list boxes and compares single pixels, read through Px in the list's own coordinates,
 * with the colours expected of cells, boxes, marks, separators, text areas and edge. The numbers
 * rest on the fixed geometry noted at the class, so a change of size, font or edge moves them.
 * Text is checked through InkColumns, by where its ink lies rather than by exact glyphs. The last
 * test covers the agreement between erasing and painting for many list settings.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/text/SystemMetrics.h"
#include "tests/StepControls/StepListBoxFixture.h"

namespace {

// The list (10, 10, 169 x 120) has its rows inside a 2-pixel edge: items
// area (2, 2, 167, 118), seven whole rows of 16, check cells 17 wide.
class StepListBoxPaintTest : public StepListBoxFixture {
protected:
  // The direction test switches this setting, which outlives a test; resetting it keeps later
  // tests independent.
  void TearDown() override { SetMiddleEastEnabled(false); }

  // Columns holding text ink in a row's text area.
  std::vector<int> InkColumns(const TStepListBox* List, int Index, bool Light) const {
    // Walks the columns from left to right and leaves a column at its first hit, so the result is
    // ascending and free of duplicates: front and back are the ends of the text. The scan starts
    // at Top + 1 because the white separator at Top would count as light ink.
    const TRect r = List->ItemRect(Index);
    std::vector<int> columns;
    for (int x = r.Left; x < r.Right - List->CheckCellWidth(); ++x)
      for (int y = r.Top + 1; y < r.Bottom; ++y) {
        const std::uint32_t p = Px(List, x, y);
        // The low byte is blue and the next green: light ink needs both above 0xE0, dark ink needs
        // blue below 0x60.
        if (Light ? (p & 0xFFu) > 0xE0u && ((p >> 8) & 0xFFu) > 0xE0u : (p & 0xFFu) < 0x60u) {
          columns.push_back(x);
          break;
        }
      }
    return columns;
  }
};

TEST_F(StepListBoxPaintTest, ARowIsACellWithABoxATextAreaAndSeparators) {
  TProbeListBox* list = AddList({"Interviews", "Questionaires", "Brainstorming"});
  list->SetItemState(1, scChecked);
  list->SetItemState(2, scGrayed);
  Paint();
  const int W = 167;  // the right end of the rows
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    const int y = list->ItemRect(index).Top;
    // Item 2 is grayed and expected to look like the unchecked item: an empty box without a mark.
    const bool checked = index == 1;
    // Cell and text area.
    EXPECT_EQ(Px(list, W - 17, y + 8), CellGrey) << "the cell's own first column";
    EXPECT_EQ(Px(list, W - 15, y + 2), CellGrey);
    EXPECT_EQ(Px(list, W - 1, y + 14), CellGrey);
    EXPECT_EQ(Px(list, W - 18, y + 8), Silver);
    EXPECT_EQ(Px(list, 2, y + 1), Silver);
    // Separators across the whole row, the lower one being the next row's top.
    for (int x : {2, 100, W - 17, W - 1}) {
      EXPECT_EQ(Px(list, x, y), White) << x;
      EXPECT_EQ(Px(list, x, y + 16), White) << x;
    }
    // The sunken box on (W - 13, y + 4, W - 4, y + 12).
    EXPECT_EQ(Px(list, W - 13, y + 12), Black);
    // Left and top lines are dark, right and bottom lines light. The bottom left corner is dark
    // and the top right one light: with W = 167, black runs along the top up to column 162 and
    // white stands at 163.
    EXPECT_EQ(Px(list, W - 13, y + 5), Black);
    EXPECT_EQ(Px(list, W - 5, y + 4), Black);
    EXPECT_EQ(Px(list, W - 4, y + 4), White);
    EXPECT_EQ(Px(list, W - 4, y + 11), White);
    EXPECT_EQ(Px(list, W - 12, y + 12), White);
    EXPECT_EQ(Px(list, W - 14, y + 8), CellGrey) << "nothing outside the frame";
    EXPECT_EQ(Px(list, W - 3, y + 8), CellGrey);
    EXPECT_EQ(Px(list, W - 8, y + 13), CellGrey);
    EXPECT_EQ(Px(list, W - 8, y + 3), CellGrey);
    // The raised mark on (W - 12, y + 5, W - 5, y + 11), only when checked.
    EXPECT_EQ(Px(list, W - 12, y + 8), checked ? White : CellGrey);
    // The mark is raised, so its light lines are left and top and its dark ones right and bottom;
    // they enclose columns 156 to 161.
    EXPECT_EQ(Px(list, W - 8, y + 5), checked ? White : CellGrey);
    EXPECT_EQ(Px(list, W - 5, y + 8), checked ? Black : CellGrey);
    EXPECT_EQ(Px(list, W - 8, y + 11), checked ? Black : CellGrey);
    EXPECT_EQ(Px(list, W - 12, y + 11), checked ? White : CellGrey) << "the highlight starts there";
    for (int x = W - 11; x <= W - 6; ++x)
      for (int yy = y + 6; yy <= y + 10; ++yy) ASSERT_EQ(Px(list, x, yy), checked ? MarkGrey : CellGrey);
  }
}

TEST_F(StepListBoxPaintTest, ASelectedRowHasANavyTextAreaAndTheSameCell) {
  TProbeListBox* list = AddList({"Interviews", "Meetings"});
  list->SetItemState(0, scChecked);
  list->SetItemIndex(0);
  Paint();
  const int y = list->ItemRect(0).Top;
  EXPECT_EQ(Px(list, 140, y + 8), Navy);
  // 149 is the last text column and 150 the first of the cell, since 167 - 17 = 150; the selection
  // colour must stop between them.
  EXPECT_EQ(Px(list, 149, y + 1), Navy);
  EXPECT_EQ(Px(list, 150, y + 8), CellGrey);
  EXPECT_EQ(Px(list, 159, y + 8), MarkGrey);
  EXPECT_EQ(Px(list, 100, y), White);
  EXPECT_FALSE(InkColumns(list, 0, true).empty()) << "highlight text";
  EXPECT_EQ(Px(list, 140, list->ItemRect(1).Top + 8), Silver);
}

TEST_F(StepListBoxPaintTest, EmptyRowsFillTheListDownToItsEdge) {
  TProbeListBox* list = AddList({"Interviews", "Meetings"});
  list->Invalidate();  // an erasing repaint
  Paint();
  // Two items fill rows 0 and 1. Rows 2 to 6 are whole but empty, and row 6 ends at 2 + 16 * 7 =
  // 114, leaving a strip down to 118.
  for (int row = 2; row < 7; ++row) {
    SCOPED_TRACE(row);
    const int y = 2 + 16 * row;
    EXPECT_EQ(Px(list, 100, y + 8), Silver);
    EXPECT_EQ(Px(list, 2, y + 1), Silver);
    EXPECT_EQ(Px(list, 100, y), White);
    EXPECT_EQ(Px(list, 150, y + 8), CellGrey);
    EXPECT_EQ(Px(list, 166, y + 15), CellGrey);
    EXPECT_EQ(Px(list, 154, y + 8), CellGrey) << "no box in an empty row";
    EXPECT_EQ(Px(list, 158, y + 4), CellGrey);
  }
  // The partial row at the bottom, then the edge as it is drawn.
  EXPECT_EQ(Px(list, 100, 117), Silver);
  EXPECT_EQ(Px(list, 160, 117), CellGrey);
  EXPECT_EQ(Px(list, 100, 118), 0xFFD4D0C8u);
  EXPECT_EQ(Px(list, 100, 119), White);
  EXPECT_EQ(Px(list, 167, 60), 0xFFD4D0C8u);
  EXPECT_EQ(Px(list, 1, 60), 0xFF404040u);
}

TEST_F(StepListBoxPaintTest, AScrolledListShowsEmptyRowsBelowItsLastItem) {
  std::vector<std::string> items;
  for (int i = 0; i < 10; ++i) items.push_back("Item " + std::to_string(i));
  TProbeListBox* list = AddList(items);
  ASSERT_TRUE(list->HasScrollBar());
  list->SetTopIndex(9);
  EXPECT_EQ(list->GetTopIndex(), 3) << "the last page stays full";
  Paint();
  const int right = list->GetItemsRect().Right;
  EXPECT_EQ(right, 151);
  // Item 9 is the last whole row, from 98 to 114, so 116 lies in the strip beneath it.
  EXPECT_EQ(Px(list, 100, 116), Silver);
  EXPECT_EQ(Px(list, right - 5, 116), CellGrey);
  EXPECT_EQ(Px(list, right - 8, list->ItemRect(9).Top + 8), CellGrey) << "the cells sit left of the scroll bar";
}

TEST_F(StepListBoxPaintTest, TextFollowsTheReadingDirectionAndTheCellsStayRight) {
  struct TCase {
    bool MidEast;
    TBiDiMode Mode;
    bool RightAligned;
  };
  // Right alignment needs both right-to-left mode and Middle East support; either one alone leaves
  // the text at the left.
  for (const TCase& c : {TCase{true, bdRightToLeft, true}, TCase{false, bdRightToLeft, false},
                         TCase{true, bdLeftToRight, false}}) {
    SCOPED_TRACE(std::to_string(c.MidEast) + " " + std::to_string(c.Mode));
    SetMiddleEastEnabled(c.MidEast);
    TProbeListBox* list = AddList({"Interviews"});
    list->SetBiDiMode(c.Mode);
    list->Invalidate();
    Paint();
    const std::vector<int> ink = InkColumns(list, 0, false);
    ASSERT_FALSE(ink.empty());
    const TRect text{2, 2, 167 - 17, 18};
    if (c.RightAligned) {
      EXPECT_LE(ink.back(), text.Right - 3) << "ends 2 pixels left of the cell";
      // The text area ends at 150, so the ink's last column must lie in 145 to 147; the spread
      // allows for blank columns in a glyph.
      EXPECT_GE(ink.back(), text.Right - 5);
      EXPECT_GT(ink.front(), 60);
    } else {
      EXPECT_GE(ink.front(), text.Left + 2);
      EXPECT_LE(ink.front(), text.Left + 4);
      EXPECT_LT(ink.back(), 90);
    }
    EXPECT_EQ(Px(list, 160, 10), CellGrey);
    EXPECT_EQ(Px(list, 154, 10), Black) << "the box stays at the right end";
    TComponent::Free(list);
  }
}

TEST_F(StepListBoxPaintTest, OwnerDrawHandlersPaintTheTextAreaOnly) {
  TProbeListBox* list = AddList({"Interviews"});
  std::vector<TRect> rects;
  list->OnDrawItem = TDrawItemEvent([&](TWinControl*, int, TRect Rect, TOwnerDrawState) { rects.push_back(Rect); });
  list->SetItemState(0, scChecked);
  list->Invalidate();
  Paint();
  ASSERT_FALSE(rects.empty());
  // The handler may have run for earlier repaints too, so the last call counts. The rectangle
  // stops at 150, where the cell starts.
  EXPECT_EQ(rects.back(), (TRect{2, 2, 150, 18}));
  EXPECT_EQ(Px(list, 159, 10), MarkGrey) << "the cell is still the control's";
  EXPECT_EQ(Px(list, 100, 2), White);
}

// Erasing leaves out the rows the list says it fills: whatever it shows,
// no old pixel stays on screen.
TEST_F(StepListBoxPaintTest, PaintsEveryPixelThatErasingLeavesOut) {
  const std::vector<std::string> few{"Interviews", "Meetings", "Evaluation"};
  const std::vector<std::string> many(20, "Brainstorming");
  struct Case {
    const char* Name;
    const std::vector<std::string>& Items;
    std::function<void(TProbeListBox*)> Set;
  };
  // The "no items" entry binds its reference to a temporary that lives as long as this array. In a
  // std::vector<Case> the copied element would refer to a vector that is gone.
  const Case cases[] = {
      {"fewer items than rows", few, [](TProbeListBox*) {}},
      {"selected and focused", few, [](TProbeListBox* l) { l->SetItemIndex(1), l->SetFocus(); }},
      {"more items than rows, scrolled to the end", many, [](TProbeListBox* l) { l->SetTopIndex(19); }},
      {"no items", {}, [](TProbeListBox*) {}},
      {"no edge", few, [](TProbeListBox* l) { l->SetBorderStyle(bsNone); }},
      {"two columns", many, [](TProbeListBox* l) { l->SetColumns(2); }},
      {"a handler that paints nothing", few,
       [](TProbeListBox* l) { l->OnDrawItem = TDrawItemEvent([](TWinControl*, int, TRect, TOwnerDrawState) {}); }},
      {"right to left", few, [](TProbeListBox* l) { l->SetBiDiMode(bdRightToLeft); }},
      {"disabled", few, [](TProbeListBox* l) { l->SetEnabled(false); }},
      {"rows taller than the list", few, [](TProbeListBox* l) { l->SetItemHeight(200); }},
  };
  for (const Case& c : cases) {
    TProbeListBox* list = AddList(c.Items);
    c.Set(list);
    Paint();
    EXPECT_TRUE(PaintsEveryPixel(list)) << c.Name;
    delete list;
  }
}

}  // namespace
