/*
 * Tests the stream classes. Memory, byte-array, UTF-8 string and file streams share one model of
 * size and position, which a parameterized fixture checks once per kind; each kind's own members
 * are then tested separately. The file tests cover open modes, and errors that name the full path
 * and the system reason. They also cover SaveFileAtomically, which takes a callback that writes
 * into a stream. It must leave the folder unchanged on failure, follow links without replacing
 * them, keep file modes and write into pipes. Helpers write whole buffers, read everything back
 * from position zero, and capture the message of an expected exception.
 */
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"
#include "support/FileReplacement.h"
#include "support/PrintFields.h"
#include "support/TempDir.h"

namespace rtl {
namespace {

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

// Produces each of the 256 byte values in order, repeated, to show no byte is altered or treated
// as text. A repeat of 3 gives 768 bytes.
std::string AllByteValues(int repeat = 1) {
  std::string bytes;
  for (int r = 0; r < repeat; ++r)
    for (int b = 0; b < 256; ++b) bytes.push_back(char(b));
  return bytes;
}

// Uses WriteBuffer, which raises EWriteError when the stream cannot take the bytes, as the
// read-only file test shows.
void WriteText(TStream& stream, const std::string& bytes) { stream.WriteBuffer(bytes.data(), Int64(bytes.size())); }

// Everything from the start, leaving the position at the end.
std::string ReadAll(TStream& stream) {
  // The position is reset to 0 and the size read before ReadBuffer. ReadBuffer raises on a short
  // read, so missing bytes fail the test rather than reading as padding zeros.
  stream.SetPosition(0);
  std::string bytes(size_t(stream.Size()), '\0');
  stream.ReadBuffer(bytes.data(), Int64(bytes.size()));
  return bytes;
}

template <typename E>
String MessageOf(const std::function<void()>& action) {
  // Returns the message of an E raised by action. Other exception types propagate, and no
  // exception at all gives a marker that cannot match an expected message.
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return u"<nothing raised>";
}

// The behaviour every stream kind shares runs against each of them.
enum class Kind { Memory, Bytes, String, File };

void PrintTo(Kind AKind, std::ostream* AOut) {
  // Used to name rows in test output; the array follows the order of Kind.
  static const char* const names[] = {"Memory", "Bytes", "String", "File"};
  *AOut << names[int(AKind)];
}

class AnyStream : public testing::TestWithParam<Kind> {
 protected:
  std::unique_ptr<TStream> Make() {
    // The File case breaks out of the switch to build a file stream. It uses fmCreate in the
    // fixture's temporary folder, so the stream starts empty.
    switch (GetParam()) {
      case Kind::Memory: return std::make_unique<TMemoryStream>();
      case Kind::Bytes: return std::make_unique<TBytesStream>();
      case Kind::String: return std::make_unique<TStringStream>();
      case Kind::File: break;
    }
    return std::make_unique<TFileStream>(Utf8ToString(dir.File("s.bin")), fmCreate);
  }
  TempDir dir;
};

TEST_P(AnyStream, KeepsEveryByteValue) {
  auto s = Make();
  const std::string bytes = AllByteValues(3);
  WriteText(*s, bytes);
  // 768 is three copies of 256 bytes, and writing leaves the position at the end.
  EXPECT_EQ(s->Size(), 768);
  EXPECT_EQ(s->Position(), 768);
  EXPECT_EQ(ReadAll(*s), bytes);
}

TEST_P(AnyStream, SeeksFromEachOrigin) {
  auto s = Make();
  WriteText(*s, "0123456789");
  // Seek returns the new position: 4, then 4 - 3 = 1, then 10 - 2 = 8.
  EXPECT_EQ(s->Seek(4, soBeginning), 4);
  EXPECT_EQ(s->Seek(-3, soCurrent), 1);
  EXPECT_EQ(s->Seek(-2, soEnd), 8);
  char c = 0;
  // Reading the byte at 8 gives '8' and leaves the position at 9, which the failing calls below
  // must not change.
  s->ReadBuffer(&c, 1);
  EXPECT_EQ(c, '8');
  // Before the start is an error and leaves the position alone.
  EXPECT_THROW(s->Seek(-11, soEnd), EStreamError);
  EXPECT_THROW(s->SetPosition(-1), EStreamError);
  EXPECT_EQ(s->Position(), 9);
}

TEST_P(AnyStream, ReadStopsAtTheEndAndReadBufferRaises) {
  auto s = Make();
  WriteText(*s, "abc");
  s->SetPosition(1);
  char buffer[8] = {};
  // From position 1 of three bytes only two remain, so Read returns 2 instead of failing. At the
  // end, and for a negative count, it returns 0.
  EXPECT_EQ(s->Read(buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "bc");
  EXPECT_EQ(s->Read(buffer, 8), 0);
  EXPECT_EQ(s->Read(buffer, -1), 0);
  s->SetPosition(1);
  // Asking ReadBuffer for 3 bytes when only 2 remain raises EReadError with exactly this message.
  EXPECT_EQ(MessageOf<EReadError>([&] { s->ReadBuffer(buffer, 3); }), u"Stream read error");
  s->SetPosition(100);  // past the end reads nothing
  EXPECT_EQ(s->Read(buffer, 1), 0);
}

TEST_P(AnyStream, TruncatesAndExtendsWithZeros) {
  auto s = Make();
  WriteText(*s, "0123456789");
  // After shrinking to 4 and growing to 6, the two new bytes read as zeros, not the old 4 and 5.
  s->SetSize(4);
  EXPECT_EQ(s->Size(), 4);
  EXPECT_EQ(ReadAll(*s), "0123");
  s->SetSize(6);
  EXPECT_EQ(ReadAll(*s), std::string("0123\0\0", 6));
  // ReadAll left the position at 6, so shrinking to 0 also pulls the position back to 0.
  s->SetSize(0);
  EXPECT_EQ(s->Size(), 0);
  EXPECT_EQ(s->Position(), 0);
  EXPECT_THROW(s->SetSize(-1), EStreamError);
}

TEST_P(AnyStream, AppendsAfterSeekingToTheEndAndOverwritesInside) {
  auto s = Make();
  WriteText(*s, "head");
  s->SetPosition(0);
  // Writing inside the data overwrites in place and does not change the size.
  WriteText(*s, "H");
  s->Seek(0, soEnd);
  WriteText(*s, "+tail");
  EXPECT_EQ(ReadAll(*s), "Head+tail");
}

TEST_P(AnyStream, WritingPastTheEndFillsTheGapWithZeros) {
  auto s = Make();
  WriteText(*s, "ab");
  // Seeking 3 past an end of 2 gives position 5. The write at 5 then grows the size to 6 and fills
  // bytes 2 to 4 with zeros.
  EXPECT_EQ(s->Seek(3, soEnd), 5);
  EXPECT_EQ(s->Size(), 2);  // seeking alone does not grow
  WriteText(*s, "z");
  EXPECT_EQ(s->Size(), 6);
  EXPECT_EQ(ReadAll(*s), std::string("ab\0\0\0z", 6));
}

TEST_P(AnyStream, CopyFromTakesAllFromTheStartOrCountFromThePosition) {
  TBytesStream source(TBytes{1, 2, 3, 4, 5});
  source.Seek(0, soEnd);
  auto s = Make();
  EXPECT_EQ(s->CopyFrom(source, 0), 5);  // 0: everything, whatever the position
  source.SetPosition(3);
  // From position 3, a count of 2 copies the bytes 4 and 5, appended after the first five.
  EXPECT_EQ(s->CopyFrom(source, 2), 2);
  EXPECT_EQ(ReadAll(*s), std::string("\1\2\3\4\5\4\5", 7));
  source.SetPosition(4);
  // From position 4 only one byte remains, so a count of 2 raises EReadError.
  EXPECT_THROW(s->CopyFrom(source, 2), EReadError);
}

// PrintToStringParamName uses the PrintTo above to build the test names.
INSTANTIATE_TEST_SUITE_P(Kinds, AnyStream, testing::Values(Kind::Memory, Kind::Bytes, Kind::String, Kind::File),
                         testing::PrintToStringParamName());

// ---- memory, bytes and string streams ----

TEST(MemoryStream, SetSizeKeepsThePositionUnlessPastTheNewEnd) {
  TMemoryStream s;
  WriteText(s, "0123456789");
  // Growing to 8 keeps position 3. Shrinking to 5 while at 7 pulls the position back to the new
  // end.
  s.SetPosition(3);
  s.SetSize(8);
  EXPECT_EQ(s.Position(), 3);
  s.SetPosition(7);
  s.SetSize(5);
  EXPECT_EQ(s.Position(), 5);
}

TEST(MemoryStream, WritesFromItsOwnMemoryWhileGrowing) {
  TMemoryStream s;
  WriteText(s, "abc");
  // The source pointer lies inside the buffer that this write may reallocate. Doubling six times
  // gives 3 × 2^6 = 192 bytes.
  for (int i = 0; i < 6; ++i) s.WriteBuffer(s.Memory(), s.Size());  // doubles each time
  EXPECT_EQ(s.Size(), 3 * 64);
  // 186 is 192 - 6, so the substring is the last two copies of abc.
  EXPECT_EQ(ReadAll(s).substr(186), "abcabc");
}

TEST(MemoryStream, ClearLoadAndSave) {
  TBytesStream source(TBytes{9, 8, 7});
  TMemoryStream s;
  WriteText(s, "old content");
  // Loading replaces the old content entirely, leaving only the three source bytes.
  s.LoadFromStream(source);
  EXPECT_EQ(ReadAll(s), "\x09\x08\x07");
  TMemoryStream copy;
  s.SetPosition(2);
  s.SaveToStream(copy);  // the whole content, whatever the position
  EXPECT_EQ(ReadAll(copy), "\x09\x08\x07");
  // Clear drops both the content and the position.
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
}

TEST(BytesStream, BytesHoldExactlySizeBytes) {
  TBytesStream s(TBytes{1, 2, 3});
  EXPECT_EQ(s.Position(), 0);
  // Bytes returns exactly Size bytes, with no spare capacity, both after growing and after
  // shrinking to 1.
  s.Seek(0, soEnd);
  WriteText(s, "\x04");
  EXPECT_EQ(s.Bytes(), (TBytes{1, 2, 3, 4}));
  s.SetSize(1);
  EXPECT_EQ(s.Bytes(), TBytes{1});
}

TEST(StringStream, HoldsUtf8Text) {
  TStringStream s(u"Grüße €");
  EXPECT_EQ(s.Position(), 0);
  EXPECT_EQ(s.Bytes(), StringToUtf8Bytes(u"Grüße €"));
  EXPECT_EQ(s.DataString(), u"Grüße €");
  // ReadString counts bytes rather than characters, and stops at the end of the data.
  EXPECT_EQ(s.ReadString(2), u"Gr");
  EXPECT_EQ(s.ReadString(100), u"üße €");
  EXPECT_EQ(s.ReadString(5), u"");
  s.SetPosition(0);
  // Writing at position 0 overwrites two bytes in place, so the rest of the text is kept.
  s.WriteString(u"Kr");
  EXPECT_EQ(s.DataString(), u"Krüße €");
  s.Seek(0, soEnd);
  s.WriteString(u"!");
  EXPECT_EQ(s.DataString(), u"Krüße €!");
  s.SetPosition(2);
  EXPECT_EQ(s.ReadString(1), u"\uFFFD");  // half of a two-byte sequence
  TStringStream invalid;
  // Bytes that are not valid UTF-8 become U+FFFD when read as text.
  WriteText(invalid, "a\xFFz");
  EXPECT_EQ(invalid.DataString(), u"a\uFFFDz");
}

// ---- files ----

class FileStreamTest : public testing::Test {
 protected:
  // Gives the full path of a name in the fixture's folder, as a String for the stream API.
  String Name(const std::string& name) const { return Utf8ToString(dir.File(name)); }
  TempDir dir;
};

TEST_F(FileStreamTest, MemoryStreamFileRoundTripKeepsEveryByte) {
  const std::string bytes = AllByteValues(4);
  TMemoryStream out;
  WriteText(out, bytes);
  // 1024 bytes covering every value go through a file and back, by SaveToFile and then
  // LoadFromFile.
  out.SaveToFile(Name("all.bin"));
  EXPECT_EQ(ReadFileBytes(dir.File("all.bin")), bytes);
  TMemoryStream in;
  in.LoadFromFile(Name("all.bin"));
  EXPECT_EQ(ReadAll(in), bytes);
}

TEST_F(FileStreamTest, MemoryStreamSaveReplacesTheFile) {
  // Runs the shared replacement check, using SaveToFile of a string stream as the saving step.
  EXPECT_TRUE(testsupport::SaveReplacesTheFile([](const std::string& APath) {
    TStringStream text(u"new");
    text.SaveToFile(Utf8ToString(APath));
  }));
}

TEST_F(FileStreamTest, CreateTruncatesAndOpenModesKeepTheContent) {
  WriteFileBytes(dir.File("f"), "previous content");
  { TFileStream s(Name("f"), fmCreate); }
  EXPECT_EQ(ReadFileBytes(dir.File("f")), "");
  WriteFileBytes(dir.File("f"), "0123456789");
  {
    // fmOpenReadWrite keeps the content, and the write at position 2 replaces bytes in place.
    TFileStream s(Name("f"), fmOpenReadWrite);
    EXPECT_EQ(s.Size(), 10);
    s.SetPosition(2);
    WriteText(s, "ab");
  }
  {
    // fmOpenWrite also keeps the content; seeking to the end then appends.
    TFileStream s(Name("f"), fmOpenWrite);
    s.Seek(0, soEnd);
    WriteText(s, "!");
  }
  EXPECT_EQ(ReadFileBytes(dir.File("f")), "01ab456789!");
  TFileStream reader(Name("f"), fmOpenRead);
  EXPECT_EQ(reader.FileName(), Name("f"));
  EXPECT_EQ(ReadAll(reader), "01ab456789!");
}

TEST_F(FileStreamTest, SetSizeMovesThePositionToTheNewSize) {
  TFileStream s(Name("f"), fmCreate);
  WriteText(s, "0123456789");
  s.SetPosition(2);
  // Unlike the memory stream, the file stream moves the position to the new size even when it was
  // before it: 2 becomes 6. The shrink is visible on disk at once.
  s.SetSize(6);
  EXPECT_EQ(s.Position(), 6);
  EXPECT_EQ(ReadFileBytes(dir.File("f")), "012345");
}

TEST_F(FileStreamTest, AccessThatTheModeForbidsRaises) {
  WriteFileBytes(dir.File("f"), "data");
  TFileStream reader(Name("f"), fmOpenRead);
  // A read-only stream rejects writes and resizing, and a write-only stream rejects reads. The
  // file keeps its data through all of them.
  EXPECT_EQ(MessageOf<EWriteError>([&] { WriteText(reader, "x"); }), u"Stream write error");
  EXPECT_THROW(reader.SetSize(1), EStreamError);
  TFileStream writer(Name("f"), fmOpenWrite);
  char c;
  EXPECT_EQ(MessageOf<EReadError>([&] { writer.ReadBuffer(&c, 1); }), u"Stream read error");
  EXPECT_EQ(ReadFileBytes(dir.File("f")), "data");
}

struct OpenErrorCase {
  std::string name;  // relative to the temporary folder
  Word mode;
  std::string expected;  // "<path>" stands for the full path
};

void PrintTo(const OpenErrorCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.name, ARow.mode, ARow.expected);
}

// Combines the file fixture's temporary folder with a table row.
class FileStreamOpenError : public FileStreamTest, public testing::WithParamInterface<OpenErrorCase> {};

TEST_P(FileStreamOpenError, NamesTheFullPathAndTheSystemReason) {
  // The subfolder is for the rows that open a directory as a file.
  std::filesystem::create_directory(dir.File("folder"));
  const OpenErrorCase& c = GetParam();
  std::string expected = c.expected;
  // Replaces the six characters of <path> with the row's full path; every row contains the marker.
  expected.replace(expected.find("<path>"), 6, dir.File(c.name));
  String message;
  try {
    TFileStream s(Name(c.name), c.mode);
    // Reaching this line means the constructor succeeded, which fails the row.
    FAIL() << "no error for " << c.name;
  } catch (const EFCreateError& e) {
    EXPECT_NE(c.mode, fmOpenRead);  // create errors only come from fmCreate
    message = e.Message();
  } catch (const EFOpenError& e) {
    EXPECT_NE(c.mode, fmCreate);
    message = e.Message();
  }
  EXPECT_EQ(StringToUtf8(message), expected);
}

// Failed opens report Cannot open and failed creates report Cannot create, each followed by the
// system's error text.
INSTANTIATE_TEST_SUITE_P(
    Table, FileStreamOpenError,
    testing::Values(
        OpenErrorCase{"missing.bin", fmOpenRead, "Cannot open file \"<path>\". No such file or directory"},
        OpenErrorCase{"missing.bin", fmOpenReadWrite, "Cannot open file \"<path>\". No such file or directory"},
        OpenErrorCase{"no/such/dir.bin", fmCreate, "Cannot create file \"<path>\". No such file or directory"},
        OpenErrorCase{"folder", fmOpenRead, "Cannot open file \"<path>\". Is a directory"},
        OpenErrorCase{"folder", fmCreate, "Cannot create file \"<path>\". Is a directory"}));

TEST_F(FileStreamTest, ErrorsExpandRelativeNamesAndRejectEmbeddedNul) {
  const std::string cwd = std::filesystem::current_path().string();
  // A relative name appears in the message expanded against the current folder.
  EXPECT_EQ(MessageOf<EFOpenError>([] { TFileStream s(u"./no-such-file.x", fmOpenRead); }),
            Utf8ToString("Cannot open file \"" + cwd + "/no-such-file.x\". No such file or directory"));
  WriteFileBytes(dir.File("a"), "x");
  // A name with an embedded NUL raises an error. The file a, named by the part before the NUL,
  // stays as it was.
  const String withNul = Name("a") + String(1, u'\0') + u"b";
  EXPECT_THROW(TFileStream(withNul, fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(withNul, fmCreate), EFCreateError);
  EXPECT_EQ(ReadFileBytes(dir.File("a")), "x");  // the shortened name was never touched
}

// ---- saving whole files ----

TFileSaver Writing(const std::string& bytes) {
  // Turns fixed bytes into a saving callback. The bytes are captured by value, so the callback
  // outlives its argument.
  return [bytes](TStream& file) { WriteText(file, bytes); };
}

// Each entry of the folder with the bytes of a file, the target of a link, or "<folder>".
std::map<std::string, std::string> FolderState(const std::string& folder) {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    // Symlinks are checked first, so a link is recorded by its target text and never followed.
    // This also keeps the looping links from failing the scan.
    if (entry.is_symlink())
      state[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    else
      state[name] = entry.is_directory() ? "<folder>" : ReadFileBytes(entry.path());
  }
  return state;
}

struct FailedSaveCase {
  std::string name;      // saved to, relative to the folder
  TFileSaver write;      // nil: writes "new"
  std::string expected;  // the message; "<path>" stands for the full path of name
};

void PrintTo(const FailedSaveCase& ARow, std::ostream* AOut) { *AOut << ARow.name; }

class SaveFileFailure : public FileStreamTest, public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(SaveFileFailure, LeavesTheFolderAsItWasAndNamesTheCause) {
  const FailedSaveCase& c = GetParam();
  // The folder holds an old file, a subfolder and two links that point at each other. Comparing
  // whole folder states shows a failed save changed nothing and left no temporary file behind.
  WriteFileBytes(dir.File("old.txt"), "old content");
  std::filesystem::create_directory(dir.File("folder"));
  std::filesystem::create_symlink("loop-b", dir.File("loop-a"));
  std::filesystem::create_symlink("loop-a", dir.File("loop-b"));
  const auto before = FolderState(dir.Path());
  std::string expected = c.expected;
  // Rows without <path> keep their message exactly as written.
  if (const size_t at = expected.find("<path>"); at != std::string::npos) expected.replace(at, 6, dir.File(c.name));
  EXPECT_EQ(StringToUtf8(
                MessageOf<EStreamError>([&] { SaveFileAtomically(Name(c.name), c.write ? c.write : Writing("new")); })),
            expected);
  EXPECT_EQ(FolderState(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFileFailure,
    testing::Values(
        // the writer fails part way: its error comes through, the old file stays
        FailedSaveCase{"old.txt",
                       [](TStream& file) {
                         // The writer fails after writing part of the data, and the old content
                         // must survive.
                         WriteText(file, "half");
                         throw EWriteError(u"Stream write error");
                       },
                       "Stream write error"},
        FailedSaveCase{"folder", nullptr, "Cannot create file \"<path>\". Is a directory"},
        FailedSaveCase{"no/such/folder.txt", nullptr, "Cannot create file \"<path>\". No such file or directory"},
        FailedSaveCase{"loop-a", nullptr, "Cannot create file \"<path>\". Too many levels of symbolic links"},
        FailedSaveCase{std::string("old.txt\0x", 9), nullptr, "Cannot create file \"<path>\". Invalid argument"}));

TEST_F(FileStreamTest, SaveReplacesAFileKeepingItsModeAndGivesANewOneTheUsualMode) {
  EXPECT_TRUE(
      testsupport::SaveReplacesTheFile([](const std::string& path) { SaveFileAtomically(path, Writing("new")); }));
  // With umask 027, the new file is expected at 0640, the usual 0666 less the masked bits. The old
  // mask is restored right after the save.
  const mode_t umask = ::umask(027);
  SaveFileAtomically(Name("new.txt"), Writing("new"));
  ::umask(umask);
  EXPECT_EQ(testsupport::PermissionsOf(dir.File("new.txt")), 0640u);
  // A name as long as the system allows still leaves room for the temporary one.
  const std::string longest(255, 'n');
  SaveFileAtomically(Name(longest), Writing("long"));
  EXPECT_EQ(ReadFileBytes(dir.File(longest)), "long");
  // Only the two saved files remain, so no temporary name is left behind, even for the longest
  // name.
  EXPECT_EQ(testsupport::FolderEntries(dir.Path()), (std::vector<std::string>{"new.txt", longest}));
}

// Saving through a link writes to its target, creating the target when the link dangles. Both
// links remain links.
TEST_F(FileStreamTest, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
  std::filesystem::create_directory(dir.File("real"));
  WriteFileBytes(dir.File("real/file.txt"), "old");
  std::filesystem::create_symlink("real/file.txt", dir.File("link"));
  std::filesystem::create_symlink("real/missing.txt", dir.File("dangling"));
  SaveFileAtomically(Name("link"), Writing("through the link"));
  SaveFileAtomically(Name("dangling"), Writing("made by the save"));
  EXPECT_EQ(FolderState(dir.Path()),
            (std::map<std::string, std::string>{
                {"dangling", "-> real/missing.txt"}, {"link", "-> real/file.txt"}, {"real", "<folder>"}}));
  EXPECT_EQ(FolderState(dir.File("real")), (std::map<std::string, std::string>{{"file.txt", "through the link"},
                                                                               {"missing.txt", "made by the save"}}));
}

TEST_F(FileStreamTest, SaveToAPipeWritesIntoIt) {
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // The reading end is open before the save, so the bytes wait in the pipe.
  const int reader = ::open(dir.File("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  SaveFileAtomically(Name("pipe"), Writing("through the pipe"));
  char buffer[64] = {};
  // The data is already in the pipe, so the read does not wait. A failed read of -1 is clamped to
  // 0 for the comparison.
  const ssize_t received = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, size_t(std::max<ssize_t>(received, 0))), "through the pipe");
  struct stat info {};
  // lstat shows the path is still a FIFO and was not replaced by a regular file.
  ASSERT_EQ(::lstat(dir.File("pipe").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(FileStreamTest, SaveLeavesAReadOnlyFileAlone) {
  // The superuser ignores the 0444 mode, so the expected refusal would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write read-only files";
  WriteFileBytes(dir.File("locked.txt"), "old");
  ::chmod(dir.File("locked.txt").c_str(), 0444);
  // The refusal is reported as a create error naming the full path, and the old bytes stay.
  EXPECT_EQ(MessageOf<EFCreateError>([&] { SaveFileAtomically(Name("locked.txt"), Writing("new")); }),
            Utf8ToString("Cannot create file \"" + dir.File("locked.txt") + "\". Permission denied"));
  EXPECT_EQ(ReadFileBytes(dir.File("locked.txt")), "old");
}

}  // namespace
}  // namespace rtl
