/*
 * Lets headers name the step control classes without their full definitions.
 */
#pragma once

namespace sc {

class TStepArrow;
class TStepLabel;
class TStepListBox;
class TStepListBoxDataWrapper;
class TStepPanel;

}  // namespace sc
