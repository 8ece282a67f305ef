// A Qt window with a form in it: a row of step panels and a step list box
// of the checked step's tasks, between two Qt buttons. "Reset" unchecks
// the panels from Qt's side.
//
//   qt-embed                       the window, until it is closed
//   qt-embed --test FILE.png       drives it with Qt's events (works with
//                                  QT_QPA_PLATFORM=offscreen), prints what
//                                  happened and saves the window's picture
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

#include <StepControls/StepListBox.h>
#include <StepControls/StepPanel.h>
#include <StepControls/StepLabel.h>
#include <StepControls/StepRow.h>
#include <platform/stock/Panel.h>

#include <cstdint>
#include <iostream>

#include "StepFormWidget.h"

using namespace sc;

namespace {

class TStepsForm : public TForm {
public:
  explicit TStepsForm(TComponent* AOwner) : TForm(AOwner) {
    SetClientWidth(500);
    auto& header = Create<TPanel>(*this);
    header.SetAlign(alTop);
    header.SetBevelOuter(bvNone);
    Tasks = &Create<TStepListBox>(*this);
    Tasks->SetAlign(alLeft);
    Tasks->SetWidth(160);
    Tasks->SetStyle(lbOwnerDrawFixed);
    Tasks->SetItemHeight(16);
    Tasks->SetOnClickCheck([](TStepListBox& list) {
      for (int i = 0; i < list.GetItems()->GetCount(); ++i) {
        auto* label = reinterpret_cast<TStepLabel*>(list.GetItemData(i));
        label->SetChecked(list.GetItemState(i) == scChecked);
        label->Invalidate();
        std::cout << "check: " << label->GetCaption() << ' ' << label->GetChecked() << std::endl;
      }
    });
    Row = BuildStepRow(*this, header, {{"plan", {"Goals", "Budget"}}, {"build", {"Code", "Tests"}}, {"ship", {"Release"}}},
                       [this](TStepLabel* clicked) { ShowTasks(*clicked); });
    SetClientHeight(header.GetHeight() + 60);
  }

  // Unchecks every panel: a change from outside the form's input.
  void Reset() {
    for (TStepPanel* panel : Row.Panels) panel->SetChecked(false);
  }

  TStepRow Row;
  TStepListBox* Tasks;

private:
  void ShowTasks(TStepLabel& Clicked) {
    std::cout << "task: " << Clicked.GetCaption() << std::endl;
    TWinControl* panel = Clicked.GetParent();
    Tasks->Clear();
    for (int i = 0; i < panel->ControlCount(); ++i) {
      auto* label = dynamic_cast<TStepLabel*>(panel->Controls(i));
      if (!label) continue;
      Tasks->AddItem(label->GetCaption(), reinterpret_cast<std::intptr_t>(label));
      const int row = Tasks->GetItems()->GetCount() - 1;
      Tasks->SetItemState(row, label->GetChecked() ? scChecked : scUnchecked);
      if (label == &Clicked) Tasks->SetItemIndex(row);
    }
  }
};

void click(QWidget* widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

void tab(QWidget* window) {
  QKeyEvent event(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : window, &event);
}

// What the test reads: which widget has the focus, whether the form is active.
void sayFocus(StepFormWidget& steps) {
  QWidget* focus = QApplication::focusWidget();
  std::cout << "focus: " << (focus == &steps ? "form" : focus ? focus->objectName().toStdString() : "none")
            << " active " << steps.embedded().GetForm()->GetActive() << std::endl;
}

int test(QWidget& window, StepFormWidget& steps, TStepsForm& form, QPushButton& reset, const QString& picture) {
  // Qt caps a new window at 2/3 of the screen, which offscreen is small.
  window.resize(window.sizeHint());
  window.show();
  QApplication::processEvents();
  std::cout << "hint: " << steps.sizeHint().width() << 'x' << steps.sizeHint().height() << std::endl;
  // The second panel, then the second row of the task list's check cells.
  click(&steps, QPoint(200, 80));
  click(&steps, QPoint(146, steps.height() - 60 + 16 + 8));
  QApplication::processEvents();
  const bool saved = window.grab().save(picture);
  // Tab goes from the button into the form and on out of it.
  reset.setFocus();
  QApplication::processEvents();
  for (int i = 0; i < 3; ++i) {
    sayFocus(steps);
    tab(&window);
    QApplication::processEvents();
  }
  // The layout gives the form the window's new room.
  window.resize(window.width() + 100, window.height() + 40);
  QApplication::processEvents();
  std::cout << "resized: " << form.GetClientWidth() << 'x' << form.GetClientHeight() << std::endl;
  reset.click();
  std::cout << "reset: " << form.Row.Panels[1]->GetChecked() << std::endl;
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QWidget window;
  window.setWindowTitle("qt-embed");
  auto* layout = new QHBoxLayout(&window);
  auto* reset = new QPushButton("Reset");
  reset->setObjectName("reset");
  auto* steps = new StepFormWidget;
  auto& form = steps->createForm<TStepsForm>();
  auto* quit = new QPushButton("Quit");
  quit->setObjectName("quit");
  layout->addWidget(reset);
  layout->addWidget(steps, 1);
  layout->addWidget(quit);
  QObject::connect(reset, &QPushButton::clicked, [&form, steps] {
    form.Reset();
    steps->embedded().Update();
  });
  QObject::connect(quit, &QPushButton::clicked, &qt, &QApplication::quit);

  const QStringList args = qt.arguments();
  if (args.size() == 3 && args[1] == "--test") return test(window, *steps, form, *reset, args[2]);
  if (args.size() != 1) {
    std::cerr << "usage: qt-embed [--test FILE.png]\n";
    return 2;
  }
  window.show();
  return qt.exec();
}
