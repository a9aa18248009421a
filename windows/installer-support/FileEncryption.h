#pragma once
// Password file encryption of the installer support library: files are transformed in place
// (or decrypted into a string) with Twofish-192 in CBC mode under a key taken from the password.
//
// This is a COMPATIBILITY format, kept so that files prepared for existing setup programs stay
// readable. It gives no real protection and must not be used for anything that needs it:
// - the key is the bare SHA-1 of the password: no salt, no stretching, so equal passwords give
//   equal keys and guessing is cheap;
// - there is no integrity check: a wrong password or a tampered file decrypts to other bytes
//   without notice;
// - a trailing partial block is only XORed with a constant that depends on the key alone, and
//   its first byte is left in clear (a 1-byte file is not changed at all).
//
// No function here throws: every failure is reported through the result.
#include <string>
#include <string_view>

namespace brantel {

// Encrypts the file in place; the file keeps its length.
// Returns false when the file name is empty, the file cannot be opened for reading and writing
// (missing, read-only, locked, a folder: the file is then untouched) or a read or write fails
// part way (the part already written stays encrypted).
bool EncryptFileInPlace(std::string_view password, std::string_view fileName) noexcept;

// Decrypts the file in place; the same failures as EncryptFileInPlace give false.
// A wrong password cannot be detected: it yields other bytes and true.
bool DecryptFileInPlace(std::string_view password, std::string_view fileName) noexcept;

// Returns the decrypted content of the file, one char per byte (zero bytes included), without
// changing the file. Returns an empty string when the file name is empty, the file cannot be
// opened for reading and writing, or reading fails.
std::string DecryptFileToString(std::string_view password, std::string_view fileName) noexcept;

// Encrypts in place every file that matches mask (a path whose last part may hold the
// wildcards * and ?; a relative path starts in the current folder) and restores each file's
// modification time afterwards. Matching folders (".", ".." and subfolders) are skipped.
// Returns true when every matching file was encrypted, also when nothing matches or the folder
// does not exist; returns false when a file could not be encrypted (the other files are still
// encrypted) or the folder exists but cannot be listed.
bool EncryptMatchingFiles(std::string_view password, std::string_view mask) noexcept;

}  // namespace brantel
