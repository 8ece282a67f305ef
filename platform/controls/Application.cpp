#include "platform/controls/Application.h"

#include <cstdio>

#include "platform/graphics/text/TextCaches.h"
#include "platform/windowing/Guard.h"

namespace sc {

TApplication* Application = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  if (!Application) Application = this;
}

TApplication::~TApplication() {
  // Forms go first, while the host that made their windows still exists.
  DestroyComponents();
  if (Application == this) Application = nullptr;
  SaveCaches();
}

void TApplication::StartForm(TCustomForm& Form) {
  Form.InitComponent();
  // A failing OnCreate fails the construction too.
  Form.DoCreate();
}

void TApplication::SetHost(std::unique_ptr<THost> Host) {
  FHost = std::move(Host);
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) form->SetHost(FHost.get());
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove) {
    // Compared by address: the form may be half destroyed already.
    if (static_cast<const void*>(FMainForm) == static_cast<const void*>(AComponent)) FMainForm = nullptr;
    return;
  }
  auto* form = dynamic_cast<TCustomForm*>(AComponent);
  if (!form || AComponent->GetOwner() != this) return;
  form->SetHost(FHost.get());
  form->Engine().SetExceptionHandler([this](const std::exception& E) { HandleException(E); });
  form->SetOnClosed([this](TObject* Sender) {
    if (Sender == FMainForm) Terminate();
  });
}

void TApplication::FormCreated(TCustomForm& Form) {
  if (FMainForm) return;
  FMainForm = &Form;
  if (FHost) Form.CreateHandle();
}

void TApplication::Run() {
  if (!FMainForm) return;
  Guard([&] { FMainForm->Show(); });
  FMainForm->Engine().Activate(true);
  if (FHost && !FTerminated) FHost->Run(*this);
  SaveCaches();
}

void TApplication::SaveCaches() { TTextCaches::Save(); }

void TApplication::HandleException(const std::exception& E) {
  if (FHost)
    FHost->ShowMessage(E.what());
  else
    std::fprintf(stderr, "%s\n", E.what());
}

void TApplication::Guard(const std::function<void()>& f) {
  RunGuarded(f, [this](const std::exception& E) { HandleException(E); });
}

void TApplication::Idle() {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) form->Engine().Idle();
  // What the first paint needed is kept at once: a program that then
  // crashes or is killed still starts warm the next time.
  if (!FFirstPaintSaved && FMainForm && FMainForm->Showing()) {
    FFirstPaintSaved = true;
    SaveCaches();
  }
}

}  // namespace sc
