#include "platform/graphics/geometry/Numeric.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace sc {

int Round(long double x) {
  if (std::isnan(x)) return 0;
  const long double r = std::nearbyintl(x);
  // Saturate instead of leaving out-of-range conversions undefined.
  if (r >= static_cast<long double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<long double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t p = static_cast<std::int64_t>(a) * b;
  std::int64_t q = p / c;
  const std::int64_t rem = p % c;
  // |rem| < |c| <= 2^31, so doubling cannot overflow.
  const std::int64_t twice = 2 * (rem < 0 ? -rem : rem);
  const std::int64_t absC = c < 0 ? -static_cast<std::int64_t>(c) : c;
  if (twice >= absC) q += ((p < 0) != (c < 0)) ? -1 : 1;
  // An unrepresentable quotient is reported as -1, like a division by zero.
  if (q > INT_MAX || q < INT_MIN) return -1;
  return static_cast<int>(q);
}

}  // namespace sc
