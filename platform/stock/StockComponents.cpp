/*
 * Hands the class descriptions of the form, the stock controls and the menu classes to the class
 * registry. Call it before reading a description that uses them, because the reader refuses a
 * class name that FindClass does not know.
 */
#include "platform/stock/StockComponents.h"

#include "platform/controls/Form.h"
#include "platform/core/ClassInfo.h"
#include "platform/stock/Bevel.h"
#include "platform/stock/CheckListBox.h"
#include "platform/stock/ComboBox.h"
#include "platform/stock/Label.h"
#include "platform/stock/MainMenu.h"
#include "platform/stock/MenuItem.h"
#include "platform/stock/Panel.h"

namespace sc {

void RegisterStockComponents() {
  RegisterClass(TForm::StaticClassInfo());
  RegisterClass(TPanel::StaticClassInfo());
  RegisterClass(TLabel::StaticClassInfo());
  RegisterClass(TBevel::StaticClassInfo());
  RegisterClass(TCheckListBox::StaticClassInfo());
  RegisterClass(TComboBox::StaticClassInfo());
  RegisterClass(TMainMenu::StaticClassInfo());
  RegisterClass(TMenuItem::StaticClassInfo());
}

}  // namespace sc
