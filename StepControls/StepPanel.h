#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "StepControls/Forward.h"
#include "StepControls/StepTypes.h"
#include "platform/controls/CustomPanel.h"
#include "platform/graphics/geometry/RegionHandle.h"

namespace sc {

// An arrow-shaped, numbered process step. The step panels of one parent act
// as a radio group (Checked); the panel rolls over while the mouse is on it
// or on one of its children, and collapses to CollapsedHeight and back
// (Expanded), scaling its arrow and hiding its children meanwhile.
class TStepPanel : public TCustomPanel {
public:
  explicit TStepPanel(TComponent* AOwner);
  ~TStepPanel() override;

  const TNotifyEvent& GetOnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
  const TNotifyEvent& GetOnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }
  const TNotifyEvent& GetOnExpand() const { return FOnExpand; }
  void SetOnExpand(TNotifyEvent Value) { FOnExpand = std::move(Value); }

  int GetCollapsedHeight() const { return FCollapsedHeight; }
  void SetCollapsedHeight(int Value) { FCollapsedHeight = Value; }
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  int GetTextGutter() const { return FTextGutter; }
  void SetTextGutter(int Value);
  TBevelCut GetBevelEnter() const { return FBevelEnter; }
  void SetBevelEnter(TBevelCut Value);
  bool GetExpanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  bool GetRollOver() const { return FRollOver; }
  void SetRollOver(bool Value) { FRollOver = Value; }
  int GetStep() const { return FStep; }
  void SetStep(int Value);
  TFont* GetStepFont() const { return FStepFont.get(); }
  // Takes a copy unless Value matches in Color, Height, Name, Pitch, Size and
  // Style; nullptr throws EConvertError (after ParentFont is cleared).
  void SetStepFont(const TFont* Value);
  TStepPanelStyle GetStyle() const { return FStyle; }
  void SetStyle(TStepPanelStyle Value);
  int GetArrowOffset() const { return FArrowOffset; }
  void SetArrowOffset(int Value);
  TCaptionAlignment GetCaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TCaptionAlignment Value);
  TAlignment GetStepAlignment() const { return FStepAlignment; }
  void SetStepAlignment(TAlignment Value);
  TCaptionAlignment GetStepVAlignment() const { return FStepVAlignment; }
  void SetStepVAlignment(TCaptionAlignment Value);
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool Value);
  TColor GetColorChecked() const { return FColorChecked; }
  void SetColorChecked(TColor Value) { FColorChecked = Value; }
  TColor GetColorUnchecked() const { return FColorUnchecked; }
  void SetColorUnchecked(TColor Value) { FColorUnchecked = Value; }
  TColor GetColorStep() const { return FColorStep; }
  void SetColorStep(TColor Value) { FColorStep = Value; }
  bool GetFlickerFree() const { return FFlickerFree; }
  void SetFlickerFree(bool Value) { FFlickerFree = Value; }

  // The width the last collapse gave up; 0 while expanded.
  int GetWidthDelta() const { return FWidthDelta; }
  bool GetMouseOver() const { return FMouseOver; }
  // The outlines of the last paint and of the window's shape.
  const std::array<TPoint, 5>& GetOutline() const { return FOutline; }
  const std::array<TPoint, 6>& GetRegionPoints() const { return FRegionPoints; }
  HRGN GetRegion() const { return FRegion; }
  double GetArrowRatio() const { return FArrowRatio; }
  // The label that Space clicks while the panel has the focus; nullptr: none.
  TStepLabel* GetFocusLabel() const { return FFocusLabel; }
  // How far inside the window's shape the focus line runs.
  static constexpr int FocusInset = 3;

  void Dispatch(TMessage& Message) override;
  // Only the edges when rolling over or back changes nothing else on screen.
  // A subclass whose Paint draws more in a flicker-free rollover invalidates
  // that itself (MouseEnter, MouseLeave).
  void Invalidate() override;

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::PageTab; }
  TAccessibleStates AccessibleStates() const override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Paint() override;
  // The whole client area when a complete paint fills the window's shape.
  TRect OpaqueRect() const override;
  virtual void MouseEnter();
  virtual void MouseLeave();
  void Click() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  // With TabStop on: Left/Right/Home/End move the focus along the row,
  // Space or Enter click the panel, Up/Down mark a label that Space clicks,
  // Ctrl+Up/Ctrl+Down click the parent's step arrow to collapse or expand.
  void KeyDown(int& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void UncheckSiblings();
  // Keyboard (StepPanelKeyboard.cpp).
  void FocusSibling(int Key);
  void MoveFocusMark(int Step);
  void SetFocusLabel(TStepLabel* Label);
  void ClickArrow(bool Expand);
  void FocusChanged();
  void PaintFocus(TCanvas& Canvas);
  // The steps of Paint: the body filled in Color (not in a rollover paint,
  // which fills nothing), the edges and the arrow's point, then the step
  // number and the caption.
  void PaintBody(TCanvas& Canvas, bool Shaped);
  void PaintEdges(TCanvas& Canvas, bool Shaped);
  void PaintTexts(TCanvas& Canvas, bool RollOverOnly);
  // The caption's text flags; a wrapped caption moves Rect to its vertical alignment.
  unsigned CaptionFlags(TCanvas& Canvas, TRect& Rect) const;
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void WMSize(TMessage& Message);
  // The region outline and the window's shape from the client rectangle,
  // Style and ArrowOffset of now.
  void Reshape();
  void CMEnabledChanged(TMessage& Message);
  // Makes Region the panel's own FRegion, releasing the one it replaces
  // unless the window owns that one.
  void ReplaceRegion(HRGN Region);
  HRGN CreateOutlineRegion() const;
  // Whether the window's shape is the region FRegion holds now (a paint
  // before the window has one makes its own): painting then reaches no pixel
  // outside FRegion.
  bool RegionIsShape() const;
  // The outline region for painting: the one kept from the last paint while
  // the points and style it was made from hold.
  void KeepOutlineRegion();
  bool OutlineRegionKept() const;
  std::array<TPoint, 5> OutlineOf(const TRect& Client) const;
  // Whether a rollover paint leaves everything but the edges as it is on screen.
  bool TextsStay() const;
  // Where the lines are that only a rolled-over panel draws.
  std::array<TRect, 3> EdgeRects() const;
  // Whether all that waits to be painted in the window lies in EdgeRects.
  bool OnlyEdgesPending(const TWindow& Window) const;
  // Sets the bevel, invalidating only the edges when EdgesOnly.
  void SetRollOverBevel(TBevelCut Value, bool EdgesOnly);
  template <class T>
  void StoreAndInvalidate(T& Field, T Value) {
    Field = Value;
    Invalidate();
  }

  TBevelCut FBevelEnter = bvNone;
  bool FExpanded = true;
  bool FRollOver = true;
  int FStep = 0;
  TStepPanelStyle FStyle = StStart;
  TCaptionAlignment FCaptionAlignment = CaTop;
  TCaptionAlignment FStepVAlignment = CaTop;
  TAlignment FStepAlignment = taLeftJustify;
  bool FMouseOver = false;
  bool FEdgesOnly = false;
  // The window's invalidation stamp after a rollover invalidated only its
  // edges, with nothing else waiting to be painted; 0: none. While it holds,
  // the rest of the panel is as a complete paint left it.
  std::uint64_t FEdgesStamp = 0;
  HRGN FRegion = HRGN::None;
  int FArrowOffset = 0;
  std::array<TPoint, 5> FOutline{};
  std::array<TPoint, 6> FRegionPoints{};
  bool FChecked = false;
  TColor FColorChecked = clBlack;
  TColor FColorUnchecked = clBlack;
  TColor FColorStep = clBlack;
  std::unique_ptr<TFont> FStepFont = std::make_unique<TFont>();
  int FExpandedHeight = 0;
  int FCollapsedHeight = 0;
  bool FFlickerFree = false;
  bool FWordWrap = false;
  int FTextGutter = 0;
  double FArrowRatio = 0.0;
  int FWidthDelta = 0;
  TNotifyEvent FOnMouseEnter, FOnMouseLeave, FOnExpand;
  TStepLabel* FFocusLabel = nullptr;
  // False once FRegion has been handed to the window, which then owns it.
  bool FOwnsRegion = false;
  // What an owned FRegion was made from.
  std::array<TPoint, 6> FRegionMadeFrom{};
  TStepPanelStyle FRegionMadeStyle = StStart;
};

// Color with Amount added to each of its red, green and blue bytes, clamped to 0..255.
TColor LightenColor(TColor Color, int Amount);

}  // namespace sc
