#pragma once
#include <memory>

#include "platform/controls/Application.h"
#include "platform/host/SdlHost.h"

namespace sc {

// An application whose forms are windows on the desktop (TSdlHost): what a
// program makes first, on the stack, before its forms.
class TDesktopApplication : public TApplication {
public:
  // Throws EHostError when there is no display.
  TDesktopApplication() { SetHost(std::make_unique<TSdlHost>()); }
};

}  // namespace sc
