/*
 * Finds the user's documents folder, the temporary folder and the running program's file from the
 * environment, the user database, a user-dirs.dirs text and /proc. GetDocumentsPath gets the home
 * folder from HomePath and reads the config file. UserDirFromConfig splits that text into lines
 * and hands each one to AssignedFolder, which matches the key and "=", reads the quoted value
 * through QuotedText and expands a leading $HOME. Every folder result passes through
 * WithoutTrailingSlash before it is returned.
 */
#include "rtl/StandardPaths.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "rtl/FileContents.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

// The environment variable's value; empty when it is unset.
std::string Environment(const char* AName) {
  const char* value = std::getenv(AName);
  return value ? value : "";
}

String WithoutTrailingSlash(String APath) {
  while (APath.size() > 1 && APath.back() == u'/') APath.pop_back();
  return APath;
}

std::string_view SkipBlanks(std::string_view AText) {
  while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t')) AText.remove_prefix(1);
  return AText;
}

// The text inside the double quotes AText starts with, escapes read; nothing when the
// closing quote is missing.
std::optional<std::string> QuotedText(std::string_view AText) {
  if (AText.empty() || AText.front() != '"') return std::nullopt;
  std::string text;
  // Starts at 1 to step over the opening quote; running off the end without a closing quote yields
  // nothing.
  for (std::size_t i = 1; i < AText.size(); ++i) {
    const char c = AText[i];
    if (c == '"') return text;
    const bool escape =
        c == '\\' && i + 1 < AText.size() && std::string_view("\"\\$`").find(AText[i + 1]) != std::string_view::npos;
    text += escape ? AText[++i] : c;
  }
  return std::nullopt;
}

// One line's value for AKey, $HOME put in; nothing when the line assigns no usable value.
std::optional<String> AssignedFolder(std::string_view ALine, std::string_view AKey, const String& AHome) {
  ALine = SkipBlanks(ALine);
  if (!ALine.starts_with(AKey)) return std::nullopt;
  ALine = SkipBlanks(ALine.substr(AKey.size()));
  if (!ALine.starts_with('=')) return std::nullopt;
  const std::optional<std::string> value = QuotedText(SkipBlanks(ALine.substr(1)));
  if (!value) return std::nullopt;
  constexpr std::string_view kHome = "$HOME";
  // "$HOME" counts only when "/" or the end follows. For example, "$HOME/Docs" with home "/home/u"
  // gives "/home/u/Docs", while "$HOMEX" is neither expanded nor absolute and is skipped.
  if (value->starts_with(kHome) && (value->size() == kHome.size() || (*value)[kHome.size()] == '/'))
    return AHome + Utf8ToString(std::string_view(*value).substr(kHome.size()));
  if (value->starts_with('/')) return Utf8ToString(*value);
  return std::nullopt;
}

// HOME when it is set and not empty, else the user database's home folder of this user.
String HomePath() {
  if (const std::string home = Environment("HOME"); !home.empty()) return Utf8ToString(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system sets no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  // Any lookup failure, or an entry without a home folder, gives an empty path.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return u"";
  return Utf8ToString(found->pw_dir);
}

}  // namespace

std::optional<String> UserDirFromConfig(std::string_view AConfig, std::string_view AKey, const String& AHome) {
  std::optional<String> folder;
  while (!AConfig.empty()) {
    const std::size_t end = AConfig.find('\n');
    const std::string_view line = AConfig.substr(0, end);
    // A last line without "\n" has end == npos, so the whole rest is consumed and the loop ends.
    AConfig.remove_prefix(end == std::string_view::npos ? AConfig.size() : end + 1);
    // A later usable assignment replaces an earlier one. An unusable line leaves the earlier value
    // in place.
    if (std::optional<String> assigned = AssignedFolder(line, AKey, AHome)) folder = std::move(assigned);
  }
  return folder;
}

String GetDocumentsPath() {
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR";
  const String home = HomePath();
  std::string configFolder = Environment("XDG_CONFIG_HOME");
  // With an empty home this becomes "/.config".
  if (configFolder.empty()) configFolder = StringToUtf8(home) + "/.config";
  // A missing or unreadable file reads as empty text, so no folder is found and the environment
  // variable is tried next.
  if (std::optional<String> folder =
          UserDirFromConfig(ReadFileContents(configFolder + "/user-dirs.dirs").value_or(""), kKey, home))
    return WithoutTrailingSlash(*folder);
  if (const std::string folder = Environment(kKey.data()); !folder.empty())
    return WithoutTrailingSlash(Utf8ToString(folder));
  return WithoutTrailingSlash(home);
}

String GetTempPath() {
  const std::string folder = Environment("TMPDIR");
  return folder.empty() ? u"/tmp" : WithoutTrailingSlash(Utf8ToString(folder));
}

String GetProgramFileName() {
  // readlink writes no terminating NUL and cuts the name silently. A result as long as the buffer
  // may therefore be cut, so the buffer doubles (256, 512, ...) until the length fits with room to
  // spare.
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return u"";
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return Utf8ToString(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace rtl
