#include "rtl/PowersOfTen.h"

#include <array>
#include <bit>
#include <cstddef>

namespace rtl {
namespace {

// A natural number of up to 40 32-bit limbs, least significant first: enough for 2^1100
// and for 10^341.
class TBigNumber {
 public:
  static constexpr int kLimbs = 40;

  constexpr explicit TBigNumber(int APowerOfTwo) { FLimbs[std::size_t(APowerOfTwo / 32)] = 1u << (APowerOfTwo % 32); }

  constexpr void MultiplyBy10() {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : FLimbs) {
      carry += std::uint64_t(limb) * 10;
      limb = std::uint32_t(carry);
      carry >>= 32;
    }
  }

  // Cuts the quotient: the result is the floor of the number divided by ten.
  constexpr void DivideBy10() {
    std::uint64_t rest = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const std::uint64_t part = (rest << 32) | FLimbs[std::size_t(i)];
      FLimbs[std::size_t(i)] = std::uint32_t(part / 10);
      rest = part % 10;
    }
  }

  // The number as Top128 x 2^Exponent, its 128 highest bits cut from the rest.
  constexpr TPowerOfTen Top128() const {
    int limb = kLimbs - 1;
    while (FLimbs[std::size_t(limb)] == 0) --limb;
    const int lowest = limb * 32 + std::bit_width(FLimbs[std::size_t(limb)]) - 128;
    return {Bits64(lowest + 64), Bits64(lowest), lowest};
  }

 private:
  // The 64 bits from bit AFrom on; bits below the first read as 0, as when a small number
  // is shifted up.
  constexpr std::uint64_t Bits64(int AFrom) const { return Bits32(AFrom) | std::uint64_t(Bits32(AFrom + 32)) << 32; }

  constexpr std::uint32_t Bits32(int AFrom) const {
    if (AFrom <= -32) return 0;
    if (AFrom < 0) return FLimbs[0] << -AFrom;
    const std::size_t limb = std::size_t(AFrom / 32);
    const int offset = AFrom % 32;
    const std::uint32_t next = limb + 1 < std::size_t(kLimbs) && offset != 0 ? FLimbs[limb + 1] << (32 - offset) : 0;
    return (FLimbs[limb] >> offset) | next;
  }

  std::array<std::uint32_t, kLimbs> FLimbs{};
};

constexpr int kNegativeScale = 1100;  // 2^1100 / 10^290 still has more than 128 bits

constexpr std::array<TPowerOfTen, kHighestPowerOfTen - kLowestPowerOfTen + 1> MakePowers() {
  std::array<TPowerOfTen, kHighestPowerOfTen - kLowestPowerOfTen + 1> powers{};
  TBigNumber up(0);
  for (int k = 0; k <= kHighestPowerOfTen; ++k, up.MultiplyBy10())
    powers[std::size_t(k - kLowestPowerOfTen)] = up.Top128();
  // 10^-K as the floor of 2^1100 / 10^K, dividing by ten K times, scaled back.
  TBigNumber down(kNegativeScale);
  for (int k = 1; k <= -kLowestPowerOfTen; ++k) {
    down.DivideBy10();
    TPowerOfTen power = down.Top128();
    power.Exponent -= kNegativeScale;
    powers[std::size_t(-k - kLowestPowerOfTen)] = power;
  }
  return powers;
}

constexpr std::array<TPowerOfTen, kHighestPowerOfTen - kLowestPowerOfTen + 1> kPowers = MakePowers();

}  // namespace

const TPowerOfTen& PowerOfTen(int AK) { return kPowers[std::size_t(AK - kLowestPowerOfTen)]; }

}  // namespace rtl
