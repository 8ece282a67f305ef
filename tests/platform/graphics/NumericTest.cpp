/*
 * Checks two rounding helpers against tables of inputs and results, because their rules for ties
 * differ: Round takes 2.5 to the even 2, while MulDiv takes 10 * 3 / 4 = 7.5 to 8 and -7.5 to -8.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/graphics/geometry/Numeric.h"

using namespace sc;

TEST(Round, TiesGoToEven) {
  const struct {
    long double x;
    int expected;
  } cases[] = {
      {0.5L, 0},   {1.5L, 2},   {2.5L, 2},     {3.5L, 4},    {-0.5L, 0},        {-1.5L, -2},
      {-2.5L, -2}, {0.49L, 0},  {0.51L, 1},    {-0.51L, -1}, {2.5000001L, 3},   {1e20L, INT_MAX},
      {-1e20L, INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << static_cast<double>(c.x);
  // NaN lies beyond neither end of int, so it gives 0 where 1e20 and -1e20 stop at the limits.
  EXPECT_EQ(Round(std::nanl("")), 0);
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  const struct {
    int a, b, c, expected;
  } cases[] = {
      {10, 3, 4, 8},      {-10, 3, 4, -8},   {10, -3, 4, -8},   {10, 3, -4, -8},
      {-10, -3, -4, -8},  {-10, -3, 4, 8},   {7, 1, 3, 2},      {-7, 1, 3, -2},
      {5, 1, 2, 3},       {-5, 1, 2, -3},    {36, 96, 72, 48},  {29, 96, 72, 39},
      {-39, 72, 96, -29}, {-48, 72, 96, -36}, {INT_MAX, 2, 2, INT_MAX},  // 64-bit intermediate
      {1, 2, 0, -1},      {INT_MAX, INT_MAX, 1, -1},                     // no quotient: -1
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}
