#pragma once
// The platform's small sets: a set of enumeration values (ordinals 0..63) as a bit mask,
// written like the platform's set literals: TSet<TFlag>{fA, fB}.
#include <initializer_list>

#include "rtl/BaseTypes.h"

namespace rtl {

template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Elements) {
    for (E e : Elements) Include(e);
  }
  // Bit n stands for the element with ordinal n.
  static constexpr TSet FromBits(UInt64 Bits) {
    TSet result;
    result.FBits = Bits;
    return result;
  }

  constexpr UInt64 Bits() const { return FBits; }
  constexpr bool Contains(E Element) const { return (FBits & Bit(Element)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr void Include(E Element) { FBits |= Bit(Element); }
  constexpr void Exclude(E Element) { FBits &= ~Bit(Element); }

  constexpr TSet operator+(TSet Other) const { return FromBits(FBits | Other.FBits); }
  constexpr TSet operator-(TSet Other) const { return FromBits(FBits & ~Other.FBits); }
  constexpr TSet operator*(TSet Other) const { return FromBits(FBits & Other.FBits); }
  constexpr bool operator==(const TSet&) const = default;

 private:
  static constexpr UInt64 Bit(E Element) { return UInt64(1) << static_cast<unsigned>(Element); }

  UInt64 FBits = 0;
};

}  // namespace rtl
