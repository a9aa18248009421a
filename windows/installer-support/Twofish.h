#pragma once
// Twofish block cipher (128-bit blocks; 128-, 192- or 256-bit keys) with a cipher block
// chaining state. Written here because the Windows build links no outside crypto library.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace brantel {

class Twofish {
 public:
  static constexpr std::size_t kBlockSize = 16;
  using Block = std::array<std::uint8_t, kBlockSize>;

  // key: 1 to 32 bytes, zero-padded to 16, 24 or 32 bytes (the next of these sizes).
  // vector: the initial chaining value. Throws std::invalid_argument for any other key length.
  explicit Twofish(std::span<const std::uint8_t> key, const Block& vector = {});
  ~Twofish();  // wipes the key schedule and the chaining state
  Twofish(const Twofish&) = delete;
  Twofish& operator=(const Twofish&) = delete;

  // One block without chaining (electronic codebook); in and out may be the same block.
  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;

  // Cipher block chaining over the whole blocks of data, in place; bytes after the last whole
  // block are left alone. Encrypt: out = E(in xor C), C = out. Decrypt: out = D(in) xor C, C = in.
  void EncryptCbc(std::span<std::uint8_t> data) noexcept;
  void DecryptCbc(std::span<std::uint8_t> data) noexcept;

  // Makes vector the initial chaining value and restarts the chain from it.
  void SetVector(const Block& vector) noexcept;

 private:
  std::uint32_t G(std::uint32_t x) const noexcept;

  std::array<std::uint32_t, 40> FSubKeys;                 // whitening and round keys
  std::array<std::array<std::uint32_t, 256>, 4> FSBoxes;  // key-dependent S-boxes fused with MDS
  Block FChain;                                           // C, the chaining value
};

}  // namespace brantel
