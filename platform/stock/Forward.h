/*
 * Declares class names for code that needs only pointers or references.
 */
#pragma once

namespace sc {

class TBevel;
class TCheckListBox;
class TComboBox;
class TComboDropDown;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;

}  // namespace sc
