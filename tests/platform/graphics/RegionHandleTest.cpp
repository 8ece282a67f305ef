/*
 * Follows region handles from creation through lookup to deletion. RegionOf turns a handle into
 * its region, or null once it is deleted, and the statistics count live regions and refused
 * deletes.
 */
#include <gtest/gtest.h>

#include "platform/graphics/geometry/RegionHandle.h"

using namespace sc;

TEST(RegionHandle, HandlesLiveUntilDeletedOnce) {
  // The counts may already include other tests' handles, so later checks compare with this
  // snapshot, not with zero.
  const TRegionHandleStats before = RegionHandleStats();
  const HRGN h = CreateRectRgn(1, 2, 5, 6);
  ASSERT_NE(RegionOf(h), nullptr);
  EXPECT_EQ(*RegionOf(h), TRegion(TRect{1, 2, 5, 6}));
  EXPECT_EQ(RegionHandleStats().LiveRegions, before.LiveRegions + 1);

  EXPECT_TRUE(DeleteObject(h));
  EXPECT_EQ(RegionOf(h), nullptr);
  EXPECT_FALSE(DeleteObject(h));
  EXPECT_FALSE(DeleteObject(HRGN::None));
  EXPECT_EQ(RegionHandleStats().LiveRegions, before.LiveRegions);
  // The two refusals are the second delete of h and the delete of None; neither lowers the live
  // count.
  EXPECT_EQ(RegionHandleStats().FailedDeletes, before.FailedDeletes + 2);
}

TEST(RegionHandle, IdsAreNeverReused) {
  const HRGN first = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(first);
  // The same rectangle straight after the delete must still get a new id, or the stale first would
  // reach this region.
  const HRGN second = CreateRectRgn(0, 0, 1, 1);
  EXPECT_NE(first, second);
  EXPECT_EQ(RegionOf(first), nullptr);
  DeleteObject(second);
}

TEST(RegionHandle, PolygonHandles) {
  const TPoint square[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  const HRGN h = CreatePolygonRgn(square, 4, ALTERNATE);
  ASSERT_NE(RegionOf(h), nullptr);
  EXPECT_EQ(*RegionOf(h), TRegion(TRect{0, 0, 4, 3}));
  const HRGN line = CreatePolygonRgn(square, 2, ALTERNATE);
  ASSERT_NE(RegionOf(line), nullptr);  // too few points: empty, but a live handle all the same
  EXPECT_TRUE(RegionOf(line)->IsEmpty());
  EXPECT_TRUE(DeleteObject(line));
  const HRGN owned = CreateRegionHandle(TRegion(TRect{7, 7, 9, 9}));
  EXPECT_TRUE(RegionOf(owned)->Contains(8, 8));
  EXPECT_TRUE(DeleteObject(owned));
  EXPECT_TRUE(DeleteObject(h));
}
