#pragma once
#include "StepControls/StepTypes.h"
#include "platform/controls/CustomLabel.h"

namespace sc {

// A label with an optional check box at one end and a rollover look (its own
// text colour and an underline) while the mouse is over it. Its checked state
// is its own; inside a step panel it reads only the panel's FlickerFree.
class TStepLabel : public TCustomLabel {
public:
  explicit TStepLabel(TComponent* AOwner);

  TStepLabelStyle GetStyle() const { return FStyle; }
  // Justifies the text away from the box, then repaints.
  void SetStyle(TStepLabelStyle Value);
  // Reading repaints the label; the click toggle relies on that.
  bool GetChecked();
  // The state without the repaint, for the property table.
  bool IsChecked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  TColor GetColorRollOver() const { return FColorRollOver; }
  void SetColorRollOver(TColor Value) { FColorRollOver = Value; }
  TColor GetColorUnderline() const { return FColorUnderline; }
  void SetColorUnderline(TColor Value) { FColorUnderline = Value; }
  // Any component stands in for the image list; the label only holds it.
  TComponent* GetImages() const { return FImages; }
  void SetImages(TComponent* Value);
  bool GetRollOver() const { return FRollOver; }
  void SetRollOver(bool Value) { FRollOver = Value; }
  int GetSpacing() const { return FSpacing; }
  // With AutoSize on, the width follows at once, as the caption's does.
  void SetSpacing(int Value);
  bool GetClickCheck() const { return FClickCheck; }
  void SetClickCheck(bool Value) { FClickCheck = Value; }
  bool GetCheckBox() const { return FCheckBox; }
  // Clears ClickCheck and re-sizes; a stored ClickCheck must come after it.
  void SetCheckBox(bool Value);
  // Held and stored only: painting follows the parent panel's FlickerFree.
  bool GetFlickerFree() const { return FFlickerFree; }
  void SetFlickerFree(bool Value) { FFlickerFree = Value; }
  bool GetMouseOver() const { return FMouseOver; }
  TRect GetBoxRect() const { return FBoxRect; }
  TRect GetCheckRect() const { return FCheckRect; }

  const TNotifyEvent& GetOnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
  const TNotifyEvent& GetOnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }

  // The dotted mark of the label a focused step panel's Space clicks.
  bool GetFocusMark() const { return FFocusMark; }
  void SetFocusMark(bool Value);

  void Dispatch(TMessage& Message) override;
  // An auto-sized label sizes itself once it is on a form.
  void SetParent(TWinControl* AParent) override;

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::CheckBox; }
  TAccessibleStates AccessibleStates() const override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;
  // Raise the event first, then switch the rollover look when RollOver is on.
  virtual void MouseEnter();
  virtual void MouseLeave();
  void Click() override;
  void DblClick() override;
  // The inherited sizing, then the width of the caption plus the box.
  void AdjustBounds() override;

private:
  void LayoutCheckBox(TRect Rect);
  void DrawCheckBox();
  void DrawLabelText(TRect& Rect, unsigned Flags);
  void DrawUnderline(const TRect& Rect);
  bool ParentIsFlickerFree() const;
  // Sizes the label now when AutoSize is on and it is on a form, so a label
  // built in code is laid out as the same label read from a description.
  void FollowSize();

  TStepLabelStyle FStyle = stBoxRight;
  bool FChecked = false;
  TColor FColorRollOver = clBlue;
  TColor FColorUnderline = clBlack;
  TComponent* FImages = nullptr;
  bool FRollOver = true;
  int FSpacing = 5;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
  bool FMouseOver = false;
  TRect FBoxRect;
  TRect FCheckRect;
  bool FClickCheck = false;
  bool FCheckBox = false;
  bool FFlickerFree = false;
  bool FFocusMark = false;
};

}  // namespace sc
