#pragma once
// SHA-1 digest (FIPS 180). Used only to turn a password into a cipher key; it is written here
// because the Windows build links no outside crypto library.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace brantel {

using Sha1Digest = std::array<std::uint8_t, 20>;

Sha1Digest Sha1(std::span<const std::uint8_t> data) noexcept;

// The digest of the string's bytes as they stand (no terminating zero, no conversion).
Sha1Digest Sha1(std::string_view text) noexcept;

}  // namespace brantel
