/*
 * Checks Sha1 against digests from Python's hashlib for patterned messages of each length in
 * kLengths. SetUpTestSuite builds every message once and fetches all expected digests in one
 * batch. Each parameterized test then rebuilds its message from the length and takes the digest at
 * that length's index.
 */
#include <gtest/gtest.h>

#include "CryptoTestSupport.h"
#include "windows/installer-support/Sha1.h"

namespace brantel {
namespace {

// Lengths around the 55/56/64-byte padding edges and long inputs of many blocks.
constexpr std::size_t kLengths[] = {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 65536, 1000003};

// Seeded with the length, so a given length yields the same bytes in setup and in the test.
crypto_test::Bytes Message(std::size_t length) {
  return crypto_test::PatternBytes(length, static_cast<std::uint32_t>(length));
}

class Sha1AgainstHashlib : public ::testing::TestWithParam<std::size_t> {
 protected:
  // One interpreter run for the whole table.
  static void SetUpTestSuite() {
    std::vector<crypto_test::Bytes> messages;
    for (std::size_t length : kLengths) messages.push_back(Message(length));
    FExpected = crypto_test::Sha1ByHashlib(messages);
  }

  static std::string Expected(std::size_t length) {
    for (std::size_t i = 0; i < std::size(kLengths); ++i)
      if (kLengths[i] == length) return FExpected[i];
    // An unknown length gets an empty string, which no hex digest equals, so the test fails.
    return {};
  }

  static inline std::vector<std::string> FExpected;
};

TEST_P(Sha1AgainstHashlib, DigestEqualsPythonHashlib) {
  EXPECT_EQ(crypto_test::ToHex(Sha1(Message(GetParam()))), Expected(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Lengths, Sha1AgainstHashlib, ::testing::ValuesIn(kLengths));

}  // namespace
}  // namespace brantel
