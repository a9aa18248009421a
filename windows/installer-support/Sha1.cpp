/*
 * Computes a 20-byte SHA-1 digest in one pass over a whole buffer. Sha1 feeds each full 64-byte
 * block of the input to Compress, then builds one or two padded tail blocks from what is left and
 * feeds those too. Compress updates the five-word state in place, and the helpers read and write
 * 32-bit words most significant byte first. The final state is written out as the digest the same
 * way, and no state outlives a call.
 */
#include "windows/installer-support/Sha1.h"

#include <bit>
#include <cstring>

namespace brantel {
namespace {

constexpr std::size_t kBlockSize = 64;

std::uint32_t LoadBigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void StoreBigEndian(std::uint32_t value, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(value >> 24);
  p[1] = static_cast<std::uint8_t>(value >> 16);
  p[2] = static_cast<std::uint8_t>(value >> 8);
  p[3] = static_cast<std::uint8_t>(value);
}

// Expands the block's 16 words to 80, then runs 80 rounds whose mixing function and constant
// change every 20 rounds. The results are added onto state, so blocks must be fed in message
// order.
void Compress(std::array<std::uint32_t, 5>& state, const std::uint8_t* block) {
  std::uint32_t w[80];
  for (int t = 0; t < 16; ++t) w[t] = LoadBigEndian(block + 4 * t);
  for (int t = 16; t < 80; ++t) w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int t = 0; t < 80; ++t) {
    std::uint32_t f, k;
    if (t < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1;
    } else if (t < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDC;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6;
    }
    const std::uint32_t temp = std::rotl(a, 5) + f + e + k + w[t];
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = temp;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

}  // namespace

Sha1Digest Sha1(std::span<const std::uint8_t> data) noexcept {
  std::array<std::uint32_t, 5> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

  // whole is the size rounded down to a block: 130 bytes give 128, hashed here, with 2 left over
  // for the tail.
  const std::size_t whole = data.size() - data.size() % kBlockSize;
  for (std::size_t offset = 0; offset < whole; offset += kBlockSize) Compress(state, data.data() + offset);

  // Padding: the rest, a 1 bit, zeros, and the message length in bits (64-bit big-endian);
  // one extra block when the length does not fit behind the rest.
  std::uint8_t tail[2 * kBlockSize] = {};
  const std::size_t rest = data.size() - whole;
  if (rest) std::memcpy(tail, data.data() + whole, rest);
  tail[rest] = 0x80;
  // The marker byte and the 8 length bytes must fit behind the rest. 55 bytes left over give 55 +
  // 9 = 64, so one block; 56 give 65, so two blocks, with the length in the last 8 bytes of the
  // second.
  const std::size_t tailSize = rest + 1 + 8 <= kBlockSize ? kBlockSize : 2 * kBlockSize;
  const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
  StoreBigEndian(static_cast<std::uint32_t>(bits >> 32), tail + tailSize - 8);
  StoreBigEndian(static_cast<std::uint32_t>(bits), tail + tailSize - 4);
  for (std::size_t offset = 0; offset < tailSize; offset += kBlockSize) Compress(state, tail + offset);

  Sha1Digest digest;
  for (int i = 0; i < 5; ++i) StoreBigEndian(state[i], digest.data() + 4 * i);
  return digest;
}

Sha1Digest Sha1(std::string_view text) noexcept {
  return Sha1(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace brantel
