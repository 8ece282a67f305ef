/*
 * Describes the form class to the property system and registers it by its class info. The
 * description takes some properties over from TCustomForm and adds others that use that class's
 * accessors. Registration happens while the program's static objects are initialised.
 */
#include "platform/controls/Form.h"

#include "platform/core/ClassInfo.h"

namespace sc {

const TClassInfo& TForm::StaticClassInfo() {
  static const TClassInfo info = [] {
    const TClassInfo& base = TCustomForm::StaticClassInfo();
    // Forms always write their look, whatever the parent would give.
    TPropInfo color = Inherited(base, "Color");
    // This is a local copy, so clearing its condition leaves the description in TCustomForm as it
    // was.
    color.Stored = nullptr;
    TPropInfo font = Inherited(base, "Font");
    font.Stored = nullptr;
    using F = TCustomForm;
    return TClassInfo("TForm", &base,
                      [](TComponent* owner) -> TComponent* { return TComponent::Create<TForm>(owner); },
                      {Inherited(base, "Caption"), std::move(color), Inherited(base, "Constraints"), std::move(font),
                       ComponentProp<TMenuBar>("Menu", &F::GetMenu, &F::SetMenu),
                       BooleanProp("OldCreateOrder", &F::GetOldCreateOrder, &F::SetOldCreateOrder),
                       IntegerProp("PixelsPerInch", &F::GetPixelsPerInch, &F::SetPixelsPerInch),
                       IntegerProp("TextHeight", &F::GetTextHeight, &F::SetTextHeight),
                       EventProp("OnActivate", &F::GetOnActivate, &F::SetOnActivate),
                       EventProp("OnCreate", &F::GetOnCreate, &F::SetOnCreate),
                       EventProp("OnDeactivate", &F::GetOnDeactivate, &F::SetOnDeactivate),
                       EventProp("OnClose", &F::GetOnClose, &F::SetOnClose)});
  }();
  return info;
}

namespace {
// The constant exists for the call in its initialiser; the comma expression supplies the value.
// StaticClassInfo builds its object on first use, so the order of initialisation between source
// files does not matter.
const bool FormRegistered = (RegisterClass(TForm::StaticClassInfo()), true);
}  // namespace

}  // namespace sc
