#pragma once

class TStepArrow;
class TStepLabel;
class TStepPanel;
