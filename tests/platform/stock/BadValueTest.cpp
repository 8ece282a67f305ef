// One rule per kind of bad value: a number a property has no meaning for is
// ignored and the old value stays; an index that names no item throws
// EListError.
#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/stock/CheckListBox.h"
#include "platform/stock/ComboBox.h"
#include "platform/stock/Panel.h"
#include "tests/platform/stock/StockFixture.h"

namespace {

class BadValueTest : public StockTest {};

TEST_F(BadValueTest, NumbersOutsideTheirRangeAreIgnored) {
  auto* panel = Add<TPanel>(Bounds(0, 0, 100, 50));
  auto* list = Add<TCheckListBox>(Bounds(0, 60, 100, 80));
  auto* combo = Add<TComboBox>(Bounds(0, 150, 100, 21));
  // A row binds a setter and getter to one of the controls by reference, so one loop can run
  // properties of three classes. Name also carries the bad value, so a failure trace tells the two
  // BevelWidth rows apart.
  struct TCase {
    const char* Name;
    std::function<void(int)> Set;
    std::function<int()> Get;
    int Good, Bad;
  };
  const TCase cases[] = {
      {"BevelWidth 0", [&](int v) { panel->SetBevelWidth(v); }, [&] { return panel->GetBevelWidth(); }, 3, 0},
      {"BevelWidth -2", [&](int v) { panel->SetBevelWidth(v); }, [&] { return panel->GetBevelWidth(); }, 3, -2},
      {"BorderWidth -1", [&](int v) { panel->SetBorderWidth(v); }, [&] { return panel->GetBorderWidth(); }, 4, -1},
      {"Columns -1", [&](int v) { list->SetColumns(v); }, [&] { return list->GetColumns(); }, 2, -1},
      {"TabWidth -8", [&](int v) { list->SetTabWidth(v); }, [&] { return list->GetTabWidth(); }, 12, -8},
      {"ItemHeight 0", [&](int v) { list->SetItemHeight(v); }, [&] { return list->GetItemHeightSetting(); }, 19, 0},
      {"DropDownCount 0", [&](int v) { combo->SetDropDownCount(v); }, [&] { return combo->GetDropDownCount(); }, 5,
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The good value goes in first so there is a known old value to keep. If it did not stick, the
    // check after the bad one would prove nothing, hence the ASSERT. TabWidth, for example, must
    // read 12 both after 12 and after -8.
    c.Set(c.Good);
    ASSERT_EQ(c.Get(), c.Good);
    c.Set(c.Bad);
    EXPECT_EQ(c.Get(), c.Good);
  }
}

TEST_F(BadValueTest, AnIndexThatNamesNoItemThrows) {
  auto* list = Add<TCheckListBox>(Bounds(0, 0, 100, 80));
  auto* combo = Add<TComboBox>(Bounds(0, 100, 100, 21));
  for (const char* item : {"one", "two"}) {
    list->GetItems()->Add(item);
    combo->GetItems()->Add(item);
  }
  // With two items the valid indexes are 0 and 1, so 2 is the first past the end. The negative
  // case is -2 because -1 is accepted as "no selection" below.
  for (int index : {-2, 2}) {
    SCOPED_TRACE(index);
    const std::string message = "List index out of bounds (" + std::to_string(index) + ")";
    try {
      list->SetItemIndex(index);
      ADD_FAILURE() << "list box took it";
    } catch (const EListError& e) {
      EXPECT_EQ(e.what(), message);
    }
    try {
      combo->SetItemIndex(index);
      ADD_FAILURE() << "combo box took it";
    } catch (const EListError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  // Selecting "two" first gives the combo a text, so the empty text after -1 shows that the
  // selection was really cleared.
  combo->SetItemIndex(1);
  combo->SetItemIndex(-1);  // none
  EXPECT_EQ(combo->GetText(), "");
}

}  // namespace
