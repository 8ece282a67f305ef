#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Exceptions.h"

namespace sc {

class TObject;

namespace event_detail {

// The first parameter of a callable that is not generic.
template <class M>
struct TFirstParameter {};
template <class C, class R, class A, class... Rest>
struct TFirstParameter<R (C::*)(A, Rest...) const> { using Type = A; };
template <class C, class R, class A, class... Rest>
struct TFirstParameter<R (C::*)(A, Rest...)> { using Type = A; };
template <class R, class A, class... Rest>
struct TFirstParameter<R (*)(A, Rest...)> { using Type = A; };

template <class F, class = void>
struct TCallable {};
template <class F>
struct TCallable<F, std::void_t<decltype(&F::operator())>> { using Type = decltype(&F::operator()); };
template <class R, class... A>
struct TCallable<R (*)(A...), void> { using Type = R (*)(A...); };

template <class F>
using TSenderOf = std::remove_cvref_t<typename TFirstParameter<typename TCallable<F>::Type>::Type>;

template <class F>
concept NonGeneric = requires { typename TSenderOf<F>; };

// A handler that takes the sender as its own class (TStepPanel&) for an
// event whose sender is a pointer to one of its bases.
template <class F, class... Args>
struct TIsTyped : std::false_type {};
template <class F, class Sender, class... Rest>
  requires NonGeneric<F>
struct TIsTyped<F, Sender, Rest...>
    : std::bool_constant<std::is_pointer_v<Sender> && std::is_convertible_v<TSenderOf<F>*, Sender> &&
                         std::is_invocable_v<const F&, TSenderOf<F>&, Rest...>> {};

}  // namespace event_detail

// An event field: the handler plus, when it was bound by name from a form
// description, that name (so the writer can write the binding back).
template <class... Args>
class TEvent {
public:
  TEvent() = default;
  template <class F>
    requires std::is_invocable_v<F, Args...>
  TEvent(F f, std::string name = {}) : FHandler(std::move(f)), FName(std::move(name)) {}
  // A handler of the sender's own type; another sender throws EInvalidCast.
  template <class F>
    requires(!std::is_invocable_v<F, Args...>) && event_detail::TIsTyped<F, Args...>::value
  TEvent(F f, std::string name = {}) : FHandler(Typed(std::move(f))), FName(std::move(name)) {}

  explicit operator bool() const { return static_cast<bool>(FHandler); }
  void operator()(Args... args) const { FHandler(std::forward<Args>(args)...); }
  const std::string& Name() const { return FName; }

private:
  template <class F>
  static std::function<void(Args...)> Typed(F f) {
    return [f = std::move(f)](Args... args) { Call(f, std::forward<Args>(args)...); };
  }
  template <class F, class Sender, class... Rest>
  static void Call(const F& f, Sender sender, Rest&&... rest) {
    f(*As<event_detail::TSenderOf<F>>(sender), std::forward<Rest>(rest)...);
  }

  std::function<void(Args...)> FHandler;
  std::string FName;
};

using TNotifyEvent = TEvent<TObject*>;

}  // namespace sc
