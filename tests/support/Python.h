#pragma once
// Runs a python3 script as an independent judge for oracle tests. The script and its
// input travel through temporary files; nothing from the test data reaches a shell.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

class TempFile {
 public:
  explicit TempFile(const std::string& contents = std::string()) {
    char name[] = "/tmp/vkozrl-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    FPath = name;
    std::ofstream(FPath, std::ios::binary) << contents;
  }
  ~TempFile() { std::remove(FPath.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& Path() const { return FPath; }
  std::string Read() const {
    std::ifstream in(FPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string FPath;
};

// Debian's interpreter, which the setup script installs: it starts much faster than a
// version manager's shim that may come first on PATH.
inline constexpr char kPython[] = "/usr/bin/python3";

// Runs `python3 script` with `input` on standard input and returns standard output;
// throws when python3 fails.
inline std::string RunPython(const std::string& script, const std::string& input) {
  const TempFile scriptFile(script), inputFile(input), outputFile;
  const std::string command =
      std::string(kPython) + " " + scriptFile.Path() + " < " + inputFile.Path() + " > " + outputFile.Path();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("python3 failed: " + command);
  return outputFile.Read();
}

// Bytes as lower-case hexadecimal, the form of python's bytes.hex() and bytes.fromhex().
inline std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// UTF-16 code units as their little-endian bytes in hexadecimal, python's "utf-16-le".
inline std::string HexOf(std::u16string_view units) {
  std::string bytes;
  for (const char16_t c : units) {
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
  }
  return HexOf(std::string_view(bytes));
}

}  // namespace testsupport
