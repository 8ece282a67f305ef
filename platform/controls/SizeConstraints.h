#pragma once
#include <functional>

#include "platform/core/Persistent.h"

namespace sc {

// Size limits of a control; 0 means no limit. Published in the order
// MaxHeight, MaxWidth, MinHeight, MinWidth, each with stored default 0.
class TSizeConstraints : public TPersistent {
public:
  int GetMaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int Value);
  int GetMaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  int GetMinHeight() const { return FMinHeight; }
  void SetMinHeight(int Value);
  int GetMinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);

  // Applies the limits to a proposed size.
  void Constrain(int& Width, int& Height) const;
  void Assign(const TPersistent& Source) override;

  std::function<void()> OnChange;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  void Changed();
  int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

}  // namespace sc
