/*
 * Implements the Twofish block cipher with a chaining state. The fixed byte permutations and the
 * MDS lookup tables are computed at compile time from the nibble and matrix constants. The
 * constructor splits the padded key into even and odd words, derives 40 subkeys from them through
 * H, and fuses Reed-Solomon S-box key words with the tables into four key-dependent S-boxes. It
 * then wipes its temporaries. Block methods read 16 bytes as four little-endian words, and G needs
 * only four S-box lookups. The CBC methods keep FChain across calls, so consecutive calls continue
 * one chain until SetVector restarts it.
 */
#include "windows/installer-support/Twofish.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "windows/installer-support/WipeMemory.h"

namespace brantel {
namespace {

using Byte = std::uint8_t;
using Word = std::uint32_t;
using Permutation = std::array<Byte, 256>;

// --- Key-independent tables, built at compile time -------------------------------------------

// The 4-bit tables t0..t3 from which the fixed permutations q0 and q1 are built.
constexpr Byte kQ0Nibbles[4][16] = {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
                                    {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
                                    {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
                                    {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}};
constexpr Byte kQ1Nibbles[4][16] = {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
                                    {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
                                    {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
                                    {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}};

// Each byte is split into high nibble a and low nibble b. It goes through two mixing halves, each
// using one pair of the four nibble tables, and the last b and a become the high and low nibbles
// of the output.
constexpr Permutation BuildPermutation(const Byte (&t)[4][16]) {
  auto ror4 = [](int b) { return ((b >> 1) | (b << 3)) & 0xF; };
  Permutation q{};
  for (int x = 0; x < 256; ++x) {
    int a = x >> 4, b = x & 0xF;
    for (int half = 0; half < 2; ++half) {
      const int a1 = a ^ b;
      // ror4 rotates a nibble right by one. The shift a << 3 is masked back to 4 bits with the
      // rest.
      const int b1 = (a ^ ror4(b) ^ (a << 3)) & 0xF;
      a = t[2 * half][a1];
      b = t[2 * half + 1][b1];
    }
    q[x] = static_cast<Byte>(b << 4 | a);
  }
  return q;
}

constexpr Permutation kQ[2] = {BuildPermutation(kQ0Nibbles), BuildPermutation(kQ1Nibbles)};

// Multiplication in GF(2^8) modulo the given primitive polynomial.
constexpr Byte Multiply(Byte a, Byte b, unsigned polynomial) {
  unsigned product = 0, x = a;
  for (; b; b >>= 1) {
    if (b & 1) product ^= x;
    x <<= 1;
    if (x & 0x100) x ^= polynomial;
  }
  return static_cast<Byte>(product);
}

constexpr unsigned kMdsPolynomial = 0x169;  // x^8 + x^6 + x^5 + x^3 + 1
constexpr unsigned kRsPolynomial = 0x14D;   // x^8 + x^6 + x^3 + x^2 + 1

constexpr Byte kMds[4][4] = {
    {0x01, 0xEF, 0x5B, 0x5B}, {0x5B, 0xEF, 0xEF, 0x01}, {0xEF, 0x5B, 0x01, 0xEF}, {0xEF, 0x01, 0xEF, 0x5B}};

constexpr Byte kRs[4][8] = {{0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
                            {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
                            {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
                            {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03}};

// Which permutation each byte position of h passes through: one row per position, one
// column per layer (the 256-bit-key layer first, the last layer feeds the MDS matrix).
constexpr int kLayerPermutation[4][5] = {{1, 1, 0, 0, 1}, {0, 1, 1, 0, 0}, {0, 0, 0, 1, 1}, {1, 0, 1, 1, 0}};

// Last permutation of a byte position times its MDS column, so that h ends in four lookups.
using MdsTables = std::array<std::array<Word, 256>, 4>;
// Each table entry is one MDS column times the byte after its position's last permutation, packed
// with row n in byte n. H and the S-boxes then finish with four lookups XORed together.
constexpr MdsTables BuildMdsTables() {
  MdsTables tables{};
  for (int column = 0; column < 4; ++column)
    for (int x = 0; x < 256; ++x) {
      const Byte y = kQ[kLayerPermutation[column][4]][x];
      Word word = 0;
      for (int row = 0; row < 4; ++row) word |= Word{Multiply(kMds[row][column], y, kMdsPolynomial)} << 8 * row;
      tables[column][x] = word;
    }
  return tables;
}

constexpr MdsTables kMdsTables = BuildMdsTables();

// --- Key schedule ----------------------------------------------------------------------------

constexpr Byte ByteOf(Word w, int n) { return static_cast<Byte>(w >> 8 * n); }

Word LoadLittleEndian(const Byte* p) { return Word{p[0]} | Word{p[1]} << 8 | Word{p[2]} << 16 | Word{p[3]} << 24; }

void StoreLittleEndian(Word w, Byte* p) {
  for (int n = 0; n < 4; ++n) p[n] = ByteOf(w, n);
}

// Byte position `position` of h up to (not including) its last permutation; list holds the
// k key words L0..L(k-1).
Byte KeyedByte(int position, Byte x, const Word* list, int k) {
  // Only the last k of the four layers are used. The key word that enters first is list[3 -
  // layer]: for k = 2, layer 2 uses list[1] and layer 3 uses list[0].
  for (int layer = 4 - k; layer < 4; ++layer)
    x = kQ[kLayerPermutation[position][layer]][x] ^ ByteOf(list[3 - layer], position);
  return x;
}

// XORing the four table words adds up the MDS matrix product, because addition in GF(2^8) is XOR.
Word H(Word x, const Word* list, int k) {
  Word result = 0;
  for (int position = 0; position < 4; ++position)
    result ^= kMdsTables[position][KeyedByte(position, ByteOf(x, position), list, k)];
  return result;
}

// The Reed-Solomon code of 8 key bytes: one word of the S-box key.
Word ReedSolomon(const Byte* eightBytes) {
  // Each row's sum over the 8 bytes becomes byte row of the result.
  Word word = 0;
  for (int row = 0; row < 4; ++row) {
    Byte sum = 0;
    for (int column = 0; column < 8; ++column) sum ^= Multiply(kRs[row][column], eightBytes[column], kRsPolynomial);
    word |= Word{sum} << 8 * row;
  }
  return word;
}

}  // namespace

// The length check throws before any key byte is copied. k is 2 for up to 16 bytes, 3 for up to 24
// and 4 for up to 32, so a 20-byte key gives k = 3.
Twofish::Twofish(std::span<const std::uint8_t> key, const Block& vector) : FChain(vector) {
  if (key.empty() || key.size() > 32) throw std::invalid_argument("Twofish: the key must be 1 to 32 bytes long");
  const int k = key.size() <= 16 ? 2 : key.size() <= 24 ? 3 : 4;  // 64-bit key words

  // Zero bytes fill up the key to 8 * k bytes, because the loop below reads only that many.
  Byte padded[32] = {};
  for (std::size_t i = 0; i < key.size(); ++i) padded[i] = key[i];
  Word even[4], odd[4], sboxKey[4];
  for (int i = 0; i < k; ++i) {
    even[i] = LoadLittleEndian(padded + 8 * i);
    odd[i] = LoadLittleEndian(padded + 8 * i + 4);
    // The reversed store lets KeyedByte, which takes list[3 - layer], feed the S-box words in the
    // order required. For k = 2, bytes 0 to 7 go to sboxKey[1].
    sboxKey[k - 1 - i] = ReedSolomon(padded + 8 * i);  // used in reverse order
  }

  constexpr Word kRho = 0x01010101;
  for (Word i = 0; i < 20; ++i) {
    // 2 * i * kRho repeats the byte 2i in all four bytes. For example, i = 1 gives 0x02020202, and
    // its odd partner is 0x03030303.
    const Word a = H(2 * i * kRho, even, k);
    const Word b = std::rotl(H((2 * i + 1) * kRho, odd, k), 8);
    // The sums wrap modulo 2^32. Entries 0 to 3 are the input whitening, 4 to 7 the output
    // whitening, and 8 to 39 two keys for each of the 16 rounds.
    FSubKeys[2 * i] = a + b;
    FSubKeys[2 * i + 1] = std::rotl(a + 2 * b, 9);
  }

  // Every byte value of every position is precomputed through the keyed layers and the MDS table,
  // so G(x) equals H(x, sboxKey, k).
  for (int position = 0; position < 4; ++position)
    for (int x = 0; x < 256; ++x)
      FSBoxes[position][x] = kMdsTables[position][KeyedByte(position, static_cast<Byte>(x), sboxKey, k)];

  // The key material only lives in these locals. Wiping them here leaves the subkeys and S-boxes
  // as the only key-derived state.
  WipeMemory(padded, sizeof padded);
  WipeMemory(even, sizeof even);
  WipeMemory(odd, sizeof odd);
  WipeMemory(sboxKey, sizeof sboxKey);
}

Twofish::~Twofish() {
  WipeMemory(FSubKeys.data(), sizeof FSubKeys);
  WipeMemory(FSBoxes.data(), sizeof FSBoxes);
  WipeMemory(FChain.data(), sizeof FChain);
}

// One lookup per byte of x. The MDS step is already inside FSBoxes.
std::uint32_t Twofish::G(std::uint32_t x) const noexcept {
  return FSBoxes[0][ByteOf(x, 0)] ^ FSBoxes[1][ByteOf(x, 1)] ^ FSBoxes[2][ByteOf(x, 2)] ^ FSBoxes[3][ByteOf(x, 3)];
}

void Twofish::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
  Word r[4];
  // Every input word is read before out is written, which lets in and out be the same block.
  for (int i = 0; i < 4; ++i) r[i] = LoadLittleEndian(in + 4 * i) ^ FSubKeys[i];
  for (int round = 0; round < 16; ++round) {
    const Word t0 = G(r[0]);
    // The second word is rotated left by 8 before G. Both G results are then combined as t0 + t1
    // and t0 + 2 * t1.
    const Word t1 = G(std::rotl(r[1], 8));
    // XOR first, then rotate right. DecryptBlock undoes this by rotating left and then XORing.
    r[2] = std::rotr(r[2] ^ (t0 + t1 + FSubKeys[2 * round + 8]), 1);
    r[3] = std::rotl(r[3], 1) ^ (t0 + 2 * t1 + FSubKeys[2 * round + 9]);
    std::swap(r[0], r[2]);
    std::swap(r[1], r[3]);
  }
  // The last round's swap is undone by taking the halves crosswise.
  for (int i = 0; i < 4; ++i) StoreLittleEndian(r[(i + 2) % 4] ^ FSubKeys[i + 4], out + 4 * i);
}

void Twofish::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
  Word r[4];
  // The output words are loaded crosswise, undoing the final arrangement of EncryptBlock. The
  // output whitening keys come off first.
  for (int i = 0; i < 4; ++i) r[(i + 2) % 4] = LoadLittleEndian(in + 4 * i) ^ FSubKeys[i + 4];
  for (int round = 15; round >= 0; --round) {
    // Each encryption round ended with a swap, so the swap comes first when the rounds are run
    // backwards.
    std::swap(r[0], r[2]);
    std::swap(r[1], r[3]);
    const Word t0 = G(r[0]);
    const Word t1 = G(std::rotl(r[1], 8));
    r[2] = std::rotl(r[2], 1) ^ (t0 + t1 + FSubKeys[2 * round + 8]);
    r[3] = std::rotr(r[3] ^ (t0 + 2 * t1 + FSubKeys[2 * round + 9]), 1);
  }
  // All words are in r before any byte of out is written, so decryption in place works too.
  for (int i = 0; i < 4; ++i) StoreLittleEndian(r[i] ^ FSubKeys[i], out + 4 * i);
}

// A trailing partial block is left alone. FChain ends as the last ciphertext block, so a later
// call continues the same chain.
void Twofish::EncryptCbc(std::span<std::uint8_t> data) noexcept {
  for (std::size_t offset = 0; offset + kBlockSize <= data.size(); offset += kBlockSize) {
    std::uint8_t* block = data.data() + offset;
    for (std::size_t i = 0; i < kBlockSize; ++i) block[i] ^= FChain[i];
    EncryptBlock(block, block);
    std::copy(block, block + kBlockSize, FChain.begin());
  }
}

void Twofish::DecryptCbc(std::span<std::uint8_t> data) noexcept {
  Block cipherText;
  for (std::size_t offset = 0; offset + kBlockSize <= data.size(); offset += kBlockSize) {
    std::uint8_t* block = data.data() + offset;
    // The ciphertext must be saved before the in-place decrypt overwrites it. Without this copy,
    // the next block would be chained to plaintext.
    std::copy(block, block + kBlockSize, cipherText.begin());
    DecryptBlock(block, block);
    for (std::size_t i = 0; i < kBlockSize; ++i) block[i] ^= FChain[i];
    FChain = cipherText;
  }
}

// This sets the chain value used by the next CBC block. Nothing else is reset.
void Twofish::SetVector(const Block& vector) noexcept { FChain = vector; }

}  // namespace brantel
