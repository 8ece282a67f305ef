#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/controls/Create.h"
#include "platform/controls/Form.h"
#include "platform/controls/Host.h"

namespace sc {

// The application: creates forms, runs the host's message loop and shows
// a handler's exception to the user. Each form's engine (platform/windowing)
// takes the input and paints; the application lends it the host and the
// exception handler.
class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner = nullptr);
  ~TApplication() override;

  // Kept for older programs: there is nothing to set up.
  void Initialize() {}
  void SetHost(std::unique_ptr<THost> Host);
  THost* GetHost() const { return FHost.get(); }

  // Creates a form owned by the application: T(this, args...), its
  // description read and OnCreate raised. The first form created becomes
  // the main form and gets its window. A failure frees the form again.
  template <class T, class... A>
  T& CreateForm(A&&... args) {
    T* form = TComponent::Create<T>(this, std::forward<A>(args)...);
    try {
      StartForm(*form);
    } catch (...) {
      TComponent::Free(form);
      throw;
    }
    FormCreated(*form);
    return *form;
  }
  // The same with the form in Reference, set as soon as the object exists,
  // before its description is read, and cleared again if that fails.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = TComponent::Create<T>(this);
    try {
      StartForm(*Reference);
    } catch (...) {
      TCustomForm* failed = Reference;
      Reference = nullptr;
      TComponent::Free(failed);
      throw;
    }
    FormCreated(*Reference);
  }

  // Shows the main form and runs the message loop until it is closed.
  void Run();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  TCustomForm* GetMainForm() const { return FMainForm; }

  void HandleException(const std::exception& E);
  // Runs f; an exception is shown to the user and swallowed.
  void Guard(const std::function<void()>& f);
  // What the host loop runs when the queue is empty: every shown form
  // re-checks the mouse and paints.
  void Idle();
  // Writes the text caches (see TTextCaches). Done after the first paint,
  // when Run ends and on destruction; a program may add its own moments.
  void SaveCaches();

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Reads the form's description and raises OnCreate.
  void StartForm(TCustomForm& Form);
  void FormCreated(TCustomForm& Form);
  std::unique_ptr<THost> FHost;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FFirstPaintSaved = false;
};

// The first application object made and not yet destroyed, for code that
// reaches it from anywhere; set by the constructor.
extern TApplication* Application;

}  // namespace sc
