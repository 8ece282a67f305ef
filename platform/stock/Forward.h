#pragma once

class TBevel;
class TCheckListBox;
class TComboBox;
class TComboDropDown;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
