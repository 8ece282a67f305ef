#pragma once
#include <functional>
#include <string>
#include <utility>

namespace sc {

class TObject;

// An event field: the handler plus, when it was bound by name from a form
// description, that name (so the writer can write the binding back).
template <class... Args>
class TEvent {
public:
  TEvent() = default;
  template <class F>
    requires std::is_invocable_v<F, Args...>
  TEvent(F f, std::string name = {}) : FHandler(std::move(f)), FName(std::move(name)) {}

  explicit operator bool() const { return static_cast<bool>(FHandler); }
  void operator()(Args... args) const { FHandler(std::forward<Args>(args)...); }
  const std::string& Name() const { return FName; }

private:
  std::function<void(Args...)> FHandler;
  std::string FName;
};

using TNotifyEvent = TEvent<TObject*>;

}  // namespace sc
