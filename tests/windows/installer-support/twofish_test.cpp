/*
 * Tests the Twofish class: known-answer ECB blocks run both ways on one object, short keys
 * matching their zero-padded form, rejection of empty and 33-byte keys, CBC output compared with a
 * chain built by hand from single-block encryptions, and SetVector restarting the chain. Rows of
 * the parameterized suites are printed through PrintTo. The CBC tests depend on a Twofish object
 * keeping its chain state between calls until SetVector replaces it.
 */
#include "windows/installer-support/Twofish.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "CryptoTestSupport.h"
#include "support/PrintFields.h"

namespace brantel {
namespace {

using crypto_test::Bytes;
using crypto_test::FromHex;
using crypto_test::ToHex;

// Hex text of the key, the plain block and the expected cipher block; the cipher is compared as a
// string with ToHex's output, so its letter case must match.
struct EcbCase {
  const char* key;
  const char* plain;
  const char* cipher;
};

// gtest finds this overload by argument-dependent lookup in the same namespace, so a failing row
// is shown by its three hex fields.
void PrintTo(const EcbCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.key, ARow.plain, ARow.cipher);
}

class TwofishKnownAnswer : public ::testing::TestWithParam<EcbCase> {};

TEST_P(TwofishKnownAnswer, EncryptsToAndDecryptsFromPublishedBlock) {
  Twofish cipher(FromHex(GetParam().key));
  Bytes block = FromHex(GetParam().plain);
  // Input and output are the same buffer, so the block is encrypted in place and then decrypted
  // back in place.
  cipher.EncryptBlock(block.data(), block.data());
  EXPECT_EQ(ToHex(block), GetParam().cipher);
  cipher.DecryptBlock(block.data(), block.data());
  EXPECT_EQ(ToHex(block), GetParam().plain);
}

// The published electronic-codebook vectors of the cipher's authors for each key size,
// including the first steps of their chained 128-bit table.
INSTANTIATE_TEST_SUITE_P(
    Published, TwofishKnownAnswer,
    ::testing::Values(EcbCase{"00000000000000000000000000000000", "00000000000000000000000000000000",
                              "9f589f5cf6122c32b6bfec2f2ae8c35a"},
                      EcbCase{"00000000000000000000000000000000", "9f589f5cf6122c32b6bfec2f2ae8c35a",
                              "d491db16e7b1c39e86cb086b789f5419"},
                      EcbCase{"9f589f5cf6122c32b6bfec2f2ae8c35a", "d491db16e7b1c39e86cb086b789f5419",
                              "019f9809de1711858faac3a3ba20fbc3"},
                      EcbCase{"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
                              "efa71f788965bd4453f860178fc19101"},
                      EcbCase{"0123456789abcdeffedcba98765432100011223344556677", "00000000000000000000000000000000",
                              "cfd1d2e5a9be9cdf501f13b892bd2248"},
                      EcbCase{"0000000000000000000000000000000000000000000000000000000000000000",
                              "00000000000000000000000000000000", "57ff739d4dc92c1bd7fc01700cc8216f"},
                      EcbCase{"0123456789abcdeffedcba987654321000112233445566778899aabbccddeeff",
                              "00000000000000000000000000000000", "37527be0052334b89f0cfccae87cfa20"}));

class TwofishKeyPadding : public ::testing::TestWithParam<std::size_t> {};

// A short key works as the same key zero-padded to the next size of 16, 24 or 32 bytes.
TEST_P(TwofishKeyPadding, ShortKeyEqualsZeroPaddedKey) {
  const std::size_t length = GetParam();
  const Bytes key = crypto_test::PatternBytes(length, 7);
  Bytes padded = key;
  // resize appends zero bytes up to the next key size, for example 1 to 16, 20 to 24 and 25 to 32.
  padded.resize(length <= 16 ? 16 : length <= 24 ? 24 : 32);
  Twofish shortKey(key), paddedKey(padded);
  Bytes a(16, 0x5A), b(16, 0x5A);
  shortKey.EncryptBlock(a.data(), a.data());
  paddedKey.EncryptBlock(b.data(), b.data());
  EXPECT_EQ(a, b);
}

// Lengths just below and just above the 16- and 24-byte sizes, plus 1 and 31.
INSTANTIATE_TEST_SUITE_P(Lengths, TwofishKeyPadding, ::testing::Values(1, 15, 17, 20, 23, 25, 31));

TEST(Twofish, RejectsEmptyAndOverlongKeys) {
  // Only these two sizes, zero and 33 bytes, are checked as out of range.
  EXPECT_THROW(Twofish(Bytes{}), std::invalid_argument);
  EXPECT_THROW(Twofish(Bytes(33, 1)), std::invalid_argument);
}

TEST(Twofish, CbcChainsBlocksFromTheVectorAndLeavesTrailingBytesAlone) {
  const Bytes key = crypto_test::PatternBytes(24, 3);
  Twofish::Block vector;
  for (std::size_t i = 0; i < vector.size(); ++i) vector[i] = static_cast<std::uint8_t>(i * 17);
  // 53 bytes: three whole blocks and 5 trailing bytes that no loop below touches, so they must
  // come out of EncryptCbc unchanged.
  const Bytes plain = crypto_test::PatternBytes(16 * 3 + 5, 9);

  Bytes data = plain;
  Twofish(key, vector).EncryptCbc(data);

  // Independently: each block is E(plain xor previous cipher block), the first chained to the vector.
  Twofish ecb(key);
  Bytes expected = plain;
  const std::uint8_t* previous = vector.data();
  for (std::size_t offset = 0; offset + 16 <= expected.size(); offset += 16) {
    for (std::size_t i = 0; i < 16; ++i) expected[offset + i] ^= previous[i];
    ecb.EncryptBlock(&expected[offset], &expected[offset]);
    // Points at the block just encrypted, which is XORed into the next plain block.
    previous = &expected[offset];
  }
  EXPECT_EQ(data, expected);

  Twofish decryptor(key, vector);
  // Decrypting 16 bytes and then the remaining 37 gives the plain text only if the object keeps
  // the last cipher block as its vector; a restart from the vector would garble the second block.
  decryptor.DecryptCbc(std::span(data).first(16));  // the chain runs on across calls
  decryptor.DecryptCbc(std::span(data).subspan(16));
  EXPECT_EQ(data, plain);
}

TEST(Twofish, SetVectorRestartsTheChain) {
  const Bytes key(20, 0x11);
  Twofish cipher(key);
  Bytes first(32, 0), second(32, 0);
  cipher.EncryptCbc(first);
  // The value-initialized Block puts the chain back where a fresh object starts it; without this,
  // the first block of second would be XORed with the last cipher block of first.
  cipher.SetVector({});
  cipher.EncryptCbc(second);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace brantel
