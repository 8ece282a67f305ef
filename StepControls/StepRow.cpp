/*
 * Lays out overlapping step panels with task labels inside, puts a toggle arrow after the last one
 * and joins them with click handlers. The handlers share one heap-held TStepRow that is still
 * being filled when they are made, so they see controls added later. A panel's click is passed on
 * to the task handler; the arrow's click toggles the panels, whose expand handlers resize the step
 * numbers. The row holds plain pointers, so the controls must live as long as the handlers can
 * run.
 */
#include "StepControls/StepRow.h"

#include <memory>

#include "StepControls/StepArrow.h"
#include "StepControls/StepLabel.h"
#include "StepControls/StepPanel.h"
#include "platform/controls/WinControl.h"
#include "platform/core/Exceptions.h"

namespace sc {

namespace {

// The grey of the numbers of unchecked steps.
constexpr TColor StepGrey = TColor(10132122);

void StylePanel(TStepPanel& Panel, int Step, TStepPanelStyle Style, const std::string& Caption) {
  Panel.SetCollapsedHeight(StepRow::CollapsedHeight);
  Panel.SetWordWrap(true);
  Panel.SetTextGutter(16);
  Panel.SetBevelEnter(bvRaised);
  Panel.SetStep(Step);
  TFont* number = Panel.GetStepFont();
  number->SetColor(StepGrey);
  number->SetHeight(-48);
  number->SetName("Arial Black");
  number->SetStyle({fsBold});
  Panel.SetStyle(Style);
  Panel.SetArrowOffset(StepRow::ArrowOffset);
  Panel.SetCaptionAlignment(CaBottom);
  Panel.SetStepAlignment(taRightJustify);
  Panel.SetStepVAlignment(CaMiddle);
  Panel.SetColorChecked(clWhite);
  Panel.SetColorUnchecked(StepGrey);
  Panel.SetColorStep(StepGrey);
  Panel.SetFlickerFree(true);
  Panel.SetAlignment(taLeftJustify);
  Panel.SetCaption(Caption);
  TFont* font = Panel.GetFont();
  font->SetColor(clWindowText);
  font->SetHeight(-12);
  font->SetName("Arial");
  font->SetStyle({fsBold});
  Panel.SetParentFont(false);
}

void StyleTask(TStepLabel& Task, int Index, const std::string& Caption) {
  // Sized by hand: the box sits at the panel's right.
  Task.SetAutoSize(false);
  // Tasks stand 16 apart and 13 high: index 0 starts at 8, index 4 at 72 and ends at 85, inside
  // the 99-high panel; index 5 would end at 101.
  Task.SetBounds(16, 8 + 16 * Index, StepRow::PanelWidth - 30, 13);
  Task.SetCheckBox(true);
  Task.SetColorRollOver(clBlack);
  Task.SetSpacing(40);
  Task.SetFlickerFree(true);
  Task.SetAnchors({akLeft, akTop, akRight});
  Task.SetCaption(Caption);
  TFont* font = Task.GetFont();
  font->SetHeight(-11);
  font->SetName("MS Sans Serif");
  Task.SetParentFont(false);
  Task.SetTransparent(true);
}

}  // namespace

TStepRow BuildStepRow(TComponent& Owner, TWinControl& Parent, const std::vector<TStepRowStep>& Steps,
                      std::function<void(TStepLabel* Task)> OnTask) {
  // Shared by the handlers, which outlive this function.
  auto row = std::make_shared<TStepRow>();
  Parent.SetHeight(StepRow::Top + StepRow::PanelHeight + StepRow::Margin);

  auto taskClick = [row, OnTask](TObject* Sender) {
    auto* clicked = As<TStepLabel>(Sender);
    As<TStepPanel>(clicked->GetParent())->SetChecked(true);
    for (TStepLabel* task : row->Tasks) {
      const TColor colour = task == clicked ? clWhite : clBlack;
      task->GetFont()->SetColor(colour);
      // The rollover colour has to follow the font's: StyleTask left it black, and the chosen task
      // is to be white under the pointer too.
      task->SetColorRollOver(colour);
    }
    if (OnTask) OnTask(clicked);
  };

  int left = StepRow::Left;
  const int count = static_cast<int>(Steps.size());
  for (int i = 0; i < count; ++i) {
    auto* panel = TComponent::Create<TStepPanel>(&Owner);
    panel->SetParent(&Parent);
    panel->SetBounds(left, StepRow::Top, StepRow::PanelWidth, StepRow::PanelHeight);
    // The first test wins, so a lone step is StStart, not StEnd; two steps give StStart and StEnd.
    const TStepPanelStyle style = i == 0 ? StStart : i == count - 1 ? StEnd : StMiddle;
    StylePanel(*panel, i + 1, style, Steps[i].Caption);
    // The number shrinks and grows with its panel.
    panel->SetOnExpand([panel](TObject*) {
      TFont* font = panel->GetStepFont();
      // A relative change: it must run once per change of state, or the size drifts by 7.
      font->SetSize(font->GetSize() + (panel->GetExpanded() ? 7 : -7));
    });
    for (std::size_t j = 0; j < Steps[i].Tasks.size(); ++j) {
      auto* task = TComponent::Create<TStepLabel>(&Owner);
      task->SetParent(panel);
      StyleTask(*task, static_cast<int>(j), Steps[i].Tasks[j]);
      task->SetOnClick(taskClick);
      row->Tasks.push_back(task);
    }
    // A click on the panel itself counts as one on its first task.
    panel->SetOnClick([taskClick, panel](TObject*) {
      // The panel's children are its tasks in order; with no tasks this handler does nothing.
      if (panel->ControlCount() > 0) taskClick(panel->Controls(0));
    });
    row->Panels.push_back(panel);
    // 157 - 12 + 1 = 146, so panels start at 12, 158, 304 and overlap their neighbours by 11
    // pixels.
    left += StepRow::PanelWidth - StepRow::ArrowOffset + 1;
  }

  auto* arrow = TComponent::Create<TStepArrow>(&Owner);
  arrow->SetParent(&Parent);
  const int arrowLeft = row->Panels.empty() ? StepRow::Left
                                            : row->Panels.back()->GetLeft() + row->Panels.back()->GetWidth();
  arrow->SetBounds(arrowLeft, StepRow::Top + 2, 17, 17);
  TWinControl* parent = &Parent;
  arrow->SetOnClick([row, parent](TObject*) {
    for (TStepPanel* panel : row->Panels) panel->SetExpanded(!panel->GetExpanded());
    // Done after the toggling, so that the first panel, which stands for the row, has its new
    // height: 6 + 99 + 8 = 113 when expanded.
    if (!row->Panels.empty())
      parent->SetHeight(StepRow::Top + row->Panels.front()->GetHeight() + StepRow::Margin);
  });
  row->Arrow = arrow;
  // A copy: changing it does not reach the handlers, which keep the shared row.
  return *row;
}

}  // namespace sc
