// PDF documents from outside bytes: opening, unlocking, information, page boxes and page
// drawing raise nothing; a locked document shows nothing and every box lies in order inside
// its page's media box.
#include "FuzzSupport.h"
#include "tests/support/PDFDocumentWalk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::AllowOnly<>([&] {
    if (!testsupport::WalkPDFDocument(AData, ASize).empty()) fuzzing::Finding();
  });
  return 0;
}
