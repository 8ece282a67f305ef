/*
 * Builds the label's class record: its name, its base's record, a function that creates one for an
 * owner, and the names of the base properties it publishes.
 */
#include "platform/stock/Label.h"

#include "platform/core/ClassInfo.h"

namespace sc {

const TClassInfo& TLabel::StaticClassInfo() {
  // Built on the first call and shared by later ones, so references to it stay valid.
  static const TClassInfo info(
      "TLabel", &TCustomLabel::StaticClassInfo(),
      [](TComponent* owner) -> TComponent* { return TComponent::Create<TLabel>(owner); },
      InheritedAll(TCustomLabel::StaticClassInfo(),
                   {"Align", "Alignment", "Anchors", "AutoSize", "BiDiMode", "Caption", "Color", "Constraints",
                    "DragCursor", "DragKind", "DragMode", "Enabled", "FocusControl", "Font", "ParentBiDiMode",
                    "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowAccelChar", "ShowHint",
                    "Transparent", "Layout", "Visible", "WordWrap", "OnClick", "OnDblClick"}));
  return info;
}

}  // namespace sc
