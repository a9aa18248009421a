#pragma once
// The PDF core: the process-wide registry of PDF back-end services, the PDF layer's font,
// fill, stroke and graphics-library base, the content-stream writer of the general PDF
// back end, and the utility functions and platform bridges of the PDF back ends.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/native/Foundation.h"
#include "platform/native/UIKit.h"
#include "platform/ui/Font.h"
#include "rtl/Collections.h"
#include "rtl/DateTime.h"
#include "rtl/Interfaces.h"
#include "rtl/Streams.h"

namespace vkozrl {

class TVKOZRLBitmapContainer;

// ---------------------------------------------------------------------------------------
// Back-end service registry

// One registered service: the key text of its GUID and a counted reference to the
// service object as it was handed in.
class TVKOZRLPDFPlatformServicesService : public rtl::TObject,
                                          public TVKOZRLJSONMembers<TVKOZRLPDFPlatformServicesService> {
  RTL_CLASS(TVKOZRLPDFPlatformServicesService, rtl::TObject)

 public:
  const rtl::String& GUID() const { return FGUID; }
  const rtl::TIntfPtr<rtl::IInterface>& Interface() const { return FInterface; }

 protected:
  TVKOZRLPDFPlatformServicesService() = default;
  using inherited::Create;
  virtual void Create(const rtl::String& AGUID, rtl::TIntfPtr<rtl::IInterface> AInterface);

 private:
  rtl::TIntfPtr<rtl::IInterface> FInterface;
  rtl::String FGUID;
};

// The entries in insertion order; removing an entry frees it and releases its service.
// Keys are compared as whole strings, exactly.
class TVKOZRLPDFPlatformServicesList : public rtl::TObjectList<TVKOZRLPDFPlatformServicesService> {
 public:
  using rtl::TObjectList<TVKOZRLPDFPlatformServicesService>::TObjectList;

  bool ContainsKey(const rtl::String& AGUID) const;
  // Removes the last entry with that key; nothing when there is none.
  void RemoveByGUID(const rtl::String& AGUID);
  // The service of the first entry with that key; nil when there is none.
  rtl::TIntfPtr<rtl::IInterface> GetValue(const rtl::String& AGUID) const;
  rtl::TIntfPtr<rtl::IInterface> Interfaces(const rtl::String& AGUID) const { return GetValue(AGUID); }
};

// The registry of PDF back-end services keyed by interface GUID. Nothing here raises:
// duplicates, services without the interface and unknown GUIDs change nothing and yield
// nil or false.
class TVKOZRLPDFLibPlatformServices : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLPDFLibPlatformServices> {
  RTL_CLASS(TVKOZRLPDFLibPlatformServices, rtl::TObject)

 public:
  ~TVKOZRLPDFLibPlatformServices() override;

  // The registry, made on first use; nil after FinalizeVKOZRLPDFCoreLibBase released it
  // (until the next initialization), so no registry is made that nobody frees.
  static TVKOZRLPDFLibPlatformServices* Current();

  // Registers AService under AServiceGUID when the GUID is free and AService supports it;
  // the entry keeps AService itself. The first registration of a GUID stays.
  void AddPlatformService(const rtl::TGUID& AServiceGUID, const rtl::TIntfPtr<rtl::IInterface>& AService);
  void RemovePlatformService(const rtl::TGUID& AServiceGUID);
  // The registered service queried for the GUID; nil when absent.
  rtl::TIntfPtr<rtl::IInterface> GetPlatformService(const rtl::TGUID& AServiceGUID) const;
  bool SupportsPlatformService(const rtl::TGUID& AServiceGUID) const;
  // As above; AService receives the service queried for the GUID (nil when false).
  bool SupportsPlatformService(const rtl::TGUID& AServiceGUID, rtl::TIntfPtr<rtl::IInterface>& AService) const;

 protected:
  TVKOZRLPDFLibPlatformServices() = default;
  void Create() override;

 private:
  std::unique_ptr<TVKOZRLPDFPlatformServicesList> FServicesList;
};

// Start-up and shut-down of the module (counted: the first initialization clears the
// registry's released flag, the finalization that brings the count back to zero frees the
// registry with its entries and sets the flag). A finalization without an initialization
// does nothing.
void InitializeVKOZRLPDFCoreLibBase();
void FinalizeVKOZRLPDFCoreLibBase();

// ---------------------------------------------------------------------------------------
// Font, fill, stroke and the graphics-library base

enum TVKOZRLPDFGraphicsLibLineBreakMode : rtl::Byte {
  bmLineBreakModeWordWrap,
  bmLineBreakModeCharacterWrap,
  bmLineBreakModeClip,
  bmLineBreakModeHeadTruncation,
  bmLineBreakModeMiddleTruncation,
  bmLineBreakModeTailTruncation
};
enum TVKOZRLPDFGraphicsLibPathDrawingMode : rtl::Byte {
  dmPathFill,
  dmPathEOFill,
  dmPathStroke,
  dmPathEOStroke,
  dmPathFillStroke,
  dmPathEOFillStroke
};
enum TVKOZRLPDFGraphicsLibImageType : rtl::Byte { itOriginal, itPNG, itJPG };

using TVKOZRLPDFGraphicsLibPointArray = std::vector<TPointF>;
using TVKOZRLPDFGraphicsLibRectArray = std::vector<TRectF>;

// Kind, Orientation, Color and ColorTo published.
class TVKOZRLPDFGraphicsFill : public TVKOZRLCustomGraphicsFill {
  RTL_CLASS(TVKOZRLPDFGraphicsFill, TVKOZRLCustomGraphicsFill)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLPDFGraphicsFill>& P);

 protected:
  TVKOZRLPDFGraphicsFill() = default;
};

// Kind, Color and Width published.
class TVKOZRLPDFGraphicsStroke : public TVKOZRLCustomGraphicsStroke {
  RTL_CLASS(TVKOZRLPDFGraphicsStroke, TVKOZRLCustomGraphicsStroke)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLPDFGraphicsStroke>& P);

 protected:
  TVKOZRLPDFGraphicsStroke() = default;
};

// The PDF layer's font: "Arial", 12 (points), opaque black, no style, no file. Every setter
// notifies (no comparison with the old value), except inside BeginUpdate/EndUpdate, whose
// outermost EndUpdate notifies once.
class TVKOZRLPDFGraphicsLibFont : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLPDFGraphicsLibFont, rtl::TPersistent)

 public:
  static constexpr rtl::Single DefaultSize = 12;
  static constexpr TAlphaColor DefaultColor = 0xFF000000;

  // Name, FileName, Size, SizeNoScale (both stored when IsSizeStored), Color, Style,
  // OnChanged.
  static void PublishProperties(rtl::TPublisher<TVKOZRLPDFGraphicsLibFont>& P);

  // Copies another PDF font's fields unchanged with one notification; any other Source
  // (also nil) is ignored.
  void Assign(rtl::TPersistent* Source) override;
  virtual void DoChanged();
  virtual void BeginUpdate();
  virtual void EndUpdate();

  const rtl::String& Name() const { return FName; }
  void SetName(const rtl::String& Value);
  const rtl::String& FileName() const { return FFileName; }
  void SetFileName(const rtl::String& Value);
  rtl::Single Size() const { return FSize; }
  // Value in 1/96-inch pixels (0 meaning 12) converted to whole points, rounded down:
  // 12 and 0 store 9, 16 stores 12.
  void SetSize(rtl::Single Value);
  rtl::Single SizeNoScale() const { return FSize; }
  void SetSizeNoScale(rtl::Single Value);
  bool IsSizeStored() const;
  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor Value);
  fmx::TFontStyles Style() const { return FStyle; }
  void SetStyle(fmx::TFontStyles Value);

  const rtl::TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(rtl::TNotifyEvent Value) { FOnChanged = std::move(Value); }

 protected:
  TVKOZRLPDFGraphicsLibFont() = default;

 private:
  rtl::Integer FUpdateCount = 0;
  rtl::String FName = u"Arial";
  rtl::Single FSize = DefaultSize;
  TAlphaColor FColor = DefaultColor;
  rtl::TNotifyEvent FOnChanged;
  fmx::TFontStyles FStyle;
  rtl::String FFileName;
};

// Base of every PDF graphics library: owns the text font, the link font (blue, underlined,
// no notification), the fill and the stroke, and calls the Update… hook of whatever
// changed, so a descendant pushes the new state into its drawing context. It draws nothing.
class TVKOZRLPDFGraphicsLibBase : public rtl::TInterfacedObject {
  RTL_CLASS(TVKOZRLPDFGraphicsLibBase, rtl::TInterfacedObject)

 public:
  ~TVKOZRLPDFGraphicsLibBase() override;

  // Each owned object stays the same instance; the setters copy Value into it.
  TVKOZRLPDFGraphicsFill* Fill() const { return FFill.get(); }
  void SetFill(TVKOZRLPDFGraphicsFill* Value);
  TVKOZRLPDFGraphicsStroke* Stroke() const { return FStroke.get(); }
  void SetStroke(TVKOZRLPDFGraphicsStroke* Value);
  TVKOZRLPDFGraphicsLibFont* Font() const { return FFont.get(); }
  void SetFont(TVKOZRLPDFGraphicsLibFont* Value);
  TVKOZRLPDFGraphicsLibFont* URLFont() const { return FURLFont.get(); }
  void SetURLFont(TVKOZRLPDFGraphicsLibFont* Value);
  // Both setters call their Update… hook also for an unchanged value.
  TVKOZRLGraphicsTextAlign Alignment() const { return FAlignment; }
  void SetAlignment(TVKOZRLGraphicsTextAlign Value);
  TVKOZRLPDFGraphicsLibLineBreakMode LineBreakMode() const { return FLineBreakMode; }
  void SetLineBreakMode(TVKOZRLPDFGraphicsLibLineBreakMode Value);
  // Not owned; kept for descendants.
  TVKOZRLBitmapContainer* BitmapContainer() const { return FBitmapContainer; }
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value) { FBitmapContainer = Value; }

 protected:
  TVKOZRLPDFGraphicsLibBase() = default;
  // CreateClasses, the owned objects, InitializeAppearance.
  void Create() override;

  virtual void InitializeAppearance() {}
  virtual void UpdateFont() {}
  virtual void UpdateAlignment() {}
  virtual void UpdateFill() {}
  virtual void UpdateLineBreakMode() {}
  virtual void UpdateStroke() {}
  // Runs before any field of the base exists.
  virtual void CreateClasses() {}

  void FontChanged(rtl::TObject* Sender);
  void FillChanged(rtl::TObject* Sender);
  void StrokeChanged(rtl::TObject* Sender);

 private:
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> FFont;
  TVKOZRLPDFGraphicsLibLineBreakMode FLineBreakMode = bmLineBreakModeWordWrap;
  TVKOZRLGraphicsTextAlign FAlignment = gtaLeading;
  std::unique_ptr<TVKOZRLPDFGraphicsLibFont> FURLFont;
  std::unique_ptr<TVKOZRLPDFGraphicsFill> FFill;
  std::unique_ptr<TVKOZRLPDFGraphicsStroke> FStroke;
  TVKOZRLBitmapContainer* FBitmapContainer = nullptr;
};
using TVKOZRLPDFGraphicsLibBaseClass = rtl::TClassOf<TVKOZRLPDFGraphicsLibBase>;

// ---------------------------------------------------------------------------------------
// Content-stream writer

// A font's character codes, ascending without duplicates: v's length is the capacity, the
// first c elements are in use.
struct TVKOZRLPDFGraphicsLibFontCharArray {
  std::vector<rtl::Word> v;
  rtl::Integer c = 0;

  // The index AValue was stored at; the bitwise complement of its index (negative) when it
  // was already there. A full array grows by 100.
  rtl::Integer Add(rtl::Word AValue);
  // -1 when absent.
  rtl::Integer IndexOf(rtl::Word AValue) const;
  // Only for a non-empty array (check c first).
  rtl::Word FirstValue() const { return v[0]; }
  rtl::Word LastValue() const { return v[static_cast<std::size_t>(c - 1)]; }
};

// Width (glyph-space units) and glyph of the character at the same index of the array.
struct TVKOZRLPDFGraphicsLibFontCharWidth {
  rtl::Word w = 0;
  rtl::Word g = 0;
  rtl::Integer i = 0;  // the owner's
};
using TVKOZRLPDFGraphicsLibFontCharWidths = std::vector<TVKOZRLPDFGraphicsLibFontCharWidth>;

// The characters used with the current font, kept sorted ascending without duplicates.
class TVKOZRLPDFGraphicsLibUsedFontCharArray : public rtl::TList<rtl::Integer> {};

// A text stream that belongs to an object of the owner (not owned; dropped with the stream).
class TVKOZRLPDFGraphicsLibOutputWriterStream : public rtl::TStringStream {
 public:
  using rtl::TStringStream::TStringStream;
  rtl::TObject* Reference() const { return FReference; }
  void SetReference(rtl::TObject* Value) { FReference = Value; }

 private:
  rtl::TObject* FReference = nullptr;
};

class TVKOZRLPDFGraphicsLibOutputWriterStreams : public rtl::TObjectList<TVKOZRLPDFGraphicsLibOutputWriterStream> {};

using TVKOZRLPDFGraphicsLibOutputWriterNotifyTextEvent =
    std::function<void(rtl::TObject* Sender, const rtl::String& AValue)>;
using TVKOZRLPDFGraphicsLibOutputWriterNotifyUnicodeEvent = TVKOZRLPDFGraphicsLibOutputWriterNotifyTextEvent;
using TVKOZRLPDFGraphicsLibOutputWriterNotifyURLEvent =
    std::function<void(rtl::TObject* Sender, const TRectF& ARect, const rtl::String& AURL)>;
using TVKOZRLPDFGraphicsLibOutputWriterNotifyGoToEvent =
    std::function<void(rtl::TObject* Sender, const TRectF& ARect, const rtl::String& ADestination)>;
using TVKOZRLPDFGraphicsLibOutputWriterNotifyBitmapEvent =
    std::function<void(rtl::TObject* Sender, fmx::TBitmap* AValue, TVKOZRLPDFGraphicsLibImageType AImageType,
                       rtl::Single AQuality, TAlphaColor ABackgroundColor, rtl::String& ABitmapReference)>;
using TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingEvent =
    std::function<void(rtl::TObject* Sender, TAlphaColor AFillColor, TAlphaColor AFillColorTo,
                       TVKOZRLGraphicsFillOrientation AFillOrientation, rtl::String& AShadingReference)>;
using TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingRectEvent =
    std::function<void(rtl::TObject* Sender, const TRectF& ARect)>;
// A character the current font cannot show (not in FontCharArray): it was left out of a
// hexadecimal text.
using TVKOZRLPDFGraphicsLibOutputWriterNotifyMissingCharEvent =
    std::function<void(rtl::TObject* Sender, rtl::Word ACharValue)>;

// The eight characters escaped in literal strings and their escape letters.
inline constexpr char16_t PDFEC[8] = {12, 8, 10, 13, 9, u'(', u')', u'\\'};
inline constexpr char16_t PDFRC[8] = {u'f', u'b', u'n', u'r', u't', u'(', u')', u'\\'};

// Writes the operators of PDF content streams, one per line ending in CR LF, into the open
// content stream or else the current main stream; writing with neither raises
// EInvalidOperation (the owner calls StartNewStream first). Numbers are rounded to hundredths
// and written with "." (a NaN or infinite number is written as 0, a magnitude above 1E14
// as that bound). Coordinates are written as given: no transformation, flip or unit change.
class TVKOZRLPDFGraphicsLibOutputWriter : public rtl::TObject,
                                          public TVKOZRLJSONMembers<TVKOZRLPDFGraphicsLibOutputWriter> {
  RTL_CLASS(TVKOZRLPDFGraphicsLibOutputWriter, rtl::TObject)

 public:
  ~TVKOZRLPDFGraphicsLibOutputWriter() override;

  // A new main stream (kept in Streams) with that reference.
  void StartNewStream(rtl::TObject* AReference);
  // A new content stream with that reference (not in Streams; an open one is dropped).
  void StartContentStream(rtl::TObject* AReference);
  // Ends the content stream and returns its bytes (zlib level 9 with ACompress; an empty
  // content gives a valid empty zlib stream), which the caller owns; in the main stream the
  // placeholder AReference written for this content stream becomes
  // "/Length <n>/Filter/FlateDecode" + AAdditionalFlags with ACompress, else is removed.
  // Nil, and the placeholder removed, when no content stream is open.
  std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriterStream> FinishContentStream(const rtl::String& AReference,
                                                                               bool ACompress,
                                                                               const rtl::String& AAdditionalFlags);
  TVKOZRLPDFGraphicsLibOutputWriterStreams* Streams() const { return FStreams.get(); }
  void WriteString(const rtl::String& AValue);
  void Write(const void* Buffer, rtl::Integer Count);
  // Replaces every occurrence of each search value in the open content stream, else the
  // main stream, byte for byte (bytes that are no text, such as compressed streams, stay
  // as they are). Does nothing for empty arrays; AValues must be as long as ASearchValues.
  void ReplaceString(const rtl::String& ASearchValue, const rtl::String& AValue);
  void ReplaceStrings(const std::vector<rtl::String>& ASearchValues, const std::vector<rtl::String>& AValues);
  // Resets the font state; the character array, metrics, embedding, streams and events stay.
  void ClearProperties();

  void BeginText();
  void EndText();
  void WriteMatrix(const TPointF& APoint, const rtl::TSizeF& ASize);
  void WriteMatrix(double m11, double m12, double m21, double m22, double dx, double dy);
  void WriteTextMatrix(double m11, double m12, double m21, double m22, double dx, double dy);
  void WriteRectangle(const TRectF& ARect);
  void WriteFontColor();
  void WriteFillColor(TAlphaColor AColor);
  void WriteStrokeColor(TAlphaColor AColor);
  void WriteFontLeading();
  void WriteFont();
  void WriteStrokeWidth(rtl::Single AWidth);
  void WriteStrokeKind(TVKOZRLGraphicsStrokeKind AKind);
  void MoveTo(const TPointF& APoint);
  void LineTo(const TPointF& APoint);
  void CurveTo(rtl::Single AX1, rtl::Single AX2, rtl::Single AX3, rtl::Single AX4, rtl::Single AX5, rtl::Single AX6);
  void CurveTo2(rtl::Single AX1, rtl::Single AX2, rtl::Single AX3, rtl::Single AX4);
  void MoveTextTo(const TPointF& APoint);
  void MoveTextToNextLine();
  // A literal string, or a hexadecimal glyph string for a Unicode font or a text with a
  // code unit of 0x80 or above.
  void AddText(const rtl::String& AValue);

  rtl::String ConvertFloatToString(double AValue) const;
  // "r g b" as fractions; alpha is ignored.
  rtl::String ConvertColorToString(TAlphaColor AValue) const;
  bool IsUnicodeString(const rtl::String& AValue) const;
  // The glyphs of the font's characters as hexadecimal; control characters are skipped,
  // characters the font lacks are left out and reported through OnNotifyMissingChar.
  rtl::String ConvertStringToHex(const rtl::String& AValue);
  rtl::String AddHex4(rtl::Cardinal AWordValue) const;
  rtl::String EscapeString(const rtl::String& AValue);
  bool FontCharArrayContainsValue(rtl::Integer ACharValue) const;
  void FontCharArrayAddValue(rtl::Integer ACharValue);
  // The width of the code unit at zero-based APos; 600 when the font has none.
  rtl::Integer GetFontCharWidth(const rtl::String& AText, rtl::Integer APos) const;
  // Not finite while FontUnitsPerEm is 0.
  rtl::Single TextHeight() const;
  // zlib level 9 of the text's bytes or the whole stream; never nil.
  std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriterStream> CompressString(const rtl::String& AValue) const;
  std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriterStream> CompressStream(rtl::TStream& AStream) const;

  // Each fires its event with this writer as Sender; nothing when it is not set.
  void NotifyURL(const TRectF& ARect, const rtl::String& AURL);
  void NotifyGoTo(const TRectF& ARect, const rtl::String& ADestination);
  void NotifyShading(TAlphaColor AFillColor, TAlphaColor AFillColorTo, TVKOZRLGraphicsFillOrientation AFillOrientation,
                     rtl::String& AShadingReference);
  void NotifyShadingRect(const TRectF& ARect);
  void NotifyUnicode(const rtl::String& AValue);
  void NotifyText(const rtl::String& AValue);
  void NotifyBitmap(fmx::TBitmap* AValue, TVKOZRLPDFGraphicsLibImageType AImageType, rtl::Single AQuality,
                    TAlphaColor ABackgroundColor, rtl::String& ABitmapReference);
  void NotifyMissingChar(rtl::Word ACharValue);

  TVKOZRLPDFGraphicsLibOutputWriterStream* Stream() const { return FStream; }
  void SetStream(TVKOZRLPDFGraphicsLibOutputWriterStream* Value) { FStream = Value; }
  TVKOZRLPDFGraphicsLibOutputWriterStream* ContentStream() const { return FContentStream.get(); }
  const rtl::String& FontBase() const { return FFontBase; }
  void SetFontBase(const rtl::String& Value) { FFontBase = Value; }
  const rtl::String& FontName() const { return FFontName; }
  void SetFontName(const rtl::String& Value) { FFontName = Value; }
  const rtl::String& FontRefName() const { return FFontRefName; }
  void SetFontRefName(const rtl::String& Value) { FFontRefName = Value; }
  const rtl::String& FontGlyphRefName() const { return FFontGlyphRefName; }
  void SetFontGlyphRefName(const rtl::String& Value) { FFontGlyphRefName = Value; }
  bool FontEmbedding() const { return FFontEmbedding; }
  void SetFontEmbedding(bool Value) { FFontEmbedding = Value; }
  rtl::Single FontSize() const { return FFontSize; }
  void SetFontSize(rtl::Single Value) { FFontSize = Value; }
  rtl::Integer FontCapHeight() const { return FFontCapHeight; }
  void SetFontCapHeight(rtl::Integer Value) { FFontCapHeight = Value; }
  rtl::Integer FontUnitsPerEm() const { return FFontUnitsPerEm; }
  void SetFontUnitsPerEm(rtl::Integer Value) { FFontUnitsPerEm = Value; }
  TAlphaColor FontColor() const { return FFontColor; }
  void SetFontColor(TAlphaColor Value) { FFontColor = Value; }
  fmx::TFontStyles FontStyle() const { return FFontStyle; }
  void SetFontStyle(fmx::TFontStyles Value) { FFontStyle = Value; }
  rtl::Integer FontWordSpacing() const { return FFontWordSpacing; }
  void SetFontWordSpacing(rtl::Integer Value) { FFontWordSpacing = Value; }
  rtl::Integer FontCharSpacing() const { return FFontCharSpacing; }
  void SetFontCharSpacing(rtl::Integer Value) { FFontCharSpacing = Value; }
  rtl::Single FontLeading() const { return FFontLeading; }
  void SetFontLeading(rtl::Single Value) { FFontLeading = Value; }
  const TVKOZRLPDFGraphicsLibFontCharWidths& FontCharWidths() const { return FFontCharWidths; }
  void SetFontCharWidths(TVKOZRLPDFGraphicsLibFontCharWidths Value) { FFontCharWidths = std::move(Value); }
  TVKOZRLPDFGraphicsLibFontCharArray& FontCharArray() { return FFontCharArray; }
  const TVKOZRLPDFGraphicsLibFontCharArray& FontCharArray() const { return FFontCharArray; }
  void SetFontCharArray(TVKOZRLPDFGraphicsLibFontCharArray Value) { FFontCharArray = std::move(Value); }
  // The owner's list (not owned); nil switches the tracking off.
  TVKOZRLPDFGraphicsLibUsedFontCharArray* FontUsedCharArray() const { return FFontUsedCharArray; }
  void SetFontUsedCharArray(TVKOZRLPDFGraphicsLibUsedFontCharArray* Value) { FFontUsedCharArray = Value; }
  bool FontUnicode() const { return FFontUnicode; }
  void SetFontUnicode(bool Value) { FFontUnicode = Value; }
  // The position of the main stream.
  rtl::Int64 StreamPosition() const;
  void SetStreamPosition(rtl::Int64 Value);

  // Kept for the owner; the writer never fires it.
  const rtl::TNotifyEvent& OnFontChanged() const { return FOnFontChanged; }
  void SetOnFontChanged(rtl::TNotifyEvent Value) { FOnFontChanged = std::move(Value); }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyTextEvent& OnNotifyText() const { return FOnNotifyText; }
  void SetOnNotifyText(TVKOZRLPDFGraphicsLibOutputWriterNotifyTextEvent Value) { FOnNotifyText = std::move(Value); }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyUnicodeEvent& OnNotifyUnicode() const { return FOnNotifyUnicode; }
  void SetOnNotifyUnicode(TVKOZRLPDFGraphicsLibOutputWriterNotifyUnicodeEvent Value) {
    FOnNotifyUnicode = std::move(Value);
  }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyURLEvent& OnNotifyURL() const { return FOnNotifyURL; }
  void SetOnNotifyURL(TVKOZRLPDFGraphicsLibOutputWriterNotifyURLEvent Value) { FOnNotifyURL = std::move(Value); }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyGoToEvent& OnNotifyGoTo() const { return FOnNotifyGoTo; }
  void SetOnNotifyGoTo(TVKOZRLPDFGraphicsLibOutputWriterNotifyGoToEvent Value) { FOnNotifyGoTo = std::move(Value); }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyBitmapEvent& OnNotifyBitmap() const { return FOnNotifyBitmap; }
  void SetOnNotifyBitmap(TVKOZRLPDFGraphicsLibOutputWriterNotifyBitmapEvent Value) {
    FOnNotifyBitmap = std::move(Value);
  }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingEvent& OnNotifyShading() const { return FOnNotifyShading; }
  void SetOnNotifyShading(TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingEvent Value) {
    FOnNotifyShading = std::move(Value);
  }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingRectEvent& OnNotifyShadingRect() const {
    return FOnNotifyShadingRect;
  }
  void SetOnNotifyShadingRect(TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingRectEvent Value) {
    FOnNotifyShadingRect = std::move(Value);
  }
  const TVKOZRLPDFGraphicsLibOutputWriterNotifyMissingCharEvent& OnNotifyMissingChar() const {
    return FOnNotifyMissingChar;
  }
  void SetOnNotifyMissingChar(TVKOZRLPDFGraphicsLibOutputWriterNotifyMissingCharEvent Value) {
    FOnNotifyMissingChar = std::move(Value);
  }

 protected:
  TVKOZRLPDFGraphicsLibOutputWriter() = default;
  void Create() override;

 private:
  // The open content stream, else the main stream (nil when neither exists).
  TVKOZRLPDFGraphicsLibOutputWriterStream* Target() const;
  // Target, or EInvalidOperation when no stream is started.
  TVKOZRLPDFGraphicsLibOutputWriterStream& RequireTarget() const;
  // Replaces the last occurrence of APlaceholder that ends at or before AEnd.
  static void ReplacePlaceholder(TVKOZRLPDFGraphicsLibOutputWriterStream& AStream, rtl::Int64 AEnd,
                                 const rtl::String& APlaceholder, const rtl::String& AValue);
  void WriteLine(const rtl::String& ALine);
  // The numbers joined by single spaces.
  rtl::String Numbers(std::initializer_list<double> AValues) const;
  void TrackUsedChar(char16_t AChar);

  rtl::TList<rtl::Integer>::TComparison FCompareValues;
  TVKOZRLPDFGraphicsLibOutputWriterStream* FStream = nullptr;
  std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriterStream> FContentStream;
  // The main stream and its size when the content stream started: its placeholder lies there.
  TVKOZRLPDFGraphicsLibOutputWriterStream* FContentOwner = nullptr;
  rtl::Int64 FContentStart = 0;
  std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriterStreams> FStreams;
  rtl::String FFontRefName;
  rtl::Single FFontSize = 0;
  rtl::String FFontName;
  rtl::TNotifyEvent FOnFontChanged;
  TAlphaColor FFontColor = 0;
  fmx::TFontStyles FFontStyle;
  rtl::String FFontBase;
  rtl::Integer FFontWordSpacing = 0;
  rtl::Single FFontLeading = 0;
  TVKOZRLPDFGraphicsLibFontCharWidths FFontCharWidths;
  rtl::Integer FFontCharSpacing = 0;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyUnicodeEvent FOnNotifyUnicode;
  TVKOZRLPDFGraphicsLibFontCharArray FFontCharArray;
  TVKOZRLPDFGraphicsLibUsedFontCharArray* FFontUsedCharArray = nullptr;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyBitmapEvent FOnNotifyBitmap;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingEvent FOnNotifyShading;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyShadingRectEvent FOnNotifyShadingRect;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyTextEvent FOnNotifyText;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyURLEvent FOnNotifyURL;
  bool FFontUnicode = false;
  rtl::Integer FFontCapHeight = 0;
  rtl::Integer FFontUnitsPerEm = 0;
  bool FFontEmbedding = false;
  rtl::String FFontGlyphRefName;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyGoToEvent FOnNotifyGoTo;
  TVKOZRLPDFGraphicsLibOutputWriterNotifyMissingCharEvent FOnNotifyMissingChar;
};

// Always true.
constexpr bool CanCompress() { return true; }
// A new writer stream holding AValue.
std::unique_ptr<TVKOZRLPDFGraphicsLibOutputWriterStream> CreateStringStream(const rtl::String& AValue);
// Halving search over AValues[0..AHigh] (ascending): the bitwise complement of the index of
// AValue when present, else the insertion point that keeps the order (0 for AHigh < 0).
rtl::Integer FastLocateWordSorted(const std::vector<rtl::Word>& AValues, rtl::Integer AHigh, rtl::Word AValue);
// AValue as a PDF file can hold it: 0 when it is NaN or infinite (PDF has no such numbers),
// else bounded to +-1E14 (a larger magnitude would need an exponent, which PDF has not).
double PDFNumber(double AValue);
// AValue as the body of a PDF literal string: the eight characters of PDFEC escaped,
// everything else unchanged. For strings the owner writes itself (URLs, names, titles).
rtl::String EscapePDFString(const rtl::String& AValue);

// ---------------------------------------------------------------------------------------
// Utility functions

struct TVKOZRLPDFGraphicsLibTextRange {
  rtl::Integer location = 0;  // zero-based
  rtl::Integer length = 0;
};

TVKOZRLPDFGraphicsLibTextRange MakeTextRange(rtl::Integer ALocation, rtl::Integer ALength);
rtl::Integer MaxRange(const TVKOZRLPDFGraphicsLibTextRange& ARange);
// Fits a picture of AOW x AOH into a box of ANW x ANH: keeping the aspect ratio (0 x 0 for
// a size of 0 or below; a smaller picture keeps its size unless AStretch), stretched, or
// at its own size, scaled to cover the box when ACropping.
void GetAspectSize(rtl::Single& W, rtl::Single& H, rtl::Single AOW, rtl::Single AOH, rtl::Single ANW, rtl::Single ANH,
                   bool AAspectRatio, bool AStretch, bool ACropping);
// Left-padded with "0" to at least ALength characters.
rtl::String IntToZStr(rtl::Integer AValue, rtl::Integer ALength);
// ADate is local time; both texts give it converted to UTC, which their "Z" states:
// "2024-03-05T13:07:09Z" and "20240305130709Z" (milliseconds dropped).
rtl::String DateTimeToIso(rtl::TDateTime ADate);
rtl::String ConvertToPDFDate(rtl::TDateTime ADate);
rtl::Byte GetRValue(TAlphaColor AColor);
rtl::Byte GetGValue(TAlphaColor AColor);
rtl::Byte GetBValue(TAlphaColor AColor);

// The module's word functions; they work as the utility module's (neither argument of
// MakeWord and MakeLong is masked), so they are those.
namespace pdfcorelibbase {
// Milliseconds since local midnight of the run-time library's clock (Now); the scroll
// control's function of the same name reads the same.
inline rtl::Cardinal GetTickCountX() { return rtl::MilliSecondOfTheDay(rtl::Now()); }
using utils::Hiword;
using utils::LoWord;
using utils::MakeLong;
using utils::MakeWord;
}  // namespace pdfcorelibbase

// Platform bridges.
// TVKOZRLUtils::NSStrEx.
ios::NSRef<ios::NSString> NSStrEx(const rtl::String& AText);
// 0 gives the clear colour.
ios::NSRef<ios::UIColor> AlphaColorToUIColor(TAlphaColor AColor);
// The clear colour (and nil) give 0.
TAlphaColor UIColorToAlphaColor(const ios::NSRef<ios::UIColor>& AColor);
// Nil for a nil or empty bitmap.
ios::NSRef<ios::UIImage> ImageFromBitmap(fmx::TBitmap* ABitmap);
// A thumbnail whose longer side is at most AMaxSize pixels (-1 or below: full size); nil
// for a nil or empty bitmap or a missing or unreadable file.
ios::NSRef<ios::UIImage> ImageFromBitmap(fmx::TBitmap* ABitmap, rtl::Single AMaxSize);
ios::NSRef<ios::UIImage> ImageFromBitmapFile(const rtl::String& AFileName, rtl::Single AMaxSize);
// A new bitmap the caller owns; nil for a nil image.
std::unique_ptr<TVKOZRLBitmap> BitmapFromImage(const ios::NSRef<ios::UIImage>& AImage);
// The CoreText constant of that name; nil when there is none.
const ios::NSString* GetCTAttributeObject(std::string_view AName);
const ios::NSString* kCTFontFormatAttribute();
const ios::NSString* kCTFontFixedAdvanceAttribute();

}  // namespace vkozrl
