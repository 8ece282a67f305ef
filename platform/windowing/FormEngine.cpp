#include "platform/windowing/FormEngine.h"

#include <iostream>
#include <vector>

#include "platform/graphics/CanvasBinding.h"
#include "platform/windowing/FormWindow.h"
#include "platform/windowing/Guard.h"
#include "platform/windowing/MenuBar.h"

namespace sc {

// A window's showing windowed children, bottom first, which of them have
// something to paint in them and where those show.
struct TFormEngine::TLevel {
  std::vector<TWindowTarget*> Children;
  std::vector<bool> Pending;
  std::vector<TRegion> Visible;
};

TFormEngine::TFormEngine(TWindowTarget& Root, TFormTarget& Form) : FRoot(Root), FForm(Form) {}
TFormEngine::~TFormEngine() = default;

int TFormEngine::MenuHeight() const {
  const TMenuBar* menu = FForm.TargetMenu();
  return menu ? menu->BarHeight() : 0;
}

void TFormEngine::Guard(const std::function<void()>& f) {
  RunGuarded(f, [this](const std::exception& E) { ShowException(E); });
}

void TFormEngine::ShowException(const std::exception& E) {
  if (FOnException)
    FOnException(E);
  else
    std::cerr << E.what() << '\n';
}

void TFormEngine::InvalidateRect(TWindow& Window, const TRect* Rect, bool Erase) {
  const TRect client = Window.Target->TargetClientRect();
  const TRect r = Rect ? IntersectRect(*Rect, client) : client;
  if (r.IsEmpty()) return;
  Window.UpdateRegion.Union(r);
  Window.Erase = Window.Erase || Erase;
}

void TFormEngine::InvalidateArea(TWindowTarget& Target, const TRect& Rect, bool Erase) {
  TWindow* window = Target.TargetWindow();
  if (!window || Rect.IsEmpty()) return;
  InvalidateRect(*window, &Rect, Erase);
  for (int i = 0, n = Target.TargetChildCount(); i < n; ++i) {
    TInputTarget* c = Target.TargetChild(i);
    TWindowTarget* w = c->WindowTarget();
    if (!w || !w->TargetWindow() || !c->TargetVisible()) continue;
    const TRect bounds = c->TargetBounds();
    TRect part = IntersectRect(Rect, bounds);
    if (part.IsEmpty()) continue;
    OffsetRect(part, -bounds.Left, -bounds.Top);
    InvalidateArea(*w, part, Erase);
  }
}

namespace {
// Whether a point in window coordinates lies inside the window's shape.
bool InShape(const TWindow* window, TPoint p) {
  if (!window || window->Shape == HRGN::None) return true;
  const TRegion* shape = RegionOf(window->Shape);
  return !shape || shape->Contains(p);
}

// A windowed child that hides what lies below it.
TWindowTarget* Covering(TInputTarget* c) {
  TWindowTarget* w = c->WindowTarget();
  return w && c->TargetVisible() && w->TargetWindow() ? w : nullptr;
}

// Whether a window or a showing window inside it waits to be painted; it
// stops at the first one found.
bool Pending(const TWindowTarget& w) {
  if (!w.TargetWindow()->UpdateRegion.IsEmpty()) return true;
  for (int i = 0, n = w.TargetChildCount(); i < n; ++i)
    if (const TWindowTarget* c = Covering(w.TargetChild(i)); c && Pending(*c)) return true;
  return false;
}
}  // namespace

TInputTarget* TFormEngine::ControlAtPos(TPoint ClientPoint, bool AllowDisabled) const {
  if (!FRoot.TargetClientRect().Contains(ClientPoint)) return nullptr;
  TWindowTarget* current = &FRoot;
  TPoint p = ClientPoint;
  for (;;) {
    TWindowTarget* hit = nullptr;
    TRect hitBounds;
    for (int i = current->TargetChildCount() - 1; i >= 0; --i) {
      TInputTarget* c = current->TargetChild(i);
      TWindowTarget* w = c->WindowTarget();
      if (!w || !c->TargetVisible()) continue;
      const TRect b = c->TargetBounds();
      if (!b.Contains(p) || !InShape(w->TargetWindow(), {p.x - b.Left, p.y - b.Top})) continue;
      hit = w;
      hitBounds = b;
      break;
    }
    if (!hit) break;
    // A disabled window takes the click itself and does nothing with it.
    if (!hit->Input().TargetEnabled() && !AllowDisabled) return nullptr;
    current = hit;
    p = {p.x - hitBounds.Left, p.y - hitBounds.Top};
  }
  for (int i = current->TargetChildCount() - 1; i >= 0; --i) {
    TInputTarget* c = current->TargetChild(i);
    if (!c->TargetVisible() || c->WindowTarget()) continue;
    if (!c->TargetEnabled() && !AllowDisabled) continue;
    if (c->TargetBounds().Contains(p)) return c;
  }
  return &current->Input();
}

TRegion TFormEngine::Area(const TWindowTarget& w) const {
  const TPoint surfaceOrigin = ClientOriginOnSurface();
  if (&w == &FRoot) return TRegion(Offset(FRoot.TargetClientRect(), surfaceOrigin.x, surfaceOrigin.y));
  const TPoint o = w.Input().TargetClientOrigin();
  const TRect b = w.Input().TargetBounds();
  const int x = surfaceOrigin.x + o.x, y = surfaceOrigin.y + o.y;
  TRegion r(Bounds(x, y, b.Width(), b.Height()));
  if (const TWindow* window = w.TargetWindow(); window && window->Shape != HRGN::None)
    if (const TRegion* shape = RegionOf(window->Shape)) {
      TRegion s = *shape;
      r.Intersect(s.Offset(x, y));
    }
  return r;
}

TRegion TFormEngine::PaintRegion(const TWindowTarget& Target) const {
  TRegion result = Area(Target);
  for (const TWindowTarget* c = &Target; const TWindowTarget* parent = c->Input().ParentTarget(); c = parent) {
    result.Intersect(Area(*parent));
    const int n = parent->TargetChildCount();
    int i = 0;
    while (i < n && parent->TargetChild(i) != &c->Input()) ++i;
    for (++i; i < n; ++i)
      if (const TWindowTarget* above = Covering(parent->TargetChild(i))) result.Subtract(Area(*above));
  }
  for (int i = 0, n = Target.TargetChildCount(); i < n; ++i)
    if (const TWindowTarget* w = Covering(Target.TargetChild(i))) result.Subtract(Area(*w));
  return result;
}

void TFormEngine::PaintWindowAt(TWindowTarget& Target, const TRegion& Region, TRegion& Painted) {
  TWindow* window = Target.TargetWindow();
  if (!window || window->UpdateRegion.IsEmpty() || !Target.TargetShowing()) return;
  TRegion clip = window->UpdateRegion;
  const bool erase = window->Erase;
  // Validated before painting, like a classic paint: what the paint itself
  // invalidates waits for the next pass.
  window->UpdateRegion.Clear();
  window->Erase = false;
  const TPoint origin = ClientOriginOnSurface();
  const TPoint client = Target.Input().TargetClientOrigin();
  const TPoint at{origin.x + client.x, origin.y + client.y};
  clip.Offset(at.x, at.y);
  clip.Intersect(Region);
  if (clip.IsEmpty()) return;
  Painted.Union(clip);
  if (erase) {
    const std::uint32_t pixel = ColorToPixel(Target.TargetColor());
    for (const TRect& r : clip.Rects()) FSurface.FillRect(r, pixel);
  }
  TCanvas& canvas = Target.TargetCanvas();
  TCanvasBinding binding(canvas, &FSurface, at, clip);
  Target.PaintTarget(canvas);
}

void TFormEngine::ListChildren(const TWindowTarget& Target, std::vector<TWindowTarget*>& Children) {
  Children.clear();
  for (int i = 0, n = Target.TargetChildCount(); i < n; ++i)
    if (TWindowTarget* w = Covering(Target.TargetChild(i))) Children.push_back(w);
}

void TFormEngine::ClipChildren(const TRegion& Visible, TLevel& Level) const {
  const std::size_t n = Level.Children.size();
  if (Level.Visible.size() < n) Level.Visible.resize(n);
  Level.Pending.assign(n, false);
  std::size_t lowest = n;
  for (std::size_t i = n; i-- > 0;)
    if (Pending(*Level.Children[i])) {
      Level.Pending[i] = true;
      lowest = i;
    }
  // From the top down to the lowest child with something to paint: each
  // shows within its parent what the children above it leave.
  TRegion covered;
  for (std::size_t i = n; i-- > lowest;) {
    const TRegion area = Area(*Level.Children[i]);
    if (Level.Pending[i]) {
      TRegion& visible = Level.Visible[i];
      visible = area;
      visible.Intersect(Visible);
      if (!visible.IsEmpty()) visible.Subtract(covered);
    }
    if (i > lowest) covered.Union(area);
  }
}

TRegion TFormEngine::ClipParent(const TRegion& Visible, const TLevel& Level) const {
  TRegion covered;
  for (TWindowTarget* w : Level.Children) covered.Union(Area(*w));
  TRegion own = Visible;
  return own.Subtract(covered);
}

void TFormEngine::PaintTree(TWindowTarget& Target, const TRegion& Visible, TRegion& Painted) {
  if (FLevels.size() <= FDepth) FLevels.push_back(std::make_unique<TLevel>());
  TLevel& level = *FLevels[FDepth];
  ListChildren(Target, level.Children);
  if (const TWindow* window = Target.TargetWindow(); window && !window->UpdateRegion.IsEmpty()) {
    PaintWindowAt(Target, ClipParent(Visible, level), Painted);
    // Its paint may have added children or invalidated them: take them as they are now.
    ListChildren(Target, level.Children);
  }
  ClipChildren(Visible, level);
  ++FDepth;
  struct TDepthGuard {
    std::size_t& Depth;
    ~TDepthGuard() { --Depth; }
  } guard{FDepth};
  // Later paints may change the list again: walk it as it was, skipping
  // children that left. A child with nothing to paint in it is not entered;
  // one that a sibling's paint invalidated is clipped on its own.
  for (std::size_t i = 0; i < level.Children.size(); ++i) {
    TWindowTarget* w = level.Children[i];
    if (w->Input().ParentTarget() != &Target) continue;
    if (!level.Pending[i]) {
      if (!Pending(*w)) continue;
      TRegion& visible = level.Visible[i];
      visible = Area(*w);
      visible.Intersect(Visible);
      for (std::size_t j = i + 1; j < level.Children.size(); ++j) visible.Subtract(Area(*level.Children[j]));
    }
    PaintTree(*w, level.Visible[i], Painted);
  }
}

TRegion TFormEngine::PaintPending() {
  TRegion painted;
  if (!FRoot.TargetWindow() || !FRoot.Input().TargetVisible()) return painted;
  if (Pending(FRoot)) PaintTree(FRoot, Area(FRoot), painted);
  if (FMenuInvalid) {
    FMenuInvalid = false;
    TMenuBar* menu = FForm.TargetMenu();
    if (menu && MenuHeight() > 0) {
      const TRect bar = Rect(0, 0, FSurface.Width(), MenuHeight());
      TCanvas canvas;
      TCanvasBinding binding(canvas, &FSurface, {0, 0}, TRegion(bar));
      painted.Union(bar);
      menu->PaintBar(canvas, bar);
    }
  }
  return painted;
}

void TFormEngine::UpdateWindow(TWindowTarget& Target) {
  if (!FRoot.TargetWindow() || !FRoot.Input().TargetVisible()) return;
  TRegion painted;
  PaintWindowAt(Target, PaintRegion(Target), painted);
  if (TFormWindow* window = FForm.TargetFormWindow(); window && !painted.IsEmpty()) window->Present(FSurface, painted);
}

void TFormEngine::Idle() {
  Guard([&] { UpdateHover(); });
  if (!FRoot.TargetWindow()) return;
  Guard([&] {
    const TRegion painted = PaintPending();
    if (TFormWindow* window = FForm.TargetFormWindow(); window && !painted.IsEmpty()) window->Present(FSurface, painted);
  });
}

}  // namespace sc
