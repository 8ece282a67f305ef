#pragma once
#include <cstdint>
#include <span>

#include "platform/controls/AccessibleTypes.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The protocol's numbers and names for the toolkit's roles and states.
std::uint32_t AtspiRole(TAccessibleRole Role);
const char* AtspiRoleName(TAccessibleRole Role);
// Bit n set for the protocol's state n.
std::uint64_t AtspiStates(TAccessibleStates States);

// The states whose changes are sent as events, with the event's detail.
struct TStateEvent {
  TAccessibleState State;
  const char* Name;
};
std::span<const TStateEvent> StateEvents();

#pragma GCC visibility pop

}  // namespace sc
