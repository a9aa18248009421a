/*
 * Reopens the PDF bytes cairo produced in a qpdf session, fills the document information and each
 * page's boxes from the settings, can add AES-256 encryption, and writes the result to a memory
 * buffer returned as a string. Both helpers work on the same session. InfoDictionary makes sure
 * the trailer has an Info dictionary before keys go in. SetBox writes one page box. Reading must
 * succeed before any change is made, and the write is prepared before the encryption parameters
 * are given.
 */
#include "platform/pdf/PDFFinishing.h"

#include <stdexcept>

#include "platform/pdf/Qpdf.h"

namespace ios {

namespace {

// A missing box leaves the page's existing key untouched. A PDF rectangle is [llx lly urx ury], so
// a rect at (10, 20) of size 100 × 50 becomes [10 20 110 70], each number written with four
// decimals.
void SetBox(TQpdf& APdf, qpdf_oh APage, const char* AKey, const std::optional<CGRect>& ABox) {
  if (!ABox) return;
  const CGRect& r = *ABox;
  const qpdf_oh box = qpdf_oh_new_array(APdf);
  for (const double v : {r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height})
    qpdf_oh_append_item(APdf, box, qpdf_oh_new_real_from_double(APdf, v, 4));
  qpdf_oh_replace_key(APdf, APage, AKey, box);
}

// Reuses the trailer's /Info when it is a dictionary. When it is absent or of another type, a new
// indirect empty dictionary replaces it, so the entries always have a dictionary to go into.
qpdf_oh InfoDictionary(TQpdf& APdf) {
  const qpdf_oh trailer = qpdf_get_trailer(APdf);
  qpdf_oh info = qpdf_oh_get_key(APdf, trailer, "/Info");
  if (!qpdf_oh_is_dictionary(APdf, info)) {
    info = qpdf_make_indirect_object(APdf, qpdf_oh_new_dictionary(APdf));
    qpdf_oh_replace_key(APdf, trailer, "/Info", info);
  }
  return info;
}

}  // namespace

std::string FinishPDFDocument(const std::string& ACairoPDF, const TPDFDocumentSettings& ASettings) {
  TQpdf pdf;
  if (pdf.Read(ACairoPDF.data(), ACairoPDF.size(), nullptr) != TQpdf::TRead::Read)
    throw std::runtime_error("PDF context: cairo's document cannot be read");

  const qpdf_oh info = InfoDictionary(pdf);
  for (const auto& [key, text] : ASettings.Info)
    qpdf_oh_replace_key(pdf, info, ("/" + key).c_str(),
                        qpdf_oh_new_binary_unicode_string(pdf, text.data(), text.size()));

  const int pages = qpdf_get_num_pages(pdf);
  // Only pages that exist and have settings are changed: with 3 pages and 2 settings, boxes go on
  // pages 0 and 1 only.
  for (int i = 0; i < pages && std::size_t(i) < ASettings.Pages.size(); ++i) {
    const qpdf_oh page = qpdf_get_page_n(pdf, std::size_t(i));
    const TPDFPageBoxes& boxes = ASettings.Pages[std::size_t(i)];
    SetBox(pdf, page, "/CropBox", boxes.Crop);
    SetBox(pdf, page, "/BleedBox", boxes.Bleed);
    SetBox(pdf, page, "/TrimBox", boxes.Trim);
    SetBox(pdf, page, "/ArtBox", boxes.Art);
  }

  qpdf_init_write_memory(pdf);
  if (!ASettings.UserPassword.empty() || !ASettings.OwnerPassword.empty()) {
    // Without an owner password the user password is the owner's too.
    const std::string& owner = ASettings.OwnerPassword.empty() ? ASettings.UserPassword : ASettings.OwnerPassword;
    // Accessibility, assembling, annotating, form filling and other modification are always
    // allowed and metadata is encrypted. Extraction follows AllowsCopying, and printing is full or
    // none by AllowsPrinting.
    qpdf_set_r6_encryption_parameters2(pdf, ASettings.UserPassword.c_str(), owner.c_str(), QPDF_TRUE,
                                       ASettings.AllowsCopying, QPDF_TRUE, QPDF_TRUE, QPDF_TRUE, QPDF_TRUE,
                                       ASettings.AllowsPrinting ? qpdf_r3p_full : qpdf_r3p_none, QPDF_TRUE);
  }
  // Either a failed write status or an error left in the session counts as failure. Failed also
  // takes the error, so the session's destructor finds none.
  if ((qpdf_write(pdf) & QPDF_ERRORS) != 0 || pdf.Failed())
    throw std::runtime_error("PDF context: the document cannot be written");
  // The buffer belongs to the session, so it is copied out before pdf is destroyed.
  return std::string(reinterpret_cast<const char*>(qpdf_get_buffer(pdf)), qpdf_get_buffer_length(pdf));
}

}  // namespace ios
