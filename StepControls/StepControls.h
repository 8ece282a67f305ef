#pragma once

namespace sc {

// Makes the step controls known to form descriptions by class name.
void RegisterStepControls();

}  // namespace sc
