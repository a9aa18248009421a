#pragma once
// Byte streams: the abstract TStream and its memory, bytes, string (UTF-8) and file
// forms. All are byte-transparent: any byte value goes in and comes out unchanged.
#include <functional>
#include <memory>
#include <string>

#include "rtl/BaseTypes.h"
#include "rtl/Object.h"

namespace rtl {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// Open modes of TFileStream.
inline constexpr Word fmCreate = 0xFF00;  // create or truncate, then read and write
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;

class TStream : public TObject {
 public:
  // Transfer up to Count bytes at the position and advance it; return the number of
  // bytes transferred (0 for Count <= 0 or at the end).
  virtual Int64 Read(void* Buffer, Int64 Count) = 0;
  virtual Int64 Write(const void* Buffer, Int64 Count) = 0;
  // Moves the position and returns it. A position past the end is allowed (a later
  // write fills the gap with zero bytes); one before the start raises EStreamError.
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  // Transfer exactly Count bytes or raise EReadError "Stream read error" /
  // EWriteError "Stream write error".
  void ReadBuffer(void* Buffer, Int64 Count);
  void WriteBuffer(const void* Buffer, Int64 Count);

  // Copies Count bytes from Source's position; Count <= 0 copies all of Source from
  // its start. Returns the number of bytes copied; raises EReadError when Source has
  // fewer bytes.
  Int64 CopyFrom(TStream& Source, Int64 Count);

  Int64 Position();
  void SetPosition(Int64 Position);
  virtual Int64 Size();
  // Truncates or extends (with zero bytes) the stream; a negative size raises
  // EStreamError.
  virtual void SetSize(Int64 NewSize) = 0;
};

// A stream over a growable block of memory. SetSize keeps the position unless it lies
// past the new end, in which case it moves to the end.
class TMemoryStream : public TStream {
 public:
  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return Int64(FData.size()); }
  void SetSize(Int64 NewSize) override;

  // The Size bytes of the stream; valid until the size changes.
  Byte* Memory() { return FData.data(); }
  const Byte* Memory() const { return FData.data(); }
  void Clear();

  // Replaces the content with all of Stream (read from its start); the position is
  // kept unless it lies past the new end.
  void LoadFromStream(TStream& Stream);
  void LoadFromFile(const String& FileName);
  // Write the whole content, whatever the position. SaveToFile goes through
  // SaveFileAtomically: when it fails, the file is unchanged.
  void SaveToStream(TStream& Stream);
  void SaveToFile(const String& FileName);

 protected:
  TBytes FData;
  Int64 FPosition = 0;

 private:
  void Resize(Int64 NewSize);
};

class TBytesStream : public TMemoryStream {
 public:
  TBytesStream() = default;
  explicit TBytesStream(TBytes ABytes) { FData = std::move(ABytes); }
  // Exactly Size bytes.
  const TBytes& Bytes() const { return FData; }
};

// A bytes stream whose text is UTF-8 (invalid bytes read as U+FFFD).
class TStringStream : public TBytesStream {
 public:
  TStringStream() = default;
  explicit TStringStream(const String& AString);
  // The whole content as text.
  String DataString() const;
  // Reads up to Count bytes from the position as text.
  String ReadString(Int64 Count);
  // Writes the text's UTF-8 bytes at the position.
  void WriteString(const String& AString);
};

// Writes the stream a whole file is saved from (see SaveFileAtomically).
using TFileSaver = std::function<void(TStream& Stream)>;

// A stream over an open file. Raises EFCreateError "Cannot create file \"<full
// path>\". <system error>" when fmCreate fails and EFOpenError "Cannot open file
// \"<full path>\". <system error>" when an open mode fails (also for a directory).
// SetSize moves the position to the new size.
class TFileStream : public TStream {
 public:
  TFileStream(const String& AFileName, Word Mode);
  ~TFileStream() override;

  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  // Raises EStreamError when the file cannot be resized.
  void SetSize(Int64 NewSize) override;

  const String& FileName() const { return FFileName; }

 private:
  friend class TFileReplacement;

  // An open handle, which the stream adopts and its destructor closes.
  struct TOpenHandle {
    int Handle;
  };
  TFileStream(String AFileName, TOpenHandle AHandle);

  String FFileName;
  int FHandle = -1;
};

// Saves a whole file so that a failure never damages the file it replaces: Write gets a
// stream on a new file in the same folder, which takes FileName's place (a rename) only
// after Write returned and the bytes reached the disk. When anything fails, the file is
// unchanged, the new file is removed and the error propagates: Write's own, or
// EFCreateError "Cannot create file \"<full path>\". <system error>" when the new file
// cannot be made, written out or renamed, or FileName is a read-only file.
// A new file gets mode 0666 less the umask, a replaced one keeps its mode; a symbolic link
// is followed and stays a link. Other hard links of a replaced file keep the old content.
// What cannot be replaced (a device, a pipe) is written directly; a folder raises
// EFCreateError "... Is a directory".
void SaveFileAtomically(const String& FileName, const TFileSaver& Write);
// The same for a file name in the system's own bytes.
void SaveFileAtomically(const std::string& SystemFileName, const TFileSaver& Write);

// The open form of SaveFileAtomically, for content that arrives piece by piece: Stream()
// writes a new file beside FileName, which takes its place in Commit. Destroyed without a
// Commit (or after a failed one), the new file is removed and FileName is unchanged. The
// constructor and Commit raise as SaveFileAtomically does.
class TFileReplacement {
 public:
  explicit TFileReplacement(const std::string& SystemFileName);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  TStream& Stream() { return *FFile; }
  void Commit();

 private:
  std::string FFileName;
  std::string FTarget;
  std::string FTemporary;  // empty when FileName is written directly (a device, a pipe)
  std::unique_ptr<TFileStream> FFile;
  bool FCommitted = false;
};

}  // namespace rtl
