#pragma once
// Helpers shared by the tests of the installer's password file encryption: hex text, test
// data, files in a scratch folder and, for the oracle tests, running an outside tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/Python.h"

namespace brantel::crypto_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

inline Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// Deterministic bytes that look random (a linear congruential sequence).
inline Bytes PatternBytes(std::size_t size, std::uint32_t seed = 1) {
  Bytes bytes(size);
  for (auto& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

inline Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder per test, removed afterwards.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("brantel-crypto-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised test names hold slashes
    FFolder = fs::temp_directory_path() / name;
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }

  fs::path FFolder;
};

// Wraps text in single quotes for the shell (the tests only quote paths and hex of their own).
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a command through the shell and returns its standard output without the final line
// break; a failing command fails the test.
inline std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run: " << command;
    return output;
  }
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << "command failed: " << command.substr(0, 200);
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

// SHA-1 digests (hex) of the messages by python3's hashlib, in one run of the interpreter.
inline std::vector<std::string> Sha1ByHashlib(const std::vector<Bytes>& messages) {
  std::string input;
  for (const Bytes& message : messages) input += ToHex(message) + "\n";
  const std::string script =
      "import hashlib, sys\n"
      "for line in sys.stdin: print(hashlib.sha1(bytes.fromhex(line.strip())).hexdigest())\n";
  std::istringstream lines(testsupport::RunPython(script, input));
  std::vector<std::string> digests;
  for (std::string line; std::getline(lines, line);) digests.push_back(line);
  EXPECT_EQ(digests.size(), messages.size());
  digests.resize(messages.size());
  return digests;
}

}  // namespace brantel::crypto_test
