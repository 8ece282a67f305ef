/*
 * Describes TPanel to the rest of the program: a list of property names is looked up in
 * TCustomPanel's description, two of the defaults are replaced, and the result is returned by
 * reference to every caller.
 */
#include "platform/stock/Panel.h"

#include "platform/core/ClassInfo.h"

namespace sc {

const TClassInfo& TPanel::StaticClassInfo() {
  // Built on the first call and then shared, so a pointer to it stays good while the program runs.
  // C++ runs this initialiser once even if several threads arrive together.
  static const TClassInfo info = [] {
    const TClassInfo& base = TCustomPanel::StaticClassInfo();
    std::vector<TPropInfo> props = InheritedAll(
        base, {"Align", "Alignment", "Anchors", "AutoSize", "BevelInner", "BevelOuter", "BevelWidth", "BiDiMode",
               "BorderWidth", "BorderStyle", "Caption", "Color", "Constraints", "Ctl3D", "UseDockManager",
               "DockSite", "DragCursor", "DragKind", "DragMode", "Enabled", "FullRepaint", "Font", "Locked",
               "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
               "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit",
               "OnResize"});
    // A panel keeps its own button-face colour rather than its parent's.
    for (TPropInfo& p : props) {
      if (p.Name == "Color") p.Default = prop_detail::IntToIdent(clBtnFace, ColorIdents);
      if (p.Name == "ParentColor") p.Default = TValue::Ident("False");
    }
    return TClassInfo("TPanel", &base,
                      [](TComponent* owner) -> TComponent* { return TComponent::Create<TPanel>(owner); },
                      std::move(props));
  }();
  return info;
}

}  // namespace sc
