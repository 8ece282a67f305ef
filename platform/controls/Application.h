#pragma once
#include <exception>
#include <functional>
#include <memory>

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

  void Initialize();
  void SetHost(std::unique_ptr<THost> Host);
  THost* GetHost() const { return FHost.get(); }

  // Creates a form owned by the application. Reference is set as soon as the
  // object exists, before its description is read, and cleared again if that
  // fails. The first form created becomes the main form and gets its window.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = TComponent::Create<T>(this);
    try {
      Reference->InitComponent();
      // A failing OnCreate fails the construction too.
      Reference->DoCreate();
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
  void FormCreated(TCustomForm& Form);
  std::unique_ptr<THost> FHost;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FFirstPaintSaved = false;
};

// The one application object of the program.
extern TApplication* Application;

}  // namespace sc
