#include "platform/graphics/text/TextCaches.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/text/internal/FontSystem.h"

namespace sc {

namespace {

// -1 until first asked: the environment is read then.
std::atomic<int> Switch{-1};

}  // namespace

bool TTextCaches::Enabled() {
  int state = Switch.load();
  if (state < 0) {
    const char* off = std::getenv("STEPCONTROLS_NO_CACHE");
    state = off && *off && std::strcmp(off, "0") != 0 ? 0 : 1;
    int unknown = -1;
    // SetEnabled, if it came first, wins.
    if (!Switch.compare_exchange_strong(unknown, state)) state = unknown;
  }
  return state == 1;
}

void TTextCaches::SetEnabled(bool Enabled) { Switch.store(Enabled ? 1 : 0); }

void TTextCaches::Save() {
  if (TFontSystem* fonts = TFontSystem::Existing()) fonts->Save();
}

}  // namespace sc
