#include "rtl/FilePaths.h"

namespace rtl {
namespace {

// Length of the folder part: one past the last delimiter, 0 when there is none.
size_t FolderLength(const String& FileName) {
  const size_t last = FileName.rfind(PathDelim);
  return last == String::npos ? 0 : last + 1;
}

}  // namespace

String ExtractFileName(const String& FileName) { return FileName.substr(FolderLength(FileName)); }

String ExtractFilePath(const String& FileName) { return FileName.substr(0, FolderLength(FileName)); }

String ExtractFileExt(const String& FileName) {
  const size_t dot = FileName.rfind(u'.');
  return dot == String::npos || dot < FolderLength(FileName) ? String() : FileName.substr(dot);
}

}  // namespace rtl
