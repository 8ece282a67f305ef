// The keyboard side of a step panel: on only where its TabStop is on.
#include <algorithm>
#include <vector>

#include "StepControls/FocusDots.h"
#include "StepControls/StepArrow.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepPanel.h"

namespace sc {

namespace {
// A click as the mouse makes it, in the middle of the control: the same
// events, so handlers cannot tell the keyboard from the mouse.
void ClickControl(TControl& Control) {
  const TPoint middle{Control.GetWidth() / 2, Control.GetHeight() / 2};
  Control.MouseInput({TMouseAction::Down, mbLeft, middle, {ssLeft}});
  Control.MouseInput({TMouseAction::Up, mbLeft, middle, {}});
}
}  // namespace

void TStepPanel::KeyDown(int& Key, TShiftState Shift) {
  TCustomPanel::KeyDown(Key, Shift);
  if (!GetTabStop() || Shift.Contains(ssAlt)) return;
  const bool ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      if (!ctrl) FocusSibling(Key);
      break;
    case VK_UP:
    case VK_DOWN:
      if (ctrl)
        ClickArrow(Key == VK_DOWN);
      else
        MoveFocusMark(Key == VK_DOWN ? 1 : -1);
      break;
    case VK_SPACE:
      if (FFocusLabel && FFocusLabel->GetVisible() && FFocusLabel->GetEnabled())
        ClickControl(*FFocusLabel);
      else
        ClickControl(*this);
      break;
    case VK_RETURN:
      ClickControl(*this);
      break;
    default:
      break;
  }
}

void TStepPanel::FocusSibling(int Key) {
  if (!FParent) return;
  // Step panels of the parent that take the focus, left to right.
  std::vector<TStepPanel*> row;
  for (int i = 0; i < FParent->ControlCount(); ++i)
    if (auto* p = dynamic_cast<TStepPanel*>(FParent->Controls(i)); p && p->GetTabStop() && p->CanFocus())
      row.push_back(p);
  std::stable_sort(row.begin(), row.end(), [](const TStepPanel* a, const TStepPanel* b) {
    return a->GetLeft() != b->GetLeft() ? a->GetLeft() < b->GetLeft() : a->GetTop() < b->GetTop();
  });
  if (row.empty()) return;
  // Right to left the row reads from the right: Home and End swap, while
  // Left and Right still go the way they point.
  const bool rtl = UseRightToLeftReading();
  if (rtl) std::reverse(row.begin(), row.end());
  const auto at = std::find(row.begin(), row.end(), this);
  const auto index = at - row.begin();
  TStepPanel* next = nullptr;
  switch (Key) {
    case VK_HOME: next = row.front(); break;
    case VK_END: next = row.back(); break;
    case VK_LEFT:
    case VK_RIGHT: {
      const bool forward = (Key == VK_RIGHT) != rtl;
      if (at == row.end()) break;
      if (forward && index + 1 < static_cast<std::ptrdiff_t>(row.size())) next = row[index + 1];
      if (!forward && index > 0) next = row[index - 1];
      break;
    }
    default: break;
  }
  if (next && next != this) next->SetFocus();
}

void TStepPanel::MoveFocusMark(int Step) {
  std::vector<TStepLabel*> labels;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* l = dynamic_cast<TStepLabel*>(Controls(i)); l && l->GetVisible() && l->GetEnabled()) labels.push_back(l);
  if (labels.empty()) return SetFocusLabel(nullptr);
  const auto at = std::find(labels.begin(), labels.end(), FFocusLabel);
  std::ptrdiff_t index;
  if (at == labels.end())
    index = Step > 0 ? 0 : static_cast<std::ptrdiff_t>(labels.size()) - 1;
  else
    index = std::clamp<std::ptrdiff_t>(at - labels.begin() + Step, 0, static_cast<std::ptrdiff_t>(labels.size()) - 1);
  SetFocusLabel(labels[static_cast<std::size_t>(index)]);
}

void TStepPanel::SetFocusLabel(TStepLabel* Label) {
  if (Label == FFocusLabel) return;
  if (FFocusLabel) {
    FFocusLabel->SetFocusMark(false);
    FFocusLabel->RemoveFreeNotification(this);
  }
  FFocusLabel = Label;
  if (Label) {
    Label->FreeNotification(this);
    Label->SetFocusMark(true);
  }
}

void TStepPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusLabel) FFocusLabel = nullptr;
}

void TStepPanel::ClickArrow(bool Expand) {
  if (!FParent) return;
  for (int i = 0; i < FParent->ControlCount(); ++i)
    if (auto* arrow = dynamic_cast<TStepArrow*>(FParent->Controls(i)); arrow && arrow->GetVisible() && arrow->GetEnabled()) {
      // Ctrl+Up collapses, Ctrl+Down expands: a click only where it changes something.
      if (arrow->GetExpanded() != Expand) ClickControl(*arrow);
      return;
    }
}

void TStepPanel::DoEnter() {
  FocusChanged();
  TCustomPanel::DoEnter();
}

void TStepPanel::DoExit() {
  SetFocusLabel(nullptr);
  FocusChanged();
  TCustomPanel::DoExit();
}

void TStepPanel::FocusChanged() {
  // Erasing makes the next paint complete, also while a flicker-free panel
  // is rolled over: the old focus line must go.
  if (GetTabStop()) InvalidateRect(nullptr, true);
}

void TStepPanel::PaintFocus(TCanvas& Canvas) {
  if (!GetTabStop() || !Focused()) return;
  const TRect r = GetClientRect();
  const auto [p0, p1, p2, p3, p4] = OutlineOf(r);
  std::vector<TPoint> shape{p0, p1, p2, p3, p4};
  // The notch of the window's shape, which the painted outline leaves out.
  if (FStyle != StStart) shape.push_back({r.Left + FArrowOffset, r.Height() / 2});
  DrawFocusDots(Canvas, InsetPolygon(shape, FocusInset));
}

}  // namespace sc
