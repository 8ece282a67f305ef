/*
 * Makes windows that take over the host's current pixel-keeping choice, and counts messages as it
 * writes them out.
 */
#include "platform/host/OffscreenHost.h"

#include "platform/host/OffscreenWindow.h"

namespace sc {

std::unique_ptr<TFormWindow> TOffscreenHost::CreateFormWindow(TCustomForm&) {
  return std::make_unique<TOffscreenWindow>(FKeepPixels);
}

void TOffscreenHost::ShowMessage(const std::string& Text) {
  ++FMessageCount;
  FErrors("error: " + Text + '\n');
}

}  // namespace sc
