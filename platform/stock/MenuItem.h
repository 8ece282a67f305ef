#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace sc {

class TMainMenu;

// An entry of a main menu (or of another item). In a description items are
// nested in their menu; SetParentComponent puts the item at the end of that
// menu's (or item's) list. The item does not own its sub-items: the form
// owns them all. A disabled item is greyed and cannot be chosen.
class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool Value);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);

  int Count() const { return static_cast<int>(FItems.size()); }
  // Throws EListError "List index out of bounds (i)".
  TMenuItem* Items(int Index) const;
  void Add(TMenuItem* Item);
  void Remove(TMenuItem* Item);
  // The item this one is in, or nullptr; GetMenu is the menu at the top.
  TMenuItem* GetParentItem() const { return FParentItem; }
  TMainMenu* GetMenu() const;

  // Runs OnClick when enabled.
  virtual void Click();
  const TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  bool HasParent() const override { return true; }
  std::vector<TComponent*> GetChildren(TComponent* Root) const override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  friend class TMainMenu;
  void Detach();
  void Changed();

  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  TNotifyEvent FOnClick;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParentItem = nullptr;
  TMainMenu* FMenu = nullptr;  // set on top-level items only
};

}  // namespace sc
