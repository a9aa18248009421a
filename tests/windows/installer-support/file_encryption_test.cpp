/*
 * Tests the password-based file cipher. EncryptFileInPlace and DecryptFileInPlace rewrite a file
 * in place at its own length, DecryptFileToString returns the plain bytes and leaves the file
 * alone, and EncryptMatchingFiles encrypts in place each regular file that matches a wildcard in
 * one folder. A fixed output for a fixed input pins the byte format, and other tests cover
 * trailing partial blocks, wrong and empty passwords, files that cannot be opened or written, and
 * kept modification times. Each test works in a scratch folder from ScratchFolderTest.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "CryptoTestSupport.h"
#include "windows/installer-support/FileEncryption.h"

namespace brantel {
namespace {

using crypto_test::Bytes;
using crypto_test::ReadBytes;
using crypto_test::WriteBytes;
namespace fs = std::filesystem;

// One password shared by most tests; its text has no meaning to the cipher beyond its bytes.
constexpr std::string_view kPassword = "install-2024";

class FileEncryptionTest : public crypto_test::ScratchFolderTest {
 protected:
  // Writes the bytes to a file of the given name in the scratch folder and returns its path.
  fs::path Write(const std::string& name, const Bytes& content) {
    const fs::path path = FFolder / name;
    WriteBytes(path, content);
    return path;
  }
};

// The parameter is the file size in bytes.
class FileRoundTrip : public FileEncryptionTest, public ::testing::WithParamInterface<std::size_t> {};

// Sizes around the block and chunk boundaries (16 and 8192 bytes) and across several chunks.
TEST_P(FileRoundTrip, EncryptKeepsLengthAndDecryptRestores) {
  // PatternBytes gives content of the requested size, so each size runs the same round trip.
  const Bytes plain = crypto_test::PatternBytes(GetParam());
  const fs::path path = Write("data.bin", plain);

  ASSERT_TRUE(EncryptFileInPlace(kPassword, path.string()));
  const Bytes encrypted = ReadBytes(path);
  EXPECT_EQ(encrypted.size(), plain.size());
  // A file of fewer than two bytes may come out unchanged, because a one-byte tail stays in clear,
  // so only longer files must differ.
  if (plain.size() >= 2) {
    EXPECT_NE(encrypted, plain);
  }

  const std::string text = DecryptFileToString(kPassword, path.string());
  EXPECT_EQ(Bytes(text.begin(), text.end()), plain);
  // The string form only reads, so the file must still hold the encrypted bytes afterwards.
  EXPECT_EQ(ReadBytes(path), encrypted) << "decrypting to a string must not change the file";

  ASSERT_TRUE(DecryptFileInPlace(kPassword, path.string()));
  EXPECT_EQ(ReadBytes(path), plain);
}

// 0 and 1 cover the smallest files, 15 to 18 one block and its tails, 4095 to 8193 the 4096 and
// 8192 boundaries, and 16384 to 20000 several chunks with odd tails.
INSTANTIATE_TEST_SUITE_P(Sizes, FileRoundTrip,
                         ::testing::Values(0, 1, 2, 15, 16, 17, 18, 4095, 4096, 4097, 8191, 8192, 8193, 16384, 16401,
                                           20000));

// Pinned output for a fixed password and content (two whole blocks and a 5-byte tail), so that
// files stay readable by every build.
TEST_F(FileEncryptionTest, MatchesTheFileFormat) {
  // 37 bytes with values 0 to 36: two 16-byte blocks and a 5-byte tail.
  Bytes plain(37);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i);
  const fs::path path = Write("golden.bin", plain);
  ASSERT_TRUE(EncryptFileInPlace("Brantel", path.string()));
  // A change to key derivation, block handling or tail handling changes this output, and files
  // written by other builds could then no longer be read.
  EXPECT_EQ(crypto_test::ToHex(ReadBytes(path)),
            "9a2b6c82b451a4f3dd476f697e6094950ad4ab21a6eddfb5b00ba7c8950f39a92033e61e3b");
}

// A one-byte file stays the same; with 17 bytes the single tail byte at index 16 stays clear; with
// 18 bytes index 16 stays clear while index 17 changes.
TEST_F(FileEncryptionTest, PartialBlockKeepsItsFirstByteInClear) {
  const fs::path one = Write("one.bin", {0x41});
  ASSERT_TRUE(EncryptFileInPlace(kPassword, one.string()));
  EXPECT_EQ(ReadBytes(one), Bytes{0x41});

  const Bytes plain17 = crypto_test::PatternBytes(17), plain18 = crypto_test::PatternBytes(18);
  const fs::path p17 = Write("17.bin", plain17), p18 = Write("18.bin", plain18);
  ASSERT_TRUE(EncryptFileInPlace(kPassword, p17.string()));
  ASSERT_TRUE(EncryptFileInPlace(kPassword, p18.string()));
  EXPECT_EQ(ReadBytes(p17)[16], plain17[16]);
  EXPECT_EQ(ReadBytes(p18)[16], plain18[16]);
  EXPECT_NE(ReadBytes(p18)[17], plain18[17]);
}

// Decryption has no check of the password, so a wrong one succeeds and gives bytes of the same
// length that differ from the plain text.
TEST_F(FileEncryptionTest, WrongPasswordGoesUnnoticedAndYieldsOtherBytes) {
  const Bytes plain = crypto_test::PatternBytes(100);
  const fs::path path = Write("data.bin", plain);
  ASSERT_TRUE(EncryptFileInPlace(kPassword, path.string()));
  const std::string text = DecryptFileToString("other", path.string());
  EXPECT_EQ(text.size(), plain.size());
  EXPECT_NE(Bytes(text.begin(), text.end()), plain);
  EXPECT_TRUE(DecryptFileInPlace("other", path.string()));
  EXPECT_NE(ReadBytes(path), plain);
}

// An empty password still changes the bytes, and the same empty password restores them.
TEST_F(FileEncryptionTest, EmptyPasswordIsAPasswordLikeAnyOther) {
  const Bytes plain = crypto_test::PatternBytes(40);
  const fs::path path = Write("data.bin", plain);
  ASSERT_TRUE(EncryptFileInPlace("", path.string()));
  EXPECT_NE(ReadBytes(path), plain);
  ASSERT_TRUE(DecryptFileInPlace("", path.string()));
  EXPECT_EQ(ReadBytes(path), plain);
}

// An empty name, a missing file and a folder each fail in all three functions, and the string form
// gives empty text.
TEST_F(FileEncryptionTest, FilesThatCannotBeOpenedFailWithoutChange) {
  for (const std::string& name : {std::string(), (FFolder / "missing.bin").string(), FFolder.string()}) {
    EXPECT_FALSE(EncryptFileInPlace(kPassword, name)) << name;
    EXPECT_FALSE(DecryptFileInPlace(kPassword, name)) << name;
    EXPECT_EQ(DecryptFileToString(kPassword, name), "") << name;
  }
  // A failed encryption must not create the missing file.
  EXPECT_FALSE(fs::exists(FFolder / "missing.bin"));
}

TEST_F(FileEncryptionTest, ReadOnlyFileFailsUnchanged) {
  // Root can write a file whose permissions say read-only, so the test cannot fail there.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write read-only files";
  const Bytes plain = crypto_test::PatternBytes(40);
  const fs::path path = Write("locked.bin", plain);
  // Owner read only, so opening the file for writing fails.
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_FALSE(EncryptFileInPlace(kPassword, path.string()));
  EXPECT_EQ(ReadBytes(path), plain);
}

// Two matching files, one file that does not match, and a folder whose name matches the pattern
// with a matching file inside it.
TEST_F(FileEncryptionTest, EncryptMatchingFilesSkipsFoldersAndKeepsModificationTimes) {
  const Bytes a = crypto_test::PatternBytes(40, 1), b = crypto_test::PatternBytes(9000, 2),
              other = crypto_test::PatternBytes(40, 3);
  // B.TXT is upper case; the test expects *.txt to match it too.
  const fs::path pathA = Write("a.txt", a), pathB = Write("B.TXT", b), pathOther = Write("c.dat", other);
  fs::create_directory(FFolder / "sub.txt");
  const fs::path nested = Write("sub.txt/inner.txt", a);
  // Sets the dates 400 days back so that an encryption that kept the current time would show as a
  // difference.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (const fs::path& p : {pathA, pathB}) fs::last_write_time(p, old);

  EXPECT_TRUE(EncryptMatchingFiles(kPassword, (FFolder / "*.txt").string()));

  EXPECT_NE(ReadBytes(pathA), a);
  EXPECT_NE(ReadBytes(pathB), b);
  EXPECT_EQ(ReadBytes(pathOther), other);
  EXPECT_EQ(ReadBytes(nested), a) << "subfolders are not entered";
  for (const fs::path& p : {pathA, pathB}) EXPECT_EQ(fs::last_write_time(p), old) << p;

  // Decrypting B, 9000 bytes over more than one chunk, gives back the original, so the batch used
  // the same format as the single-file call.
  ASSERT_TRUE(DecryptFileInPlace(kPassword, pathB.string()));
  EXPECT_EQ(ReadBytes(pathB), b);
}

// Finding no file counts as success.
TEST_F(FileEncryptionTest, EncryptMatchingFilesWithNothingToDoSucceeds) {
  fs::create_directory(FFolder / "only-a-folder");
  // A pattern that matches nothing succeeds.
  EXPECT_TRUE(EncryptMatchingFiles(kPassword, (FFolder / "*.none").string()));
  // Folders that match the pattern are skipped and are not counted as failures.
  EXPECT_TRUE(EncryptMatchingFiles(kPassword, (FFolder / "*").string())) << "folders are skipped, not failed";
  // A pattern inside a missing folder also succeeds.
  EXPECT_TRUE(EncryptMatchingFiles(kPassword, (FFolder / "missing" / "*.txt").string()));
}

// One read-only match makes the batch give false.
TEST_F(FileEncryptionTest, EncryptMatchingFilesReportsAFileItCannotEncrypt) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write read-only files";
  const Bytes plain = crypto_test::PatternBytes(40);
  const fs::path locked = Write("a.txt", plain), open = Write("b.txt", plain);
  fs::permissions(locked, fs::perms::owner_read);
  EXPECT_FALSE(EncryptMatchingFiles(kPassword, (FFolder / "*.txt").string()));
  EXPECT_EQ(ReadBytes(locked), plain);
  // The batch carries on past the file it could not write, so the other match is still encrypted.
  EXPECT_NE(ReadBytes(open), plain) << "the other matches are still encrypted";
}

}  // namespace
}  // namespace brantel
