// The streams that hold no file: the stream base, memory and string streams (the file
// parts are in Streams.cpp).
#include "rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

#include "rtl/Exceptions.h"
#include "rtl/StreamErrors.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace streams {

void InvalidPosition() { throw EStreamError(u"Invalid stream position"); }

void InvalidSize() { throw EStreamError(u"Invalid stream size"); }

}  // namespace streams

namespace {

// Target of a seek in a stream whose position and size are known.
Int64 SeekTarget(Int64 Offset, TSeekOrigin Origin, Int64 Current, Int64 Size) {
  // Seeking past the end is allowed. With Size 10 and soEnd, Offset -3 gives 7, while Offset -11
  // gives -1 and raises.
  const Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? Current : Size;
  Int64 target;
  if (__builtin_add_overflow(base, Offset, &target) || target < 0) streams::InvalidPosition();
  return target;
}

}  // namespace

// ---- TStream ----

void TStream::ReadBuffer(void* Buffer, Int64 Count) {
  // A zero or negative Count does nothing. A short read raises instead of returning the shorter
  // count.
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError(u"Stream write error");
}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
  // A Count of zero or less copies the whole Source from its start; a positive Count copies from
  // Source's current position.
  if (Count <= 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  constexpr Int64 kBufferSize = 64 * 1024;
  // The buffer is no larger than the copy needs. For example, Count 150000 moves chunks of 65536,
  // 65536 and 18928 bytes.
  TBytes buffer(size_t(std::min(Count, kBufferSize)));
  for (Int64 left = Count; left > 0;) {
    const Int64 n = std::min(left, kBufferSize);
    Source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return Count;
}

Int64 TStream::Position() { return Seek(0, soCurrent); }

void TStream::SetPosition(Int64 Position) { Seek(Position, soBeginning); }

// Measures the size by seeking to the end and then restores the position; streams that know their
// size override this.
Int64 TStream::Size() {
  const Int64 position = Seek(0, soCurrent);
  const Int64 size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

// ---- TMemoryStream ----

Int64 TMemoryStream::Read(void* Buffer, Int64 Count) {
  const Int64 size = Size();
  // A position left beyond the end by a seek reads nothing.
  if (Count <= 0 || FPosition >= size) return 0;
  const Int64 n = std::min(Count, size - FPosition);
  std::memmove(Buffer, FData.data() + FPosition, size_t(n));
  FPosition += n;
  return n;
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count) {
  if (Count <= 0) return 0;
  Int64 end;
  // A position plus Count past Int64 range raises instead of wrapping.
  if (__builtin_add_overflow(FPosition, Count, &end)) streams::InvalidSize();
  const Byte* source = static_cast<const Byte*>(Buffer);
  if (end > Size()) {
    // The buffer may lie inside our own memory, which growing moves.
    const Byte* base = FData.data();
    // std::less gives a total order even for pointers into unrelated memory, so this test is
    // defined when Buffer is foreign.
    const bool own =
        std::less_equal<const Byte*>()(base, source) && std::less<const Byte*>()(source, base + FData.size());
    const size_t offset = own ? size_t(source - base) : 0;
    Resize(end);
    if (own) source = FData.data() + offset;
  }
  // memmove, because the source may overlap the destination when it lies in this stream's own
  // data.
  std::memmove(FData.data() + FPosition, source, size_t(Count));
  FPosition = end;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  FPosition = SeekTarget(Offset, Origin, FPosition, Size());
  return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) streams::InvalidSize();
  Resize(NewSize);
  // Shrinking below the position pulls the position back to the new end.
  FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Resize(Int64 NewSize) {
  try {
    // Both an allocation failure and a size beyond the container's limit surface as EStreamError.
    FData.resize(size_t(NewSize));
  } catch (const std::bad_alloc&) {
    throw EStreamError(u"Out of memory while expanding memory stream");
  } catch (const std::length_error&) {
    throw EStreamError(u"Out of memory while expanding memory stream");
  }
}

void TMemoryStream::Clear() {
  FData = TBytes();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  // Loading a stream into itself is a no-op.
  if (&Stream == this) return;
  Stream.SetPosition(0);
  const Int64 count = Stream.Size();
  Resize(count);
  // The position is kept, clamped to the new size, rather than rewound.
  FPosition = std::min(FPosition, count);
  // ReadBuffer raises EReadError when the source yields fewer than Size() bytes.
  Stream.ReadBuffer(FData.data(), count);
}

void TMemoryStream::SaveToStream(TStream& Stream) {
  if (&Stream == this) {
    // The copy keeps the bytes being written fixed while writing to this same stream grows FData.
    const TBytes copy = FData;
    Stream.WriteBuffer(copy.data(), Int64(copy.size()));
  } else {
    // Writes all the data regardless of this stream's position.
    Stream.WriteBuffer(FData.data(), Size());
  }
}

// ---- TStringStream ----

TStringStream::TStringStream(const String& AString) { FData = StringToUtf8Bytes(AString); }

// The whole content as text, independent of the position.
String TStringStream::DataString() const { return Utf8ToString(FData); }

String TStringStream::ReadString(Int64 Count) {
  // Count counts UTF-8 bytes, not characters. A negative Count, or a position at or past the end,
  // gives an empty string.
  const Int64 n = std::min(Count, Size() - FPosition);
  if (n <= 0) return String();
  const String text =
      Utf8ToString(std::string_view(reinterpret_cast<const char*>(FData.data()) + FPosition, size_t(n)));
  FPosition += n;
  return text;
}

void TStringStream::WriteString(const String& AString) {
  const std::string utf8 = StringToUtf8(AString);
  // Writes at the current position, overwriting what lies there and growing the stream as needed.
  Write(utf8.data(), Int64(utf8.size()));
}

}  // namespace rtl
