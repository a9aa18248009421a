#include "rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/StreamErrors.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

String SystemErrorText(int code) { return Utf8ToString(std::system_category().message(code)); }

// The platform names the file with its full path in open errors.
String ExpandedFileName(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return Utf8ToString(full.empty() ? path : full.lexically_normal().string());
}

// read() and write() move at most this much per call on Linux.
constexpr Int64 kMaxSystemTransfer = Int64(1) << 30;

// Runs a read() or write() style call until Count bytes moved, the end, or an error.
template <typename Transfer>
Int64 TransferAll(Int64 Count, Transfer transfer) {
  Int64 done = 0;
  while (done < Count) {
    const ssize_t n = transfer(done, size_t(std::min(Count - done, kMaxSystemTransfer)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

// A NUL inside a name would silently shorten the path the system sees.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

String OpenErrorDetail(const std::string& path, int error) {
  return u"\"" + ExpandedFileName(path) + u"\". " + SystemErrorText(error);
}

[[noreturn]] void RaiseCreateError(const std::string& path, int error) {
  throw EFCreateError(u"Cannot create file " + OpenErrorDetail(path, error));
}

// Opens the file in one of the TFileStream modes and returns its handle.
int OpenFile(const std::string& path, Word Mode) {
  const bool create = (Mode & fmCreate) == fmCreate;
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (Mode & 3) {
      case fmOpenRead: flags |= O_RDONLY; break;
      case fmOpenWrite: flags |= O_WRONLY; break;
      case fmOpenReadWrite: flags |= O_RDWR; break;
      default: flags = -1;
    }
  }
  int error = 0;
  int handle = -1;
  if (flags == -1 || HasNul(path)) {
    error = EINVAL;
  } else {
    handle = ::open(path.c_str(), flags, 0666);
    struct stat info;
    if (handle < 0) {
      error = errno;
    } else if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
      error = EISDIR;  // a directory opens for reading on Linux, but is no file
      ::close(handle);
    }
  }
  if (error == 0) return handle;
  if (create) RaiseCreateError(path, error);
  throw EFOpenError(u"Cannot open file " + OpenErrorDetail(path, error));
}

// As many links as the system follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

// The file a save replaces: the end of a chain of symbolic links, so that the links stay.
std::string FollowLinks(const std::string& path) {
  std::filesystem::path file = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code noLink;
    const std::filesystem::path target = std::filesystem::read_symlink(file, noLink);
    if (noLink) return file.string();
    file = file.parent_path() / target;  // a relative target starts in the link's folder
  }
  RaiseCreateError(path, ELOOP);
}

// Leaves room for the suffix of a temporary name within the system's 255 bytes.
constexpr size_t kKeptNameBytes = 200;
constexpr int kMaxNameTries = 1000;

// Creates a new empty file in target's folder, named after it, and returns its handle (-1
// with errno set on failure). O_EXCL makes sure the file is nobody else's.
int CreateFileBeside(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path file = target;
  const std::string prefix =
      "." + file.filename().string().substr(0, kKeptNameBytes) + "." + std::to_string(::getpid());
  for (int tries = 0; tries < kMaxNameTries; ++tries) {
    name = (file.parent_path() / (prefix + "-" + std::to_string(counter++) + ".tmp")).string();
    const int handle = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0 || errno != EEXIST) return handle;
  }
  return -1;  // errno is still EEXIST
}

}  // namespace

// ---- Saving whole files ----

void SaveFileAtomically(const String& FileName, const TFileSaver& Write) {
  SaveFileAtomically(StringToUtf8(FileName), Write);
}

void SaveFileAtomically(const std::string& SystemFileName, const TFileSaver& Write) {
  TFileReplacement file(SystemFileName);
  Write(file.Stream());
  file.Commit();
}

TFileReplacement::TFileReplacement(const std::string& SystemFileName) : FFileName(SystemFileName) {
  if (HasNul(SystemFileName)) RaiseCreateError(SystemFileName, EINVAL);
  FTarget = FollowLinks(SystemFileName);
  struct stat old;
  const bool replacing = ::stat(FTarget.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    // A device or a pipe cannot be replaced and holds nothing to keep; a folder is refused.
    FFile.reset(
        new TFileStream(Utf8ToString(SystemFileName), TFileStream::TOpenHandle{OpenFile(SystemFileName, fmCreate)}));
    return;
  }
  // A rename needs only the folder's permission: a read-only file must stay protected.
  if (replacing && ::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0)
    RaiseCreateError(SystemFileName, errno);
  const int handle = CreateFileBeside(FTarget, FTemporary);
  if (handle < 0) RaiseCreateError(SystemFileName, errno);
  FFile.reset(new TFileStream(Utf8ToString(FTemporary), TFileStream::TOpenHandle{handle}));
  if (replacing) ::fchmod(handle, old.st_mode & 07777);  // failing, the file keeps the usual mode
}

TFileReplacement::~TFileReplacement() {
  FFile.reset();
  if (!FCommitted && !FTemporary.empty()) ::unlink(FTemporary.c_str());
}

void TFileReplacement::Commit() {
  if (FTemporary.empty()) {
    FCommitted = true;
    return;
  }
  const auto check = [this](bool done) {
    if (!done) RaiseCreateError(FFileName, errno);
  };
  // On disk before the rename, so that a crash leaves the old file or the whole new one.
  check(::fsync(FFile->FHandle) == 0);
  check(::close(std::exchange(FFile->FHandle, -1)) == 0);
  check(::rename(FTemporary.c_str(), FTarget.c_str()) == 0);
  FCommitted = true;
}

// ---- TMemoryStream ----

void TMemoryStream::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const String& FileName) {
  SaveFileAtomically(FileName, [this](TStream& file) { SaveToStream(file); });
}

// ---- TFileStream ----

TFileStream::TFileStream(const String& AFileName, Word Mode)
    : TFileStream(AFileName, TOpenHandle{OpenFile(StringToUtf8(AFileName), Mode)}) {}

TFileStream::TFileStream(String AFileName, TOpenHandle AHandle)
    : FFileName(std::move(AFileName)), FHandle(AHandle.Handle) {}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

Int64 TFileStream::Read(void* Buffer, Int64 Count) {
  Byte* target = static_cast<Byte*>(Buffer);
  return TransferAll(Count, [&](Int64 done, size_t n) { return ::read(FHandle, target + done, n); });
}

Int64 TFileStream::Write(const void* Buffer, Int64 Count) {
  const Byte* source = static_cast<const Byte*>(Buffer);
  return TransferAll(Count, [&](Int64 done, size_t n) { return ::write(FHandle, source + done, n); });
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t position = ::lseek(FHandle, off_t(Offset), whence);
  if (position < 0) streams::InvalidPosition();
  return Int64(position);
}

Int64 TFileStream::Size() {
  struct stat info;
  return ::fstat(FHandle, &info) == 0 ? Int64(info.st_size) : TStream::Size();
}

void TFileStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) streams::InvalidSize();
  if (::ftruncate(FHandle, off_t(NewSize)) != 0)
    throw EStreamError(u"Error setting stream size. " + SystemErrorText(errno));
  Seek(NewSize, soBeginning);
}

}  // namespace rtl
