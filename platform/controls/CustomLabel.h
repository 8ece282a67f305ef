#pragma once
#include "platform/controls/Forward.h"
#include <string>
#include <string_view>

#include "platform/controls/GraphicControl.h"

namespace sc {

// A windowless text label. Defaults: 65 x 17, AutoSize on, ShowAccelChar on,
// opaque (Transparent off), Alignment taLeftJustify, Layout tlTop, no word
// wrap, ParentColor on. AutoSize measures the caption with DrawText and
// DT_CALCRECT and keeps the right edge when the text is right-aligned.
class TCustomLabel : public TGraphicControl {
public:
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);  // repaints when it changes
  TTextLayout GetLayout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);  // AdjustBounds, repaint
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);  // AdjustBounds when turned on
  bool GetTransparent() const;
  void SetTransparent(bool Value);  // toggles csOpaque, repaints
  bool GetShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  TWinControl* GetFocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

  void Dispatch(TMessage& Message) override;  // CM_TEXTCHANGED, CM_FONTCHANGED: AdjustBounds + repaint
  void Loaded() override;                     // ends with AdjustBounds

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Label; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Paint() override;
  // Draws (or with DT_CALCRECT measures) the caption with the canvas font.
  virtual void DoDrawText(TRect& Rect, unsigned Flags);
  // DrawText with the canvas font as it is set; while disabled, embossed in
  // clBtnHighlight one pixel down-right and clBtnShadow in place instead.
  void DrawCaption(TRect& Rect, std::string_view Text, unsigned Flags);
  // Sizes the label to its caption when AutoSize is on and not reading.
  virtual void AdjustBounds();
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FAutoSize = true;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

}  // namespace sc
