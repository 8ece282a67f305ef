#pragma once

// Makes the step controls known to form descriptions by class name.
void RegisterStepControls();
