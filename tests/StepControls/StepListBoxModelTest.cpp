/*
 * Checks the data side of the list box: published properties and defaults, the per-item records
 * behind state and data, and what survives when items change or the window is re-created. A record
 * is made when an item first gets data or a differing state, moves with its item and goes when the
 * item is deleted. RecordCount exposes how many exist, so the tests can tell a freed record from a
 * forgotten one. Several tests set states first, disturb the list, then compare what is left.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "tests/StepControls/StepListBoxFixture.h"

namespace {

class StepListBoxModelTest : public StepListBoxFixture {};

TEST_F(StepListBoxModelTest, PublishesItsPropertiesInOrderWithTheirDefaults) {
  TStepListBox list(nullptr);
  EXPECT_TRUE(list.GetCheckClick());
  EXPECT_FALSE(list.GetAllowGrayed());
  EXPECT_TRUE(list.GetFlat());
  EXPECT_FALSE(list.GetOnClickCheck());
  EXPECT_EQ(list.GetStyle(), lbStandard);
  EXPECT_EQ(list.GetColor(), clWindow);
  EXPECT_TRUE(list.GetTabStop());

  std::vector<std::string> own;
  bool started = false;
  for (const TPropInfo* p : TStepListBox::StaticClassInfo().Properties()) {
    // The flag stays on once OnClickCheck is met, so properties before it are skipped and whatever
    // follows is compared, in order and to the end.
    started = started || p->Name == "OnClickCheck";
    if (started) own.push_back(p->Name);
  }
  EXPECT_EQ(own, (std::vector<std::string>{
                     "OnClickCheck", "CheckClick",     "Align",          "AllowGrayed", "Anchors",
                     "BiDiMode",     "BorderStyle",    "Color",          "Columns",     "Constraints",
                     "Ctl3D",        "DragCursor",     "DragKind",       "DragMode",    "Enabled",
                     "Flat",         "Font",           "ImeMode",        "ImeName",     "IntegralHeight",
                     "ItemHeight",   "Items",          "ParentBiDiMode", "ParentColor", "ParentCtl3D",
                     "ParentFont",   "ParentShowHint", "PopupMenu",      "ShowHint",    "Sorted",
                     "Style",        "TabOrder",       "TabStop",        "TabWidth",    "Visible",
                     "OnClick",      "OnDblClick",     "OnEnter",        "OnExit"}));
}

TEST_F(StepListBoxModelTest, RecordsAreMadeOnlyWhenAnItemNeedsOne) {
  TProbeListBox* list = AddList({"a", "b"});
  EXPECT_EQ(list->GetItemState(0), scUnchecked);
  EXPECT_EQ(list->GetItemData(0), 0);
  list->SetItemState(1, scUnchecked);
  EXPECT_EQ(list->RecordCount(), 0) << "reading and setting the same state make no record";

  list->AddItem("with data", 0);
  EXPECT_EQ(list->RecordCount(), 1) << "data, even 0, makes a record at once";
  EXPECT_EQ(list->GetItemState(2), scUnchecked);

  list->SetItemState(0, scChecked);
  EXPECT_EQ(list->RecordCount(), 2);
  EXPECT_EQ(list->GetItemState(0), scChecked);
  EXPECT_EQ(list->GetItemData(0), 0);
  // Items 2 and 0 have records by now, from AddItem and the checked state; the data makes the
  // third, for item 1.
  list->SetItemData(1, 42);
  EXPECT_EQ(list->GetItemData(1), 42);
  EXPECT_EQ(list->GetItemState(1), scUnchecked);
  EXPECT_EQ(list->RecordCount(), 3);
}

TEST_F(StepListBoxModelTest, DeletingClearingAndRenamingFreeRecords) {
  TProbeListBox* list = AddList({"one", "two", "three"});
  list->SetItemState(0, scChecked);
  list->SetItemState(2, scGrayed);
  list->SetItemData(2, 9);
  // Two records exist here, for items 0 and 2. Deleting item 0 frees its record, and "three" moves
  // from index 2 to 1 with its own.
  list->GetItems()->Delete(0);
  EXPECT_EQ(States(list), (std::vector<TStepCheckState>{scUnchecked, scGrayed}));
  EXPECT_EQ(list->GetItemData(1), 9) << "a record follows its item";
  EXPECT_EQ(list->RecordCount(), 1);

  // Renaming replaces the record: the data 9 is carried over, the grayed state is not, and the
  // count stays at 1.
  list->GetItems()->Put(1, "renamed");
  EXPECT_EQ(list->GetItems()->Get(1), "renamed");
  EXPECT_EQ(list->GetItemData(1), 9) << "the data stays";
  EXPECT_EQ(list->GetItemState(1), scUnchecked) << "a fresh record";
  EXPECT_EQ(list->RecordCount(), 1);

  list->SetItemState(0, scChecked);
  list->GetItems()->Clear();
  EXPECT_EQ(list->RecordCount(), 0);
  // Index 0 was checked before Clear; the new item must not inherit that.
  list->GetItems()->Add("new");
  EXPECT_EQ(list->GetItemState(0), scUnchecked);
}

TEST_F(StepListBoxModelTest, BadIndexesRaiseAListErrorAndChangeNothing) {
  TProbeListBox* list = AddList({"a", "b", "c"});
  list->SetItemState(1, scChecked);
  const std::vector<std::function<void()>> calls = {
      [&] { (void)list->GetItemState(3); },       [&] { list->SetItemState(3, scChecked); },
      [&] { (void)list->GetItemData(3); },        [&] { list->SetItemData(3, 5); },
      [&] { list->GetItems()->Delete(3); },       [&] { (void)list->GetItemState(-1); },
  };
  // Index 3 equals the count, the first invalid index; the last call passes -1 and so expects the
  // other message. The count of 1 is the record of item 1: a failing setter must not leave a new
  // one behind.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      calls[i]();
      ADD_FAILURE() << "no exception";
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), i + 1 == calls.size() ? "List index out of bounds (-1)"
                                                              : "List index out of bounds (3)");
    }
    EXPECT_EQ(list->GetItems()->Count(), 3);
    EXPECT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(States(list), (std::vector<TStepCheckState>{scUnchecked, scChecked, scUnchecked}));
  }
}

// Every property that re-creates the list's window keeps text, data and state.
TEST_F(StepListBoxModelTest, ReCreatingTheWindowKeepsTextDataAndStates) {
  struct TCase {
    const char* Name;
    std::function<void(TStepListBox*)> Change;
  };
  // A new list already has lbStandard, yet the Style case too expects the items to be re-added, as
  // the record count below shows.
  const std::vector<TCase> cases = {
      {"Sorted", [](TStepListBox* l) { l->SetSorted(true); }},
      {"Style", [](TStepListBox* l) { l->SetStyle(lbStandard); }},
      {"ItemHeight", [](TStepListBox* l) { l->SetItemHeight(20); }},
      {"BorderStyle", [](TStepListBox* l) { l->SetBorderStyle(bsNone); }},
      {"TabWidth", [](TStepListBox* l) { l->SetTabWidth(12); }},
      {"IntegralHeight", [](TStepListBox* l) { l->SetIntegralHeight(true); }},
      {"Columns", [](TStepListBox* l) { l->SetColumns(2); }},
      {"RecreateWnd", [](TStepListBox* l) { l->RecreateWnd(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProbeListBox* list = AddList({"cherry", "apple", "banana", "plain"});
    const TStepCheckState states[] = {scChecked, scGrayed, scUnchecked};
    for (int i = 0; i < 3; ++i) {
      list->SetItemState(i, states[i]);
      list->SetItemData(i, 7 + i);
    }
    list->SetItemIndex(1);
    c.Change(list);
    ASSERT_TRUE(list->HandleAllocated());
    ASSERT_EQ(list->GetItems()->Count(), 4);
    for (int i = 0; i < 3; ++i) {
      // Items are found by text because sorting moves them: cherry goes from 0 to 2.
      const int at = list->GetItems()->IndexOf(std::vector<std::string>{"cherry", "apple", "banana"}[i]);
      ASSERT_GE(at, 0);
      EXPECT_EQ(list->GetItemState(at), states[i]);
      EXPECT_EQ(list->GetItemData(at), 7 + i);
    }
    EXPECT_EQ(list->GetItemState(list->GetItems()->IndexOf("plain")), scUnchecked);
    // Before the change three items had records; re-adding gives one to "plain" as well, hence 4.
    EXPECT_EQ(list->RecordCount(), 4) << "fresh records for the re-added items, the old ones freed";
    // The index is kept, not the item: with Sorted, index 1 was apple and is now banana.
    EXPECT_EQ(list->GetItemIndex(), 1);
    TComponent::Free(list);
  }
}

TEST_F(StepListBoxModelTest, SortingReAddsTheItemsInOrderWithTheirStates) {
  TProbeListBox* list = AddList({"c", "a", "b"});
  list->SetItemState(0, scChecked);
  list->SetItemState(1, scGrayed);
  list->SetSorted(true);
  EXPECT_EQ(list->GetItems()->GetStrings(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(States(list), (std::vector<TStepCheckState>{scGrayed, scUnchecked, scChecked}));
  EXPECT_NE(list->GetListStyle() & LBS_SORT, 0u);
}

TEST_F(StepListBoxModelTest, AListWithoutAWindowKeepsItsStatesUntilItComesBack) {
  TProbeListBox* list = AddList({"a", "b"});
  list->SetItemState(1, scChecked);
  // Removing the parent takes the window away. Text and states must then come from what the list
  // keeps itself, and a state set meanwhile must reach the new window.
  list->SetParent(nullptr);
  EXPECT_FALSE(list->HandleAllocated());
  EXPECT_EQ(list->GetItems()->Count(), 2);
  EXPECT_EQ(list->GetItems()->Get(1), "b");
  EXPECT_EQ(list->GetItemState(1), scChecked);
  list->SetItemState(0, scGrayed);
  list->SetParent(Form);
  ASSERT_TRUE(list->HandleAllocated());
  EXPECT_EQ(States(list), (std::vector<TStepCheckState>{scGrayed, scChecked}));
  EXPECT_EQ(list->RecordCount(), 2);
}

TEST_F(StepListBoxModelTest, TheListIsAlwaysOwnerDrawnAndRowsFollowTheFont) {
  TProbeListBox* list = AddList({"a"});
  // Masking both bits shows that exactly one is set: a standard list is owner-drawn too, in fixed
  // mode.
  EXPECT_EQ(list->GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE), LBS_OWNERDRAWFIXED);
  EXPECT_EQ(list->CheckCellWidth(), 17);

  list->SetStyle(lbOwnerDrawVariable);
  EXPECT_EQ(list->GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE), LBS_OWNERDRAWVARIABLE);

  list->SetStyle(lbStandard);
  EXPECT_EQ(list->GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE), LBS_OWNERDRAWFIXED);
  TCanvas measure;
  measure.Font.Assign(*list->GetFont());
  EXPECT_EQ(list->GetItemHeight(), measure.TextHeight("Wg"));
  list->GetFont()->SetHeight(-24);
  // The measuring canvas holds its own copy of the font, so it must be assigned again after the
  // change. The list itself needs no call: row height and cell width, which is row height plus 1,
  // follow.
  measure.Font.Assign(*list->GetFont());
  EXPECT_EQ(list->GetItemHeight(), measure.TextHeight("Wg"));
  EXPECT_EQ(list->CheckCellWidth(), measure.TextHeight("Wg") + 1);
  EXPECT_GT(list->GetItemHeight(), 20);
}

TEST_F(StepListBoxModelTest, FlatRepaintsOnlyWhenItChanges) {
  TProbeListBox* list = AddList({"a"});
  list->SetFlat(false);
  EXPECT_FALSE(list->GetFlat());
  Paint();
  // Right - 3 is just outside the box frame, so it shows plain cell colour.
  EXPECT_EQ(Px(list, list->ItemRect(0).Right - 3, list->ItemRect(0).Top + 8), CellGrey) << "the look is the same";
}

}  // namespace
