#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StepControls/StepListBox.h"
#include "platform/controls/Application.h"
#include "tests/support/FormFixture.h"

using namespace sc;

constexpr std::uint32_t CellGrey = 0xFF9A9A9Au, Silver = 0xFFC0C0C0u, Navy = 0xFF000080u, White = 0xFFFFFFFFu,
                        Black = 0xFF000000u, MarkGrey = 0xFF808080u;

// Opens the record count to the tests.
class TProbeListBox : public TStepListBox {
public:
  using TStepListBox::TStepListBox;
  using TStepListBox::RecordCount;
};

// A shown form (no host) holding step list boxes of ItemHeight 16, owner
// drawn as on the demo form; input arrives through the application.
class StepListBoxFixture : public FormFixture {
protected:
  void SetUp() override {
    Form->SetBounds(0, 0, 320, 260);
    Form->Show();
  }

  TProbeListBox* AddList(const std::vector<std::string>& Items, const TRect& Bounds = {10, 10, 179, 130}) {
    TProbeListBox* list = TComponent::Create<TProbeListBox>(Form);
    list->SetParent(Form);
    list->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(16);
    for (const std::string& s : Items) list->GetItems()->Add(s);
    Paint();
    return list;
  }

  void Paint() { Form->PaintPending(); }

  void Press(TControl* Control, int x, int y, TMouseButton Button = mbLeft) {
    const TPoint p = Control->ClientOrigin();
    Form->Engine().MouseDown(Button, p.x + x, p.y + y, {}, Time += 1000);
    Form->Engine().MouseUp(Button, p.x + x, p.y + y, {});
  }

  // A press at the middle of an item's check cell.
  void PressCell(TStepListBox* List, int Index, TMouseButton Button = mbLeft) {
    const TRect r = List->ItemRect(Index);
    Press(List, r.Right - List->CheckCellWidth() / 2, r.Top + 8, Button);
  }

  std::vector<TStepCheckState> States(const TStepListBox* List) const {
    std::vector<TStepCheckState> result;
    for (int i = 0; i < List->GetItems()->Count(); ++i) result.push_back(List->GetItemState(i));
    return result;
  }

  std::uint32_t Time = 0;
};
