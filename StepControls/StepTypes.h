#pragma once
#include <cstdint>

#include "platform/core/Value.h"

namespace sc {

// Shape of a step panel: first arrow of a row (no notch), inner arrow
// (notch on the left, point on the right), last arrow (notch, straight right edge).
enum TStepPanelStyle { StStart, StMiddle, StEnd };
// Vertical placement of a step panel's caption and step number.
enum TCaptionAlignment { CaTop, CaMiddle, CaBottom };
// Which end of a step label carries its check box.
enum TStepLabelStyle { stBoxRight, stBoxLeft };
// Check state of a step list box item; the ordinals are stored and compared.
enum TStepCheckState : std::uint8_t { scUnchecked, scChecked, scGrayed };

extern const TEnumInfo StepPanelStyleInfo;
extern const TEnumInfo CaptionAlignmentInfo;
extern const TEnumInfo StepLabelStyleInfo;

}  // namespace sc
