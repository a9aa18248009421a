#pragma once
// Internal to tests/pdf: the native PDF back end with the drawing back ends and the PDF
// services installed, components that use it, and the bytes of what they write.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "pdf/FMX.VKOZRLPDFLib.iOS.h"

namespace rtl {
inline void PrintTo(const TRectF& R, std::ostream* AOut) {
  *AOut << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
}
}  // namespace rtl

namespace nativepdf {

class NativePDFTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    vkozrl::InitializeVKOZRLGraphicsBackends();
    // Registers the native service.
    vkozrl::InitializeVKOZRLPDFLib();
  }
  static void TearDownTestSuite() {
    vkozrl::FinalizeVKOZRLPDFLib();
    vkozrl::FinalizeVKOZRLGraphicsBackends();
  }

  // A component on the native back end.
  static std::unique_ptr<vkozrl::TVKOZRLPDFLib> NewComponent() {
    return std::unique_ptr<vkozrl::TVKOZRLPDFLib>(rtl::New<vkozrl::TVKOZRLPDFLib>(nullptr));
  }
  // The component's back end, which the tests read fields of.
  static vkozrl::TVKOZRLiOSPDFLib& BackEnd(vkozrl::TVKOZRLPDFLib& AComponent) {
    auto* backEnd = dynamic_cast<vkozrl::TVKOZRLiOSPDFLib*>(AComponent.PDFLib().Get());
    if (!backEnd) throw std::runtime_error("the component has no native back end");
    return *backEnd;
  }
  // APages pages written into memory with the component's settings.
  static std::unique_ptr<rtl::TMemoryStream> WriteToMemory(vkozrl::TVKOZRLPDFLib& AComponent, int APages = 1) {
    AComponent.BeginDocument(u"");
    for (int i = 0; i < APages; ++i) AComponent.NewPage();
    return AComponent.EndDocument(false);
  }
  static std::string Bytes(rtl::TMemoryStream& AStream) {
    return std::string(reinterpret_cast<const char*>(AStream.Memory()), std::size_t(AStream.Size()));
  }
};

}  // namespace nativepdf
