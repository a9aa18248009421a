// The PDF writers: header, footer, page-number format, document information and band font
// size from the input, a few pages written into memory through the native and the general
// back end. Every document comes back and is sound as qpdf --check sees it (read without
// warnings, the pages written, every object and stream written again with the streams
// decoded, no warnings); only a page-number format that does not fit one integer may raise.
#include <algorithm>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "pdf/FMX.VKOZRLPDFLib.h"
#include "platform/pdf/Qpdf.h"
#include "tests/support/GeneralPDFComponent.h"

namespace {

using vkozrl::TVKOZRLPDFLib;

// Whether ABytes are a sound PDF document of APages pages.
bool IsSound(rtl::TMemoryStream& ABytes, int APages) {
  ios::TQpdf pdf;
  if (pdf.Read(ABytes.Memory(), std::size_t(ABytes.Size()), nullptr) != ios::TQpdf::TRead::Read) return false;
  if (qpdf_more_warnings(pdf) || qpdf_get_num_pages(pdf) != APages || pdf.Failed()) return false;
  qpdf_init_write_memory(pdf);
  qpdf_set_decode_level(pdf, qpdf_dl_all);
  qpdf_set_compress_streams(pdf, QPDF_FALSE);
  return (qpdf_write(pdf) & QPDF_ERRORS) == 0 && !qpdf_more_warnings(pdf) && !pdf.Failed();
}

// The input's texts, one after each U+0000; missing ones are empty.
std::vector<rtl::String> Fields(const rtl::String& AText, std::size_t ACount) {
  std::vector<rtl::String> fields(ACount);
  std::size_t start = 0;
  for (std::size_t i = 0; i < ACount && start <= AText.size(); ++i) {
    const std::size_t nul = std::min(AText.find(u'\0', start), AText.size());
    fields[i] = AText.substr(start, nul - start);
    start = nul + 1;
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  const std::uint8_t options = input.Byte();
  const int pages = 1 + options % 3;
  const auto pageNumber = vkozrl::TVKOZRLPDFLibPageNumber((options >> 2) % 3);
  const bool pixels = (options & 0x10) != 0;  // the font size through SetSize, else SetSizeNoScale
  const bool embedFonts = (options & 0x20) != 0;
  const auto fontSize = input.Value<float>();
  const std::vector<rtl::String> texts = Fields(input.RestAsUtf16(), 8);

  for (const bool native : {true, false}) {
    std::unique_ptr<TVKOZRLPDFLib> pdf(native ? rtl::New<TVKOZRLPDFLib>(nullptr)
                                              : rtl::New<testsupport::TGeneralPDFLib>(nullptr));
    pdf->SetEmbedFonts(embedFonts);
    pdf->SetHeader(texts[0]);
    pdf->SetFooter(texts[1]);
    pdf->SetPageNumberFormat(texts[2]);
    pdf->SetPageNumber(pageNumber);
    pdf->SetTitle(texts[3]);
    pdf->SetAuthor(texts[4]);
    pdf->SetSubject(texts[5]);
    pdf->SetCreator(texts[6]);
    pdf->Keywords()->SetCommaText(texts[7]);
    for (vkozrl::TVKOZRLPDFGraphicsLibFont* font : {pdf->HeaderFont(), pdf->FooterFont(), pdf->PageNumberFont()})
      pixels ? font->SetSize(fontSize) : font->SetSizeNoScale(fontSize);
    fuzzing::AllowOnly<rtl::EConvertError>([&] {
      pdf->BeginDocument(u"");
      for (int i = 0; i < pages; ++i) pdf->NewPage();
      const std::unique_ptr<rtl::TMemoryStream> written = pdf->EndDocument(false);
      if (!written || !IsSound(*written, pages)) fuzzing::Finding();
    });
  }
  return 0;
}
