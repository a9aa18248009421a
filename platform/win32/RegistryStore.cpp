/*
 * Keeps registry keys in a map ordered by case-insensitive name, each key holding its values, and
 * reads and writes them as a line-based text file. Load replaces the whole map from the file and
 * Save writes the whole map out through an atomic file save. Between the two, HasKey, CreateKey,
 * DeleteKey and FindValues edit the map in memory only. Root paths, which have no backslash, exist
 * even without a record.
 */
#include "platform/win32/RegistryStore.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

namespace win32 {
namespace {

// Only ASCII letters fold, the same as in RegistryNameLess, so names that differ just in ASCII
// case are one key.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

bool IsRootPath(std::string_view path) { return path.find('\\') == std::string_view::npos; }

// The file keeps one record per line with fields separated by single blanks, so names
// escape blanks, control characters, "%" and bytes above 0x7E as %XX; data is hex.
const char kHex[] = "0123456789ABCDEF";

std::string EscapeName(std::string_view name) {
  std::string out;
  for (unsigned char c : name) {
    // A blank becomes "%20", "%" becomes "%25" and byte 0xC3 becomes "%C3", so no field ever holds
    // a blank for SplitFields to split on.
    if (c <= 0x20 || c == '%' || c >= 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

// Only upper-case digits are accepted, the ones kHex writes.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool DecodeHexPair(std::string_view text, std::size_t at, unsigned char& out) {
  if (at + 1 >= text.size()) return false;
  const int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
  if (high < 0 || low < 0) return false;
  out = static_cast<unsigned char>(high * 16 + low);
  return true;
}

bool UnescapeName(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned char c;
    // A "%" without two hex digits after it makes the file malformed.
    if (!DecodeHexPair(text, i + 1, c)) return false;
    out += char(c);
    i += 2;
  }
  return true;
}

std::string HexData(const std::vector<BYTE>& data) {
  std::string out;
  for (BYTE b : data) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

bool ParseHexData(std::string_view text, std::vector<BYTE>& out) {
  // An odd length is malformed; an empty field gives empty data.
  if (text.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned char b;
    if (!DecodeHexPair(text, i, b)) return false;
    out.push_back(b);
  }
  return true;
}

// For example, "value a 1 0A" gives four fields. Consecutive blanks give empty fields, and a
// trailing blank gives an empty last field.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', start);
    fields.push_back(line.substr(start, blank - start));
    if (blank == std::string_view::npos) return fields;
    start = blank + 1;
  }
}

bool ParseType(std::string_view text, DWORD& type) {
  // At most ten digits, so value cannot overflow before the range check.
  if (text.empty() || text.size() > 10) return false;
  unsigned long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + unsigned(c - '0');
  }
  if (value > 0xFFFFFFFFull) return false;
  type = static_cast<DWORD>(value);
  return true;
}

}  // namespace

bool RegistryNameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

LONG RegistryStore::Load(const std::string& file) {
  FKeys.clear();
  std::ifstream in(file, std::ios::binary);
  // A missing file is an empty store; a file that exists but will not open is access denied.
  if (!in) return access(file.c_str(), F_OK) == 0 ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
  Values* current = nullptr;
  std::string line, name;
  while (std::getline(in, line)) {
    const auto fields = SplitFields(line);
    if (fields.size() == 2 && fields[0] == "key") {
      if (!UnescapeName(fields[1], name) || name.empty()) return ERROR_BADDB;
      // Repeated key records for one path merge into one entry.
      current = &FKeys[name];
    } else if (fields.size() == 4 && fields[0] == "value" && current) {
      RegistryValue value;
      if (!UnescapeName(fields[1], name) || !ParseType(fields[2], value.Type) || !ParseHexData(fields[3], value.Data))
        return ERROR_BADDB;
      (*current)[name] = std::move(value);
    } else if (!line.empty()) {
      return ERROR_BADDB;
    }
  }
  return in.bad() ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

LONG RegistryStore::Save(const std::string& file) const {
  std::ostringstream text;
  for (const auto& [path, values] : FKeys) {
    text << "key " << EscapeName(path) << '\n';
    for (const auto& [name, value] : values)
      text << "value " << EscapeName(name) << ' ' << value.Type << ' ' << HexData(value.Data) << '\n';
  }
  const std::string bytes = text.str();
  try {
    // The whole text is built first; a failed write maps to ERROR_ACCESS_DENIED.
    rtl::SaveFileAtomically(file,
                            [&bytes](rtl::TStream& out) { out.WriteBuffer(bytes.data(), rtl::Int64(bytes.size())); });
  } catch (const rtl::EStreamError&) {
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

bool RegistryStore::HasKey(std::string_view path) const { return IsRootPath(path) || FKeys.find(path) != FKeys.end(); }

bool RegistryStore::HasSubKeys(std::string_view path) const {
  // Keys starting with "path\\" sort together from the lower bound of that prefix, so the first
  // key there decides. For example, with "A\\B\\C" stored, the prefix "A\\B\\" finds it.
  const std::string prefix = std::string(path) + '\\';
  const auto next = FKeys.lower_bound(prefix);
  return next != FKeys.end() && StartsWithName(next->first, prefix);
}

bool RegistryStore::CreateKey(std::string_view path) {
  // For "HKEY_CURRENT_USER\\A\\B", this adds "HKEY_CURRENT_USER" and "HKEY_CURRENT_USER\\A" first;
  // the result tells only whether the last path was new.
  for (std::size_t end = path.find('\\'); end != std::string_view::npos; end = path.find('\\', end + 1))
    FKeys.try_emplace(std::string(path.substr(0, end)));
  return FKeys.try_emplace(std::string(path)).second;
}

void RegistryStore::DeleteKey(std::string_view path) {
  const auto found = FKeys.find(path);
  // Only this key's record goes; callers check HasSubKeys first.
  if (found != FKeys.end()) FKeys.erase(found);
}

RegistryStore::Values* RegistryStore::FindValues(std::string_view path) {
  const auto found = FKeys.find(path);
  if (found != FKeys.end()) return &found->second;
  // A root gets an empty entry on demand, so values can be set on it.
  return IsRootPath(path) ? &FKeys[std::string(path)] : nullptr;
}

}  // namespace win32
