#pragma once
#include <functional>
#include <string>
#include <vector>

#include "StepControls/Forward.h"
#include "platform/controls/Forward.h"
#include "platform/core/Forward.h"

namespace sc {

// One step of a row: the panel's caption and its tasks, a label each.
struct TStepRowStep {
  std::string Caption;
  std::vector<std::string> Tasks;
};

// The controls BuildStepRow made; the owner it was given owns them all.
struct TStepRow {
  std::vector<TStepPanel*> Panels;
  std::vector<TStepLabel*> Tasks;  // panel by panel, in order
  TStepArrow* Arrow = nullptr;
};

// Where the row sits in its parent and how large its panels are.
namespace StepRow {
constexpr int Left = 12, Top = 6, PanelWidth = 157, PanelHeight = 99, CollapsedHeight = 44, ArrowOffset = 12;
// Room below the panels: the parent is Top + a panel's height + Margin high.
constexpr int Margin = 8;
}  // namespace StepRow

// Builds, into Parent, a row of step panels in code with the look of the
// demo window: arrow shapes chained point into notch, large grey numbers,
// bold captions at the bottom, check-box task labels, and the collapse
// arrow after the last panel. Wired as the demo is: a task's click checks
// its step and shows the task alone in white, a panel's click counts as
// its first task's, and the arrow collapses and expands every panel (the
// numbers shrink and grow with them) and fits Parent's height to the row.
// OnTask, when given, runs after a task's click is handled.
TStepRow BuildStepRow(TComponent& Owner, TWinControl& Parent, const std::vector<TStepRowStep>& Steps,
                      std::function<void(TStepLabel* Task)> OnTask = {});

}  // namespace sc
