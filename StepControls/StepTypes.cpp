/*
 * Names the values of three enums as text, in the order StepTypes.h declares them.
 */
#include "StepControls/StepTypes.h"

namespace sc {

const TEnumInfo StepPanelStyleInfo{"TStepPanelStyle", {"StStart", "StMiddle", "StEnd"}};
const TEnumInfo CaptionAlignmentInfo{"TCaptionAlignment", {"CaTop", "CaMiddle", "CaBottom"}};
const TEnumInfo StepLabelStyleInfo{"TStepLabelStyle", {"stBoxRight", "stBoxLeft"}};

}  // namespace sc
