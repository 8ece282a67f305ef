#pragma once
#include "platform/controls/CustomListBox.h"

namespace sc {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
extern const TEnumInfo CheckBoxStateInfo;

// A list box with a 13 x 13 classic sunken check box at the left of every
// row. A left press inside a row's check area (the leftmost CheckWidth()
// pixels) toggles that item, as does the space key for the selected item;
// each toggle raises OnClickCheck after the box shows its new state. A press
// on the text only selects. The check area keeps the list's Color; the
// selection and the focus rectangle cover the text part of the row.
// The cycle is unchecked -> checked -> unchecked, or with AllowGrayed
// unchecked -> grayed -> checked -> unchecked.
class TCheckListBox : public TCustomListBox {
public:
  explicit TCheckListBox(TComponent* AOwner);

  // Index outside the list: EListError "List index out of bounds (i)".
  bool GetChecked(int Index) const { return GetState(Index) == cbChecked; }
  void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
  TCheckBoxState GetState(int Index) const;
  void SetState(int Index, TCheckBoxState Value);  // repaints the box when it changes
  bool GetAllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // Width of the check area at the left of each row.
  static constexpr int CheckWidth() { return 15; }

  const TNotifyEvent& GetOnClickCheck() const { return FOnClickCheck; }
  void SetOnClickCheck(TNotifyEvent Value) { FOnClickCheck = std::move(Value); }

  void Dispatch(TMessage& Message) override;

  TAccessibleItem AccessibleItem(int Index) const override;
  // Toggles the row's box, as a press on it does.
  bool AccessibleItemAction(int Index) override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  virtual void ClickCheck();  // raises OnClickCheck
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyPress(char& Key) override;

private:
  void ToggleState(int Index);
  void DrawCheck(TCanvas& Canvas, const TRect& Row, TCheckBoxState State, bool Enabled);
  void InvalidateCheck(int Index);

  bool FAllowGrayed = false;
  TNotifyEvent FOnClickCheck;
};

}  // namespace sc
