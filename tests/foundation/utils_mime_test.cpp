/*
 * Exercises the MIME helpers: the raw extension-to-type rows from MimeRows, lookups by file name
 * with GetMimeType and by type with GetFileExtension, the counted module start-up that owns the
 * lookup table, and sniffing a stream's leading bytes with GetImageType and GetMimeType(stream,
 * reset). Table tests pin the row count, type grouping, letter case and duplicate extensions, so
 * edits to the rows show up first there. Lookup fixtures derive from Mime, which initialises
 * before and finalises after each test. Life-cycle tests instead drop the table first, then check
 * that lookups build it on demand, that start-ups nest by count, and that racing first lookups all
 * get an answer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.Mime.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::String;
using U = TVKOZRLUtils;
using mime::MimeRows;
using mime::TMimeRow;

// The answer for names with no known extension, and for the sniffed image types ".unknown" and
// ".empty".
constexpr char16_t kOctetStream[] = u"application/octet-stream";

// Each test runs with the module started, and shuts it down again.
class Mime : public testing::Test {
 protected:
  // Paired with TearDown so each test adds one start-up and removes it again, leaving the count
  // where it was.
  void SetUp() override { InitializeVKOZRLUtils(); }
  void TearDown() override { FinalizeVKOZRLUtils(); }
};

// Collects every type listed for an exact, case-sensitive extension, in table order.
std::vector<String> TypesOfExtension(std::u16string_view ext) {
  std::vector<String> types;
  for (const TMimeRow& row : MimeRows())
    if (row.Ext == ext) types.emplace_back(row.Mime);
  return types;
}

// --- The table ---------------------------------------------------------------------

TEST(MimeTable, HasItsTotals) {
  // 998 rows but only 984 distinct extensions. The 14 extra rows come from the 13 repeated
  // extensions: twelve appear twice and "xml" three times, so 12 + 2 = 14.
  std::set<std::u16string_view> extensions, types;
  for (const TMimeRow& row : MimeRows()) {
    extensions.insert(row.Ext);
    types.insert(row.Mime);
  }
  EXPECT_EQ(MimeRows().size(), 998u);
  EXPECT_EQ(extensions.size(), 984u);
  EXPECT_EQ(types.size(), 773u);
}

TEST(MimeTable, GroupsFollowEachOtherInOrder) {
  // Counts runs of rows sharing the part before '/'. A group that came back later would add a
  // second entry, so matching the list proves each group is contiguous and in this order. The
  // counts add up to 998.
  std::vector<std::pair<std::u16string, int>> groups;
  for (const TMimeRow& row : MimeRows()) {
    // Without a '/', find gives npos and the whole type is taken as the group.
    const std::u16string group(row.Mime.substr(0, row.Mime.find(u'/')));
    if (groups.empty() || groups.back().first != group) groups.emplace_back(group, 0);
    ++groups.back().second;
  }
  const std::vector<std::pair<std::u16string, int>> expected = {
      {u"application", 734}, {u"audio", 47}, {u"chemical", 6}, {u"image", 59},      {u"message", 2},
      {u"model", 19},        {u"text", 72},  {u"video", 58},   {u"x-conference", 1}};
  EXPECT_EQ(groups, expected);
}

TEST(MimeTable, ExtensionsAreLowerCaseAsciiExceptOneRow) {
  std::vector<std::u16string_view> withCapitals;
  for (const TMimeRow& row : MimeRows()) {
    // Stops the test at the first non-ASCII extension rather than reporting every one.
    for (const char16_t c : row.Ext) ASSERT_LT(c, 0x80) << "non-ASCII extension";
    const auto hasCapital = [](std::u16string_view s) {
      return s.find_first_of(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ") != s.npos;
    };
    // Records the extension of any row whose extension or type holds a capital letter; only the
    // "FExt" row does.
    if (hasCapital(row.Ext) || hasCapital(row.Mime)) withCapitals.push_back(row.Ext);
  }
  EXPECT_EQ(withCapitals, std::vector<std::u16string_view>{u"FExt"});
}

TEST(MimeTable, FirstLastAndVendorRows) {
  const auto rows = MimeRows();
  EXPECT_EQ(rows.front().Ext, u"ez");
  EXPECT_EQ(rows.front().Mime, u"application/andrew-inset");
  EXPECT_EQ(rows.back().Ext, u"ice");
  EXPECT_EQ(rows.back().Mime, u"x-conference/x-cooltalk");
  // Finds each row that follows "book": it must have a three-letter extension under the vendor
  // tree, with "ltf" on the row after it.
  for (size_t i = 1; i + 1 < rows.size(); ++i) {
    if (rows[i - 1].Ext != u"book") continue;
    EXPECT_EQ(rows[i + 1].Ext, u"ltf");
    EXPECT_EQ(rows[i].Ext.size(), 3u);
    EXPECT_TRUE(rows[i].Mime.starts_with(u"application/vnd.")) << "vendor tree";
  }
}

struct DuplicateCase {
  std::u16string_view Ext;
  std::vector<String> Types;  // in table order; the first one wins
};

void PrintTo(const DuplicateCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Ext, ARow.Types); }

class MimeDuplicates : public Mime, public testing::WithParamInterface<DuplicateCase> {};

TEST_P(MimeDuplicates, FirstRowWins) {
  EXPECT_EQ(TypesOfExtension(GetParam().Ext), GetParam().Types);
  // A file-name lookup must return the first type in table order.
  EXPECT_EQ(U::GetMimeType(u"x." + String(GetParam().Ext)), GetParam().Types.front());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MimeDuplicates,
    testing::Values(DuplicateCase{u"class", {u"application/java-vm", u"application/octet-stream"}},
                    DuplicateCase{u"js", {u"application/javascript", u"text/plain"}},
                    DuplicateCase{u"json", {u"application/json", u"application/vnd.firedac.json"}},
                    DuplicateCase{u"bin", {u"application/octet-stream", u"application/vnd.firedac.bin"}},
                    DuplicateCase{u"dmg", {u"application/octet-stream", u"application/x-apple-diskimage"}},
                    DuplicateCase{u"iso", {u"application/octet-stream", u"application/x-iso9660-image"}},
                    DuplicateCase{u"lha", {u"application/octet-stream", u"application/x-lzh-compressed"}},
                    DuplicateCase{u"lzh", {u"application/octet-stream", u"application/x-lzh-compressed"}},
                    DuplicateCase{u"xml", {u"application/vnd.firedac.xml", u"application/xml", u"text/xml"}},
                    DuplicateCase{u"wmz", {u"application/x-ms-wmz", u"application/x-msmetafile"}},
                    DuplicateCase{u"xsl", {u"application/xml", u"text/xml"}},
                    DuplicateCase{u"dtd", {u"application/xml-dtd", u"text/xml-dtd"}},
                    DuplicateCase{u"sub", {u"image/vnd.dvb.subtitle", u"text/vnd.dvb.subtitle"}}));

// Must match the duplicate cases exactly, so a new repeated extension needs a row in both places.
TEST(MimeTable, OnlyTheListedExtensionsRepeat) {
  std::map<std::u16string_view, int> counts;
  for (const TMimeRow& row : MimeRows()) ++counts[row.Ext];
  std::set<std::u16string_view> repeated;
  for (const auto& [ext, count] : counts)
    if (count > 1) repeated.insert(ext);
  EXPECT_EQ(repeated, (std::set<std::u16string_view>{u"class", u"js", u"json", u"bin", u"dmg", u"iso", u"lha", u"lzh",
                                                     u"xml", u"wmz", u"xsl", u"dtd", u"sub"}));
}

// --- Lookups -----------------------------------------------------------------------

// Walks the whole table: every extension finds its first row, every type its first
// extension (except the one type with capitals, which a lower-cased query never meets).
TEST_F(Mime, EveryRowAnswersAsTheFirstOfItsKind) {
  // emplace keeps the first entry for a key, so the maps hold each extension's first type and each
  // type's first extension.
  std::map<std::u16string_view, std::u16string_view> firstType, firstExt;
  for (const TMimeRow& row : MimeRows()) {
    firstType.emplace(row.Ext, row.Mime);
    firstExt.emplace(row.Mime, row.Ext);
  }
  for (const auto& [ext, type] : firstType)
    EXPECT_EQ(U::GetMimeType(u"f." + String(ext)), type) << rtl::StringToUtf8(String(ext));
  for (const auto& [type, ext] : firstExt) {
    // That type's capital letters never match a lowered query, so the reverse lookup finds nothing
    // there.
    const String expected = type == u"application/vnd.novadigm.FExt" ? String() : String(ext);
    EXPECT_EQ(U::GetFileExtension(String(type)), expected) << rtl::StringToUtf8(String(type));
  }
}

struct NameCase {
  String File;
  String Type;
};

void PrintTo(const NameCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.File, ARow.Type); }

class MimeByName : public Mime, public testing::WithParamInterface<NameCase> {};

TEST_P(MimeByName, GivesTheTypeOfTheExtension) {
  EXPECT_EQ(U::GetMimeType(GetParam().File), GetParam().Type);
  // GetMimeTypeEx must agree with GetMimeType on every name.
  EXPECT_EQ(GetMimeTypeEx(GetParam().File), GetParam().Type);
}

INSTANTIATE_TEST_SUITE_P(
    TellingRows, MimeByName,
    testing::Values(NameCase{u"a.pdf", u"application/pdf"}, NameCase{u"a.zip", u"application/zip"},
                    NameCase{u"a.png", u"image/png"}, NameCase{u"a.jpg", u"image/jpeg"},
                    NameCase{u"a.jpeg", u"image/jpeg"}, NameCase{u"a.gif", u"image/gif"},
                    NameCase{u"a.bmp", u"image/bmp"}, NameCase{u"a.tiff", u"image/tiff"},
                    NameCase{u"a.psd", u"image/vnd.adobe.photoshop"}, NameCase{u"a.webp", u"image/webp"},
                    NameCase{u"a.svg", u"image/svg+xml"}, NameCase{u"a.ico", u"image/x-icon"},
                    NameCase{u"a.htm", u"text/html"}, NameCase{u"a.html", u"text/html"},
                    NameCase{u"a.txt", u"text/plain"}, NameCase{u"a.css", u"text/css"}, NameCase{u"a.csv", u"text/csv"},
                    NameCase{u"a.mp3", u"audio/mpeg"}, NameCase{u"a.mp4", u"video/mp4"},
                    NameCase{u"a.doc", u"application/msword"},
                    NameCase{u"a.docx", u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
                    NameCase{u"a.xls", u"application/vnd.ms-excel"},
                    NameCase{u"a.xlsx", u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
                    NameCase{u"a.exe", u"application/x-msdownload"}, NameCase{u"a.woff", u"application/x-font-woff"},
                    NameCase{u"a.ttf", u"application/x-font-ttf"}, NameCase{u"a.otf", u"application/x-font-otf"},
                    NameCase{u"a.ez", u"application/andrew-inset"}, NameCase{u"a.ice", u"x-conference/x-cooltalk"}));

// Only the text after the last dot of the final path component counts, and case is ignored.
// Trailing spaces are dropped, but a space inside the extension defeats the match. A bare ".pdf"
// still finds pdf, and "x." has an empty extension. A repeated extension answers with its first
// row.
INSTANTIATE_TEST_SUITE_P(
    NameForms, MimeByName,
    testing::Values(NameCase{u"report.PDF", u"application/pdf"},            // case ignored
                    NameCase{u"x.fext", u"application/vnd.novadigm.FExt"},  // finds the row "FExt"
                    NameCase{u"x.FEXT", u"application/vnd.novadigm.FExt"},
                    NameCase{u"/home/u/v1.2/archive.final.docx",
                             u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
                    NameCase{u"/home/u/v1.2/README", kOctetStream},  // dots in folders don't count
                    NameCase{u"README", kOctetStream}, NameCase{u"", kOctetStream}, NameCase{u"x.", kOctetStream},
                    NameCase{u"x.abc", kOctetStream}, NameCase{u".pdf", u"application/pdf"},
                    NameCase{u"x.pdf  ", u"application/pdf"}, NameCase{u"x.p df", kOctetStream},
                    NameCase{u"x.pdf=1", kOctetStream}, NameCase{u"x.xml", u"application/vnd.firedac.xml"},
                    NameCase{u"x.js", u"application/javascript"},
                    // The Kelvin sign folds to "k": outside ASCII the list's Unicode rule holds.
                    NameCase{u"x.\u212Atx", u"image/ktx"}, NameCase{u"x.\u00E9ps", kOctetStream}));

struct ExtensionCase {
  String Type;
  String Ext;
};

void PrintTo(const ExtensionCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Type, ARow.Ext); }

class MimeReverse : public Mime, public testing::WithParamInterface<ExtensionCase> {};

TEST_P(MimeReverse, GivesTheFirstExtensionOfTheType) {
  EXPECT_EQ(U::GetFileExtension(GetParam().Type), GetParam().Ext);
}

// The type's case is ignored, but surrounding spaces are not trimmed, so " image/png" finds
// nothing. Each type answers its first extension in table order, such as "bin" for octet-stream.
INSTANTIATE_TEST_SUITE_P(Table, MimeReverse,
                         testing::Values(ExtensionCase{u"IMAGE/PNG", u"png"}, ExtensionCase{u"text/xml", u"xml"},
                                         ExtensionCase{u"image/jpeg", u"jpeg"}, ExtensionCase{u"text/plain", u"txt"},
                                         ExtensionCase{u"application/octet-stream", u"bin"},
                                         ExtensionCase{u"application/vnd.firedac.xml", u"xml"},
                                         ExtensionCase{u"application/vnd.novadigm.FExt", u""},  // lower-cased first
                                         ExtensionCase{u"application/x-unknown", u""}, ExtensionCase{u"", u""},
                                         ExtensionCase{u" image/png", u""}));

// --- Life cycle --------------------------------------------------------------------

// Starts from no table: the initialization brings the count to one, its finalization
// back to zero, which frees the table.
void DropTheTable() {
  InitializeVKOZRLUtils();
  FinalizeVKOZRLUtils();
}

// Each drop leaves no table, so the next lookup of each kind must build it itself.
TEST(MimeLifeCycle, LookupsWithoutStartUpBuildTheTable) {
  DropTheTable();
  EXPECT_EQ(U::GetMimeType(u"a.pdf"), u"application/pdf");
  DropTheTable();
  EXPECT_EQ(U::GetFileExtension(u"application/pdf"), u"pdf");
  DropTheTable();
  rtl::TBytesStream zip(rtl::TBytes{0x50, 0x4B, 0x03, 0x04});
  EXPECT_EQ(U::GetMimeType(zip, true), u"application/zip");  // its extension is looked up in the table
}

TEST(MimeLifeCycle, StartUpCountsAndTheLastFinalizationFreesTheTable) {
  DropTheTable();
  // The handle from MimeTypes is compared by identity below to tell whether the table was kept or
  // rebuilt.
  const auto built = mime::MimeTypes();
  FinalizeVKOZRLUtils();  // without an initialization: nothing happens
  EXPECT_EQ(mime::MimeTypes(), built);
  InitializeVKOZRLUtils();  // keeps the table a lookup built
  InitializeVKOZRLUtils();  // nested: only counts
  FinalizeVKOZRLUtils();
  EXPECT_EQ(mime::MimeTypes(), built);
  FinalizeVKOZRLUtils();
  const auto rebuilt = mime::MimeTypes();
  EXPECT_NE(rebuilt, built);  // freed (this test still holds the old one) and built anew
  EXPECT_EQ(U::GetMimeType(u"a.PDF"), u"application/pdf");
}

// Eight threads make the first lookups at once; each adds to the atomic counter only if both
// answers are right.
TEST(MimeLifeCycle, ThreadsRacingForTheFirstLookupAllGetTheTable) {
  DropTheTable();
  constexpr int kThreads = 8;
  std::atomic<int> answered{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&answered] {
      if (U::GetMimeType(u"a.pdf") == u"application/pdf" && U::GetFileExtension(u"image/png") == u"png") ++answered;
    });
  // All threads are joined before the count is read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(answered, kThreads);
}

// --- Sniffing ----------------------------------------------------------------------

struct SniffCase {
  rtl::TBytes Data;
  String ImageType;
  String MimeType;
};

void PrintTo(const SniffCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Data, ARow.ImageType, ARow.MimeType);
}

class MimeSniffing : public Mime, public testing::WithParamInterface<SniffCase> {};

// Runs both sniffers with reset, then checks that the stream is back at position 0.
TEST_P(MimeSniffing, JudgesByTheFirstFourBytes) {
  rtl::TBytesStream stream(GetParam().Data);
  EXPECT_EQ(U::GetImageType(stream, true), GetParam().ImageType);
  EXPECT_EQ(U::GetMimeType(stream, true), GetParam().MimeType);
  EXPECT_EQ(stream.Position(), 0);
}

// Image rows expect an extension from GetImageType and the matching type. The zip and pdf rows
// have no image type but do have a MIME type. The ".unknown" and ".empty" rows map to
// octet-stream. The two RIFF rows differ only after byte four, so both report ".webp". The last
// four rows match nothing and give empty strings.
INSTANTIATE_TEST_SUITE_P(
    Signatures, MimeSniffing,
    testing::Values(SniffCase{{0x47, 0x49, 0x46, 0x38, 0x39}, u".gif", u"image/gif"},
                    SniffCase{{0x42, 0x4D, 0x36, 0x00}, u".bmp", u"image/bmp"},
                    SniffCase{{0x89, 0x50, 0x4E, 0x47, 0x0D}, u".png", u"image/png"},
                    SniffCase{{0x49, 0x49, 0x2A, 0x00}, u".tiff", u"image/tiff"},
                    SniffCase{{0x4D, 0x4D, 0x00, 0x2A}, u".tiff", u"image/tiff"},  // big-endian TIFF
                    SniffCase{{0x38, 0x42, 0x50, 0x53}, u".psd", u"image/vnd.adobe.photoshop"},
                    SniffCase{{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, u".webp", u"image/webp"},
                    SniffCase{{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, u".webp", u"image/webp"},
                    SniffCase{{0x00, 0x00, 0x01, 0x00}, u".unknown", kOctetStream},
                    SniffCase{{0x00, 0x00, 0x00, 0x00}, u".empty", kOctetStream},
                    SniffCase{{0x50, 0x4B, 0x03, 0x04}, u"", u"application/zip"},
                    SniffCase{{0x50, 0x4B, 0x05, 0x06}, u"", u"application/zip"},
                    SniffCase{{0x50, 0x4B, 0x07, 0x08}, u"", u"application/zip"},
                    SniffCase{{'%', 'P', 'D', 'F', '-', '1'}, u"", u"application/pdf"},
                    SniffCase{{'<', 's', 'v', 'g', ' '}, u"", u""}, SniffCase{{'<', '?', 'x', 'm', 'l'}, u"", u""},
                    SniffCase{{0x50, 0x4B, 0x03, 0x05}, u"", u""}, SniffCase{{0x4D, 0x4D, 0x2A, 0x00}, u"", u""}));

// All rows share the first three bytes, and each fourth byte listed counts as JPEG. Changing the
// third byte gives no match.
INSTANTIATE_TEST_SUITE_P(JpegMarkers, MimeSniffing,
                         testing::Values(SniffCase{{0xFF, 0xD8, 0xFF, 0xE0}, u".jpg", u"image/jpeg"},  // JFIF
                                         SniffCase{{0xFF, 0xD8, 0xFF, 0xE1}, u".jpg", u"image/jpeg"},  // Exif
                                         SniffCase{
                                             {0xFF, 0xD8, 0xFF, 0xDB}, u".jpg", u"image/jpeg"},  // quantisation table
                                         SniffCase{{0xFF, 0xD8, 0xFF, 0xEE}, u".jpg", u"image/jpeg"},  // Adobe
                                         SniffCase{{0xFF, 0xD8, 0xFF, 0xE2}, u".jpg", u"image/jpeg"},  // ICC profile
                                         SniffCase{{0xFF, 0xD8, 0xFF, 0xC0}, u".jpg", u"image/jpeg"},  // frame header
                                         SniffCase{{0xFF, 0xD8, 0x00, 0xE0}, u"", u""}));

// Fewer than four bytes give empty answers from both sniffers.
INSTANTIATE_TEST_SUITE_P(ShortStreams, MimeSniffing,
                         testing::Values(SniffCase{{}, u"", u""}, SniffCase{{0x42}, u"", u""},
                                         SniffCase{{0x42, 0x4D}, u"", u""}, SniffCase{{0x47, 0x49, 0x46}, u"", u""}));

TEST_F(Mime, SniffingReadsAtThePositionUnlessReset) {
  // Two bytes of something else, then a PNG signature.
  rtl::TBytesStream stream(rtl::TBytes{'x', 'y', 0x89, 0x50, 0x4E, 0x47});
  // Without reset, reading starts at the current position 2, where the signature begins, and the
  // position is put back afterwards.
  stream.SetPosition(2);
  EXPECT_EQ(U::GetImageType(stream, false), u".png");
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(U::GetMimeType(stream, false), u"image/png");
  EXPECT_EQ(stream.Position(), 2);
  // With reset, reading starts at 0, sees "xy" before the signature, and finds no match. The
  // position still returns to 2.
  EXPECT_EQ(U::GetImageType(stream, true), u"");  // reads "xy" and half the signature
  EXPECT_EQ(U::GetMimeType(stream, true), u"");
  EXPECT_EQ(stream.Position(), 2);

  stream.SetPosition(3);  // three bytes left: too short from here
  EXPECT_EQ(U::GetImageType(stream, false), u"");
  EXPECT_EQ(stream.Position(), 3);
}

TEST_F(Mime, SniffingAFileRestoresItsPosition) {
  rtl::TBytesStream pdf(rtl::TBytes{'%', 'P', 'D', 'F'});
  pdf.SetPosition(4);  // at the end: only a reset finds the signature
  // At the end of the stream nothing is left to read without reset; with reset the signature at 0
  // is found and the position returns to 4.
  EXPECT_EQ(U::GetMimeType(pdf, false), u"");
  EXPECT_EQ(U::GetMimeType(pdf, true), u"application/pdf");
  EXPECT_EQ(pdf.Position(), 4);
}

}  // namespace
}  // namespace vkozrl
