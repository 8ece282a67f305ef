#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/geometry/RegionHandle.h"
#include "platform/windowing/FormEngine.h"
#include "platform/windowing/FormTarget.h"
#include "platform/windowing/InputTarget.h"
#include "platform/windowing/Messages.h"
#include "platform/windowing/WindowTarget.h"

using namespace sc;

// A control as small as the engine allows: bounds, colour and children. A
// windowed one fills its client area with its colour, then paints its
// windowless children over it in order, each filling its bounds.
class TFakeControl : public TInputTarget, public TWindowTarget {
public:
  TFakeControl(TFakeControl* parent, TRect bounds, TColor color, bool windowed = true)
      : Parent(parent), Bounds(bounds), Color(color) {
    if (windowed) Window = std::make_unique<TWindow>(this);
    if (parent) parent->Children.push_back(this);
  }
  virtual ~TFakeControl() = default;

  TFakeControl* Parent;
  TRect Bounds;
  TColor Color;
  bool Visible = true;
  bool Enabled = true;
  TFormEngine* Engine = nullptr;  // set on the root
  std::unique_ptr<TWindow> Window;
  std::vector<TFakeControl*> Children;
  std::vector<unsigned> Messages;
  std::vector<TMouseInput> Mouse;
  std::vector<TKeyInput> Keys;
  bool Captures = false;  // a left press holds the mouse until the release
  int Paints = 0;
  bool FillsClient = true;        // its paint fills its client area first
  TRect Opaque;                   // what it says its paint writes whole
  std::function<void()> OnPaint;  // after painting
  TCanvas Canvas;

  // TInputTarget
  TWindowTarget* ParentTarget() const override { return Parent; }
  TWindowTarget* WindowTarget() override { return Window ? this : nullptr; }
  const TWindowTarget* WindowTarget() const override { return Window ? this : nullptr; }
  TRect TargetBounds() const override { return Bounds; }
  bool TargetVisible() const override { return Visible; }
  bool TargetEnabled() const override { return Enabled; }
  bool TargetDoubleClicks() const override { return true; }
  TPoint TargetClientOrigin() const override {
    if (!Parent) return {0, 0};
    const TPoint o = Parent->TargetClientOrigin();
    return {o.x + Bounds.Left, o.y + Bounds.Top};
  }
  std::intptr_t TargetPerform(unsigned Msg, std::intptr_t, std::intptr_t) override {
    Messages.push_back(Msg);
    return 0;
  }
  bool TargetMouse(const TMouseInput& Input) override {
    Mouse.push_back(Input);
    return false;
  }
  void TargetKey(TKeyInput& Input) override { Keys.push_back(Input); }
  bool TargetCapturesMouse() const override { return Captures; }

  // TWindowTarget
  TInputTarget& Input() override { return *this; }
  const TInputTarget& Input() const override { return *this; }
  TWindow* TargetWindow() const override { return Window.get(); }
  TRect TargetClientRect() const override { return Rect(0, 0, Bounds.Width(), Bounds.Height()); }
  int TargetChildCount() const override { return static_cast<int>(Children.size()); }
  TInputTarget* TargetChild(int Index) const override { return Children[static_cast<std::size_t>(Index)]; }
  bool TargetShowing() const override { return Visible && (!Parent || Parent->TargetShowing()); }
  TColor TargetColor() const override { return Color; }
  TRect TargetOpaqueRect() const override { return Opaque; }
  TFormEngine* TargetEngine() const override { return Parent ? Parent->TargetEngine() : Engine; }
  void PaintTarget(TCanvas& canvas) override {
    ++Paints;
    canvas.Brush.SetColor(Color);
    if (FillsClient) canvas.FillRect(TargetClientRect());
    for (TFakeControl* c : Children)
      if (!c->Window && c->Visible) {
        ++c->Paints;
        canvas.Brush.SetColor(c->Color);
        canvas.FillRect(c->Bounds);
      }
    if (OnPaint) OnPaint();
  }
  TCanvas& TargetCanvas() override { return Canvas; }
  bool TargetFocusOnClick() const override { return true; }
  bool TargetWantsKey(int) const override { return false; }
  void TargetFocusChanged(bool) override {}

  // Changes made as the controls make them: each invalidates what it
  // uncovers and the window it changes, nothing more.
  void Recolor(TColor color) {
    Color = color;
    TFormEngine::InvalidateRect(*Window, nullptr, false);
  }
  void MoveTo(TRect bounds) {
    TRegion uncovered = AreaInParent();
    Bounds = bounds;
    uncovered.Subtract(AreaInParent());
    if (Visible)
      for (const TRect& r : uncovered.Rects()) TFormEngine::InvalidateArea(*Parent, r, true);
    TFormEngine::InvalidateArea(*this, TargetClientRect(), true);
  }
  void Show(bool visible) {
    Visible = visible;
    TFormEngine::InvalidateArea(*Parent, Bounds, true);
    if (visible) TFormEngine::InvalidateArea(*this, TargetClientRect(), true);
  }
  // To this place among the siblings, bottom first.
  void MoveInOrder(std::size_t index) {
    std::erase(Parent->Children, this);
    auto& siblings = Parent->Children;
    siblings.insert(siblings.begin() + static_cast<long>(std::min(index, siblings.size())), this);
    TFormEngine::InvalidateArea(*Parent, Bounds, true);
  }
  void MoveToParent(TFakeControl* parent) {
    if (Visible) TFormEngine::InvalidateArea(*Parent, Bounds, true);
    std::erase(Parent->Children, this);
    Parent = parent;
    parent->Children.push_back(this);
    TFormEngine::InvalidateArea(*this, TargetClientRect(), true);
  }

  // Its rectangle within its shape, in the parent's client coordinates.
  TRegion AreaInParent() const {
    TRegion area(Bounds);
    if (const TRegion* shape = RegionOf(Window->Shape)) {
      TRegion s = *shape;
      area.Intersect(s.Offset(Bounds.Left, Bounds.Top));
    }
    return area;
  }

  // Marks this window and every windowed one in it for repainting.
  void InvalidateAll() {
    if (!Window) return;
    TFormEngine::InvalidateRect(*Window, nullptr, false);
    for (TFakeControl* c : Children) c->InvalidateAll();
  }
};

// A form without menu bar or real window.
class TFakeForm : public TFormTarget {
public:
  TMenuBar* TargetMenu() const override { return nullptr; }
  TFormWindow* TargetFormWindow() const override { return nullptr; }
  void TargetSelectNext(bool) override {}
  void TargetActivate(bool) override {}
  void TargetClose() override {}
  void TargetResize(int, int) override {}
};
