#include "platform/windowing/FormEngine.h"

#include <cassert>
#include <cstdio>
#include <vector>

#include "platform/graphics/canvas/CanvasBinding.h"
#include "platform/windowing/FormWindow.h"
#include "platform/windowing/Guard.h"
#include "platform/windowing/MenuBar.h"

// The paint pass keeps what it worked out about each window (TWindowClip)
// between passes. What holds whenever the pass reads it:
//  1. Area is the window's rectangle and shape on the surface, in device
//     pixels, worked out from AreaKey (client origin, size, shape stamp,
//     scale). It is used only while that key equals the window's key now.
//  2. A child's Visible is its Area within the parent's Visible, less the
//     Areas of the showing windowed siblings above it. It counts only while
//     its VisibleStamp equals the stamp the parent's list holds for it; the
//     list counts only while it was made within the parent's present Visible
//     (ChildrenIn) and its keys equal the children's, from the top down to
//     that child: a change above a child makes its Visible wrong, one below
//     does not.
//  3. Own is the parent's Visible less the Areas of all its showing windowed
//     children; it counts while HasOwn, which every change of the list clears.
//  4. Stamps are never reused, so a stamp left by a window whose address a
//     new one took can never match.
//  5. PendingInside marks every window above one with something to paint;
//     only the pass clears it, and only on windows it looked into.
// Debug builds check 2 and 3 on every level the pass clips (CheckLevel).

namespace sc {

// A window's showing windowed children, bottom first, with their windows
// and keys, and which of them have something to paint in them.
struct TFormEngine::TLevel {
  std::vector<TWindowTarget*> Children;
  std::vector<TWindow*> Windows;
  std::vector<TWindowClip::TKey> Keys;
  std::vector<bool> Pending;
  std::vector<TWindowClip::TEntry> Entries;  // Sync's, swapped with the stored list
  TRegion Covered;
};

TFormEngine::TFormEngine(TWindowTarget& Root, TFormTarget& Form) : FRoot(Root), FForm(Form) {}
TFormEngine::~TFormEngine() = default;

int TFormEngine::MenuHeight() const {
  const TMenuBar* menu = FForm.TargetMenu();
  return menu ? menu->BarHeight() : 0;
}

void TFormEngine::SetScale(const TDeviceScale& Scale) {
  if (Scale == FScale) return;
  FScale = Scale;
  // Every stored area is keyed with the scale, so the pass works them out anew.
  InvalidateArea(FRoot, FRoot.TargetClientRect(), true);
  InvalidateMenu();
}

void TFormEngine::SizeSurface(int ClientWidth, int ClientHeight, std::uint32_t Pixel) {
  const int menu = MenuHeight();
  FSurface.Resize(FScale.ToDevice(ClientWidth), FScale.ToDevice(menu + ClientHeight), Pixel);
}

TPoint TFormEngine::DevicePoint(TPoint ClientPoint) const {
  const int menu = MenuHeight();
  return {FScale.Inside(ClientPoint.x), FScale.Inside(ClientPoint.y + menu) - FScale.ToDevice(menu)};
}

TPoint TFormEngine::DesignPoint(TPoint Device) const {
  const int menu = MenuHeight();
  return {FScale.FromDevice(Device.x), FScale.FromDevice(Device.y + FScale.ToDevice(menu)) - menu};
}

void TFormEngine::Guard(const std::function<void()>& f) {
  RunGuarded(f, [this](const std::exception& E) { ShowException(E); });
}

void TFormEngine::ShowException(const std::exception& E) {
  if (FOnException)
    FOnException(E);
  else
    std::fprintf(stderr, "%s\n", E.what());
}

void TFormEngine::InvalidateRect(TWindow& Window, const TRect* Rect, bool Erase) {
  const TRect client = Window.Target->TargetClientRect();
  const TRect r = Rect ? IntersectRect(*Rect, client) : client;
  if (!r.IsEmpty()) AddUpdate(Window, TRegion(r), Erase);
}

void TFormEngine::AddUpdate(TWindow& Window, const TRegion& Area, bool Erase) {
  Window.UpdateRegion.Union(Area);
  Window.Erase = Window.Erase || Erase;
  Window.InvalidationStamp = TWindowClip::NextStamp();
  // Up to the top: a window that changed parents may have left marks on the way.
  for (const TWindowTarget* p = Window.Target->Input().ParentTarget(); p; p = p->Input().ParentTarget())
    if (TWindow* w = p->TargetWindow()) w->PendingInside = true;
}

void TFormEngine::InvalidateArea(TWindowTarget& Target, const TRect& Rect, bool Erase) {
  if (!Rect.IsEmpty()) InvalidateArea(Target, TRegion(Rect), Erase);
}

void TFormEngine::InvalidateArea(TWindowTarget& Target, const TRegion& Area, bool Erase) {
  // A region at once: one union per window, where a rectangle at a time
  // would grow each region once per rectangle (a slanted shape has one per row).
  TWindow* window = Target.TargetWindow();
  if (!window || Area.IsEmpty()) return;
  const TRegion own = Area.Within(Target.TargetClientRect());
  if (!own.IsEmpty()) AddUpdate(*window, own, Erase);
  const TRect extent = Area.Bounds();
  for (int i = 0, n = Target.TargetChildCount(); i < n; ++i) {
    TInputTarget* c = Target.TargetChild(i);
    TWindowTarget* w = c->WindowTarget();
    if (!w || !w->TargetWindow() || !c->TargetVisible()) continue;
    const TRect bounds = c->TargetBounds();
    if (IntersectRect(extent, bounds).IsEmpty()) continue;
    TRegion part = Area.Within(bounds);
    part.Offset(-bounds.Left, -bounds.Top);
    InvalidateArea(*w, part, Erase);
  }
}

namespace {
// Fills `r` except where it meets `hole`: the bands above, beside and below.
void FillOutside(TSurface& surface, const TRect& r, const TRect& hole, std::uint32_t pixel) {
  const TRect h = IntersectRect(r, hole);
  if (h.IsEmpty()) {
    surface.FillRect(r, pixel);
    return;
  }
  surface.FillRect({r.Left, r.Top, r.Right, h.Top}, pixel);
  surface.FillRect({r.Left, h.Top, h.Left, h.Bottom}, pixel);
  surface.FillRect({h.Right, h.Top, r.Right, h.Bottom}, pixel);
  surface.FillRect({r.Left, h.Bottom, r.Right, r.Bottom}, pixel);
}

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

// A window's rectangle and shape on the surface, its client (0,0) at `at`
// (design units), in device pixels.
TRegion DeviceArea(const TWindow* window, TPoint at, int width, int height, const TDeviceScale& scale) {
  TRegion r(scale.ToDevice(Bounds(at.x, at.y, width, height)));
  if (!window || window->Shape == HRGN::None) return r;
  if (const std::optional<TRegion> shape = DeviceRegionOf(window->Shape, at, scale)) r.Intersect(*shape);
  return r;
}

// Whether a window or a window inside it waits to be painted.
bool Pending(const TWindow& w) { return w.PendingInside || !w.UpdateRegion.IsEmpty(); }
}  // namespace

TInputTarget* TFormEngine::ControlAtPos(TPoint ClientPoint, bool AllowDisabled) const {
  return HitTest(ClientPoint, DevicePoint(ClientPoint), AllowDisabled);
}

TInputTarget* TFormEngine::ControlAtDevicePos(TPoint Device, bool AllowDisabled) const {
  return HitTest(DesignPoint(Device), Device, AllowDisabled);
}

TInputTarget* TFormEngine::HitTest(TPoint Design, TPoint Device, bool AllowDisabled) const {
  if (!FRoot.TargetClientRect().Contains(Design)) return nullptr;
  // A shape is hit where the pass paints it: on the device, as a surface point.
  const TPoint onSurface{Device.x, Device.y + FScale.ToDevice(MenuHeight())};
  auto inShape = [&](TWindowTarget& w, TPoint p) {
    TWindow* window = w.TargetWindow();
    if (FScale.IsIdentity() || !window || window->Shape == HRGN::None) return InShape(window, p);
    return StoredArea(*window, AreaKey(w, *window)).Contains(onSurface);
  };
  TWindowTarget* current = &FRoot;
  TPoint p = Design;
  for (;;) {
    TWindowTarget* hit = nullptr;
    TRect hitBounds;
    for (int i = current->TargetChildCount() - 1; i >= 0; --i) {
      TInputTarget* c = current->TargetChild(i);
      TWindowTarget* w = c->WindowTarget();
      if (!w || !c->TargetVisible()) continue;
      const TRect b = c->TargetBounds();
      if (!b.Contains(p) || !inShape(*w, {p.x - b.Left, p.y - b.Top})) continue;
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
  if (&w == &FRoot)
    return TRegion(FScale.ToDevice(Offset(FRoot.TargetClientRect(), surfaceOrigin.x, surfaceOrigin.y)));
  const TPoint o = w.Input().TargetClientOrigin();
  const TRect b = w.Input().TargetBounds();
  return DeviceArea(w.TargetWindow(), {surfaceOrigin.x + o.x, surfaceOrigin.y + o.y}, b.Width(), b.Height(), FScale);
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
  if (!FScale.IsIdentity()) clip = clip.Scaled(FScale);
  clip.Intersect(Region);
  if (clip.IsEmpty()) return;
  Painted.Union(clip);
  if (erase) {
    const std::uint32_t pixel = ColorToPixel(Target.TargetColor());
    TRect opaque = Target.TargetOpaqueRect();
    OffsetRect(opaque, at.x, at.y);
    opaque = FScale.ToDevice(opaque);
    for (const TRect& r : clip.Rects()) FillOutside(FSurface, r, opaque, pixel);
  }
  TCanvas& canvas = Target.TargetCanvas();
  TCanvasBinding binding(canvas, &FSurface, at, clip, FScale);
  // A paint may replace the window it paints: only one still standing is reset.
  struct TErasedMark {
    TWindowTarget& Target;
    TWindow& W;
    ~TErasedMark() {
      if (Target.TargetWindow() == &W) W.PaintingErased = false;
    }
  } mark{Target, *window};
  window->PaintingErased = erase;
  Target.PaintTarget(canvas);
}

TWindowClip::TKey TFormEngine::AreaKey(const TWindowTarget& Target, const TWindow& Window) const {
  const TPoint o = Target.Input().TargetClientOrigin();
  const TRect b = Target.Input().TargetBounds();
  return {{FOrigin.x + o.x, FOrigin.y + o.y}, b.Width(), b.Height(), Window.ShapeStamp, FScale.Units()};
}

const TRegion& TFormEngine::StoredArea(TWindow& Window, const TWindowClip::TKey& Key) {
  TWindowClip& clip = Window.Clip;
  if (clip.HasArea && clip.AreaKey == Key) return clip.Area;
  clip.Area = DeviceArea(&Window, Key.At, Key.Width, Key.Height, TDeviceScale::FromUnits(Key.Scale));
  clip.AreaKey = Key;
  clip.HasArea = true;
  return clip.Area;
}

bool TFormEngine::ListChildren(const TWindowTarget& Target, TLevel& Level) const {
  Level.Children.clear();
  Level.Windows.clear();
  Level.Keys.clear();
  bool held = false;
  for (int i = 0, n = Target.TargetChildCount(); i < n; ++i) {
    TInputTarget* c = Target.TargetChild(i);
    TWindowTarget* w = c->WindowTarget();
    TWindow* window = w ? w->TargetWindow() : nullptr;
    if (!window) continue;
    if (!c->TargetVisible()) {
      held = held || Pending(*window);
      continue;
    }
    Level.Children.push_back(w);
    Level.Windows.push_back(window);
    Level.Keys.push_back(AreaKey(*w, *window));
  }
  return held;
}

void TFormEngine::Sync(TWindowClip& Clip, TLevel& Level) {
  const std::size_t n = Level.Windows.size();
  if (!Clip.Inside) {
    if (n == 0) return;
    Clip.Inside = std::make_unique<TWindowClip::TInside>();
  }
  TWindowClip::TInside& inside = *Clip.Inside;
  const std::size_t m = inside.Children.size();
  const bool sameParent = inside.ChildrenIn == Clip.VisibleStamp;
  // A child's Visible follows from its own key and those of the children
  // above it: what matches from the top keeps what was worked out. Which
  // window holds a place needs no comparing: a stored Visible counts only for
  // the window whose stamp it bears.
  std::size_t kept = 0;
  if (sameParent)
    while (kept < n && kept < m) {
      const TWindowClip::TEntry& e = inside.Children[m - 1 - kept];
      if (!(e.Key == Level.Keys[n - 1 - kept])) break;
      ++kept;
    }
  if (sameParent && kept == n && n == m) return;
  std::vector<TWindowClip::TEntry>& entries = Level.Entries;
  entries.clear();
  entries.reserve(n);
  for (std::size_t i = 0; i < n - kept; ++i) entries.push_back({Level.Keys[i], 0});
  for (std::size_t i = n - kept; i < n; ++i) entries.push_back(inside.Children[m - n + i]);
  inside.Children.swap(entries);
  inside.ChildrenIn = Clip.VisibleStamp;
  inside.HasOwn = false;
}

bool TFormEngine::Clipped(const TWindowClip& Clip, const TLevel& Level, std::size_t Index) {
  const std::uint64_t stamp = Clip.Inside->Children[Index].Visible;
  return stamp != 0 && stamp == Level.Windows[Index]->Clip.VisibleStamp;
}

const TRegion& TFormEngine::OwnRegion(TWindowClip& Clip, TLevel& Level) {
  if (Level.Windows.empty()) return Clip.Visible;
  TWindowClip::TInside& inside = *Clip.Inside;
  if (inside.HasOwn) return inside.Own;
  TRegion& covered = Level.Covered;
  covered.Clear();
  for (std::size_t i = 0; i < Level.Windows.size(); ++i) covered.Union(StoredArea(*Level.Windows[i], Level.Keys[i]));
  inside.Own = Clip.Visible;
  inside.Own.Subtract(covered);
  inside.HasOwn = true;
  return inside.Own;
}

void TFormEngine::ClipChildren(TWindowClip& Clip, TLevel& Level) {
  const std::size_t n = Level.Windows.size();
  Level.Pending.assign(n, false);
  std::size_t lowest = n;
  for (std::size_t i = n; i-- > 0;)
    if (Pending(*Level.Windows[i])) {
      Level.Pending[i] = true;
      if (!Clipped(Clip, Level, i)) lowest = i;
    }
  if (lowest == n) {
    CheckLevel(Clip, Level);
    return;
  }
  // From the top down to the lowest child to clip: each shows within its
  // parent what the children above it leave.
  TRegion& covered = Level.Covered;
  covered.Clear();
  for (std::size_t i = n; i-- > lowest;) {
    TWindow& window = *Level.Windows[i];
    const TRegion& area = StoredArea(window, Level.Keys[i]);
    if (Level.Pending[i] && !Clipped(Clip, Level, i)) {
      TWindowClip& clip = window.Clip;
      clip.Visible = area;
      clip.Visible.Intersect(Clip.Visible);
      if (!clip.Visible.IsEmpty()) clip.Visible.Subtract(covered);
      clip.VisibleStamp = TWindowClip::NextStamp();
      Clip.Inside->Children[i].Visible = clip.VisibleStamp;
    }
    if (i > lowest) covered.Union(area);
  }
  CheckLevel(Clip, Level);
}

void TFormEngine::CheckLevel([[maybe_unused]] const TWindowClip& Clip, [[maybe_unused]] TLevel& Level) {
#ifndef NDEBUG
  // From the top down, as the pass clips: linear in the children.
  if (!Clip.Inside) return;
  TRegion covered;
  for (std::size_t i = Level.Windows.size(); i-- > 0;) {
    const TRegion& area = StoredArea(*Level.Windows[i], Level.Keys[i]);
    if (Clipped(Clip, Level, i)) {
      TRegion visible = area;
      visible.Intersect(Clip.Visible);
      visible.Subtract(covered);
      assert(visible == Level.Windows[i]->Clip.Visible && "a stored Visible no longer follows from its siblings");
    }
    covered.Union(area);
  }
  if (Clip.Inside->HasOwn) {
    TRegion own = Clip.Visible;
    own.Subtract(covered);
    assert(own == Clip.Inside->Own && "a stored Own no longer follows from the children");
  }
#endif
}

void TFormEngine::ClipChild(TWindowClip& Clip, const TLevel& Level, std::size_t Index) const {
  // Siblings as they stand now: a paint earlier in the pass may have moved them.
  TWindow& window = *Level.Windows[Index];
  TWindowClip& clip = window.Clip;
  TRegion visible = StoredArea(window, AreaKey(*Level.Children[Index], window));
  visible.Intersect(Clip.Visible);
  for (std::size_t j = Index + 1; j < Level.Children.size() && !visible.IsEmpty(); ++j)
    if (TWindow* above = Level.Children[j]->TargetWindow())
      visible.Subtract(StoredArea(*above, AreaKey(*Level.Children[j], *above)));
  clip.Visible = std::move(visible);
  clip.VisibleStamp = TWindowClip::NextStamp();
  Clip.Inside->Children[Index].Visible = clip.VisibleStamp;
}

void TFormEngine::PaintTree(TWindowTarget& Target, TRegion& Painted) {
  TWindow& window = *Target.TargetWindow();
  TWindowClip& clip = window.Clip;
  // Cleared before looking: what is invalidated from here on marks it again
  // and waits for the next pass.
  window.PendingInside = false;
  if (FLevels.size() <= FDepth) FLevels.push_back(std::make_unique<TLevel>());
  TLevel& level = *FLevels[FDepth];
  bool held = ListChildren(Target, level);
  Sync(clip, level);
  if (!window.UpdateRegion.IsEmpty()) {
    PaintWindowAt(Target, OwnRegion(clip, level), Painted);
    if (Target.TargetWindow() != &window) return;  // the paint replaced the window: it invalidated itself
    // Its paint may have added children or invalidated them: take them as they are now.
    held = ListChildren(Target, level);
    Sync(clip, level);
  }
  ClipChildren(clip, level);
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
    TWindow* child = level.Windows[i];
    if (w->Input().ParentTarget() != &Target || w->TargetWindow() != child || !Pending(*child)) continue;
    if (!Clipped(clip, level, i)) ClipChild(clip, level, i);
    PaintTree(*w, Painted);
    // A hidden window inside still holds paint: the mark stays on the way to
    // it. (The paint may have replaced the child's window.)
    if (const TWindow* now = w->TargetWindow(); now && Pending(*now)) held = true;
  }
  if (held) window.PendingInside = true;
}

TRegion TFormEngine::PaintPending() {
  TRegion painted;
  TWindow* root = FRoot.TargetWindow();
  if (!root || !FRoot.Input().TargetVisible()) return painted;
  if (Pending(*root)) {
    FOrigin = ClientOriginOnSurface();
    const TRect client = FRoot.TargetClientRect();
    const TWindowClip::TKey key{
        {FOrigin.x + client.Left, FOrigin.y + client.Top}, client.Width(), client.Height(), 0, FScale.Units()};
    TWindowClip& clip = root->Clip;
    if (!clip.HasArea || !(clip.AreaKey == key) || clip.VisibleStamp == 0) {
      clip.Area = TRegion(FScale.ToDevice(Offset(client, FOrigin.x, FOrigin.y)));
      clip.AreaKey = key;
      clip.HasArea = true;
      clip.Visible = clip.Area;
      clip.VisibleStamp = TWindowClip::NextStamp();
    }
    PaintTree(FRoot, painted);
  }
  if (FMenuInvalid) {
    FMenuInvalid = false;
    TMenuBar* menu = FForm.TargetMenu();
    if (menu && MenuHeight() > 0) {
      const TRect bar = Rect(0, 0, FScale.FromDevice(TRect{0, 0, FSurface.Width(), 1}).Right, MenuHeight());
      const TRect device = IntersectRect(FScale.ToDevice(bar), FSurface.BoundsRect());
      TCanvas canvas;
      TCanvasBinding binding(canvas, &FSurface, {0, 0}, TRegion(device), FScale);
      painted.Union(device);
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
