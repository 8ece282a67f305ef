#pragma once
#include <stdexcept>
#include <string>

namespace sc {

// The platform's exception kinds; the message loop shows what() to the user.
// Everything bad input or a caller's data can cause throws one of these.
// A misuse no input can cause (freeing an unowned component, republishing a
// property the ancestor lacks) is a fault of the program itself and throws
// std::logic_error instead, so that no handler mistakes it for bad data; the
// message loop shows it the same way.
class Exception : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class EListError : public Exception { using Exception::Exception; };
class EInvalidCast : public Exception {
public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};
class EInvalidOperation : public Exception { using Exception::Exception; };
class EConvertError : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };
// Memory the system would not give. Message loops pass it on instead of
// showing it: the program ends with the cause as its error.
class EOutOfMemory : public Exception { using Exception::Exception; };

// Throws EListError "List index out of bounds (Index)", the error of every
// list that is asked for an item it does not hold.
[[noreturn]] void ListIndexError(int Index);

// The checked downcast of `Sender as TX`.
template <class T, class S>
T* As(S* object) {
  T* result = dynamic_cast<T*>(object);
  if (!result) throw EInvalidCast();
  return result;
}

}  // namespace sc
