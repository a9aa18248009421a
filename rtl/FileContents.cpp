#include "rtl/FileContents.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace rtl {
namespace {

class TReadOnlyFile {
 public:
  explicit TReadOnlyFile(const std::string& APath) : FHandle(::open(APath.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TReadOnlyFile() {
    if (FHandle >= 0) ::close(FHandle);
  }
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  int Handle() const { return FHandle; }

 private:
  int FHandle;
};

}  // namespace

std::optional<std::string> ReadFileContents(const std::string& APath) {
  // A NUL inside the name would make the system open a shorter path.
  if (APath.find('\0') != std::string::npos) return std::nullopt;
  const TReadOnlyFile file(APath);
  if (file.Handle() < 0) return std::nullopt;
  std::string contents;
  // /proc files report a size of 0, so the size is found by reading to the end.
  char chunk[16384];
  for (;;) {
    const ssize_t count = ::read(file.Handle(), chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) return contents;
    contents.append(chunk, std::size_t(count));
  }
}

}  // namespace rtl
