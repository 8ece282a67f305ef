// A window built in code: a row of five step panels with three check-box
// labels each, the collapse arrow, and a step list box of the checked step's
// tasks; every handler a lambda.
//
//   code-window                                    the window on the display
//   code-window --headless [--script FILE] --screenshot FILE.png
#include <StepControls/StepArrow.h>
#include <StepControls/StepLabel.h>
#include <StepControls/StepListBox.h>
#include <StepControls/StepPanel.h>
#include <platform/controls/Application.h>
#include <platform/host/HostError.h>
#include <platform/host/OffscreenHost.h>
#include <platform/host/ScriptError.h>
#include <platform/host/ScriptPlayer.h>
#include <platform/host/SdlHost.h>
#include <platform/stock/Panel.h>

#include <array>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace sc;

namespace {

struct TStep {
  const char* Caption;
  std::array<const char*, 3> Tasks;
};

const TStep Steps[] = {
    {"gather requirements", {"Interviews", "Questionnaires", "Brainstorming"}},
    {"identify alternatives", {"Comparison", "Criteria", "Tools"}},
    {"select and design", {"Architecture", "Platform", "User interface"}},
    {"implement design", {"Build screens", "Database", "Code review"}},
    {"maintenance", {"Test schedule", "Bug fixes", "Feature updates"}},
};

constexpr int PanelWidth = 160, PanelHeight = 99, ArrowOffset = 12;

// Builds the header row into Form, which owns every control.
void BuildSteps(TForm& Form) {
  Form.SetCaption("Steps built in code");
  Form.SetBounds(100, 100, 830, 300);

  auto* header = TComponent::Create<TPanel>(&Form);
  header->SetParent(&Form);
  header->SetAlign(alTop);
  header->SetHeight(PanelHeight + 14);
  header->SetBevelOuter(bvNone);

  // The checked step's tasks, one row each; a row's check cell ticks the
  // task's label in the panel.
  auto* tasks = TComponent::Create<TStepListBox>(&Form);
  tasks->SetParent(&Form);
  tasks->SetAlign(alLeft);
  tasks->SetWidth(200);
  tasks->SetStyle(lbOwnerDrawFixed);
  tasks->SetItemHeight(16);

  std::vector<TStepPanel*> panels;
  // Shared by the handlers, which outlive this function.
  auto labels = std::make_shared<std::vector<TStepLabel*>>();
  // A task's click checks its step, highlights the task alone and lists the
  // step's tasks with their check states.
  auto taskClick = [labels, tasks](TObject* Sender) {
    auto* clicked = dynamic_cast<TStepLabel*>(Sender);
    auto* panel = dynamic_cast<TStepPanel*>(clicked->GetParent());
    panel->SetChecked(true);
    for (TStepLabel* label : *labels) {
      label->GetFont()->SetColor(label == clicked ? clWhite : clBlack);
      label->SetColorRollOver(label == clicked ? clWhite : clBlack);
    }
    tasks->Clear();
    for (int i = 0; i < panel->ControlCount(); ++i) {
      auto* label = dynamic_cast<TStepLabel*>(panel->Controls(i));
      if (!label) continue;
      tasks->AddItem(label->GetCaption(), reinterpret_cast<std::intptr_t>(label));
      const int row = tasks->GetItems()->GetCount() - 1;
      tasks->SetItemState(row, label->GetChecked() ? scChecked : scUnchecked);
      if (label == clicked) tasks->SetItemIndex(row);
    }
  };
  tasks->SetOnClickCheck([tasks](TObject*) {
    for (int i = 0; i < tasks->GetItems()->GetCount(); ++i) {
      auto* label = reinterpret_cast<TStepLabel*>(tasks->GetItemData(i));
      label->SetChecked(tasks->GetItemState(i) == scChecked);
      label->Invalidate();  // setting the state alone does not repaint
    }
  });

  int left = 12;
  for (int i = 0; i < 5; ++i) {
    auto* panel = TComponent::Create<TStepPanel>(&Form);
    panel->SetParent(header);
    panel->SetBounds(left, 6, PanelWidth, PanelHeight);
    panel->SetStep(i + 1);
    panel->SetStyle(i == 0 ? StStart : i == 4 ? StEnd : StMiddle);
    panel->SetCaption(Steps[i].Caption);
    panel->SetCollapsedHeight(44);
    panel->SetWordWrap(true);
    panel->SetTextGutter(16);
    panel->SetArrowOffset(ArrowOffset);
    panel->SetCaptionAlignment(CaBottom);
    panel->SetStepAlignment(taRightJustify);
    panel->SetStepVAlignment(CaMiddle);
    panel->SetColorChecked(clWhite);
    panel->SetColorUnchecked(TColor(10132122));
    panel->SetColorStep(TColor(10132122));
    panel->GetFont()->SetName("Arial");
    panel->GetFont()->SetHeight(-12);
    panel->GetFont()->SetStyle({fsBold});
    panel->GetStepFont()->SetName("Arial Black");
    panel->GetStepFont()->SetHeight(-48);
    panel->GetStepFont()->SetColor(TColor(10132122));
    // The step number shrinks with its panel, as in the demo.
    panel->SetOnExpand([panel](TObject*) {
      TFont* font = panel->GetStepFont();
      font->SetSize(font->GetSize() + (panel->GetExpanded() ? 7 : -7));
    });
    for (int j = 0; j < 3; ++j) {
      auto* label = TComponent::Create<TStepLabel>(&Form);
      label->SetParent(panel);
      label->SetBounds(16, 8 + 16 * j, PanelWidth - 30, 13);
      label->SetCaption(Steps[i].Tasks[j]);
      label->SetCheckBox(true);
      label->SetSpacing(40);
      label->SetColorRollOver(clBlack);
      label->SetOnClick(taskClick);
      labels->push_back(label);
    }
    // A click on the panel itself means its first task.
    panel->SetOnClick([taskClick, panel](TObject*) { taskClick(panel->Controls(0)); });
    panels.push_back(panel);
    left += PanelWidth - ArrowOffset + 1;
  }

  // The arrow collapses and expands the whole row; the header follows.
  auto* arrow = TComponent::Create<TStepArrow>(&Form);
  arrow->SetParent(header);
  arrow->SetBounds(left + ArrowOffset, 8, 17, 17);
  arrow->SetOnClick([panels, header](TObject*) {
    for (TStepPanel* panel : panels) panel->SetExpanded(!panel->GetExpanded());
    header->SetHeight(panels[0]->GetHeight() + 14);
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
    auto app = std::make_unique<TApplication>();
    Application = app.get();
    app->Initialize();
    if (headless) app->SetHost(std::make_unique<TOffscreenHost>());
    else app->SetHost(std::make_unique<TSdlHost>());
    TForm* form = nullptr;
    app->CreateForm(form);
    BuildSteps(*form);
    app->Run();  // headless: shows and activates the window, then returns
    if (headless) {
      TScriptPlayer player(*app, *form, std::cout);
      if (!script.empty()) player.Play(ReadFile(script), script);
      app->Idle();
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
