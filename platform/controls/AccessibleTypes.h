#pragma once
#include <cstdint>
#include <string>

#include "platform/graphics/geometry/Types.h"

namespace sc {

// What a control is to assistive technology. The bridge maps these to the
// desktop's own role numbers.
enum class TAccessibleRole : std::uint8_t {
  Unknown, Application, Frame, Panel, Label, Separator, CheckBox, ToggleButton, PushButton,
  PageTabList, PageTab, ListBox, ListItem, ComboBox, MenuBar, MenuItem
};

enum class TAccessibleState : std::uint8_t {
  Active, Checkable, Checked, Indeterminate, Expandable, Expanded, Collapsed, Selectable, Selected,
  Focusable, Focused, Showing, Visible, Enabled, Sensitive, MultiSelectable
};

// A small set of states, cheap to copy and compare.
class TAccessibleStates {
public:
  TAccessibleStates() = default;
  TAccessibleStates(std::initializer_list<TAccessibleState> States) {
    for (TAccessibleState s : States) Include(s);
  }
  bool Contains(TAccessibleState s) const { return FBits & Bit(s); }
  TAccessibleStates& Include(TAccessibleState s) { FBits |= Bit(s); return *this; }
  TAccessibleStates& Exclude(TAccessibleState s) { FBits &= ~Bit(s); return *this; }
  TAccessibleStates& Set(TAccessibleState s, bool On) { return On ? Include(s) : Exclude(s); }
  std::uint32_t Bits() const { return FBits; }
  bool operator==(const TAccessibleStates&) const = default;

private:
  static std::uint32_t Bit(TAccessibleState s) { return 1u << static_cast<unsigned>(s); }
  std::uint32_t FBits = 0;
};

// A part of a control that is no control of its own: a list box's row.
struct TAccessibleItem {
  TAccessibleRole Role = TAccessibleRole::ListItem;
  std::string Name;
  TAccessibleStates States;
  TRect Bounds;  // in the form's client coordinates
};

}  // namespace sc
