#pragma once
// Internal to platform/pdf: what the PDF context adds to the document cairo wrote when the
// context ends (document information, page boxes, encryption), done with qpdf.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/native/CoreFoundation.h"

namespace ios {

struct TPDFPageBoxes {
  std::optional<CGRect> Crop, Bleed, Trim, Art;
};

struct TPDFDocumentSettings {
  // Information entries: the PDF key without its slash and the UTF-8 text.
  std::vector<std::pair<std::string, std::string>> Info;
  std::string UserPassword;
  std::string OwnerPassword;
  bool AllowsPrinting = true;
  bool AllowsCopying = true;
  // One per page, in page order.
  std::vector<TPDFPageBoxes> Pages;
};

// ACairoPDF with ASettings applied. Raises std::exception (qpdf's) when the document
// cannot be read or written.
std::string FinishPDFDocument(const std::string& ACairoPDF, const TPDFDocumentSettings& ASettings);

}  // namespace ios
