#pragma once
#include <memory>
#include <string>

#include "platform/controls/CustomControl.h"
#include "platform/controls/Strings.h"

namespace sc {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };
extern const TEnumInfo ComboBoxStyleInfo;

class TComboDropDown;

// A combo box: a white field in a sunken 2-pixel edge with a raised drop
// button (16 pixels wide, a small black down-triangle) at its right.
//   csDropDown:     the field edits Text; with the focus a caret shows where
//                   typing goes. Left/Right/Home/End move it, Backspace and
//                   Delete remove a character. The text does not scroll.
//   csDropDownList: the field shows the chosen item, highlighted while
//                   focused; typing a letter chooses the next item starting
//                   with it.
//   csSimple:       an edit field without a button (no list is shown).
// A press on the button (anywhere on a csDropDownList), Alt+Down, Alt+Up or
// F4 drops the list down below the combo: a framed white box one row per
// item (at most DropDownCount, at least one row even when empty), shown as
// the topmost windowed child of the form and holding the mouse capture. It
// closes on a press anywhere (choosing the item under it, if any), on
// Escape, on Enter, on the same keys again and when the combo loses the focus.
// Up/Down choose the previous/next item. OnChange follows every change the
// user makes to Text; choosing an item also raises OnClick.
// Defaults: 145 x 21, TabStop on, Color clWindow, ParentColor off,
// ItemHeight 16, DropDownCount 8, csDropDown.
class TComboBox : public TCustomControl {
public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  TComboBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  TStrings* GetItems() const { return FItems.get(); }
  void SetItems(TStrings* Value);  // copies Value
  int GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);  // values below 1 are ignored
  int GetDropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);  // values below 1 are ignored
  // The item equal to Text, or -1.
  int GetItemIndex() const;
  // Shows item Value in the field; -1 clears Text. Raises no event.
  void SetItemIndex(int Value);

  bool GetDroppedDown() const;
  void SetDroppedDown(bool Value);
  // The caret's byte offset in Text.
  int GetSelStart() const { return FCaret; }
  void SetSelStart(int Value);

  // Client rectangles of the drop button (empty for csSimple) and of the text.
  TRect ButtonRect() const;
  TRect EditRect() const;

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  void Dispatch(TMessage& Message) override;

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ComboBox; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  virtual void Change();  // raises OnChange
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(int& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  bool WantsKey(int Key) const override;
  void DoEnter() override;
  void DoExit() override;

private:
  friend class TComboDropDown;
  bool Editable() const { return FStyle != csDropDownList; }
  void DropDown();
  void CloseUp();
  // Puts the item into the field as the user's choice.
  void ChooseItem(int Index);
  void EditText(const std::string& Text, int Caret);
  int CaretAt(int X);
  void PaintButton(TCanvas& Canvas);

  TComboBoxStyle FStyle = csDropDown;
  std::unique_ptr<TStrings> FItems;
  int FItemHeight = 16;
  int FDropDownCount = 8;
  int FCaret = 0;
  bool FButtonDown = false;
  std::unique_ptr<TComboDropDown> FDropDown;
  TNotifyEvent FOnChange;
};

}  // namespace sc
