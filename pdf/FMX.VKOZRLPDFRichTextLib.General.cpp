/*
 * A platform-independent rich-text library and its service registration. Every attribute getter
 * and setter goes through ReadAttribute or WriteAttribute, which start from a default attribute
 * value and pass it, with an attribute name, start and length, to ProcessAttribute.
 * ProcessAttribute, ProcessAllAttributes and UpdateText do nothing in this class, and neither do
 * drawing, import, export or text editing, so getters return defaults and setters have no effect
 * here. Only SetText and GetText keep state, in FText. RegisterPDFRichTextLibService adds one
 * service to the current platform-services registry and keeps a reference to it in a module-level
 * slot.
 */
#include "pdf/FMX.VKOZRLPDFRichTextLib.General.h"

#include "foundation/FMX.VKOZRLTypes.h"
#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;

namespace {

// The service this module registered or found in the registry.
rtl::TIntfPtr<rtl::IInterface>& PDFRichTextLibService() {
  // A function-local static, created on first use and shared by the register and unregister
  // functions.
  static rtl::TIntfPtr<rtl::IInterface> service;
  return service;
}

}  // namespace

// SetCanvas, GetSelection and this Draw overload ignore their arguments; the selection is
// default-constructed and the rectangle is empty.
void TVKOZRLGeneralPDFRichTextLib::SetCanvas(ios::CGContext*) {}
TVKOZRLPDFRichTextLibRange TVKOZRLGeneralPDFRichTextLib::GetSelection() { return {}; }
TRectF TVKOZRLGeneralPDFRichTextLib::Draw(const TRectF&, bool) { return TRectF(0, 0, 0, 0); }

Integer TVKOZRLGeneralPDFRichTextLib::Draw(const TRectF& ARect, Integer AColumns, Single AValue, bool ACalculate) {
  TVKOZRLPDFRichTextLibRectArray columns;
  // The width is computed in double, and each column's left edge uses the same expression as its
  // neighbour's right edge, so the columns meet exactly. For example, Left 0, Right 300 and 3
  // columns give a width of 100 and the columns 0 to 100, 100 to 200 and 200 to 300. With AColumns
  // 0 or less, the loop adds nothing and an empty array is passed on.
  const double width = (double(ARect.Right) - ARect.Left) / AColumns;
  for (Integer i = 0; i < AColumns; ++i)
    columns.emplace_back(Single(ARect.Left + width * i), ARect.Top, Single(ARect.Left + width * (i + 1)), ARect.Bottom);
  return Draw(columns, AValue, ACalculate);
}

// In this class this overload always answers 0, so the column-splitting overload also returns 0.
Integer TVKOZRLGeneralPDFRichTextLib::Draw(const TVKOZRLPDFRichTextLibRectArray&, Single, bool) { return 0; }

TVKOZRLPDFRichTextLibAttributeValue TVKOZRLGeneralPDFRichTextLib::GetValues(Integer AStart, Integer ALength) {
  TVKOZRLPDFRichTextLibAttributeValue value;
  InitializeValues(value);
  // The final true marks a read, as in ReadAttribute; WriteAttribute passes false.
  ProcessAllAttributes(value, AStart, ALength, true);
  return value;
}

void TVKOZRLGeneralPDFRichTextLib::InitializeValues(TVKOZRLPDFRichTextLibAttributeValue& AValue) {
  // Resetting to a default-constructed value means any field the processing step does not fill
  // reads as its default.
  AValue = TVKOZRLPDFRichTextLibAttributeValue();
}

TVKOZRLPDFRichTextLibAttributeValue TVKOZRLGeneralPDFRichTextLib::ReadAttribute(
    TVKOZRLPDFRichTextLibAttributeName AName, Integer AStart, Integer ALength) {
  TVKOZRLPDFRichTextLibAttributeValue value;
  InitializeValues(value);
  ProcessAttribute(AName, value, AStart, ALength, true);
  return value;
}

template <class F>
void TVKOZRLGeneralPDFRichTextLib::WriteAttribute(TVKOZRLPDFRichTextLibAttributeName AName, Integer AStart,
                                                  Integer ALength, F AStore) {
  TVKOZRLPDFRichTextLibAttributeValue value;
  InitializeValues(value);
  // AStore fills only the fields that belong to AName; all other fields stay at their defaults.
  AStore(value);
  ProcessAttribute(AName, value, AStart, ALength, false);
}

String TVKOZRLGeneralPDFRichTextLib::GetURL(Integer AStart, Integer ALength) {
  return ReadAttribute(anLink, AStart, ALength).URL;
}
void TVKOZRLGeneralPDFRichTextLib::SetURL(const String& AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anLink, AStart, ALength, [&](auto& v) { v.URL = AValue; });
}

void TVKOZRLGeneralPDFRichTextLib::AddBitmap(TVKOZRLBitmap* ABitmap, Single ALineHeight, Integer ALocation) {
  Single height = ALineHeight;
  // A line height of -1 means the bitmap's own height. For example, a bitmap 40 high gives 40,
  // while an explicit 20 is kept. A null bitmap with -1 stays at -1.
  if (height == -1) height = ABitmap ? Single(ABitmap->Height()) : -1;
  // The attachment is written with length -1, unlike the paragraph style below, which covers one
  // character at ALocation.
  WriteAttribute(anAttachment, ALocation, -1, [&](auto& v) { v.Bitmap = ABitmap; });
  // Heights of -1 or below write no paragraph style, so the line height is fixed only when a real
  // height is known.
  if (height > -1)
    WriteAttribute(anParagraphStyle, ALocation, 1, [&](auto& v) {
      v.ParagraphStyle.LineHeight = v.ParagraphStyle.MinimumLineHeight = v.ParagraphStyle.MaximumLineHeight = height;
    });
}

void TVKOZRLGeneralPDFRichTextLib::AddBitmapFromFile(const String& AFileName, Single ALineHeight, Integer ALocation) {
  std::unique_ptr<TVKOZRLBitmap> bitmap = TVKOZRLBitmap::CreateFromFile(AFileName);
  // The loaded bitmap is handed on with the same line-height rule as AddBitmap.
  AddBitmap(bitmap.get(), ALineHeight, ALocation);
}

// Subscript, superscript and the baseline offset share one field.
Single TVKOZRLGeneralPDFRichTextLib::GetSubscript(Integer AStart, Integer ALength) {
  return ReadAttribute(anBaselineOffset, AStart, ALength).BaselineOffset;
}
// Because the three pairs share one field, SetSuperscript(3) followed by GetSubscript reads 3.
void TVKOZRLGeneralPDFRichTextLib::SetSubscript(Single AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anBaselineOffset, AStart, ALength, [&](auto& v) { v.BaselineOffset = AValue; });
}
Single TVKOZRLGeneralPDFRichTextLib::GetBaselineOffset(Integer AStart, Integer ALength) {
  return ReadAttribute(anBaselineOffset, AStart, ALength).BaselineOffset;
}
void TVKOZRLGeneralPDFRichTextLib::SetBaselineOffset(Single AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anBaselineOffset, AStart, ALength, [&](auto& v) { v.BaselineOffset = AValue; });
}
Single TVKOZRLGeneralPDFRichTextLib::GetSuperscript(Integer AStart, Integer ALength) {
  return ReadAttribute(anBaselineOffset, AStart, ALength).BaselineOffset;
}
void TVKOZRLGeneralPDFRichTextLib::SetSuperscript(Single AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anBaselineOffset, AStart, ALength, [&](auto& v) { v.BaselineOffset = AValue; });
}

TAlphaColor TVKOZRLGeneralPDFRichTextLib::GetStrokeColor(Integer AStart, Integer ALength) {
  return ReadAttribute(anStrokeColor, AStart, ALength).StrokeColor;
}
void TVKOZRLGeneralPDFRichTextLib::SetStrokeColor(TAlphaColor AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anStrokeColor, AStart, ALength, [&](auto& v) { v.StrokeColor = AValue; });
}
Single TVKOZRLGeneralPDFRichTextLib::GetStrokeWidth(Integer AStart, Integer ALength) {
  return ReadAttribute(anStrokeWidth, AStart, ALength).StrokeWidth;
}
void TVKOZRLGeneralPDFRichTextLib::SetStrokeWidth(Single AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anStrokeWidth, AStart, ALength, [&](auto& v) { v.StrokeWidth = AValue; });
}

TVKOZRLPDFRichTextLibUnderlineStyles TVKOZRLGeneralPDFRichTextLib::GetUnderline(Integer AStart, Integer ALength) {
  return ReadAttribute(anUnderlineStyle, AStart, ALength).Underline;
}
void TVKOZRLGeneralPDFRichTextLib::SetUnderline(TVKOZRLPDFRichTextLibUnderlineStyles AValue, Integer AStart,
                                                Integer ALength) {
  WriteAttribute(anUnderlineStyle, AStart, ALength, [&](auto& v) { v.Underline = AValue; });
}
TAlphaColor TVKOZRLGeneralPDFRichTextLib::GetUnderlineColor(Integer AStart, Integer ALength) {
  return ReadAttribute(anUnderlineColor, AStart, ALength).UnderlineColor;
}
void TVKOZRLGeneralPDFRichTextLib::SetUnderlineColor(TAlphaColor AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anUnderlineColor, AStart, ALength, [&](auto& v) { v.UnderlineColor = AValue; });
}
TVKOZRLPDFRichTextLibUnderlineStyles TVKOZRLGeneralPDFRichTextLib::GetStrikethrough(Integer AStart, Integer ALength) {
  return ReadAttribute(anStrikethroughStyle, AStart, ALength).Strikethrough;
}
void TVKOZRLGeneralPDFRichTextLib::SetStrikethrough(TVKOZRLPDFRichTextLibUnderlineStyles AValue, Integer AStart,
                                                    Integer ALength) {
  WriteAttribute(anStrikethroughStyle, AStart, ALength, [&](auto& v) { v.Strikethrough = AValue; });
}
TAlphaColor TVKOZRLGeneralPDFRichTextLib::GetStrikethroughColor(Integer AStart, Integer ALength) {
  return ReadAttribute(anStrikethroughColor, AStart, ALength).StrikethroughColor;
}
void TVKOZRLGeneralPDFRichTextLib::SetStrikethroughColor(TAlphaColor AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anStrikethroughColor, AStart, ALength, [&](auto& v) { v.StrikethroughColor = AValue; });
}

TVKOZRLPDFRichTextLibFontValue TVKOZRLGeneralPDFRichTextLib::GetFont(Integer AStart, Integer ALength) {
  const TVKOZRLPDFRichTextLibAttributeValue value = ReadAttribute(anFont, AStart, ALength);
  // Only the name and size come from the attribute; the third element is always empty here.
  return {value.FontName, value.FontSize, String()};
}
void TVKOZRLGeneralPDFRichTextLib::SetFont(const String& AName, Single ASize, Integer AStart, Integer ALength) {
  WriteAttribute(anFont, AStart, ALength, [&](auto& v) {
    v.FontName = AName;
    // The Set flags record which parts were given. SetFont("", 12) leaves FontNameSet false and
    // sets FontSizeSet, and a size of -1 leaves FontSizeSet false.
    v.FontNameSet = !AName.empty();
    v.FontSize = ASize;
    v.FontSizeSet = ASize != -1;
  });
}
String TVKOZRLGeneralPDFRichTextLib::GetToolTip(Integer AStart, Integer ALength) {
  return ReadAttribute(anToolTip, AStart, ALength).ToolTip;
}
void TVKOZRLGeneralPDFRichTextLib::SetToolTip(const String& AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anToolTip, AStart, ALength, [&](auto& v) { v.ToolTip = AValue; });
}
Single TVKOZRLGeneralPDFRichTextLib::GetFontSize(Integer AStart, Integer ALength) {
  return ReadAttribute(anFont, AStart, ALength).FontSize;
}
void TVKOZRLGeneralPDFRichTextLib::SetFontSize(Single AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anFont, AStart, ALength, [&](auto& v) {
    v.FontSize = AValue;
    // As in SetFont, -1 marks the size as not given.
    v.FontSizeSet = AValue != -1;
  });
}
TAlphaColor TVKOZRLGeneralPDFRichTextLib::GetBackgroundColor(Integer AStart, Integer ALength) {
  return ReadAttribute(anBackgroundColor, AStart, ALength).BackgroundColor;
}
void TVKOZRLGeneralPDFRichTextLib::SetBackgroundColor(TAlphaColor AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anBackgroundColor, AStart, ALength, [&](auto& v) { v.BackgroundColor = AValue; });
}
TAlphaColor TVKOZRLGeneralPDFRichTextLib::GetForegroundColor(Integer AStart, Integer ALength) {
  return ReadAttribute(anForegroundColor, AStart, ALength).ForegroundColor;
}
void TVKOZRLGeneralPDFRichTextLib::SetForegroundColor(TAlphaColor AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anForegroundColor, AStart, ALength, [&](auto& v) { v.ForegroundColor = AValue; });
}
bool TVKOZRLGeneralPDFRichTextLib::GetBold(Integer AStart, Integer ALength) {
  return ReadAttribute(anFont, AStart, ALength).Bold;
}
void TVKOZRLGeneralPDFRichTextLib::SetBold(bool AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anFont, AStart, ALength, [&](auto& v) {
    v.Bold = AValue;
    // BoldSet is set even when AValue is false, so a false value is recorded as given rather than
    // left unset; SetItalic does the same.
    v.BoldSet = true;
  });
}
bool TVKOZRLGeneralPDFRichTextLib::GetItalic(Integer AStart, Integer ALength) {
  return ReadAttribute(anFont, AStart, ALength).Italic;
}
void TVKOZRLGeneralPDFRichTextLib::SetItalic(bool AValue, Integer AStart, Integer ALength) {
  WriteAttribute(anFont, AStart, ALength, [&](auto& v) {
    v.Italic = AValue;
    v.ItalicSet = true;
  });
}
void TVKOZRLGeneralPDFRichTextLib::SetParagraphStyle(const TVKOZRLPDFRichTextLibParagraphStyle& AValue, Integer AStart,
                                                     Integer ALength) {
  // The whole paragraph style is replaced, not merged field by field.
  WriteAttribute(anParagraphStyle, AStart, ALength, [&](auto& v) { v.ParagraphStyle = AValue; });
}
TVKOZRLPDFRichTextLibParagraphStyle TVKOZRLGeneralPDFRichTextLib::GetParagraphStyle(Integer AStart, Integer ALength) {
  return ReadAttribute(anParagraphStyle, AStart, ALength).ParagraphStyle;
}

// Stream and file export and import do nothing in this class; ExportToStream gives nil.
std::unique_ptr<rtl::TMemoryStream> TVKOZRLGeneralPDFRichTextLib::ExportToStream() { return nullptr; }
void TVKOZRLGeneralPDFRichTextLib::ImportFromStream(rtl::TStream*) {}
void TVKOZRLGeneralPDFRichTextLib::ExportData(const String&, TVKOZRLPDFRichTextLibRange,
                                              TVKOZRLPDFRichTextLibDataType) {}
void TVKOZRLGeneralPDFRichTextLib::ExportData(const String&, TVKOZRLPDFRichTextLibDataType) {}
void TVKOZRLGeneralPDFRichTextLib::ImportData(const String&, TVKOZRLPDFRichTextLibDataType) {}

// Clearing goes through SetText, so UpdateText runs just as it does for any other text change.
void TVKOZRLGeneralPDFRichTextLib::Clear() { SetText(String()); }
void TVKOZRLGeneralPDFRichTextLib::ReplaceText(const String&, Integer, Integer) {}
void TVKOZRLGeneralPDFRichTextLib::DeleteText(Integer, Integer) {}
String TVKOZRLGeneralPDFRichTextLib::GetPlainTextRange(Integer, Integer) { return String(); }
// In this class the length is 0 and the range readers return empty strings, so GetPlainText and
// GetRichText give empty text; only GetText reflects what SetText stored.
String TVKOZRLGeneralPDFRichTextLib::GetPlainText() { return GetPlainTextRange(0, GetTextLength()); }
Integer TVKOZRLGeneralPDFRichTextLib::GetTextLength() { return 0; }
String TVKOZRLGeneralPDFRichTextLib::GetRichTextRange(TVKOZRLPDFRichTextLibDataType, Integer, Integer) {
  return String();
}
String TVKOZRLGeneralPDFRichTextLib::GetRichText(TVKOZRLPDFRichTextLibDataType ADataType) {
  return GetRichTextRange(ADataType, 0, GetTextLength());
}
void TVKOZRLGeneralPDFRichTextLib::SetRichText(const String&, TVKOZRLPDFRichTextLibDataType) {}
// Data text is the rich text of type rdtData, in both directions.
String TVKOZRLGeneralPDFRichTextLib::GetDataText() { return GetRichText(rdtData); }
void TVKOZRLGeneralPDFRichTextLib::SetDataText(const String& AValue) { SetRichText(AValue, rdtData); }
String TVKOZRLGeneralPDFRichTextLib::GetText() { return FText; }

void TVKOZRLGeneralPDFRichTextLib::SetText(const String& AValue) {
  FText = AValue;
  // UpdateText runs after FText is stored, so a hook can read the new text; here it does nothing.
  UpdateText();
}

// These hooks do nothing in this class, so reads return the initialized defaults and writes are
// dropped.
void TVKOZRLGeneralPDFRichTextLib::ProcessAttribute(TVKOZRLPDFRichTextLibAttributeName,
                                                    TVKOZRLPDFRichTextLibAttributeValue&, Integer, Integer, bool) {}
void TVKOZRLGeneralPDFRichTextLib::ProcessAllAttributes(TVKOZRLPDFRichTextLibAttributeValue&, Integer, Integer, bool) {}
void TVKOZRLGeneralPDFRichTextLib::UpdateText() {}

IVKOZRLCustomPDFRichTextLibPtr TVKOZRLGeneralPDFRichTextLibService::DoCreatePDFRichTextLib() {
  // Each call builds a new library instance.
  return IVKOZRLCustomPDFRichTextLibPtr(rtl::New<TVKOZRLGeneralPDFRichTextLib>());
}

void RegisterPDFRichTextLibService() {
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  // Without a registry, or with one that already supports the interface, nothing changes.
  // Otherwise a new service is stored in the module slot and added, so the slot keeps a reference
  // to what was registered.
  if (!registry || registry->SupportsPlatformService(IVKOZRLPDFRichTextLibService::IID, PDFRichTextLibService()))
    return;
  PDFRichTextLibService() = rtl::TIntfPtr<rtl::IInterface>(rtl::New<TVKOZRLGeneralPDFRichTextLibService>());
  registry->AddPlatformService(IVKOZRLPDFRichTextLibService::IID, PDFRichTextLibService());
}

void UnRegisterPDFRichTextLibService() {
  // Only the registry entry is removed; the module slot keeps its reference, and without a current
  // registry nothing happens.
  if (TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current())
    registry->RemovePlatformService(IVKOZRLPDFRichTextLibService::IID);
}

}  // namespace vkozrl
