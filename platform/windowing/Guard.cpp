/*
 * Sorts what a callback throws: EOutOfMemory is caught first so later handlers cannot swallow it;
 * the rest reaches Show.
 */
#include "platform/windowing/Guard.h"

#include <stdexcept>

#include "platform/core/Exceptions.h"

namespace sc {

void RunGuarded(const std::function<void()>& f, const std::function<void(const std::exception&)>& Show) {
  try {
    f();
  } catch (const EOutOfMemory&) {
    throw;
  } catch (const std::exception& e) {
    Show(e);
  } catch (...) {
    Show(std::runtime_error("Unknown exception"));
  }
}

}  // namespace sc
