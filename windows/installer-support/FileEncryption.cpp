#include "windows/installer-support/FileEncryption.h"

#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "platform/win32/FileNames.h"
#include "windows/installer-support/FileMask.h"
#include "windows/installer-support/Sha1.h"
#include "windows/installer-support/Twofish.h"
#include "windows/installer-support/WipeMemory.h"

namespace brantel {
namespace {

namespace fs = std::filesystem;

// Files are processed in chunks of this size; the chain runs on from one chunk to the next.
constexpr std::streamsize kChunkSize = 8192;

enum class Direction { Encrypt, Decrypt };

// The file format's cipher: Twofish with the password's SHA-1 as a 192-bit key (zero-padded),
// chained from Z, the encryption of a zero block.
class FileCipher {
 public:
  explicit FileCipher(std::string_view password) : FCipher(Sha1(password)) {
    FCipher.EncryptBlock(FZero.data(), FZero.data());
    FCipher.SetVector(FZero);
  }
  ~FileCipher() { WipeMemory(FZero.data(), FZero.size()); }

  // Transforms one chunk in place: whole blocks in CBC mode; a trailing partial block (only
  // the file's last) is XORed with E(C xor C) = Z except for its first byte, which the format
  // leaves in clear. That step is its own inverse, so it serves both directions.
  void Transform(std::span<std::uint8_t> chunk, Direction direction) noexcept {
    if (direction == Direction::Encrypt)
      FCipher.EncryptCbc(chunk);
    else
      FCipher.DecryptCbc(chunk);
    const std::size_t tail = chunk.size() % Twofish::kBlockSize;
    std::uint8_t* partial = chunk.data() + chunk.size() - tail;
    for (std::size_t j = 1; j < tail; ++j) partial[j] ^= FZero[j];
  }

 private:
  Twofish FCipher;
  Twofish::Block FZero{};
};

// Opens an existing file for reading and writing; a folder, a read-only or a missing file fails.
bool OpenForUpdate(std::fstream& file, const fs::path& path) {
  file.open(path, std::ios::in | std::ios::out | std::ios::binary);
  return file.is_open();
}

bool TransformInPlace(std::string_view password, const fs::path& path, Direction direction) noexcept {
  try {
    if (path.empty()) return false;
    FileCipher cipher(password);
    std::fstream file;
    if (!OpenForUpdate(file, path)) return false;
    std::uint8_t buffer[kChunkSize];
    for (;;) {
      const std::streampos position = file.tellg();  // also the seek needed between a write and a read
      file.read(reinterpret_cast<char*>(buffer), kChunkSize);
      const std::streamsize n = file.gcount();
      if (file.bad() || position == std::streampos(-1)) return false;
      file.clear();  // a short read at the end of the file sets eof and fail
      cipher.Transform(std::span(buffer, static_cast<std::size_t>(n)), direction);
      file.seekp(position);
      file.write(reinterpret_cast<const char*>(buffer), n);
      if (!file) return false;
      if (n < kChunkSize) break;
    }
    file.close();
    return !file.fail();
  } catch (...) {
    return false;
  }
}

}  // namespace

bool EncryptFileInPlace(std::string_view password, std::string_view fileName) noexcept {
  return TransformInPlace(password, win32::PathFromAnsi(fileName), Direction::Encrypt);
}

bool DecryptFileInPlace(std::string_view password, std::string_view fileName) noexcept {
  return TransformInPlace(password, win32::PathFromAnsi(fileName), Direction::Decrypt);
}

std::string DecryptFileToString(std::string_view password, std::string_view fileName) noexcept {
  try {
    if (fileName.empty()) return {};
    FileCipher cipher(password);
    std::fstream file;
    if (!OpenForUpdate(file, win32::PathFromAnsi(fileName))) return {};
    std::string content;
    std::uint8_t buffer[kChunkSize];
    std::streamsize n;
    do {
      file.read(reinterpret_cast<char*>(buffer), kChunkSize);
      n = file.gcount();
      if (file.bad()) return {};
      cipher.Transform(std::span(buffer, static_cast<std::size_t>(n)), Direction::Decrypt);
      content.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    } while (n == kChunkSize);
    return content;
  } catch (...) {
    return {};
  }
}

bool EncryptMatchingFiles(std::string_view password, std::string_view mask) noexcept {
  try {
    const auto files = FindMatchingFiles(mask);
    if (!files) return false;
    bool allEncrypted = true;
    for (const fs::path& path : *files) {
      std::error_code error;
      const fs::file_time_type modified = fs::last_write_time(path, error);
      const bool haveTime = !error;
      if (!TransformInPlace(password, path, Direction::Encrypt)) allEncrypted = false;
      if (haveTime) fs::last_write_time(path, modified, error);  // restoring the date is best effort
    }
    return allEncrypted;
  } catch (...) {
    return false;
  }
}

}  // namespace brantel
