#pragma once
#include <vector>

#include "platform/windowing/MenuBar.h"

namespace sc {

class TMenuItem;

// A form's menu bar: the visible top-level items' captions left to right,
// each in a cell of its text width plus 7 pixels on either side, in the menu
// font (MS Sans Serif, 8 points) on clMenu. The item under the mouse shows a
// thin raised frame, the pressed one a sunken frame with its caption moved
// one pixel right and down. Releasing the button over the pressed item runs
// its OnClick; an item without one does nothing (sub-menus do not drop down).
// The items are the menu's children in a description.
class TMainMenu : public TMenuBar {
public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Throws EListError "List index out of bounds (i)".
  TMenuItem* Items(int Index) const;
  void Add(TMenuItem* Item);
  void Remove(TMenuItem* Item);

  // The visible item whose cell holds bar point X (Y within the bar), or -1.
  int ItemAtPos(int X, int Y) const;
  // The cell of item Index in bar coordinates; empty when hidden.
  TRect ItemRect(int Index) const;
  int GetHotIndex() const { return FHotIndex; }
  int GetPressedIndex() const { return FPressedIndex; }

  void PaintBar(TCanvas& Canvas, const TRect& Bar) override;
  bool BarMouseMove(int X, int Y) override;
  bool BarMouseDown(int X, int Y) override;
  bool BarMouseUp(int X, int Y) override;
  bool BarMouseLeave() override;
  bool BarActive() const override { return FKeyboard; }
  // F10 or a lone Alt selects the first menu (and leaves again), Alt+letter
  // opens the menu with that accelerator ('&' before it, else its first
  // letter), Left/Right move, Enter or Down open (Enter also runs the item's
  // OnClick), Escape closes the open menu, then leaves the bar.
  bool BarKey(int Key, TShiftState Shift, bool& Changed) override;
  // The item that Alt+Letter opens, or -1.
  int ItemOfAccelerator(char Letter) const;

  std::vector<TComponent*> GetChildren(TComponent* Root) const override;
  // Asks the form to repaint the bar.
  void Changed();

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  bool SetLook(int Hot, int Pressed);

  std::vector<TMenuItem*> FItems;
  int FHotIndex = -1;
  int FPressedIndex = -1;
  bool FKeyboard = false;
  // The next (Step 1) or previous (-1) visible enabled item after From, wrapping; -1: none.
  int NextItem(int From, int Step) const;
};

}  // namespace sc
