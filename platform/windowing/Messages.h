#pragma once
#include <cstdint>

namespace sc {

// A message: number, two parameters and the handler's result.
struct TMessage {
  unsigned Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

constexpr unsigned WM_DESTROY = 0x0002, WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007,
                   WM_KILLFOCUS = 0x0008, WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_ERASEBKGND = 0x0014,
                   WM_DRAWITEM = 0x002B;
// Mouse and keys reach controls typed (Input.h), not as messages.

constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1, CM_FONTCHANGED = CM_BASE + 8,
                   CM_COLORCHANGED = CM_BASE + 9, CM_PARENTFONTCHANGED = CM_BASE + 10,
                   CM_PARENTCOLORCHANGED = CM_BASE + 11, CM_ENABLEDCHANGED = CM_BASE + 12,
                   CM_BIDIMODECHANGED = CM_BASE + 13, CM_PARENTBIDIMODECHANGED = CM_BASE + 14,
                   CM_SHOWHINTCHANGED = CM_BASE + 15, CM_VISIBLECHANGED = CM_BASE + 16,
                   CM_PARENTSHOWHINTCHANGED = CM_BASE + 17,
                   CM_TEXTCHANGED = CM_BASE + 18, CM_MOUSEENTER = CM_BASE + 19,
                   CM_MOUSELEAVE = CM_BASE + 20;
constexpr unsigned CN_BASE = 0xBC00;
constexpr unsigned CN_DRAWITEM = CN_BASE + WM_DRAWITEM;

// WM_SIZE: LParam packs width (low 16 bits) and height (high 16).
constexpr std::intptr_t PackPoint(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
constexpr int PointX(std::intptr_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
constexpr int PointY(std::intptr_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

// Virtual key codes used by the platform.
constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
              VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
              VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
              VK_DOWN = 0x28, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F4 = 0x73, VK_F10 = 0x79, VK_F12 = 0x7B;
// Letters and digits are their upper-case ASCII codes ('A', '0').

}  // namespace sc
