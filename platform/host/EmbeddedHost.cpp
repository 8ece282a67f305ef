/*
 * Gives each form a new embedded window, owned by the caller.
 */
#include "platform/host/EmbeddedHost.h"

#include "platform/host/internal/EmbeddedWindow.h"

namespace sc {

std::unique_ptr<TFormWindow> TEmbeddedHost::CreateFormWindow(TCustomForm&) {
  return std::make_unique<TEmbeddedWindow>();
}

}  // namespace sc
