#pragma once

constexpr int SM_MIDEASTENABLED = 74;

int GetSystemMetrics(int index);
// Right-to-left language support; starts from the user's locale.
void SetMiddleEastEnabled(bool enabled);
