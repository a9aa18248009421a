#pragma once
// The rich-text interface of the PDF layer: text runs with fonts, colours, lines, links,
// inline images and paragraph styles, laid out and drawn on a PDF page. A back end supplies
// it through a factory service registered in the PDF service registry under
// IVKOZRLPDFRichTextLibService.
#include <memory>
#include <vector>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/Interfaces.h"
#include "rtl/Set.h"
#include "rtl/Streams.h"

namespace ios {
class CGContext;
}

namespace vkozrl {

class TVKOZRLBitmap;

// The attributes a range of rich text carries; the ordinals are the attribute numbers the
// accessors process.
enum TVKOZRLPDFRichTextLibAttributeName : rtl::Byte {
  anFont,
  anParagraphStyle,
  anForegroundColor,
  anBackgroundColor,
  anLigature,
  anKern,
  anStrikethroughStyle,
  anUnderlineStyle,
  anStrokeColor,
  anStrokeWidth,
  anShadow,
  anTextEffect,
  anAttachment,
  anLink,
  anToolTip,
  anBaselineOffset,
  anUnderlineColor,
  anStrikethroughColor
};

// The forms rich text is exchanged in; rdtData is the back end's own.
enum TVKOZRLPDFRichTextLibDataType : rtl::Byte { rdtData, rdtRTF, rdtHTML };

enum TVKOZRLPDFRichTextLibUnderlineStyle : rtl::Byte {
  usUnderlineStyleSingle,
  usUnderlineStyleThick,
  usUnderlineStyleDouble,
  usUnderlinePatternDot,
  usUnderlinePatternDash,
  usUnderlinePatternDashDot,
  usUnderlinePatternDashDotDot,
  usUnderlineByWord
};
using TVKOZRLPDFRichTextLibUnderlineStyles = rtl::TSet<TVKOZRLPDFRichTextLibUnderlineStyle>;

// A range of characters: the first (zero-based) and how many.
struct TVKOZRLPDFRichTextLibRange {
  rtl::Integer location = 0;
  rtl::Integer length = 0;
  friend bool operator==(const TVKOZRLPDFRichTextLibRange&, const TVKOZRLPDFRichTextLibRange&) = default;
};

struct TVKOZRLPDFRichTextLibParagraphStyle {
  TVKOZRLGraphicsTextAlign Alignment = gtaLeading;
  rtl::Single FirstLineHeadIndent = 0;
  rtl::Single HeadIndent = 0;
  rtl::Single TailIndent = 0;
  rtl::Single LineHeightMultiple = 0;
  // The three line heights an inline image sets to its height.
  rtl::Single LineHeight = 0;
  rtl::Single MinimumLineHeight = 0;
  rtl::Single MaximumLineHeight = 0;
  rtl::Single LineSpacing = 0;
  rtl::Single ParagraphSpacing = 0;
  rtl::Single ParagraphSpacingBefore = 0;
  friend bool operator==(const TVKOZRLPDFRichTextLibParagraphStyle&,
                         const TVKOZRLPDFRichTextLibParagraphStyle&) = default;
};

struct TVKOZRLPDFRichTextLibFontValue {
  rtl::String Name;
  rtl::Single Size = 0;
  rtl::String FileName;
  friend bool operator==(const TVKOZRLPDFRichTextLibFontValue&, const TVKOZRLPDFRichTextLibFontValue&) = default;
};

// One attribute value as the accessors read and write it; the "Set" flags say which of the
// font parts a setter gave. A new record holds the defaults InitializeValues writes.
struct TVKOZRLPDFRichTextLibAttributeValue {
  TVKOZRLPDFRichTextLibParagraphStyle ParagraphStyle;
  TAlphaColor ForegroundColor = 0;
  TAlphaColor BackgroundColor = 0;
  TAlphaColor UnderlineColor = 0;
  TAlphaColor StrikethroughColor = 0;
  TAlphaColor StrokeColor = 0;
  rtl::Single BaselineOffset = 0;
  rtl::Single StrokeWidth = 0;
  rtl::String URL;
  rtl::String ToolTip;
  TVKOZRLBitmap* Bitmap = nullptr;  // not owned
  TVKOZRLPDFRichTextLibUnderlineStyles Underline;
  TVKOZRLPDFRichTextLibUnderlineStyles Strikethrough;
  bool Bold = false;
  bool BoldSet = false;
  bool Italic = false;
  bool ItalicSet = false;
  rtl::String FontName = u"Roboto";
  rtl::Single FontSize = 12;
  bool FontNameSet = false;
  bool FontSizeSet = false;
};

using TVKOZRLPDFRichTextLibRectArray = std::vector<TRectF>;

// Positions and lengths of -1 mean "the selection" to a back end that keeps one.
struct IVKOZRLCustomPDFRichTextLib : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{5AB464E9-38B0-49B5-8207-7742537F7BD4}");

  virtual void SetCanvas(ios::CGContext* ACanvas) = 0;
  virtual TVKOZRLPDFRichTextLibRange GetSelection() = 0;
  // The rectangle the text takes (drawn unless ACalculate).
  virtual TRectF Draw(const TRectF& ARect, bool ACalculate = false) = 0;
  // Flows the text through AColumns columns of ARect with AValue between them; the number
  // of characters placed.
  virtual rtl::Integer Draw(const TRectF& ARect, rtl::Integer AColumns, rtl::Single AValue,
                            bool ACalculate = false) = 0;
  virtual rtl::Integer Draw(const TVKOZRLPDFRichTextLibRectArray& ARects, rtl::Single AValue,
                            bool ACalculate = false) = 0;
  virtual TVKOZRLPDFRichTextLibAttributeValue GetValues(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void InitializeValues(TVKOZRLPDFRichTextLibAttributeValue& AValue) = 0;
  virtual rtl::String GetURL(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetURL(const rtl::String& AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void AddBitmap(TVKOZRLBitmap* ABitmap, rtl::Single ALineHeight = -1, rtl::Integer ALocation = -1) = 0;
  virtual void AddBitmapFromFile(const rtl::String& AFileName, rtl::Single ALineHeight = -1,
                                 rtl::Integer ALocation = -1) = 0;
  virtual rtl::Single GetSubscript(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetSubscript(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual rtl::Single GetBaselineOffset(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetBaselineOffset(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual rtl::Single GetSuperscript(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetSuperscript(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual TAlphaColor GetStrokeColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetStrokeColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual rtl::Single GetStrokeWidth(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetStrokeWidth(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual TVKOZRLPDFRichTextLibUnderlineStyles GetUnderline(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetUnderline(TVKOZRLPDFRichTextLibUnderlineStyles AValue, rtl::Integer AStart = -1,
                            rtl::Integer ALength = -1) = 0;
  virtual TAlphaColor GetUnderlineColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetUnderlineColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual TVKOZRLPDFRichTextLibUnderlineStyles GetStrikethrough(rtl::Integer AStart = -1,
                                                                rtl::Integer ALength = -1) = 0;
  virtual void SetStrikethrough(TVKOZRLPDFRichTextLibUnderlineStyles AValue, rtl::Integer AStart = -1,
                                rtl::Integer ALength = -1) = 0;
  virtual TAlphaColor GetStrikethroughColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetStrikethroughColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual TVKOZRLPDFRichTextLibFontValue GetFont(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  // A size of -1 leaves the size as it is; an empty name the name.
  virtual void SetFont(const rtl::String& AName, rtl::Single ASize = -1, rtl::Integer AStart = -1,
                       rtl::Integer ALength = -1) = 0;
  virtual rtl::String GetToolTip(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetToolTip(const rtl::String& AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual rtl::Single GetFontSize(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetFontSize(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual TAlphaColor GetBackgroundColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetBackgroundColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual TAlphaColor GetForegroundColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetForegroundColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual bool GetBold(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetBold(bool AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual bool GetItalic(rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetItalic(bool AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) = 0;
  virtual void SetParagraphStyle(const TVKOZRLPDFRichTextLibParagraphStyle& AValue, rtl::Integer AStart = -1,
                                 rtl::Integer ALength = -1) = 0;
  virtual TVKOZRLPDFRichTextLibParagraphStyle GetParagraphStyle(rtl::Integer AStart = -1,
                                                                rtl::Integer ALength = -1) = 0;
  // Nil when the back end has nothing to export; the caller owns the stream.
  virtual std::unique_ptr<rtl::TMemoryStream> ExportToStream() = 0;
  virtual void ImportFromStream(rtl::TStream* AStream) = 0;
  virtual void ExportData(const rtl::String& AFileName, TVKOZRLPDFRichTextLibRange ARange,
                          TVKOZRLPDFRichTextLibDataType ADataType) = 0;
  virtual void ExportData(const rtl::String& AFileName, TVKOZRLPDFRichTextLibDataType ADataType) = 0;
  virtual void ImportData(const rtl::String& AFileName, TVKOZRLPDFRichTextLibDataType ADataType) = 0;
  virtual void Clear() = 0;
  virtual void ReplaceText(const rtl::String& AText, rtl::Integer AStart, rtl::Integer ALength) = 0;
  virtual void DeleteText(rtl::Integer AStart, rtl::Integer ALength) = 0;
  virtual rtl::String GetPlainTextRange(rtl::Integer AStart, rtl::Integer ALength) = 0;
  virtual rtl::String GetPlainText() = 0;
  virtual rtl::Integer GetTextLength() = 0;
  virtual rtl::String GetRichTextRange(TVKOZRLPDFRichTextLibDataType ADataType, rtl::Integer AStart,
                                       rtl::Integer ALength) = 0;
  virtual rtl::String GetRichText(TVKOZRLPDFRichTextLibDataType ADataType) = 0;
  virtual void SetRichText(const rtl::String& AValue, TVKOZRLPDFRichTextLibDataType ADataType) = 0;
  virtual rtl::String GetDataText() = 0;
  virtual void SetDataText(const rtl::String& AValue) = 0;
  virtual rtl::String GetText() = 0;
  virtual void SetText(const rtl::String& AValue) = 0;
};
using IVKOZRLCustomPDFRichTextLibPtr = rtl::TIntfPtr<IVKOZRLCustomPDFRichTextLib>;

struct IVKOZRLPDFRichTextLibService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{6E174355-3C72-46C3-AC61-454E9711B9BD}");
  virtual IVKOZRLCustomPDFRichTextLibPtr CreatePDFRichTextLib() = 0;
};

// The base of the rich-text back ends' services: CreatePDFRichTextLib hands out what
// DoCreatePDFRichTextLib makes. Keeps no reference to what it made.
class TVKOZRLPDFRichTextLibFactoryService : public rtl::TInterfacedObject, public IVKOZRLPDFRichTextLibService {
  RTL_CLASS(TVKOZRLPDFRichTextLibFactoryService, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLPDFRichTextLibService)

 public:
  IVKOZRLCustomPDFRichTextLibPtr CreatePDFRichTextLib() override;

 protected:
  // Raises EAbstractError "Abstract Error" unless a back end's service overrides it.
  virtual IVKOZRLCustomPDFRichTextLibPtr DoCreatePDFRichTextLib();
};

}  // namespace vkozrl
