#pragma once
// The rich-text library of the general PDF back end: it keeps the plain text it is given
// and nothing else. Every attribute is accepted and dropped, every query answers the
// defaults, drawing draws nothing; callers of the rich-text interface work unchanged on
// the general back end.
#include "pdf/FMX.VKOZRLPDFRichTextLib.h"

namespace vkozrl {

class TVKOZRLGeneralPDFRichTextLib : public rtl::TInterfacedObject, public IVKOZRLCustomPDFRichTextLib {
  RTL_CLASS(TVKOZRLGeneralPDFRichTextLib, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCustomPDFRichTextLib)

 public:
  void SetCanvas(ios::CGContext* ACanvas) override;
  // The range (0, 0).
  TVKOZRLPDFRichTextLibRange GetSelection() override;
  // The empty rectangle.
  TRectF Draw(const TRectF& ARect, bool ACalculate = false) override;
  // Splits ARect into AColumns columns of equal width and draws into them (nothing for
  // fewer than one column).
  rtl::Integer Draw(const TRectF& ARect, rtl::Integer AColumns, rtl::Single AValue, bool ACalculate = false) override;
  // 0: no character is placed.
  rtl::Integer Draw(const TVKOZRLPDFRichTextLibRectArray& ARects, rtl::Single AValue, bool ACalculate = false) override;
  TVKOZRLPDFRichTextLibAttributeValue GetValues(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void InitializeValues(TVKOZRLPDFRichTextLibAttributeValue& AValue) override;

  // The attribute accessors: setters are accepted and dropped, getters answer the defaults.
  rtl::String GetURL(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetURL(const rtl::String& AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  // AddBitmapFromFile raises what loading the file raises.
  void AddBitmap(TVKOZRLBitmap* ABitmap, rtl::Single ALineHeight = -1, rtl::Integer ALocation = -1) override;
  void AddBitmapFromFile(const rtl::String& AFileName, rtl::Single ALineHeight = -1,
                         rtl::Integer ALocation = -1) override;
  rtl::Single GetSubscript(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetSubscript(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  rtl::Single GetBaselineOffset(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetBaselineOffset(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  rtl::Single GetSuperscript(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetSuperscript(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  TAlphaColor GetStrokeColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetStrokeColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  rtl::Single GetStrokeWidth(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetStrokeWidth(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  TVKOZRLPDFRichTextLibUnderlineStyles GetUnderline(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetUnderline(TVKOZRLPDFRichTextLibUnderlineStyles AValue, rtl::Integer AStart = -1,
                    rtl::Integer ALength = -1) override;
  TAlphaColor GetUnderlineColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetUnderlineColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  TVKOZRLPDFRichTextLibUnderlineStyles GetStrikethrough(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetStrikethrough(TVKOZRLPDFRichTextLibUnderlineStyles AValue, rtl::Integer AStart = -1,
                        rtl::Integer ALength = -1) override;
  TAlphaColor GetStrikethroughColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetStrikethroughColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  TVKOZRLPDFRichTextLibFontValue GetFont(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetFont(const rtl::String& AName, rtl::Single ASize = -1, rtl::Integer AStart = -1,
               rtl::Integer ALength = -1) override;
  rtl::String GetToolTip(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetToolTip(const rtl::String& AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  rtl::Single GetFontSize(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetFontSize(rtl::Single AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  TAlphaColor GetBackgroundColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetBackgroundColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  TAlphaColor GetForegroundColor(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetForegroundColor(TAlphaColor AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  bool GetBold(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetBold(bool AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  bool GetItalic(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetItalic(bool AValue, rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;
  void SetParagraphStyle(const TVKOZRLPDFRichTextLibParagraphStyle& AValue, rtl::Integer AStart = -1,
                         rtl::Integer ALength = -1) override;
  TVKOZRLPDFRichTextLibParagraphStyle GetParagraphStyle(rtl::Integer AStart = -1, rtl::Integer ALength = -1) override;

  // Nil; no file is read or written by the data operations.
  std::unique_ptr<rtl::TMemoryStream> ExportToStream() override;
  void ImportFromStream(rtl::TStream* AStream) override;
  void ExportData(const rtl::String& AFileName, TVKOZRLPDFRichTextLibRange ARange,
                  TVKOZRLPDFRichTextLibDataType ADataType) override;
  void ExportData(const rtl::String& AFileName, TVKOZRLPDFRichTextLibDataType ADataType) override;
  void ImportData(const rtl::String& AFileName, TVKOZRLPDFRichTextLibDataType ADataType) override;

  // Text: only GetText gives back what SetText stored; lengths, ranges and rich forms are
  // empty.
  void Clear() override;
  void ReplaceText(const rtl::String& AText, rtl::Integer AStart, rtl::Integer ALength) override;
  void DeleteText(rtl::Integer AStart, rtl::Integer ALength) override;
  rtl::String GetPlainTextRange(rtl::Integer AStart, rtl::Integer ALength) override;
  rtl::String GetPlainText() override;
  rtl::Integer GetTextLength() override;
  rtl::String GetRichTextRange(TVKOZRLPDFRichTextLibDataType ADataType, rtl::Integer AStart,
                               rtl::Integer ALength) override;
  rtl::String GetRichText(TVKOZRLPDFRichTextLibDataType ADataType) override;
  void SetRichText(const rtl::String& AValue, TVKOZRLPDFRichTextLibDataType ADataType) override;
  rtl::String GetDataText() override;
  void SetDataText(const rtl::String& AValue) override;
  rtl::String GetText() override;
  void SetText(const rtl::String& AValue) override;

 protected:
  // Applying (AGet false) or reading attributes: nothing on this back end.
  void ProcessAttribute(TVKOZRLPDFRichTextLibAttributeName AName, TVKOZRLPDFRichTextLibAttributeValue& AValue,
                        rtl::Integer AStart, rtl::Integer ALength, bool AGet);
  void ProcessAllAttributes(TVKOZRLPDFRichTextLibAttributeValue& AValue, rtl::Integer AStart, rtl::Integer ALength,
                            bool AGet);
  void UpdateText();

 private:
  // The record ProcessAttribute reads for AName.
  TVKOZRLPDFRichTextLibAttributeValue ReadAttribute(TVKOZRLPDFRichTextLibAttributeName AName, rtl::Integer AStart,
                                                    rtl::Integer ALength);
  // A default record changed by AStore, handed to ProcessAttribute to apply.
  template <class F>
  void WriteAttribute(TVKOZRLPDFRichTextLibAttributeName AName, rtl::Integer AStart, rtl::Integer ALength, F AStore);

  rtl::String FText;
};

class TVKOZRLGeneralPDFRichTextLibService : public TVKOZRLPDFRichTextLibFactoryService {
  RTL_CLASS(TVKOZRLGeneralPDFRichTextLibService, TVKOZRLPDFRichTextLibFactoryService)

 protected:
  IVKOZRLCustomPDFRichTextLibPtr DoCreatePDFRichTextLib() override;
};

// Adds the general rich-text service to the PDF service registry unless one is registered
// already (then that one is kept and remembered); a second call adds nothing.
void RegisterPDFRichTextLibService();
// Removes the rich-text service from the registry.
void UnRegisterPDFRichTextLibService();

}  // namespace vkozrl
