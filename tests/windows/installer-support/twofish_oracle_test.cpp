// Checks the cipher and the encrypted file format against nettle's Twofish, driven through the
// small reference program twofish_cbc_oracle (the only code here that links nettle).
#include <gtest/gtest.h>

#include <cstring>

#include "CryptoTestSupport.h"
#include "support/PrintFields.h"
#include "windows/installer-support/FileEncryption.h"
#include "windows/installer-support/Twofish.h"

namespace brantel {
namespace {

using crypto_test::Bytes;
using crypto_test::FromHex;
using crypto_test::PatternBytes;
using crypto_test::ShellQuote;
using crypto_test::ToHex;

// nettle's CBC of data (whole blocks) under key and vector.
Bytes NettleCbc(const char* direction, const Bytes& key, const Bytes& vector, const Bytes& data) {
  return FromHex(crypto_test::RunCommand("printf '%s\\n' " + ShellQuote(ToHex(data)) + " | " +
                                         ShellQuote(TWOFISH_CBC_ORACLE) + " " + direction + " " + ToHex(key) + " " +
                                         ToHex(vector)));
}

class CbcAgainstNettle : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CbcAgainstNettle, EncryptAndDecryptEqualNettle) {
  const Bytes key = PatternBytes(GetParam(), 11);
  const Bytes vector = PatternBytes(16, 12), plain = PatternBytes(16 * 9, 13);
  Twofish::Block iv;
  std::copy(vector.begin(), vector.end(), iv.begin());

  Bytes data = plain;
  Twofish(key, iv).EncryptCbc(data);
  EXPECT_EQ(ToHex(data), ToHex(NettleCbc("encrypt", key, vector, plain)));
  const Bytes cipherText = data;
  Twofish(key, iv).DecryptCbc(data);
  EXPECT_EQ(ToHex(data), ToHex(plain));
  EXPECT_EQ(ToHex(NettleCbc("decrypt", key, vector, cipherText)), ToHex(plain));
}

INSTANTIATE_TEST_SUITE_P(KeySizes, CbcAgainstNettle, ::testing::Values(16, 24, 32));

struct FileCase {
  const char* password;
  std::size_t size;
};

void PrintTo(const FileCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.password, ARow.size); }

// Sizes around the block and the 8192-byte chunk boundaries, partial blocks at the end.
constexpr FileCase kFileCases[] = {{"install-2024", 0},
                                   {"install-2024", 1},
                                   {"install-2024", 15},
                                   {"install-2024", 16},
                                   {"x", 17},
                                   {"", 31},
                                   {"x", 8192},
                                   {"p\xE4sswort", 8207},
                                   {"install-2024", 16401},
                                   {"a longer pass phrase with spaces", 20000}};

class FileFormatAgainstNettle : public crypto_test::ScratchFolderTest, public ::testing::WithParamInterface<FileCase> {
 protected:
  // The SHA-1 of every password of the table by hashlib, in one interpreter run.
  static void SetUpTestSuite() {
    std::vector<Bytes> passwords;
    for (const FileCase& c : kFileCases) passwords.emplace_back(c.password, c.password + std::strlen(c.password));
    FDigests = crypto_test::Sha1ByHashlib(passwords);
  }

  // Twofish-192 key of the format: the password's SHA-1 and four zero bytes.
  static Bytes KeyOf(std::string_view password) {
    for (std::size_t i = 0; i < std::size(kFileCases); ++i)
      if (kFileCases[i].password == password) return FromHex(FDigests[i] + "00000000");
    return {};
  }

  static inline std::vector<std::string> FDigests;
};

// The encrypted file rebuilt from independent parts: the key from hashlib, Twofish-192 from
// nettle; Z = E(zero block); whole blocks in CBC from Z across all chunks; a trailing partial
// block XORed with Z from its second byte on.
TEST_P(FileFormatAgainstNettle, EncryptedFileEqualsReference) {
  const Bytes plain = PatternBytes(GetParam().size, 21);
  const auto path = FFolder / "file.bin";
  crypto_test::WriteBytes(path, plain);
  ASSERT_TRUE(EncryptFileInPlace(GetParam().password, path.string()));

  const Bytes key = KeyOf(GetParam().password);
  ASSERT_EQ(key.size(), 24u);
  const Bytes zero = NettleCbc("encrypt", key, Bytes(16, 0), Bytes(16, 0));
  const std::size_t whole = plain.size() - plain.size() % 16;
  Bytes expected = NettleCbc("encrypt", key, zero, Bytes(plain.begin(), plain.begin() + whole));
  for (std::size_t j = 0; whole + j < plain.size(); ++j)
    expected.push_back(j == 0 ? plain[whole] : static_cast<std::uint8_t>(plain[whole + j] ^ zero[j]));

  EXPECT_EQ(ToHex(crypto_test::ReadBytes(path)), ToHex(expected));
}

INSTANTIATE_TEST_SUITE_P(Files, FileFormatAgainstNettle, ::testing::ValuesIn(kFileCases));

}  // namespace
}  // namespace brantel
