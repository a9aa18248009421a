/*
 * Destroys, creates and registers the native PDF back end; the registered factory makes the
 * service, and its DoCreatePDFLib builds a fresh back end on each call.
 */
#include "pdf/FMX.VKOZRLPDFLib.iOS.h"

#include "platform/native/CoreFoundation.h"

namespace vkozrl {

// Both the opened document and the in-memory data may be held at once, so both are let go.
TVKOZRLiOSPDFLib::~TVKOZRLiOSPDFLib() {
  CloseDocument();
  ios::CFRelease(FPDFData);
}

// ---- Service

IVKOZRLCustomPDFLibPtr TVKOZRLiOSPDFLibService::DoCreatePDFLib() {
  return IVKOZRLCustomPDFLibPtr(new TVKOZRLiOSPDFLib());
}

void RegisterPDFLibService() {
  RegisterPDFLibFactoryService(IVKOZRLPDFLibService::IID,
                               []() -> TVKOZRLPDFLibFactoryService* { return rtl::New<TVKOZRLiOSPDFLibService>(); });
}

void UnRegisterPDFLibService() { UnRegisterPDFLibFactoryService(IVKOZRLPDFLibService::IID); }

}  // namespace vkozrl
