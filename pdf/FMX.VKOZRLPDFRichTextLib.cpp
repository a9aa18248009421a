/*
 * A factory service base whose CreatePDFRichTextLib forwards to DoCreatePDFRichTextLib, which
 * raises EAbstractError unless overridden.
 */
#include "pdf/FMX.VKOZRLPDFRichTextLib.h"

namespace vkozrl {

IVKOZRLCustomPDFRichTextLibPtr TVKOZRLPDFRichTextLibFactoryService::CreatePDFRichTextLib() {
  return DoCreatePDFRichTextLib();
}

IVKOZRLCustomPDFRichTextLibPtr TVKOZRLPDFRichTextLibFactoryService::DoCreatePDFRichTextLib() {
  throw rtl::EAbstractError(rtl::messages::kAbstractError);
}

}  // namespace vkozrl
