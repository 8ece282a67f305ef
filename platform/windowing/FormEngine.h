#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/pixels/Surface.h"
#include "platform/windowing/FormTarget.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowTarget.h"

namespace sc {

// The engine behind one form: where a click and a repaint are followed.
// It owns the form's retained surface (menu bar above the client area), the
// paint pass over the windows' update regions, hit testing with window
// shapes, the control under the mouse, the capture, click and double-click
// tracking, and the focus. It knows the form and its controls only through
// TWindowTarget, TInputTarget and TFormTarget.
//
// Invalidation, the one vocabulary (rectangles in the window's client
// coordinates; Erase: fill with the window's colour before painting):
//   InvalidateRect(window, rect)  that part of this window alone (nullptr: all
//                                 of its client area); windows above or below
//                                 are not touched. A control repaints itself,
//                                 or a windowless child repaints its rectangle
//                                 in its parent, with this.
//   InvalidateArea(target, rect)  the rectangle in this window and in every
//                                 showing windowed child below it: what a
//                                 change of the area uncovers (moves, hides,
//                                 shapes, z-order). Also for a region, which
//                                 is the same as each of its rectangles.
//   InvalidateMenu()              the menu bar.
// Nothing paints at once: the paint pass (PaintPending, run by Idle after
// every input) paints each window's update region, parents first, clipped to
// what of the window shows, and validates it before painting so that what a
// paint invalidates waits for the next pass. UpdateWindow paints one window now.
// Invalidation marks the windows above the invalidated one, so that a pass
// goes only where something waits; a control that moves a window to another
// parent invalidates it there. What of each window shows is kept between
// passes and worked out again only where it may have changed.
class TFormEngine {
public:
  TFormEngine(TWindowTarget& Root, TFormTarget& Form);
  ~TFormEngine();
  TFormEngine(const TFormEngine&) = delete;
  TFormEngine& operator=(const TFormEngine&) = delete;

  static void InvalidateRect(TWindow& Window, const TRect* Rect, bool Erase);
  static void InvalidateArea(TWindowTarget& Target, const TRect& Rect, bool Erase);
  static void InvalidateArea(TWindowTarget& Target, const TRegion& Area, bool Erase);
  void InvalidateMenu() { FMenuInvalid = true; }

  // Paints every window with a pending update region, parents first, and
  // the menu bar if needed; returns the surface area painted.
  TRegion PaintPending();
  // Paints one window now and presents what changed.
  void UpdateWindow(TWindowTarget& Target);
  TSurface& Surface() { return FSurface; }
  int MenuHeight() const;  // design units
  // Where client (0,0) lies on the surface, in design units.
  TPoint ClientOriginOnSurface() const { return {0, MenuHeight()}; }
  // The area of a window, in surface pixels, where it may paint: its
  // rectangle within its parents, its shape, less windowed siblings above
  // it and less its own windowed children.
  TRegion PaintRegion(const TWindowTarget& Target) const;

  // The screen scale. The controls, their invalidation and their messages
  // are in design units (96 per inch); the surface, the paint pass's regions
  // and the host's input are in device pixels. Changing it repaints all.
  const TDeviceScale& Scale() const { return FScale; }
  void SetScale(const TDeviceScale& Scale);
  // Sizes the surface for a client area of design size, menu bar above it.
  void SizeSurface(int ClientWidth, int ClientHeight, std::uint32_t Pixel);
  // A client point in design units to device pixels (inside that design
  // pixel), as the host's input gives it, and back.
  TPoint DevicePoint(TPoint ClientPoint) const;
  TPoint DesignPoint(TPoint DevicePoint) const;
  // The menu bar's height on the surface.
  int DeviceMenuHeight() const { return FScale.ToDevice(MenuHeight()); }
  // A length of device pixels from the host (a window's size) in design
  // units: the shortest whose device length covers it.
  int DesignLength(int Device) const { return Device <= 0 ? Device : FScale.FromDevice(Device - 1) + 1; }

  // The deepest showing control at a point of the client area (design
  // units): windowed controls by their window shape, then the topmost
  // windowless child.
  TInputTarget* ControlAtPos(TPoint ClientPoint, bool AllowDisabled) const;
  // The same at a point in device pixels: shapes are hit as painted.
  TInputTarget* ControlAtDevicePos(TPoint DevicePoint, bool AllowDisabled) const;

  // Input from the host, in the form's client coordinates in device pixels
  // (the menu bar has negative y). A handler's exception goes to the
  // exception handler; each call ends with Idle().
  void MouseMove(int X, int Y, TShiftState Shift);
  void MouseDown(TMouseButton Button, int X, int Y, TShiftState Shift, std::uint32_t TimeMs);
  void MouseUp(TMouseButton Button, int X, int Y, TShiftState Shift);
  void MouseLeave();
  // Delta: 120 a notch, positive away from the user. Goes to the control
  // under the mouse, then up its parents until one scrolls.
  void MouseWheel(int X, int Y, int Delta);
  // Keys go to the focused control (the form without one). The menu bar
  // comes first: F10, a lone Alt (on its release), Alt+letter, and every key
  // while it holds the keyboard; Tab moves the focus unless the control wants it.
  void KeyDown(int Key, TShiftState Shift);
  void KeyChar(char Key);
  void KeyUp(int Key, TShiftState Shift);
  void Activate(bool Active);
  void Resize(int OuterWidth, int OuterHeight);
  void Close();
  // Re-checks the control under a still mouse, then paints and presents.
  void Idle();
  // Runs f; an exception goes to the exception handler and is swallowed.
  void Guard(const std::function<void()>& f);
  void SetExceptionHandler(std::function<void(const std::exception&)> Handler) { FOnException = std::move(Handler); }

  TInputTarget* MouseControl() const { return FMouseControl; }
  // The engine alone sets the capture: a left press on a control that
  // captures the mouse holds it until the left button is released.
  TInputTarget* CaptureControl() const { return FCaptureControl; }
  // A popup (an open drop-down list) hears every mouse event, anywhere,
  // while no button capture holds the mouse; one at a time.
  void OpenPopup(TInputTarget& Popup) { FPopup = &Popup; }
  void ClosePopup(const TInputTarget& Popup) {
    if (FPopup == &Popup) FPopup = nullptr;
  }
  TInputTarget* Popup() const { return FPopup; }

  TWindowTarget* Focus() const { return FFocus; }
  // Moves the focus: the old one's exit event, WM_KILLFOCUS, WM_SETFOCUS,
  // the new one's enter event.
  void SetFocus(TWindowTarget* Target);
  // Forgets a control and everything in it: it is leaving the form or going
  // away. The focus goes without events.
  void Forget(const TInputTarget& Gone);

  int DoubleClickTime = 500;    // ms
  int DoubleClickDistance = 4;  // pixels

private:
  // Adds to the update region (client coordinates, within the client area).
  static void AddUpdate(TWindow& Window, const TRegion& Area, bool Erase);
  void ShowException(const std::exception& E);
  void UpdateHover();
  // Where the mouse goes: the capture, the popup, else the control under it.
  TInputTarget* MouseTarget(TPoint Device) const;
  // The deepest showing control at a point given in both units.
  TInputTarget* HitTest(TPoint Design, TPoint Device, bool AllowDisabled) const;
  // Whether something holds the mouse wherever it goes.
  bool MouseHeld() const { return FCaptureControl || FPopup; }
  bool SendMouse(TInputTarget& Target, TMouseInput Input, TPoint FormPoint);
  void SendKey(TKeyInput Input);
  // Offers a key to the menu bar; true when it took it.
  bool MenuKey(int Key, TShiftState Shift);
  void BarChanged(bool Changed);
  void Input(const std::function<void()>& f);
  // A window's area on the surface, its shape included.
  TRegion Area(const TWindowTarget& Target) const;
  // Paints Target within Region (surface coordinates) where it is invalid.
  void PaintWindowAt(TWindowTarget& Target, const TRegion& Region, TRegion& Painted);
  // One level of the paint pass (FormEngine.cpp).
  struct TLevel;
  // What a window's area follows from, with its client origin on the surface.
  TWindowClip::TKey AreaKey(const TWindowTarget& Target, const TWindow& Window) const;
  // The window's stored area, worked out again when its key changed.
  static const TRegion& StoredArea(TWindow& Window, const TWindowClip::TKey& Key);
  // Lists Target's showing windowed children with their keys; true when a
  // hidden one still holds something to paint.
  bool ListChildren(const TWindowTarget& Target, TLevel& Level) const;
  // Compares the children with those the window stored and forgets the
  // clipping that a change may have made wrong: a child's own, and that of
  // every child below a changed one.
  static void Sync(TWindowClip& Clip, TLevel& Level);
  // Whether a child's stored Visible still holds.
  static bool Clipped(const TWindowClip& Clip, const TLevel& Level, std::size_t Index);
  // Where the window paints itself: its Visible less its children.
  static const TRegion& OwnRegion(TWindowClip& Clip, TLevel& Level);
  // Works out where each child with something to paint shows, top down,
  // where the stored one no longer holds.
  static void ClipChildren(TWindowClip& Clip, TLevel& Level);
  // Checks the stored clipping of one level against its invariants (debug
  // builds; FormEngine.cpp states them).
  static void CheckLevel(const TWindowClip& Clip, TLevel& Level);
  // The same for one child, on its own: one that a sibling's paint invalidated.
  void ClipChild(TWindowClip& Clip, const TLevel& Level, std::size_t Index) const;
  // Paints Target, then its children, each clipped to what shows of it.
  // Each window is visited at most once a pass, and only when it or a
  // window inside it has something to paint.
  void PaintTree(TWindowTarget& Target, TRegion& Painted);

  TWindowTarget& FRoot;
  TFormTarget& FForm;
  TSurface FSurface;
  TDeviceScale FScale;
  bool FMenuInvalid = true;
  // Scratch of the paint pass by depth, kept so a pass allocates little.
  std::vector<std::unique_ptr<TLevel>> FLevels;
  std::size_t FDepth = 0;
  TPoint FOrigin;  // client (0,0) on the surface, for the pass that runs
  std::function<void(const std::exception&)> FOnException;
  TPoint FMousePos;  // device pixels
  bool FMouseInside = false;
  bool FMouseInBar = false;
  TInputTarget* FMouseControl = nullptr;
  TInputTarget* FCaptureControl = nullptr;
  TInputTarget* FPopup = nullptr;
  TWindowTarget* FFocus = nullptr;
  // Alt went down and nothing else since: its release goes to the menu bar.
  bool FAltAlone = false;
  // The bar took the last key: the character it types is not for a control.
  bool FSwallowChar = false;
  // The last press, for double clicks.
  TInputTarget* FLastDownControl = nullptr;
  TMouseButton FLastDownButton = mbLeft;
  TPoint FLastDownPos;  // design units
  std::uint32_t FLastDownTime = 0;
  bool FLastDownValid = false;
};

}  // namespace sc
