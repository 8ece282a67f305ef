// A window built in code: a row of five step panels with three check-box
// labels each and the collapse arrow (BuildStepRow), and a step list box of
// the checked step's tasks; every handler a lambda.
//
//   code-window                                    the window on the display
//   code-window --headless [--script FILE] --screenshot FILE.png
#include <StepControls/StepLabel.h>
#include <StepControls/StepListBox.h>
#include <StepControls/StepRow.h>
#include <platform/controls/Application.h>
#include <platform/host/HostError.h>
#include <platform/host/OffscreenHost.h>
#include <platform/host/ScriptError.h>
#include <platform/host/ScriptPlayer.h>
#include <platform/host/SdlHost.h>
#include <platform/stock/Panel.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace sc;

namespace {

const std::vector<TStepRowStep> Steps = {
    {"gather requirements", {"Interviews", "Questionnaires", "Brainstorming"}},
    {"identify alternatives", {"Comparison", "Criteria", "Tools"}},
    {"select and design", {"Architecture", "Platform", "User interface"}},
    {"implement design", {"Build screens", "Database", "Code review"}},
    {"maintenance", {"Test schedule", "Bug fixes", "Feature updates"}},
};

// Builds the header row into Form, which owns every control.
void BuildSteps(TForm& Form) {
  Form.SetCaption("Steps built in code");
  Form.SetBounds(100, 100, 830, 300);

  auto& header = Create<TPanel>(Form);
  header.SetAlign(alTop);
  header.SetBevelOuter(bvNone);

  // The checked step's tasks, one row each; a row's check cell ticks the
  // task's label in the panel.
  auto& tasks = Create<TStepListBox>(Form);
  tasks.SetAlign(alLeft);
  tasks.SetWidth(200);
  tasks.SetStyle(lbOwnerDrawFixed);
  tasks.SetItemHeight(16);
  tasks.SetOnClickCheck([](TStepListBox& list) {
    for (int i = 0; i < list.GetItems()->GetCount(); ++i) {
      auto* label = reinterpret_cast<TStepLabel*>(list.GetItemData(i));
      label->SetChecked(list.GetItemState(i) == scChecked);
      label->Invalidate();  // setting the state alone does not repaint
    }
  });

  // The row checks the clicked task's step and highlights the task; the list
  // then shows the step's tasks with their check states.
  BuildStepRow(Form, header, Steps, [&tasks](TStepLabel* clicked) {
    TWinControl* panel = clicked->GetParent();
    tasks.Clear();
    for (int i = 0; i < panel->ControlCount(); ++i) {
      auto* label = dynamic_cast<TStepLabel*>(panel->Controls(i));
      if (!label) continue;
      tasks.AddItem(label->GetCaption(), reinterpret_cast<std::intptr_t>(label));
      const int row = tasks.GetItems()->GetCount() - 1;
      tasks.SetItemState(row, label->GetChecked() ? scChecked : scUnchecked);
      if (label == clicked) tasks.SetItemIndex(row);
    }
  });
}

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read '" + Path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string script, screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--headless") headless = true;
    else if (arg == "--script" && i + 1 < argc) script = argv[++i];
    else if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else {
      std::cerr << "usage: code-window [--headless [--script FILE] --screenshot FILE.png]\n";
      return 2;
    }
  }

  try {
    TApplication app;
    if (headless) app.SetHost(std::make_unique<TOffscreenHost>());
    else app.SetHost(std::make_unique<TSdlHost>());
    TForm& form = app.CreateForm<TForm>();
    BuildSteps(form);
    app.Run();  // headless: shows and activates the window, then returns
    if (headless) {
      TScriptPlayer player(app, form, std::cout);
      if (!script.empty()) player.Play(ReadFile(script), script);
      app.Idle();
      if (!screenshot.empty()) player.WriteScreenshot(screenshot);
    }
    return 0;
  } catch (const EHostError& e) {
    std::cerr << "code-window: cannot open a window: " << e.what() << "; try --headless\n";
  } catch (const std::exception& e) {
    std::cerr << "code-window: " << e.what() << '\n';
  }
  return 2;
}
