#pragma once

namespace sc {

class TStepArrow;
class TStepLabel;
class TStepPanel;

}  // namespace sc
