#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/geometry/Region.h"
#include "platform/graphics/geometry/Types.h"

namespace sc {

// What the paint pass worked out about one window's place on the surface,
// kept between passes with what each result was worked out from, so that a
// pass does region work only where a window's geometry, order, visibility,
// shape or parents changed. The controls tell the engine of none of these
// changes: the pass compares what it sees with what it stored. Only the
// engine (FormEngine.cpp) reads and writes it.
struct TWindowClip {
  // What a window's area follows from.
  struct TKey {
    TPoint At;  // client (0,0) on the surface
    int Width = 0, Height = 0;
    std::uint64_t Shape = 0;  // the shape's stamp; 0: no shape
    std::int64_t Scale = TDeviceScale::One;  // the device scale's units: areas are in device pixels
    bool operator==(const TKey&) const = default;
  };
  // A showing windowed child as the last pass saw it, and the stamp of the
  // Visible it worked out for it in this list (0: none yet).
  struct TEntry {
    TKey Key;
    std::uint64_t Visible = 0;
  };

  // A number no other result has had: results are told apart by it, even
  // across windows that reuse an address.
  static std::uint64_t NextStamp();

  // The window's rectangle and shape on the surface.
  TKey AreaKey;
  bool HasArea = false;
  TRegion Area;
  // What of Area shows: within the parent's Visible, less windowed siblings
  // above. Stamped anew each time it is worked out.
  std::uint64_t VisibleStamp = 0;
  TRegion Visible;
  // What a window with windowed children keeps of them: most windows have
  // none, and many windows are many bytes.
  struct TInside {
    // Its showing windowed children, bottom first, as they were clipped
    // within the Visible stamped ChildrenIn.
    std::vector<TEntry> Children;
    std::uint64_t ChildrenIn = 0;
    // Visible less the children's areas: where the window paints itself.
    bool HasOwn = false;
    TRegion Own;
  };
  std::unique_ptr<TInside> Inside;
};

}  // namespace sc
