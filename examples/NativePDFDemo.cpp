/*
 * Builds a two-page PDF with the PDF library component on the native back end and returns its
 * bytes. The back end is registered for the call's run. It is finalized only after the inner block
 * has destroyed the component, so the component never outlives it.
 */
#include "examples/NativePDFDemo.h"

#include <memory>

#include "pdf/FMX.VKOZRLPDFLib.h"

namespace vkozrl::gallery {

rtl::TBytes WriteNativePDFDemo() {
  InitializeVKOZRLPDFLib();  // registers the native back end
  rtl::TBytes document;
  {
    std::unique_ptr<TVKOZRLPDFLib> pdf(rtl::New<TVKOZRLPDFLib>(nullptr));
    pdf->SetPageSize(psA4);
    pdf->SetTitle(u"Native back end");
    pdf->Keywords()->Add(u"demo");
    pdf->Keywords()->Add(u"native");
    pdf->SetHeader(u"vkozrl");
    pdf->SetFooter(u"Written through the platform's PDF context");
    pdf->SetPageNumber(TVKOZRLPDFLibPageNumber::pnFooter);
    pdf->SetPageNumberFormat(u"%d / 2");
    pdf->BeginDocument(u"");
    for (const rtl::String text : {u"First page", u"Second page"}) {
      pdf->NewPage();
      pdf->Graphics()->GetFont()->SetSizeNoScale(20);
      pdf->Graphics()->DrawText(text, TRectF(40, 80, 555, 120));
    }
    const std::unique_ptr<rtl::TMemoryStream> stream = pdf->EndDocument(false);
    // When EndDocument returns no stream, the result stays empty.
    if (stream) document.assign(stream->Memory(), stream->Memory() + stream->Size());
  }
  FinalizeVKOZRLPDFLib();
  return document;
}

}  // namespace vkozrl::gallery
