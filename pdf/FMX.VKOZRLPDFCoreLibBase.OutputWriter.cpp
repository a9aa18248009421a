// The content-stream writer of the general PDF back end.
#include <algorithm>
#include <cmath>
#include <span>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "rtl/FloatText.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "rtl/ZLib.h"

namespace vkozrl {

using rtl::Integer;
using rtl::String;
using rtl::TBytes;
using rtl::Word;
using TWriterStream = TVKOZRLPDFGraphicsLibOutputWriterStream;

namespace {

// Ends every operator line that WriteLine writes.
constexpr char16_t kCRLF[] = u"\r\n";
// The highest zlib level, used for both string and stream compression.
constexpr int kMaxCompression = 9;
// Beyond this magnitude hundredths are meaningless and the number text would need an
// exponent, which PDF has not.
constexpr double kLargestNumber = 1e14;

// Every byte of a stream, whatever its position (which is kept).
TBytes AllBytes(rtl::TStream& AStream) {
  // The position is saved and restored, so callers can read every byte without moving their own
  // cursor.
  const rtl::Int64 position = AStream.Position();
  TBytes bytes(static_cast<std::size_t>(AStream.Size()));
  AStream.SetPosition(0);
  AStream.ReadBuffer(bytes.data(), static_cast<rtl::Int64>(bytes.size()));
  AStream.SetPosition(position);
  return bytes;
}

// Replaces AStream's whole content by ABytes; the position ends at the end.
void Rewrite(rtl::TStream& AStream, const TBytes& ABytes) {
  // Truncating first matters: content shorter than before would otherwise leave the old tail
  // behind.
  AStream.SetSize(0);
  AStream.SetPosition(0);
  AStream.WriteBuffer(ABytes.data(), static_cast<rtl::Int64>(ABytes.size()));
}

std::unique_ptr<TWriterStream> StreamOf(const TBytes& ABytes) {
  auto stream = std::make_unique<TWriterStream>();
  stream->WriteBuffer(ABytes.data(), static_cast<rtl::Int64>(ABytes.size()));
  // Rewound so the caller reads the stream from the start.
  stream->SetPosition(0);
  return stream;
}

// Binary search over AValues[0..AHigh]: the index of AValue, or -1 - (the insertion point).
Integer SearchSorted(const std::vector<Word>& AValues, Integer AHigh, Word AValue, Integer& AMid) {
  // AMid is left at the last index probed; FastLocateWordSorted walks back from it to find an
  // insertion point.
  Integer low = 0, high = AHigh;
  AMid = 0;
  while (low <= high) {
    // Taking the sum as unsigned before shifting keeps a large low + high from turning negative.
    AMid = static_cast<Integer>(static_cast<rtl::Cardinal>(low + high) >> 1);
    const Word value = AValues[static_cast<std::size_t>(AMid)];
    if (value == AValue) return AMid;
    if (value < AValue)
      low = AMid + 1;
    else
      high = AMid - 1;
  }
  return -1;
}

}  // namespace

// --- Free functions

std::unique_ptr<TWriterStream> CreateStringStream(const String& AValue) {
  auto stream = std::make_unique<TWriterStream>(AValue);
  return stream;
}

// A found value comes back as ~index, which is negative, and an absent value as its insertion
// index. With values 2, 5, 9: looking up 5 gives ~1 = -2, and looking up 6 probes index 1, then
// index 2, walks back to index 1 and returns 2. An empty range (AHigh < 0) gives 0.
Integer FastLocateWordSorted(const std::vector<Word>& AValues, Integer AHigh, Word AValue) {
  if (AHigh < 0) return 0;
  Integer mid = 0;
  const Integer found = SearchSorted(AValues, AHigh, AValue, mid);
  if (found >= 0) return ~found;
  while (mid >= 0 && AValues[static_cast<std::size_t>(mid)] >= AValue) --mid;
  return mid + 1;
}

double PDFNumber(double AValue) {
  // Decided: PDF has no NaN or infinity, so such a number is written as 0.
  if (!std::isfinite(AValue)) return 0;
  return std::clamp(AValue, -kLargestNumber, kLargestNumber);
}

String EscapePDFString(const String& AValue) {
  String result;
  result.reserve(AValue.size());
  for (const char16_t c : AValue) {
    const auto* escaped = std::find(std::begin(PDFEC), std::end(PDFEC), c);
    if (escaped != std::end(PDFEC)) {
      result += u'\\';
      result += PDFRC[escaped - std::begin(PDFEC)];
    } else {
      result += c;
    }
  }
  return result;
}

// --- Character array

Integer TVKOZRLPDFGraphicsLibFontCharArray::Add(Word AValue) {
  // A negative p means the value is already present, and that negative result is passed back
  // unchanged, so duplicates are never stored.
  Integer p = FastLocateWordSorted(v, c - 1, AValue);
  if (p < 0) return p;
  // When the used count reaches the capacity, storage grows by 100 slots at a time.
  if (static_cast<std::size_t>(c) == v.size()) v.resize(v.size() + 100);
  // Entries from p upward move up one slot to open the gap; an insertion at or past the end simply
  // appends at c.
  if (p < c)
    std::move_backward(v.begin() + p, v.begin() + c, v.begin() + c + 1);
  else
    p = c;
  v[static_cast<std::size_t>(p)] = AValue;
  ++c;
  return p;
}

Integer TVKOZRLPDFGraphicsLibFontCharArray::IndexOf(Word AValue) const {
  // Returns -1 on an empty array, else the index found by the binary search or -1 when the value
  // is absent.
  if (c <= 0) return -1;
  Integer mid = 0;
  return SearchSorted(v, c - 1, AValue, mid);
}

// --- Writer: streams

TVKOZRLPDFGraphicsLibOutputWriter::~TVKOZRLPDFGraphicsLibOutputWriter() = default;

void TVKOZRLPDFGraphicsLibOutputWriter::Create() {
  inherited::Create();
  // The comparer returns the difference of the two values and is used to keep the used-character
  // array sorted.
  FCompareValues = [](const Integer& ALeft, const Integer& ARight) { return ALeft - ARight; };
  FStreams = std::make_unique<TVKOZRLPDFGraphicsLibOutputWriterStreams>();
  ClearProperties();
}

// The new stream is owned by FStreams, becomes the current stream and receives all output until a
// content stream is opened.
void TVKOZRLPDFGraphicsLibOutputWriter::StartNewStream(rtl::TObject* AReference) {
  auto* stream = new TWriterStream();
  stream->SetReference(AReference);
  FStreams->Add(stream);
  FStream = stream;
}

// Remembers which stream and which size were current at this point. FinishContentStream then fills
// in the placeholder in the dictionary written just before, and never in later bytes.
void TVKOZRLPDFGraphicsLibOutputWriter::StartContentStream(rtl::TObject* AReference) {
  FContentStream = std::make_unique<TWriterStream>();
  FContentStream->SetReference(AReference);
  FContentOwner = FStream;
  FContentStart = FStream ? FStream->Size() : 0;
}

std::unique_ptr<TWriterStream> TVKOZRLPDFGraphicsLibOutputWriter::FinishContentStream(const String& AReference,
                                                                                      bool ACompress,
                                                                                      const String& AAdditionalFlags) {
  // Without an open content stream the placeholder is simply removed from the current stream.
  if (!FContentStream) {
    if (FStream) ReplacePlaceholder(*FStream, FStream->Size(), AReference, u"");
    return nullptr;
  }
  // Compression needs both the caller's request and CanCompress; otherwise the bytes are copied
  // into a fresh stream.
  std::unique_ptr<TWriterStream> result =
      ACompress && CanCompress() ? CompressStream(*FContentStream) : StreamOf(AllBytes(*FContentStream));
  // The length of the stream returned, which is the compressed size when it was compressed.
  const rtl::Int64 length = result->Size();
  FContentStream.reset();
  // The placeholder sits in the dictionary written just before this content stream began:
  // never in another stream, nor in bytes written before it.
  if (FContentOwner) {
    // When compression was asked for, the placeholder becomes the Length, the FlateDecode filter
    // and any extra flags; otherwise it is replaced by nothing.
    const String value =
        ACompress ? u"/Length " + rtl::IntToStr(length) + u"/Filter/FlateDecode" + AAdditionalFlags : String();
    ReplacePlaceholder(*FContentOwner, FContentStart, AReference, value);
  }
  // Cleared so a later finish cannot patch the stream that owned this content.
  FContentOwner = nullptr;
  return result;
}

TWriterStream* TVKOZRLPDFGraphicsLibOutputWriter::Target() const {
  // Writing goes to the open content stream, if there is one, and otherwise to the current stream.
  return FContentStream ? FContentStream.get() : FStream;
}

TWriterStream& TVKOZRLPDFGraphicsLibOutputWriter::RequireTarget() const {
  TWriterStream* target = Target();
  // Writing with neither stream started raises rather than dropping output.
  if (!target) throw rtl::EInvalidOperation(u"TVKOZRLPDFGraphicsLibOutputWriter: no stream is started.");
  return *target;
}

void TVKOZRLPDFGraphicsLibOutputWriter::WriteString(const String& AValue) { RequireTarget().WriteString(AValue); }

void TVKOZRLPDFGraphicsLibOutputWriter::Write(const void* Buffer, Integer Count) {
  // A count of zero or less writes nothing and does not require a target.
  if (Count > 0) RequireTarget().WriteBuffer(Buffer, Count);
}

void TVKOZRLPDFGraphicsLibOutputWriter::ReplaceString(const String& ASearchValue, const String& AValue) {
  ReplaceStrings({ASearchValue}, {AValue});
}

// The pairs are applied in order, each on the result of the one before, and entries past the
// shorter list are ignored. An empty search string is skipped. Replacement text is never searched
// again by its own pair, because scanning resumes past each hit.
void TVKOZRLPDFGraphicsLibOutputWriter::ReplaceStrings(const std::vector<String>& ASearchValues,
                                                       const std::vector<String>& AValues) {
  TWriterStream* target = Target();
  if (ASearchValues.empty() || AValues.empty() || !target) return;
  // On bytes, not text: compressed data the owner appended must come back unchanged.
  TBytes bytes = AllBytes(*target);
  const std::size_t count = std::min(ASearchValues.size(), AValues.size());
  for (std::size_t i = 0; i < count; ++i) {
    const TBytes search = rtl::StringToUtf8Bytes(ASearchValues[i]);
    if (search.empty()) continue;
    const TBytes value = rtl::StringToUtf8Bytes(AValues[i]);
    TBytes replaced;
    replaced.reserve(bytes.size());
    auto from = bytes.begin();
    for (auto hit = std::search(from, bytes.end(), search.begin(), search.end()); hit != bytes.end();
         hit = std::search(from, bytes.end(), search.begin(), search.end())) {
      replaced.insert(replaced.end(), from, hit);
      replaced.insert(replaced.end(), value.begin(), value.end());
      from = hit + static_cast<std::ptrdiff_t>(search.size());
    }
    replaced.insert(replaced.end(), from, bytes.end());
    bytes = std::move(replaced);
  }
  // The target is rewritten even when nothing matched, and its position ends at the end.
  Rewrite(*target, bytes);
}

void TVKOZRLPDFGraphicsLibOutputWriter::ReplacePlaceholder(TWriterStream& AStream, rtl::Int64 AEnd,
                                                           const String& APlaceholder, const String& AValue) {
  // Only the last occurrence that ends at or before AEnd is replaced, with AEnd clamped to the
  // stream's size. An empty placeholder, or one that is not found, leaves the stream unchanged.
  const TBytes placeholder = rtl::StringToUtf8Bytes(APlaceholder);
  if (placeholder.empty()) return;
  TBytes bytes = AllBytes(AStream);
  const auto end = bytes.begin() + std::clamp<rtl::Int64>(AEnd, 0, static_cast<rtl::Int64>(bytes.size()));
  const auto hit = std::find_end(bytes.begin(), end, placeholder.begin(), placeholder.end());
  if (hit == end) return;
  const TBytes value = rtl::StringToUtf8Bytes(AValue);
  const auto at = bytes.erase(hit, hit + static_cast<std::ptrdiff_t>(placeholder.size()));
  bytes.insert(at, value.begin(), value.end());
  Rewrite(AStream, bytes);
}

// Both the position getter and setter act on the current stream; without one the getter gives 0
// and the setter does nothing.
rtl::Int64 TVKOZRLPDFGraphicsLibOutputWriter::StreamPosition() const { return FStream ? FStream->Position() : 0; }

void TVKOZRLPDFGraphicsLibOutputWriter::SetStreamPosition(rtl::Int64 Value) {
  if (FStream) FStream->SetPosition(Value);
}

// Resets every cached font property and detaches the used-character array, so that characters are
// no longer tracked.
void TVKOZRLPDFGraphicsLibOutputWriter::ClearProperties() {
  FFontBase.clear();
  FFontName.clear();
  FFontRefName.clear();
  FFontGlyphRefName.clear();
  FFontUnicode = false;
  FFontSize = 0;
  FFontColor = 0;
  FFontStyle = fmx::TFontStyles();
  FFontWordSpacing = 0;
  FFontCharSpacing = 0;
  FFontLeading = 0;
  FFontCharWidths.clear();
  FFontUsedCharArray = nullptr;
}

// --- Writer: operators

void TVKOZRLPDFGraphicsLibOutputWriter::WriteLine(const String& ALine) { WriteString(ALine + kCRLF); }

// Each number goes through ConvertFloatToString, and the results are joined with single spaces.
String TVKOZRLPDFGraphicsLibOutputWriter::Numbers(std::initializer_list<double> AValues) const {
  String result;
  for (const double value : AValues) {
    if (!result.empty()) result += u' ';
    result += ConvertFloatToString(value);
  }
  return result;
}

void TVKOZRLPDFGraphicsLibOutputWriter::BeginText() { WriteLine(u"BT"); }
void TVKOZRLPDFGraphicsLibOutputWriter::EndText() { WriteLine(u"ET"); }

void TVKOZRLPDFGraphicsLibOutputWriter::WriteMatrix(const TPointF& APoint, const rtl::TSizeF& ASize) {
  // A scale-and-translate matrix with no rotation or skew. For example, a size of (100, 50) at
  // (10, 20) gives "100 0 0 50 10 20 cm".
  WriteMatrix(ASize.cx, 0, 0, ASize.cy, APoint.X, APoint.Y);
}

void TVKOZRLPDFGraphicsLibOutputWriter::WriteMatrix(double m11, double m12, double m21, double m22, double dx,
                                                    double dy) {
  WriteLine(Numbers({m11, m12, m21, m22, dx, dy}) + u" cm");
}

void TVKOZRLPDFGraphicsLibOutputWriter::WriteTextMatrix(double m11, double m12, double m21, double m22, double dx,
                                                        double dy) {
  WriteLine(Numbers({m11, m12, m21, m22, dx, dy}) + u" Tm");
}

void TVKOZRLPDFGraphicsLibOutputWriter::WriteRectangle(const TRectF& ARect) {
  // The re operator takes x, y, width and height. The differences are taken in double.
  WriteLine(Numbers({ARect.Left, ARect.Top, double(ARect.Right) - ARect.Left, double(ARect.Bottom) - ARect.Top}) +
            u" re");
}

void TVKOZRLPDFGraphicsLibOutputWriter::WriteFontColor() { WriteFillColor(FFontColor); }
void TVKOZRLPDFGraphicsLibOutputWriter::WriteFillColor(TAlphaColor AColor) {
  WriteLine(ConvertColorToString(AColor) + u" rg");
}
void TVKOZRLPDFGraphicsLibOutputWriter::WriteStrokeColor(TAlphaColor AColor) {
  WriteLine(ConvertColorToString(AColor) + u" RG");
}
void TVKOZRLPDFGraphicsLibOutputWriter::WriteFontLeading() { WriteLine(ConvertFloatToString(FFontLeading) + u" TL"); }

void TVKOZRLPDFGraphicsLibOutputWriter::WriteFont() {
  // The size is rounded to a whole number before it is written.
  WriteLine(FFontRefName + u" " + rtl::IntToStr(rtl::Round(FFontSize)) + u" Tf");
}

void TVKOZRLPDFGraphicsLibOutputWriter::WriteStrokeWidth(rtl::Single AWidth) {
  WriteLine(ConvertFloatToString(AWidth) + u" w");
}

void TVKOZRLPDFGraphicsLibOutputWriter::WriteStrokeKind(TVKOZRLGraphicsStrokeKind AKind) {
  // Each stroke kind has its own dash array and phase; any other kind resets to a solid line.
  switch (AKind) {
    case gskDash: return WriteLine(u"[4] 1 d");
    case gskDot: return WriteLine(u"[2] 1 d");
    case gskDashDot: return WriteLine(u"[4 2 2 2] 2 d");
    case gskDashDotDot: return WriteLine(u"[4 2 1 2 1 2] 2 d");
    default: return WriteLine(u"[] 0 d");
  }
}

void TVKOZRLPDFGraphicsLibOutputWriter::MoveTo(const TPointF& APoint) {
  WriteLine(Numbers({APoint.X, APoint.Y}) + u" m");
}
void TVKOZRLPDFGraphicsLibOutputWriter::LineTo(const TPointF& APoint) {
  WriteLine(Numbers({APoint.X, APoint.Y}) + u" l");
}

void TVKOZRLPDFGraphicsLibOutputWriter::CurveTo(rtl::Single AX1, rtl::Single AX2, rtl::Single AX3, rtl::Single AX4,
                                                rtl::Single AX5, rtl::Single AX6) {
  // The operands are passed in c order: two control points, then the end point.
  WriteLine(Numbers({AX1, AX2, AX3, AX4, AX5, AX6}) + u" c");
}

void TVKOZRLPDFGraphicsLibOutputWriter::CurveTo2(rtl::Single AX1, rtl::Single AX2, rtl::Single AX3, rtl::Single AX4) {
  // The v operator takes the current point as its first control point, so only the second control
  // point and the end point are given.
  WriteLine(Numbers({AX1, AX2, AX3, AX4}) + u" v");
}

void TVKOZRLPDFGraphicsLibOutputWriter::MoveTextTo(const TPointF& APoint) {
  WriteLine(Numbers({APoint.X, APoint.Y}) + u" Td");
}
void TVKOZRLPDFGraphicsLibOutputWriter::MoveTextToNextLine() { WriteLine(u"T*"); }

void TVKOZRLPDFGraphicsLibOutputWriter::AddText(const String& AValue) {
  // The hex form, written as glyph ids, is used when the font is Unicode or when any character is
  // 0x80 or above; otherwise the text goes out as an escaped literal.
  const String operand = FFontUnicode || IsUnicodeString(AValue) ? u"<" + ConvertStringToHex(AValue) + u">"
                                                                 : u"(" + EscapeString(AValue) + u")";
  WriteLine(operand + u" Tj");
}

// --- Writer: conversions

String TVKOZRLPDFGraphicsLibOutputWriter::ConvertFloatToString(double AValue) const {
  // Non-finite values become 0 and magnitudes are capped, so the result is always plain decimal
  // text.
  const double value = PDFNumber(AValue);
  // Hundredths, halves upward also for negative values.
  const auto hundredths = static_cast<rtl::Int64>(std::floor(value * 100 + 0.5));
  return rtl::FloatToFormatText(static_cast<double>(hundredths) / 100);
}

String TVKOZRLPDFGraphicsLibOutputWriter::ConvertColorToString(TAlphaColor AValue) const {
  // Each channel is scaled from 0..255 to 0..1 and rounded to hundredths; alpha is dropped. For
  // example, 128 gives 0.50196, which is written as 0.5.
  const TVKOZRLGraphics& graphics = TVKOZRLGraphics::Of(TVKOZRLGraphics::Class());
  return Numbers({graphics.GetColorRed(AValue) / 255.0, graphics.GetColorGreen(AValue) / 255.0,
                  graphics.GetColorBlue(AValue) / 255.0});
}

bool TVKOZRLPDFGraphicsLibOutputWriter::IsUnicodeString(const String& AValue) const {
  return std::any_of(AValue.begin(), AValue.end(), [](char16_t c) { return c >= 0x80; });
}

// Characters below 32 are dropped. Each remaining character is recorded as used, then its glyph id
// is written as four hex digits. A character with no entry in the font's character array is
// reported through NotifyMissingChar and left out of the output.
String TVKOZRLPDFGraphicsLibOutputWriter::ConvertStringToHex(const String& AValue) {
  String result;
  for (const char16_t c : AValue) {
    if (c < 32) continue;
    TrackUsedChar(c);
    const Integer k = FFontCharArray.IndexOf(c);
    if (k >= 0 && static_cast<std::size_t>(k) < FFontCharWidths.size())
      result += AddHex4(FFontCharWidths[static_cast<std::size_t>(k)].g);
    else
      NotifyMissingChar(c);
  }
  return result;
}

String TVKOZRLPDFGraphicsLibOutputWriter::AddHex4(rtl::Cardinal AWordValue) const {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  String result(4, u'0');
  // Fills the four digits from the right, four bits at a time, so only the low 16 bits count. For
  // example, 0x1A3 gives "01A3".
  for (int i = 3; i >= 0; --i, AWordValue >>= 4) result[static_cast<std::size_t>(i)] = kDigits[AWordValue & 0xF];
  return result;
}

String TVKOZRLPDFGraphicsLibOutputWriter::EscapeString(const String& AValue) {
  // Characters are recorded as used before escaping, so the font's used set also covers
  // literal-string text.
  for (const char16_t c : AValue) TrackUsedChar(c);
  return EscapePDFString(AValue);
}

void TVKOZRLPDFGraphicsLibOutputWriter::TrackUsedChar(char16_t AChar) {
  // Nothing is tracked without a used-character array, and control characters are ignored.
  if (!FFontUsedCharArray || AChar < 32) return;
  if (!FontCharArrayContainsValue(AChar)) FontCharArrayAddValue(AChar);
}

bool TVKOZRLPDFGraphicsLibOutputWriter::FontCharArrayContainsValue(Integer ACharValue) const {
  return FFontUsedCharArray && FFontUsedCharArray->Contains(ACharValue);
}

void TVKOZRLPDFGraphicsLibOutputWriter::FontCharArrayAddValue(Integer ACharValue) {
  if (!FFontUsedCharArray) return;
  FFontUsedCharArray->Add(ACharValue);
  // The array is sorted again after every addition.
  FFontUsedCharArray->Sort(FCompareValues);
}

Integer TVKOZRLPDFGraphicsLibOutputWriter::GetFontCharWidth(const String& AText, Integer APos) const {
  // A width of 600 is used when the position is out of range or the character is not in the font's
  // character array.
  constexpr Integer kDefaultWidth = 600;
  if (APos < 0 || static_cast<std::size_t>(APos) >= AText.size()) return kDefaultWidth;
  const Integer k = FFontCharArray.IndexOf(AText[static_cast<std::size_t>(APos)]);
  if (k < 0 || static_cast<std::size_t>(k) >= FFontCharWidths.size()) return kDefaultWidth;
  return FFontCharWidths[static_cast<std::size_t>(k)].w;
}

rtl::Single TVKOZRLPDFGraphicsLibOutputWriter::TextHeight() const {
  // Cap height scaled by the font size per em, then points converted to pixels. For example, size
  // 12, cap height 700 and 1000 units per em give 12 * 700 * 96 / (1000 * 72) = 11.2.
  return static_cast<rtl::Single>(double(FFontSize) * FFontCapHeight * 96 / (double(FFontUnitsPerEm) * 72));
}

std::unique_ptr<TWriterStream> TVKOZRLPDFGraphicsLibOutputWriter::CompressString(const String& AValue) const {
  // The string is compressed as its UTF-8 bytes.
  const TBytes bytes = rtl::StringToUtf8Bytes(AValue);
  return StreamOf(rtl::ZCompress(bytes.data(), bytes.size(), kMaxCompression));
}

std::unique_ptr<TWriterStream> TVKOZRLPDFGraphicsLibOutputWriter::CompressStream(rtl::TStream& AStream) const {
  const TBytes bytes = AllBytes(AStream);
  return StreamOf(rtl::ZCompress(bytes.data(), bytes.size(), kMaxCompression));
}

// --- Writer: owner requests

void TVKOZRLPDFGraphicsLibOutputWriter::NotifyURL(const TRectF& ARect, const String& AURL) {
  // Each Notify method does nothing when no handler is set. NotifyShading and NotifyBitmap return
  // their reference through the out parameter, which stays unchanged without a handler.
  if (FOnNotifyURL) FOnNotifyURL(this, ARect, AURL);
}
void TVKOZRLPDFGraphicsLibOutputWriter::NotifyGoTo(const TRectF& ARect, const String& ADestination) {
  if (FOnNotifyGoTo) FOnNotifyGoTo(this, ARect, ADestination);
}
void TVKOZRLPDFGraphicsLibOutputWriter::NotifyShading(TAlphaColor AFillColor, TAlphaColor AFillColorTo,
                                                      TVKOZRLGraphicsFillOrientation AFillOrientation,
                                                      String& AShadingReference) {
  if (FOnNotifyShading) FOnNotifyShading(this, AFillColor, AFillColorTo, AFillOrientation, AShadingReference);
}
void TVKOZRLPDFGraphicsLibOutputWriter::NotifyShadingRect(const TRectF& ARect) {
  if (FOnNotifyShadingRect) FOnNotifyShadingRect(this, ARect);
}
void TVKOZRLPDFGraphicsLibOutputWriter::NotifyUnicode(const String& AValue) {
  if (FOnNotifyUnicode) FOnNotifyUnicode(this, AValue);
}
void TVKOZRLPDFGraphicsLibOutputWriter::NotifyText(const String& AValue) {
  if (FOnNotifyText) FOnNotifyText(this, AValue);
}
void TVKOZRLPDFGraphicsLibOutputWriter::NotifyBitmap(fmx::TBitmap* AValue, TVKOZRLPDFGraphicsLibImageType AImageType,
                                                     rtl::Single AQuality, TAlphaColor ABackgroundColor,
                                                     String& ABitmapReference) {
  if (FOnNotifyBitmap) FOnNotifyBitmap(this, AValue, AImageType, AQuality, ABackgroundColor, ABitmapReference);
}
void TVKOZRLPDFGraphicsLibOutputWriter::NotifyMissingChar(Word ACharValue) {
  if (FOnNotifyMissingChar) FOnNotifyMissingChar(this, ACharValue);
}

}  // namespace vkozrl
