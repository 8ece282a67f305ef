#pragma once

namespace sc {

// Nearest integer, ties to even, from an extended-precision value.
int Round(long double x);
// a*b/c in 64 bits, rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace sc
