/*
 * Bit flags for text drawing, combined with |; DT_TOP and DT_LEFT are zero, so & cannot detect
 * them.
 */
#pragma once

namespace sc {

constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                   DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
                   DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
                   DT_RTLREADING = 0x20000;

}  // namespace sc
