#include "windows/installer-support/Sha1.h"

#include <gtest/gtest.h>

#include <string>

#include "CryptoTestSupport.h"
#include "support/PrintFields.h"

namespace brantel {
namespace {

using crypto_test::ToHex;

struct Sha1Case {
  const char* text;
  std::size_t repeat;  // the text is repeated this many times
  const char* digest;
};

void PrintTo(const Sha1Case& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.text, ARow.repeat, ARow.digest);
}

class Sha1KnownAnswer : public ::testing::TestWithParam<Sha1Case> {};

TEST_P(Sha1KnownAnswer, MatchesPublishedDigest) {
  std::string message;
  for (std::size_t i = 0; i < GetParam().repeat; ++i) message += GetParam().text;
  EXPECT_EQ(ToHex(Sha1(message)), GetParam().digest);
}

// The FIPS 180 examples, among them the one-block and two-block padding cases.
INSTANTIATE_TEST_SUITE_P(
    Fips180, Sha1KnownAnswer,
    ::testing::Values(Sha1Case{"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
                      Sha1Case{"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
                      Sha1Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
                               "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
                      Sha1Case{"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnop"
                               "qrlmnopqrsmnopqrstnopqrstu",
                               1, "a49b2446a02c645bf419f995b67091253a04a259"},
                      Sha1Case{"a", 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}));

TEST(Sha1, HashesZeroBytesAndHighBytesAsTheyStand) {
  EXPECT_NE(Sha1(std::string_view("a\0b", 3)), Sha1(std::string_view("ab")));
  const std::uint8_t high[] = {0xFF, 0x80};
  EXPECT_EQ(Sha1(std::span<const std::uint8_t>(high)), Sha1(std::string_view("\xFF\x80")));
}

}  // namespace
}  // namespace brantel
