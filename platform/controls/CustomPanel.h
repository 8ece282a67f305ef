#pragma once
#include "platform/controls/CustomControl.h"

namespace sc {

// A panel: opaque (csOpaque, so its own Invalidate does not erase), with an
// outer and inner bevel BevelWidth pixels wide, a border of BorderWidth
// between them, and the caption centred (by Alignment) on one line.
// Defaults: 185 x 41, BevelOuter bvRaised, BevelInner bvNone, BevelWidth 1,
// Alignment taCenter, Color clBtnFace, ParentColor False, csAcceptsControls.
// Assigning a bevel stores it, realigns the children and repaints.
class TCustomPanel : public TCustomControl {
public:
  explicit TCustomPanel(TComponent* AOwner);

  TBevelCut GetBevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int GetBevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);  // values below 1 are ignored
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool GetFullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }
  bool GetLocked() const { return FLocked; }
  void SetLocked(bool Value) { FLocked = Value; }
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  // Kept for descriptions only; the look does not depend on them.
  bool GetCtl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) { FCtl3D = Value; }
  bool GetParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value) { FParentCtl3D = Value; }
  bool GetUseDockManager() const { return FUseDockManager; }
  void SetUseDockManager(bool Value) { FUseDockManager = Value; }
  bool GetDockSite() const { return FDockSite; }
  void SetDockSite(bool Value) { FDockSite = Value; }

  void AdjustClientRect(TRect& Rect) const override;
  void Dispatch(TMessage& Message) override;  // CM_TEXTCHANGED repaints

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Panel; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Paint() override;

private:
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
  bool FFullRepaint = true, FLocked = false, FAutoSize = false;
  bool FCtl3D = true, FParentCtl3D = true, FUseDockManager = true, FDockSite = false;
};

}  // namespace sc
