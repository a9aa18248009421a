/*
 * Prints a list of components onto printer pages, with optional header, footer and page-number
 * bands around each. Print stores the objects and their rectangles, installs a
 * TPrintContentRoutine as the shared printer's draw-content routine and starts the document. That
 * routine runs PrintContent, which draws each object on its own page through before/after events,
 * then ends the document. The options object holds the fonts, margins, band sizes, alignments and
 * formats, while page size, orientation and page index are read live from the printer. The
 * destructor removes the routine only if it still belongs to this component.
 */
#include "pdf/FMX.VKOZRLPrintIO.h"

#include "rtl/ClassRegistry.h"
#include "rtl/Format.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

// Type info handed to every published alignment property, so the publisher knows the enumeration's
// names.
const rtl::TTypeInfo kTextAlignType =
    rtl::TTypeInfo::Enumeration(u"TVKOZRLGraphicsTextAlign", {u"gtaCenter", u"gtaLeading", u"gtaTrailing"});
const rtl::TTypeInfo kOrientationType =
    rtl::TTypeInfo::Enumeration(u"TPrinterOrientation", {u"poPortrait", u"poLandscape"});

// The rectangle's four fields carry the left, top, right and bottom margin widths, not corner
// points.
std::unique_ptr<TVKOZRLMargins> NewMargins(rtl::Single ALeft, rtl::Single ATop, rtl::Single ARight,
                                           rtl::Single ABottom) {
  return std::make_unique<TVKOZRLMargins>(TRectF(ALeft, ATop, ARight, ABottom));
}

// The caller owns the new font; it is used both for option fonts and for temporary saved copies.
std::unique_ptr<TVKOZRLGraphicsFont> NewGraphicsFont() {
  return std::unique_ptr<TVKOZRLGraphicsFont>(rtl::New<TVKOZRLGraphicsFont>());
}

// A band of ASize below the page's top inside AMargins.
TRectF TopBand(const TVKOZRLMargins& AMargins, rtl::Single ASize, rtl::Single AWidth) {
  // Example: margins 20,10,20,10, size 30 and width 600 give (20,10,580,40), a band spanning the
  // width between the left and right margins.
  return TRectF(AMargins.Left(), AMargins.Top(), AWidth - AMargins.Right(), AMargins.Top() + ASize);
}

// A band of ASize above the page's bottom inside AMargins.
TRectF BottomBand(const TVKOZRLMargins& AMargins, rtl::Single ASize, rtl::Single AWidth, rtl::Single AHeight) {
  // Example: margins 20,10,20,10, size 30, width 600 and height 800 give (20,760,580,790), ending
  // one bottom margin above the page's edge.
  return TRectF(AMargins.Left(), AHeight - ASize - AMargins.Bottom(), AWidth - AMargins.Right(),
                AHeight - AMargins.Bottom());
}

// The printer's page loop of one component; a component being freed finds its own by type.
struct TPrintContentRoutine {
  // The destructor compares this with itself, so it only unhooks a routine it installed.
  TVKOZRLCustomPrintIO* Component;
  // The page loop to run, which is PrintContent as Print installs it.
  void (TVKOZRLCustomPrintIO::*Loop)();
  // A named functor rather than a lambda, so the destructor can recover it with
  // target<TPrintContentRoutine>().
  void operator()() const { (Component->*Loop)(); }
};

}  // namespace

// The info is built once, on the first call, and the same pointer is returned every time after
// that.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLPrintPageNumber>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TVKOZRLPrintPageNumber", {u"pnNone", u"pnHeader", u"pnFooter"});
  return &info;
}

// --- TVKOZRLPrintIOOptions

void TVKOZRLPrintIOOptions::PublishProperties(rtl::TPublisher<TVKOZRLPrintIOOptions>& P) {
  using T = TVKOZRLPrintIOOptions;
  // Builds a stored-predicate for a size property: it is written only when the getter's value
  // differs from kDefaultSize.
  const auto sizeStored = [](rtl::Single (T::*AGetter)() const) {
    return [AGetter](T& S) { return (S.*AGetter)() != kDefaultSize; };
  };
  P.Property(u"DefaultFont", &T::DefaultFont, &T::SetDefaultFont);
  // Published with no setter, so Device is read from the field and never written through the
  // publisher.
  P.Property(u"Device", &T::FDevice, nullptr);
  P.Property(u"Footer", &T::FFooter, &T::SetFooter);
  P.Property(u"FooterFont", &T::FooterFont, &T::SetFooterFont);
  P.Property(u"FooterHorizontalAlignment", &T::FooterHorizontalAlignment, &T::SetFooterHorizontalAlignment,
             &kTextAlignType)
      .Default(gtaCenter);
  P.Property(u"FooterMargins", &T::FooterMargins, &T::SetFooterMargins);
  P.Property(u"FooterSize", &T::FooterSize, &T::SetFooterSize).Stored(sizeStored(&T::FooterSize));
  P.Property(u"FooterVerticalAlignment", &T::FooterVerticalAlignment, &T::SetFooterVerticalAlignment, &kTextAlignType)
      .Default(gtaCenter);
  P.Property(u"Header", &T::FHeader, &T::SetHeader);
  P.Property(u"HeaderFont", &T::HeaderFont, &T::SetHeaderFont);
  P.Property(u"HeaderHorizontalAlignment", &T::HeaderHorizontalAlignment, &T::SetHeaderHorizontalAlignment,
             &kTextAlignType)
      .Default(gtaCenter);
  P.Property(u"HeaderMargins", &T::HeaderMargins, &T::SetHeaderMargins);
  P.Property(u"HeaderSize", &T::HeaderSize, &T::SetHeaderSize).Stored(sizeStored(&T::HeaderSize));
  P.Property(u"HeaderVerticalAlignment", &T::HeaderVerticalAlignment, &T::SetHeaderVerticalAlignment, &kTextAlignType)
      .Default(gtaCenter);
  P.Property(u"Margins", &T::Margins, &T::SetMargins);
  P.Property(u"PageNumber", &T::PageNumber, &T::SetPageNumber).Default(pnNone);
  P.Property(u"PageNumberFont", &T::PageNumberFont, &T::SetPageNumberFont);
  P.Property(u"PageNumberFormat", &T::FPageNumberFormat, &T::SetPageNumberFormat);
  // Its declared default is gtaTrailing, unlike the other alignments, which default to gtaCenter.
  P.Property(u"PageNumberHorizontalAlignment", &T::PageNumberHorizontalAlignment, &T::SetPageNumberHorizontalAlignment,
             &kTextAlignType)
      .Default(gtaTrailing);
  P.Property(u"PageNumberMargins", &T::PageNumberMargins, &T::SetPageNumberMargins);
  P.Property(u"PageNumberSize", &T::PageNumberSize, &T::SetPageNumberSize).Stored(sizeStored(&T::PageNumberSize));
  P.Property(u"PageNumberVerticalAlignment", &T::PageNumberVerticalAlignment, &T::SetPageNumberVerticalAlignment,
             &kTextAlignType)
      .Default(gtaCenter);
  // This property is not a field here: the getter and setter go to the shared printer, so every
  // options object sees the same orientation.
  P.Property(u"PageOrientation", &T::PageOrientation, &T::SetPageOrientation, &kOrientationType)
      .Default(fmx::poPortrait);
}

// Assign and the band drawing dereference these fonts and margins unconditionally, so Create must
// run before either. The content margins (20,50,20,50) are deeper at the top and bottom than the
// band margins (20,10,20,10).
void TVKOZRLPrintIOOptions::Create() {
  inherited::Create();
  FDefaultFont = NewGraphicsFont();
  FFooterFont = NewGraphicsFont();
  FFooterMargins = NewMargins(20, 10, 20, 10);
  FHeaderFont = NewGraphicsFont();
  FHeaderMargins = NewMargins(20, 10, 20, 10);
  FMargins = NewMargins(20, 50, 20, 50);
  FPageNumberFont = NewGraphicsFont();
  FPageNumberMargins = NewMargins(20, 10, 20, 10);
}

void TVKOZRLPrintIOOptions::Assign(rtl::TPersistent* Source) {
  // A source of any other type is ignored and leaves these options unchanged.
  const auto* source = rtl::AsOrNil<TVKOZRLPrintIOOptions>(Source);
  if (!source) return;
  // Fonts and margins are copied into this object's own instances, so each options object keeps
  // sole ownership. Orientation is not copied, because it lives on the printer.
  FDefaultFont->Assign(source->FDefaultFont.get());
  FDevice = source->FDevice;
  FFooter = source->FFooter;
  FFooterFont->Assign(source->FFooterFont.get());
  FFooterHorizontalAlignment = source->FFooterHorizontalAlignment;
  FFooterMargins->Assign(source->FFooterMargins.get());
  FFooterSize = source->FFooterSize;
  FFooterVerticalAlignment = source->FFooterVerticalAlignment;
  FHeader = source->FHeader;
  FHeaderFont->Assign(source->FHeaderFont.get());
  FHeaderHorizontalAlignment = source->FHeaderHorizontalAlignment;
  FHeaderMargins->Assign(source->FHeaderMargins.get());
  FHeaderSize = source->FHeaderSize;
  FHeaderVerticalAlignment = source->FHeaderVerticalAlignment;
  FMargins->Assign(source->FMargins.get());
  FPageNumber = source->FPageNumber;
  FPageNumberFont->Assign(source->FPageNumberFont.get());
  FPageNumberFormat = source->FPageNumberFormat;
  FPageNumberHorizontalAlignment = source->FPageNumberHorizontalAlignment;
  FPageNumberMargins->Assign(source->FPageNumberMargins.get());
  FPageNumberSize = source->FPageNumberSize;
  FPageNumberVerticalAlignment = source->FPageNumberVerticalAlignment;
}

void TVKOZRLPrintIOOptions::SetFooterSize(rtl::Single Value) {
  // The size is only stored; nothing is redrawn until the next band is drawn.
  if (FFooterSize != Value) FFooterSize = Value;
}

void TVKOZRLPrintIOOptions::SetHeaderSize(rtl::Single Value) {
  if (FHeaderSize != Value) FHeaderSize = Value;
}

TPrinterOrientation TVKOZRLPrintIOOptions::PageOrientation() const { return VKOZRLPrinter()->Orientation(); }
void TVKOZRLPrintIOOptions::SetPageOrientation(TPrinterOrientation Value) { VKOZRLPrinter()->SetOrientation(Value); }
rtl::Integer TVKOZRLPrintIOOptions::DPI() const { return VKOZRLPrinter()->DPI(); }
rtl::Integer TVKOZRLPrintIOOptions::PageWidth() const { return VKOZRLPrinter()->PageWidth(); }
rtl::Integer TVKOZRLPrintIOOptions::PageHeight() const { return VKOZRLPrinter()->PageHeight(); }
// The printer's current page number, read each time, so bands drawn after a page change see the
// new number.
rtl::Integer TVKOZRLPrintIOOptions::PageIndex() const { return VKOZRLPrinter()->PageNumber(); }

// --- TVKOZRLCustomPrintIO

void TVKOZRLCustomPrintIO::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  // Options are made through the overridable CreateOptions, so a subclass can supply its own
  // options type.
  FOptions = CreateOptions();
  // Only at design time is "%d" put in as the page-number format.
  if (IsDesignTime()) FOptions->SetPageNumberFormat(u"%d");
}

TVKOZRLCustomPrintIO::~TVKOZRLCustomPrintIO() {
  // The printer outlives its callers: its routine must not call into a freed component.
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  // This is null when the routine is empty or of another type, so another component's print job is
  // never unhooked.
  const auto* routine = printer->OnDrawContent().target<TPrintContentRoutine>();
  if (routine && routine->Component == this) printer->SetOnDrawContent(nullptr);
}

std::unique_ptr<TVKOZRLPrintIOOptions> TVKOZRLCustomPrintIO::CreateOptions() {
  return std::unique_ptr<TVKOZRLPrintIOOptions>(rtl::New<TVKOZRLPrintIOOptions>());
}

void TVKOZRLCustomPrintIO::Assign(rtl::TPersistent* Source) {
  const auto* source = rtl::AsOrNil<TVKOZRLCustomPrintIO>(Source);
  if (!source) return;
  // Options are copied before the inherited part; a source of another type leaves both unchanged.
  FOptions->Assign(source->FOptions.get());
  inherited::Assign(Source);
}

// Prints with no objects and no rectangles given; ObjectsToExport decides what gets printed.
void TVKOZRLCustomPrintIO::Print() { Print(TVKOZRLPrintIOExportObjectArray(), TVKOZRLPrintIOExportRectArray()); }

void TVKOZRLCustomPrintIO::Print(rtl::TComponent* AExportObject, const TRectF& AExportRect) {
  // Wraps the single object and rectangle as one-element arrays at index 0.
  Print(TVKOZRLPrintIOExportObjectArray{AExportObject}, TVKOZRLPrintIOExportRectArray{AExportRect});
}

void TVKOZRLCustomPrintIO::Print(const TVKOZRLPrintIOExportObjectArray& AExportObjects) {
  Print(AExportObjects, TVKOZRLPrintIOExportRectArray());
}

void TVKOZRLCustomPrintIO::Print(const TVKOZRLPrintIOExportObjectArray& AExportObjects,
                                 const TVKOZRLPrintIOExportRectArray& AExportRects) {
  // The previous job's lists are dropped before the new handler is installed.
  FExportObjects.clear();
  FExportRects.clear();
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  printer->SetOnDrawContent(TPrintContentRoutine{this, &TVKOZRLCustomPrintIO::PrintContent});
  // The lists must be in place before BeginDoc, because the installed routine reads them.
  FExportObjects = AExportObjects;
  FExportRects = AExportRects;
  // Print itself draws nothing; the drawing happens in PrintContent through the installed routine.
  printer->BeginDoc();
}

void TVKOZRLCustomPrintIO::PrintContent() {
  TVKOZRLPrinter* printer = VKOZRLPrinter();
  TVKOZRLGraphics* g = printer->Graphics();
  // The stored list is replaced by the list ObjectsToExport derives from it, and the loop uses
  // that list.
  FExportObjects = ObjectsToExport(FExportObjects);
  const std::size_t count = FExportObjects.size();
  for (std::size_t i = 0; i < count; ++i) {
    rtl::TComponent* object = FExportObjects[i];
    // Kept in a field so that header and footer events raised during this object's page see it
    // through ExportObject().
    FActiveExportObject = object;
    // The rectangle for object i comes from FExportRects, with the margin-inset page rectangle
    // passed as the default.
    const TRectF r = ExportRect(FExportRects, i, DefaultExportRect());
    // This holds exactly when i >= 1. The first object draws the bands on the page BeginDoc
    // opened, and every later object asks for a new page. Example: for 3 objects, object 0 uses
    // the first page and objects 1 and 2 each get a new one. If a handler vetoes a page, that
    // object is drawn on the current page and no bands are redrawn.
    if (count >= 2 && i >= 1) {
      bool canCreate = true;
      DoCanCreateNewPage(g, object, canCreate);
      if (canCreate) NewPage(g, object);
    } else {
      DrawFooterHeader(g);
    }
    // A before-content handler may clear this to skip the default export; the after-content event
    // still fires.
    bool defaultDraw = true;
    DoBeforeDrawContent(object, printer->PageNumber(), r, g, defaultDraw);
    if (defaultDraw) DoPrintExport(g, object, r);
    DoAfterDrawContent(object, printer->PageNumber(), r, g);
    // Runs once per object, so FNewPageStarted is false between objects.
    EndPage(g, object);
  }
  // This runs even when there are no objects, so the after-draw event fires and the document is
  // still ended.
  DoAfterDraw(g);
  printer->EndDoc();
}

void TVKOZRLCustomPrintIO::DoPrintExport(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject,
                                         const TRectF& ARect) {
  // The callback lets an OnGetExportRect handler adjust the rectangle ExportOn uses for this
  // object.
  ExportOn(AGraphics, AExportObject, ARect, [&](TRectF& R) { DoGetExportRect(AGraphics, AExportObject, R); });
}

void TVKOZRLCustomPrintIO::NewPage(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject) {
  // A null graphics object does nothing: no page is ended and none is started.
  if (!AGraphics) return;
  EndPage(AGraphics, AExportObject);
  // Resets the font so a font left by the previous object or a band does not carry over to the new
  // page.
  AGraphics->Font()->Assign(FOptions->DefaultFont());
  CreateNewPage(AGraphics);
  // Set after the page and its bands exist; EndPage clears it again when the object is done.
  FNewPageStarted = true;
}

void TVKOZRLCustomPrintIO::CreateNewPage(TVKOZRLGraphics* AGraphics) {
  if (!AGraphics) return;
  VKOZRLPrinter()->NewPage();
  // Every new page gets the header, footer and page number drawn before any content.
  DrawFooterHeader(AGraphics);
}

void TVKOZRLCustomPrintIO::EndPage(TVKOZRLGraphics*, rtl::TComponent*) { FNewPageStarted = false; }

void TVKOZRLCustomPrintIO::DrawFooterHeader(TVKOZRLGraphics* AGraphics) {
  // Saves the caller's font; the restore scope puts it back on every exit, including exceptions,
  // so band fonts never leak into the content.
  const std::unique_ptr<TVKOZRLGraphicsFont> saved = NewGraphicsFont();
  saved->Assign(AGraphics->Font());
  const rtl::TRestoreScope restore([&] { AGraphics->Font()->Assign(saved.get()); });
  const TVKOZRLPrintIOOptions& o = *FOptions;
  // A band is drawn only when its text is non-empty and its size is positive, so a size of 0 hides
  // it even when text is set.
  if (!o.Header().empty() && o.HeaderSize() > 0) {
    // A copy of the option text, so a handler may rewrite what is drawn without changing the
    // option.
    rtl::String text = o.Header();
    const TRectF rect = GetHeaderRect();
    AGraphics->Font()->Assign(o.HeaderFont());
    bool defaultDraw = true;
    DoBeforeDrawHeader(ExportObject(), o.PageIndex(), rect, AGraphics, text, defaultDraw);
    if (defaultDraw) {
      DrawBandText(AGraphics, rect, text, o.HeaderHorizontalAlignment(), o.HeaderVerticalAlignment());
      // The after-header event fires only when the default drawing ran.
      DoAfterDrawHeader(ExportObject(), o.PageIndex(), rect, AGraphics, text);
    }
  }
  if (!o.Footer().empty() && o.FooterSize() > 0) {
    rtl::String text = o.Footer();
    const TRectF rect = GetFooterRect();
    AGraphics->Font()->Assign(o.FooterFont());
    bool defaultDraw = true;
    DoBeforeDrawFooter(ExportObject(), o.PageIndex(), rect, AGraphics, text, defaultDraw);
    if (defaultDraw) {
      DrawBandText(AGraphics, rect, text, o.FooterHorizontalAlignment(), o.FooterVerticalAlignment());
      DoAfterDrawFooter(ExportObject(), o.PageIndex(), rect, AGraphics, text);
    }
  }
  // Drawn while the restore scope is still active, so the page-number font is undone as well.
  DrawPageNumber(AGraphics);
}

void TVKOZRLCustomPrintIO::DrawPageNumber(TVKOZRLGraphics* AGraphics) {
  // With pnNone the page-number band is never drawn, so GetPageNumberRect's empty rectangle is
  // never used for drawing.
  if (!AGraphics || FOptions->PageNumber() == pnNone) return;
  const TVKOZRLPrintIOOptions& o = *FOptions;
  AGraphics->Font()->Assign(o.PageNumberFont());
  const rtl::Integer n = o.PageIndex();
  const TRectF rect = GetPageNumberRect();
  // The format comes from a property: the checked Format raises on a mismatch.
  rtl::String text = rtl::Format(o.PageNumberFormat(), {n});
  bool defaultDraw = true;
  // A handler may replace the text or suppress drawing; if it suppresses, the after-event does not
  // fire.
  DoBeforeDrawPageNumber(n, rect, AGraphics, text, defaultDraw);
  if (!defaultDraw) return;
  DrawBandText(AGraphics, rect, text, o.PageNumberHorizontalAlignment(), o.PageNumberVerticalAlignment());
  DoAfterDrawPageNumber(n, rect, AGraphics, text);
}

void TVKOZRLCustomPrintIO::DrawBandText(TVKOZRLGraphics* AGraphics, const TRectF& ARect, const rtl::String& AText,
                                        TVKOZRLGraphicsTextAlign AHorizontal, TVKOZRLGraphicsTextAlign AVertical) {
  AGraphics->DrawText(ARect, AText, true, AHorizontal, AVertical, gttNone, 0, -1, -1, true, false, -1, -1);
}

TRectF TVKOZRLCustomPrintIO::GetHeaderRect() const {
  return TopBand(*FOptions->HeaderMargins(), FOptions->HeaderSize(), rtl::Single(FOptions->PageWidth()));
}

TRectF TVKOZRLCustomPrintIO::GetFooterRect() const {
  return BottomBand(*FOptions->FooterMargins(), FOptions->FooterSize(), rtl::Single(FOptions->PageWidth()),
                    rtl::Single(FOptions->PageHeight()));
}

TRectF TVKOZRLCustomPrintIO::GetPageNumberRect() const {
  const TVKOZRLMargins& margins = *FOptions->PageNumberMargins();
  const auto w = rtl::Single(FOptions->PageWidth());
  switch (FOptions->PageNumber()) {
    // With pnHeader the number sits in a top band, and with pnFooter in a bottom band; both use
    // the page-number margins and size.
    case pnHeader: return TopBand(margins, FOptions->PageNumberSize(), w);
    case pnFooter: return BottomBand(margins, FOptions->PageNumberSize(), w, rtl::Single(FOptions->PageHeight()));
    default: return TRectF(0, 0, 0, 0);
  }
}

TRectF TVKOZRLCustomPrintIO::DefaultExportRect() const {
  // The full page rectangle passed through the content margins' PaddingRect.
  return FOptions->Margins()->PaddingRect(
      TRectF(0, 0, rtl::Single(FOptions->PageWidth()), rtl::Single(FOptions->PageHeight())));
}

TRectF TVKOZRLCustomPrintIO::GetContentRect(TVKOZRLGraphics* AGraphics) {
  // With graphics this is the margin-inset area; without, it is the whole page from (0,0).
  if (AGraphics) return DefaultExportRect();
  return TRectF(0, 0, rtl::Single(FOptions->PageWidth()), rtl::Single(FOptions->PageHeight()));
}

void TVKOZRLCustomPrintIO::DoAfterDraw(TVKOZRLGraphics* AGraphics) {
  // Each Do method raises its event only when a handler is assigned. With no handler, the
  // by-reference flags keep their caller defaults (true), and the text and rectangles are
  // unchanged.
  if (FOnAfterDraw) FOnAfterDraw(this, AGraphics);
}

void TVKOZRLCustomPrintIO::DoAfterDrawContent(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                                              TVKOZRLGraphics* AGraphics) {
  if (FOnAfterDrawContent) FOnAfterDrawContent(this, AExportObject, APageIndex, ARect, AGraphics);
}

void TVKOZRLCustomPrintIO::DoAfterDrawPageNumber(rtl::Integer APageIndex, const TRectF& ARect,
                                                 TVKOZRLGraphics* AGraphics, const rtl::String& APageNumber) {
  if (FOnAfterDrawPageNumber) FOnAfterDrawPageNumber(this, APageIndex, ARect, AGraphics, APageNumber);
}

void TVKOZRLCustomPrintIO::DoBeforeDrawContent(rtl::TObject* AExportObject, rtl::Integer APageIndex,
                                               const TRectF& ARect, TVKOZRLGraphics* AGraphics, bool& ADefaultDraw) {
  if (FOnBeforeDrawContent) FOnBeforeDrawContent(this, AExportObject, APageIndex, ARect, AGraphics, ADefaultDraw);
}

void TVKOZRLCustomPrintIO::DoBeforeDrawPageNumber(rtl::Integer APageIndex, const TRectF& ARect,
                                                  TVKOZRLGraphics* AGraphics, rtl::String& APageNumber,
                                                  bool& ADefaultDraw) {
  if (FOnBeforeDrawPageNumber) FOnBeforeDrawPageNumber(this, APageIndex, ARect, AGraphics, APageNumber, ADefaultDraw);
}

void TVKOZRLCustomPrintIO::DoCanCreateNewPage(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject,
                                              bool& ACanCreate) {
  // ACanCreate arrives true from PrintContent, so only a handler can stop a new page.
  if (FOnCanCreateNewPage) FOnCanCreateNewPage(this, AGraphics, AExportObject, ACanCreate);
}

void TVKOZRLCustomPrintIO::DoGetExportRect(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject, TRectF& ARect) {
  // ARect arrives with the rectangle ExportOn passes and leaves with whatever the handler sets.
  if (FOnGetExportRect) FOnGetExportRect(this, AGraphics, AExportObject, ARect);
}

void TVKOZRLCustomPrintIO::DoBeforeDrawHeader(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                                              TVKOZRLGraphics* AGraphics, rtl::String& AHeader, bool& ADefaultDraw) {
  if (FOnBeforeDrawHeader)
    FOnBeforeDrawHeader(this, AExportObject, APageIndex, ARect, AGraphics, AHeader, ADefaultDraw);
}

void TVKOZRLCustomPrintIO::DoAfterDrawHeader(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                                             TVKOZRLGraphics* AGraphics, const rtl::String& AHeader) {
  if (FOnAfterDrawHeader) FOnAfterDrawHeader(this, AExportObject, APageIndex, ARect, AGraphics, AHeader);
}

void TVKOZRLCustomPrintIO::DoBeforeDrawFooter(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                                              TVKOZRLGraphics* AGraphics, rtl::String& AFooter, bool& ADefaultDraw) {
  if (FOnBeforeDrawFooter)
    FOnBeforeDrawFooter(this, AExportObject, APageIndex, ARect, AGraphics, AFooter, ADefaultDraw);
}

void TVKOZRLCustomPrintIO::DoAfterDrawFooter(rtl::TObject* AExportObject, rtl::Integer APageIndex, const TRectF& ARect,
                                             TVKOZRLGraphics* AGraphics, const rtl::String& AFooter) {
  if (FOnAfterDrawFooter) FOnAfterDrawFooter(this, AExportObject, APageIndex, ARect, AGraphics, AFooter);
}

// --- TVKOZRLGraphicsPrintIO

void TVKOZRLGraphicsPrintIO::PublishProperties(rtl::TPublisher<TVKOZRLGraphicsPrintIO>& P) {
  using T = TVKOZRLGraphicsPrintIO;
  // Static type infos are built once and name the method type of each published event property.
  static const rtl::TTypeInfo afterDraw(rtl::tkMethod, u"TVKOZRLPrintIOAfterDrawEvent");
  static const rtl::TTypeInfo afterContent(rtl::tkMethod, u"TVKOZRLPrintIOAfterDrawContentEvent");
  static const rtl::TTypeInfo afterFooter(rtl::tkMethod, u"TVKOZRLPrintIOAfterDrawFooterEvent");
  static const rtl::TTypeInfo afterHeader(rtl::tkMethod, u"TVKOZRLPrintIOAfterDrawHeaderEvent");
  static const rtl::TTypeInfo afterPageNumber(rtl::tkMethod, u"TVKOZRLPrintAfterDrawPageNumberEvent");
  static const rtl::TTypeInfo beforeContent(rtl::tkMethod, u"TVKOZRLPrintIOBeforeDrawContentEvent");
  static const rtl::TTypeInfo beforeFooter(rtl::tkMethod, u"TVKOZRLPrintIOBeforeDrawFooterEvent");
  static const rtl::TTypeInfo beforeHeader(rtl::tkMethod, u"TVKOZRLPrintIOBeforeDrawHeaderEvent");
  static const rtl::TTypeInfo beforePageNumber(rtl::tkMethod, u"TVKOZRLPrintBeforeDrawPageNumberEvent");
  static const rtl::TTypeInfo canCreateNewPage(rtl::tkMethod, u"TVKOZRLPrintIOCanCreateNewPageEvent");
  static const rtl::TTypeInfo exportRect(rtl::tkMethod, u"TVKOZRLPrintIOExportRectEvent");
  // References are published before Options, Version and the events.
  PublishReferences(P);
  P.Property(u"Options", &T::Options, &T::SetOptions);
  // Version is read through GetVersion and has no setter, so it is read-only.
  P.Property(
      u"Version", [](T& S) { return S.GetVersion(); }, nullptr);
  P.Property(u"OnAfterDraw", &afterDraw);
  P.Property(u"OnAfterDrawContent", &afterContent);
  P.Property(u"OnAfterDrawFooter", &afterFooter);
  P.Property(u"OnAfterDrawHeader", &afterHeader);
  P.Property(u"OnAfterDrawPageNumber", &afterPageNumber);
  P.Property(u"OnBeforeDrawContent", &beforeContent);
  P.Property(u"OnBeforeDrawFooter", &beforeFooter);
  P.Property(u"OnBeforeDrawHeader", &beforeHeader);
  P.Property(u"OnBeforeDrawPageNumber", &beforePageNumber);
  P.Property(u"OnCanCreateNewPage", &canCreateNewPage);
  P.Property(u"OnGetExportRect", &exportRect);
}

// Registers the class with the class registry, so it can be found there at run time.
void TVKOZRLGraphicsPrintIO::RegisterRuntimeClasses() { rtl::RegisterClass(TVKOZRLGraphicsPrintIO::Class()); }

}  // namespace vkozrl
