/*
 * Packs a set into one 32-bit word in which bit n stands for the enumerator of value n. Union,
 * difference and intersection are therefore single bit operations that return a new set, while
 * Include and Exclude change the set in place and return it for chaining.
 */
#pragma once
#include <cstdint>
#include <initializer_list>

namespace sc {

// A small set of enumeration values (at most 32), like a classic `set of`.
template <class E>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }
  static constexpr TSet FromBits(std::uint32_t bits) { TSet s; s.FBits = bits; return s; }

  constexpr bool Contains(E e) const { return (FBits >> static_cast<unsigned>(e)) & 1u; }
  // The value must be 0 to 31, the width of the shift; value 3 sets bit 8.
  constexpr TSet& Include(E e) { FBits |= 1u << static_cast<unsigned>(e); return *this; }
  constexpr TSet& Exclude(E e) { FBits &= ~(1u << static_cast<unsigned>(e)); return *this; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint32_t Bits() const { return FBits; }

  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  constexpr bool operator==(const TSet&) const = default;

private:
  std::uint32_t FBits = 0;
};

}  // namespace sc
