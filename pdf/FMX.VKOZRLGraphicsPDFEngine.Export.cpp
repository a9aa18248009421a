// The PDF export component: each object drawn on its own graphics-to-PDF engine.
#include "foundation/FMX.VKOZRLTypes.h"
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"
#include "rtl/ClassRegistry.h"

namespace vkozrl {

rtl::String TVKOZRLCustomGraphicsPDFIO::GetVersion() { return TVKOZRLComponentHelper::GetVersionNumber(1, 0, 0, 0); }

void TVKOZRLCustomGraphicsPDFIO::DoGetExportRect(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject,
                                                 TRectF& ARect) {
  // The handler may move or resize ARect; without a handler, the rectangle stays as given.
  if (FOnGetExportRect) FOnGetExportRect(this, APDFLib, AExportObject, ARect);
}

void TVKOZRLCustomGraphicsPDFIO::DoCanCreateNewPage(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject,
                                                    bool& ACanCreate) {
  // Without a handler, ACanCreate keeps the value the caller set.
  if (FOnCanCreateNewPage) FOnCanCreateNewPage(this, APDFLib, AExportObject, ACanCreate);
}

void TVKOZRLCustomGraphicsPDFIO::DoPDFExport(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject,
                                             const TRectF& ARect) {
  // A new engine is made on APDFLib for this one object and freed when the method returns, after
  // the object has drawn on it.
  const std::unique_ptr<TVKOZRLGraphicsPDFEngine> engine(rtl::New<TVKOZRLGraphicsPDFEngine>(APDFLib));
  // A new page is the default; an OnCanCreateNewPage handler may set this to false to draw without
  // starting one.
  bool canCreate = true;
  DoCanCreateNewPage(APDFLib, AExportObject, canCreate);
  // A document without a page has nowhere to keep the object: it gets its page anyway.
  if (canCreate || APDFLib->GetPageCount() == 0) NewPage(APDFLib, AExportObject);
  // The rectangle passes through OnGetExportRect before drawing. A container the object holds is
  // also set on the PDF library, so the library and the engine draw bitmaps from the same
  // container.
  ExportOn(
      engine.get(), AExportObject, ARect, [&](TRectF& R) { DoGetExportRect(APDFLib, AExportObject, R); },
      [&](TVKOZRLBitmapContainer* AContainer) { APDFLib->SetBitmapContainer(AContainer); });
}

void TVKOZRLGraphicsPDFIO::PublishProperties(rtl::TPublisher<TVKOZRLGraphicsPDFIO>& P) {
  using T = TVKOZRLGraphicsPDFIO;
  // These are function-local statics, so each type description is built once and outlives every
  // publisher that refers to it.
  static const rtl::TTypeInfo canCreateNewPage(rtl::tkMethod, u"TVKOZRLGraphicsPDFIOCanCreateNewPageEvent");
  static const rtl::TTypeInfo getHeader(rtl::tkMethod, u"TVKOZRLPDFIOGetHeaderFooterEvent");
  static const rtl::TTypeInfo beforeHeader(rtl::tkMethod, u"TVKOZRLPDFLibBeforeDrawHeaderEvent");
  static const rtl::TTypeInfo afterHeader(rtl::tkMethod, u"TVKOZRLPDFLibAfterDrawHeaderEvent");
  static const rtl::TTypeInfo beforeFooter(rtl::tkMethod, u"TVKOZRLPDFLibBeforeDrawFooterEvent");
  static const rtl::TTypeInfo afterFooter(rtl::tkMethod, u"TVKOZRLPDFLibAfterDrawFooterEvent");
  static const rtl::TTypeInfo beforeContent(rtl::tkMethod, u"TVKOZRLPDFIOBeforeDrawContentEvent");
  static const rtl::TTypeInfo afterContent(rtl::tkMethod, u"TVKOZRLPDFIOAfterDrawContentEvent");
  static const rtl::TTypeInfo exportRect(rtl::tkMethod, u"TVKOZRLGraphicsPDFIOExportRectEvent");
  static const rtl::TTypeInfo afterDraw(rtl::tkMethod, u"TVKOZRLPDFIOAfterDrawEvent");
  // The two shared references come first, as the base publishes them.
  PublishReferences(P);
  // Read-only: no setter is given.
  P.Property(
      u"Version", [](T& S) { return S.GetVersion(); }, nullptr);
  P.Property(u"Options", &T::Options, &T::SetOptions);
  P.Property(u"Information", &T::Information, &T::SetInformation);
  P.Property(u"OnCanCreateNewPage", &canCreateNewPage);
  P.Property(u"OnGetHeader", &getHeader);
  // Uses the same event type as OnGetHeader.
  P.Property(u"OnGetFooter", &getHeader);
  P.Property(u"OnBeforeDrawHeader", &beforeHeader);
  P.Property(u"OnAfterDrawHeader", &afterHeader);
  P.Property(u"OnBeforeDrawFooter", &beforeFooter);
  P.Property(u"OnAfterDrawFooter", &afterFooter);
  P.Property(u"OnBeforeDrawContent", &beforeContent);
  P.Property(u"OnAfterDrawContent", &afterContent);
  P.Property(u"OnGetExportRect", &exportRect);
  P.Property(u"OnAfterDraw", &afterDraw);
}

// Makes the class known to the runtime class registry.
void TVKOZRLGraphicsPDFIO::RegisterRuntimeClasses() { rtl::RegisterClass(TVKOZRLGraphicsPDFIO::Class()); }

}  // namespace vkozrl
