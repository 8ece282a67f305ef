#pragma once

namespace sc {

// From now on, a broken connection to the X server ends the program at once
// with one line on standard error and status 1: nothing can be shown any
// more, and Xlib would print lines of its own. Does nothing when the X
// library is not loaded (another video driver).
void EndOnDisplayLoss();

}  // namespace sc
