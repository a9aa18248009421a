/*
 * Implements the part every PDF back end shares: settings kept in plain fields or in objects the
 * document owns, band rectangles measured from the media box, band drawing wrapped in events, and
 * registration of factory services. Each Draw* method builds a TBand holding the alignment, font,
 * clamped size, rectangle and text, plus member pointers to its before and after hooks. DrawBand
 * runs the before hook, then the descendant's DrawBandText unless that hook cleared the default
 * flag, then the after hook. Margin, font and string-list setters copy into objects made by the
 * constructor, so the getters keep returning the same objects. Services are added to and removed
 * from the current platform-service registry.
 */
#include "pdf/FMX.VKOZRLPDFLib.Document.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "rtl/Format.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;

namespace {

// Each call makes a new object, so every band has its own margins with 5 on each side, and
// changing one band's margins through its getter leaves the others alone.
std::unique_ptr<TVKOZRLMargins> DefaultBandMargins() { return std::make_unique<TVKOZRLMargins>(TRectF(5, 5, 5, 5)); }

std::unique_ptr<TVKOZRLPDFGraphicsLibFont> NewPDFLibFont() {
  // The returned unique_ptr owns the font made by rtl::New, so the document deletes its three band
  // fonts when it is destroyed.
  return std::unique_ptr<TVKOZRLPDFGraphicsLibFont>(rtl::New<TVKOZRLPDFGraphicsLibFont>());
}

// A band of ASize below the top edge of AMediaBox, inside the margins.
TRectF TopBand(const TRectF& AMediaBox, const TVKOZRLMargins& AMargins, Single ASize) {
  // The sum is done in double and narrowed once. Example: media top 0, top margin 5 and size 30
  // give a band from 5 to 35, with the left and right edges pulled in by their margins.
  const double top = double(AMediaBox.Top) + AMargins.Top();
  return TRectF(Single(double(AMediaBox.Left) + AMargins.Left()), Single(top),
                Single(double(AMediaBox.Right) - AMargins.Right()), Single(top + ASize));
}

// A band of ASize above the bottom edge of AMediaBox, inside the margins.
TRectF BottomBand(const TRectF& AMediaBox, const TVKOZRLMargins& AMargins, Single ASize) {
  // Example: media bottom 792, bottom margin 5 and size 30 give a band from 757 to 787.
  const double bottom = double(AMediaBox.Bottom) - AMargins.Bottom();
  return TRectF(Single(double(AMediaBox.Left) + AMargins.Left()), Single(bottom - ASize),
                Single(double(AMediaBox.Right) - AMargins.Right()), Single(bottom));
}

// The size a band's text is drawn at. Sizes under a point come from pixel sizes under 4/3
// (whole points are rounded down) and from negative ones; no page shows such text.
Single DrawnSize(const TVKOZRLPDFGraphicsLibFont& AFont) {
  // NaN is tested before std::clamp because clamp compares with <, and a NaN passes both
  // comparisons and comes back unchanged.
  if (std::isnan(AFont.Size())) return TVKOZRLPDFGraphicsLibFont::DefaultSize;
  return std::clamp(AFont.Size(), Single(1), fmx::TFont::MaxSize);
}

}  // namespace

// Every owned object is created here. The keyword, fallback-list, margin and font accessors
// dereference them without checking, so none of them may be null.
TVKOZRLPDFLibDocument::TVKOZRLPDFLibDocument()
    : FKeywords(std::make_unique<rtl::TStringList>()),
      FPageNumberMargins(DefaultBandMargins()),
      FFooterFont(NewPDFLibFont()),
      FHeaderFont(NewPDFLibFont()),
      FPageNumberFont(NewPDFLibFont()),
      FHeaderMargins(DefaultBandMargins()),
      FFooterMargins(DefaultBandMargins()),
      FFontFallBackList(std::make_unique<rtl::TStringList>()) {}

// The pointer is cleared only while it still points at this object, so a library that has since
// been given another back end keeps that one.
TVKOZRLPDFLibDocument::~TVKOZRLPDFLibDocument() {
  // The initialization library's reference to this back end is not counted.
  if (FPDFInitializationLib && FPDFInitializationLib->GetPDFLib() == this) FPDFInitializationLib->SetPDFLib(nullptr);
}

// These setters pass Value to Assign on the owned object and never keep the caller's pointer, so
// each getter returns the same object before and after a set.
void TVKOZRLPDFLibDocument::SetKeywords(rtl::TStrings* Value) { FKeywords->Assign(Value); }
rtl::TStrings* TVKOZRLPDFLibDocument::GetKeywords() { return FKeywords.get(); }
void TVKOZRLPDFLibDocument::SetFontFallBackList(rtl::TStrings* Value) { FFontFallBackList->Assign(Value); }
rtl::TStrings* TVKOZRLPDFLibDocument::GetFontFallBackList() { return FFontFallBackList.get(); }

void TVKOZRLPDFLibDocument::SetHeaderMargins(TVKOZRLMargins* Value) { FHeaderMargins->Assign(Value); }
void TVKOZRLPDFLibDocument::SetFooterMargins(TVKOZRLMargins* Value) { FFooterMargins->Assign(Value); }
void TVKOZRLPDFLibDocument::SetPageNumberMargins(TVKOZRLMargins* Value) { FPageNumberMargins->Assign(Value); }
TVKOZRLMargins* TVKOZRLPDFLibDocument::GetHeaderMargins() { return FHeaderMargins.get(); }
TVKOZRLMargins* TVKOZRLPDFLibDocument::GetFooterMargins() { return FFooterMargins.get(); }
TVKOZRLMargins* TVKOZRLPDFLibDocument::GetPageNumberMargins() { return FPageNumberMargins.get(); }

void TVKOZRLPDFLibDocument::SetHeaderFont(TVKOZRLPDFGraphicsLibFont* Value) { FHeaderFont->Assign(Value); }
void TVKOZRLPDFLibDocument::SetFooterFont(TVKOZRLPDFGraphicsLibFont* Value) { FFooterFont->Assign(Value); }
void TVKOZRLPDFLibDocument::SetPageNumberFont(TVKOZRLPDFGraphicsLibFont* Value) { FPageNumberFont->Assign(Value); }
TVKOZRLPDFGraphicsLibFont* TVKOZRLPDFLibDocument::GetHeaderFont() { return FHeaderFont.get(); }
TVKOZRLPDFGraphicsLibFont* TVKOZRLPDFLibDocument::GetFooterFont() { return FFooterFont.get(); }
TVKOZRLPDFGraphicsLibFont* TVKOZRLPDFLibDocument::GetPageNumberFont() { return FPageNumberFont.get(); }

// Only the graphics library holds the container, so a container set before SetPDFGraphicsLib is
// lost.
void TVKOZRLPDFLibDocument::SetBitmapContainer(TVKOZRLBitmapContainer* Value) {
  if (FPDFGraphicsLib) FPDFGraphicsLib->SetBitmapContainer(Value);
}

TVKOZRLBitmapContainer* TVKOZRLPDFLibDocument::GetBitmapContainer() {
  return FPDFGraphicsLib ? FPDFGraphicsLib->GetBitmapContainer() : nullptr;
}

// ---- Header, footer and page number

TRectF TVKOZRLPDFLibDocument::GetHeaderRect() { return TopBand(FMediaBox, *FHeaderMargins, FHeaderSize); }

TRectF TVKOZRLPDFLibDocument::GetFooterRect() { return BottomBand(FMediaBox, *FFooterMargins, FFooterSize); }

TRectF TVKOZRLPDFLibDocument::GetPageNumberRect() {
  // The page number uses its own margins and size, placed where the header or the footer would go.
  // With the defaults (margins 5, size 30), its rectangle matches the header's or the footer's
  // exactly.
  switch (FPageNumber) {
    case TVKOZRLPDFLibPageNumber::pnHeader: return TopBand(FMediaBox, *FPageNumberMargins, FPageNumberSize);
    case TVKOZRLPDFLibPageNumber::pnFooter: return BottomBand(FMediaBox, *FPageNumberMargins, FPageNumberSize);
    case TVKOZRLPDFLibPageNumber::pnNone: break;
  }
  // Reached for pnNone and for any value outside the three cases.
  return TRectF(0, 0, 0, 0);
}

void TVKOZRLPDFLibDocument::DrawHeader() {
  // The size is clamped before the before event fires, so DrawBandText receives a ready value in
  // ABand.Size. The events see only the text and the rectangle.
  DrawBand({FHeaderAlignment, FHeaderFont.get(), DrawnSize(*FHeaderFont), GetHeaderRect(), FHeader,
            &TVKOZRLPDFLibDocument::DoBeforeDrawHeader, &TVKOZRLPDFLibDocument::DoAfterDrawHeader});
}

void TVKOZRLPDFLibDocument::DrawFooter() {
  DrawBand({FFooterAlignment, FFooterFont.get(), DrawnSize(*FFooterFont), GetFooterRect(), FFooter,
            &TVKOZRLPDFLibDocument::DoBeforeDrawFooter, &TVKOZRLPDFLibDocument::DoAfterDrawFooter});
}

void TVKOZRLPDFLibDocument::DrawPageNumber() {
  // The early return means neither page-number event fires with pnNone.
  if (FPageNumber == TVKOZRLPDFLibPageNumber::pnNone) return;
  // The text is GetPageIndex() + 1 passed through FPageNumberFormat. With index 0 and the default
  // "%d", it is "1".
  DrawBand({FPageNumberAlignment, FPageNumberFont.get(), DrawnSize(*FPageNumberFont), GetPageNumberRect(),
            rtl::Format(FPageNumberFormat, {GetPageIndex() + 1}), &TVKOZRLPDFLibDocument::DoBeforeDrawPageNumber,
            &TVKOZRLPDFLibDocument::DoAfterDrawPageNumber});
}

void TVKOZRLPDFLibDocument::DrawBand(const TBand& ABand) {
  // The flag starts true, so a missing handler or one that leaves it alone keeps the default
  // drawing.
  bool defaultDraw = true;
  (this->*ABand.Before)(this, GetPageIndex(), ABand.Text, ABand.Rect, FPDFGraphicsLib, defaultDraw);
  // Clearing the flag skips DrawBandText and the after event as well, so a handler that draws the
  // band itself gets no after call.
  if (!defaultDraw) return;
  // DrawBandText is pure virtual; the descendant does the actual writing.
  DrawBandText(ABand);
  (this->*ABand.After)(this, GetPageIndex(), ABand.Text, ABand.Rect, FPDFGraphicsLib);
}

// ---- Events

void TVKOZRLPDFLibDocument::DoBeforeDrawHeader(rtl::TObject* Sender, Integer APageIndex, const String& AHeader,
                                               const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics,
                                               bool& ADefaultDraw) {
  // Each Do* hook calls its handler only when one is set. The hooks are virtual, so a descendant
  // can react to a band without installing a handler.
  if (FOnBeforeDrawHeader) FOnBeforeDrawHeader(Sender, APageIndex, AHeader, ARect, AGraphics, ADefaultDraw);
}

void TVKOZRLPDFLibDocument::DoBeforeDrawPageNumber(rtl::TObject* Sender, Integer APageIndex, const String& APageNumber,
                                                   const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics,
                                                   bool& ADefaultDraw) {
  if (FOnBeforeDrawPageNumber) FOnBeforeDrawPageNumber(Sender, APageIndex, APageNumber, ARect, AGraphics, ADefaultDraw);
}

void TVKOZRLPDFLibDocument::DoBeforeDrawFooter(rtl::TObject* Sender, Integer APageIndex, const String& AFooter,
                                               const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics,
                                               bool& ADefaultDraw) {
  if (FOnBeforeDrawFooter) FOnBeforeDrawFooter(Sender, APageIndex, AFooter, ARect, AGraphics, ADefaultDraw);
}

void TVKOZRLPDFLibDocument::DoAfterDrawHeader(rtl::TObject* Sender, Integer APageIndex, const String& AHeader,
                                              const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics) {
  if (FOnAfterDrawHeader) FOnAfterDrawHeader(Sender, APageIndex, AHeader, ARect, AGraphics);
}

void TVKOZRLPDFLibDocument::DoAfterDrawPageNumber(rtl::TObject* Sender, Integer APageIndex, const String& APageNumber,
                                                  const TRectF& ARect,
                                                  const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics) {
  if (FOnAfterDrawPageNumber) FOnAfterDrawPageNumber(Sender, APageIndex, APageNumber, ARect, AGraphics);
}

void TVKOZRLPDFLibDocument::DoAfterDrawFooter(rtl::TObject* Sender, Integer APageIndex, const String& AFooter,
                                              const TRectF& ARect, const IVKOZRLCustomPDFGraphicsLibPtr& AGraphics) {
  if (FOnAfterDrawFooter) FOnAfterDrawFooter(Sender, APageIndex, AFooter, ARect, AGraphics);
}

void TVKOZRLPDFLibDocument::DoNewPageStarted(Integer APageIndex) {
  // Sender here is always this, whereas the band hooks pass on the Sender that DrawBand gives
  // them.
  if (FOnNewPageStarted) FOnNewPageStarted(this, APageIndex);
}

// ---- Service registration

void RegisterPDFLibFactoryService(const rtl::TGUID& AIID, TVKOZRLPDFLibFactoryService* (*AMake)()) {
  TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current();
  // The check comes before AMake is called, so a registration that already exists keeps its
  // service and no second one is built.
  if (!registry || registry->SupportsPlatformService(AIID)) return;
  registry->AddPlatformService(AIID, rtl::TIntfPtr<rtl::IInterface>(static_cast<rtl::IInterface*>(AMake())));
}

void UnRegisterPDFLibFactoryService(const rtl::TGUID& AIID) {
  // Without a current registry, nothing happens.
  if (TVKOZRLPDFLibPlatformServices* registry = TVKOZRLPDFLibPlatformServices::Current())
    registry->RemovePlatformService(AIID);
}

}  // namespace vkozrl
