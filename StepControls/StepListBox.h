#pragma once
#include <deque>
#include <memory>
#include <unordered_map>

#include "StepControls/StepListBoxDataWrapper.h"
#include "platform/controls/CustomListBox.h"

namespace sc {

// An owner-drawn list box whose rows end, at their right edge, in a check
// cell (CheckCellWidth() = ItemHeight + 1 pixels wide, whatever BiDiMode).
// Every item carries a check state and a data value in a record that is
// made on first need: an item without one reads as unchecked with data 0.
//
// Rows: a $9A9A9A cell with a sunken box (a raised grey mark when
// checked), a silver text area (navy when selected), white separators.
// Row positions below the last item, counted from the first visible row,
// are painted as empty rows (silver, with a bare cell) on every paint,
// after the background, inside the list's edge.
//
// A press with any button inside a cell (right of its left column)
// toggles the item when CheckClick is on; the space key toggles the
// current item. The cycle is unchecked <-> checked, or with AllowGrayed
// unchecked -> grayed -> checked -> unchecked. Each toggle repaints the
// cell at once, then raises OnClickCheck.
//
// States survive every re-creation of the list's window: they are
// recorded in item order when it goes and handed back, one per item, as
// the items are added again.
class TStepListBox : public TCustomListBox {
public:
  explicit TStepListBox(TComponent* AOwner);
  ~TStepListBox() override;

  // Index outside the list: EListError "List index out of bounds (i)";
  // nothing changes then. Reading never makes a record.
  TStepCheckState GetItemState(int Index) const;
  // Repaints the item's check cell before it returns; an equal state does nothing.
  void SetItemState(int Index, TStepCheckState State);
  std::intptr_t GetItemData(int Index) const override;
  void SetItemData(int Index, std::intptr_t Data) override;

  int CheckCellWidth() const { return GetItemHeight() + 1; }

  bool GetCheckClick() const { return FCheckClick; }
  void SetCheckClick(bool Value) { FCheckClick = Value; }
  bool GetAllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // Stored only: no drawing reads it. A change repaints the control.
  bool GetFlat() const { return FFlat; }
  void SetFlat(bool Value);
  const TNotifyEvent& GetOnClickCheck() const { return FOnClickCheck; }
  void SetOnClickCheck(TNotifyEvent Value) { FOnClickCheck = std::move(Value); }

  void Dispatch(TMessage& Message) override;

  TAccessibleItem AccessibleItem(int Index) const override;
  // Cycles the row's check state, as a press in its check cell does.
  bool AccessibleItemAction(int Index) override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  // Always owner-drawn: a standard style becomes fixed-height owner-draw.
  void CreateParams(TListBoxParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
  // Rows with items and the empty rows below them fill a single column's
  // whole items area, also when OnDrawItem paints the text part.
  TRect OpaqueRect() const override;
  void DeleteString(int Index) override;
  void ResetContent() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyPress(char& Key) override;
  // Raises OnClickCheck.
  virtual void DoClickCheck();

  // Records the list holds now.
  int RecordCount() const { return static_cast<int>(FRecords.size()); }

private:
  TStepListBoxDataWrapper* FindWrapper(int Index) const;
  bool HasWrapper(int Index) const { return FindWrapper(Index) != nullptr; }
  TStepListBoxDataWrapper* AttachWrapper(int Index);
  TStepListBoxDataWrapper* WrapperFor(int Index);
  void FreeWrapper(int Index);
  // With lbStandard the rows are as tall as "Wg" in the control's font.
  void ApplyTextItemHeight();
  void InvalidateCheckCell(int Index);
  void ToggleItemState(int Index);
  void PaintCheckCell(TCanvas& Canvas, TRect Cell, TStepCheckState State);
  void PaintEmptyRows(TCanvas& Canvas);

  bool FAllowGrayed = false;
  bool FFlat = true;
  TNotifyEvent FOnClickCheck;
  // Item states in item order, from the window's destruction to the end of its re-creation.
  std::unique_ptr<std::deque<int>> FStateBackup;
  bool FCheckClick = true;
  // Every record the list owns, by address: a slot value is a record only if found here.
  std::unordered_map<const TStepListBoxDataWrapper*, std::unique_ptr<TStepListBoxDataWrapper>> FRecords;
};

}  // namespace sc
