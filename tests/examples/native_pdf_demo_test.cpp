// The two-page document of the native PDF back end's demo, read back by the same back end.
#include <gtest/gtest.h>

#include <memory>

#include "examples/GalleryFixture.h"
#include "examples/NativePDFDemo.h"
#include "pdf/FMX.VKOZRLPDFLib.iOS.h"

namespace vkozrl::gallery {
namespace {

using NativePDFDemo = GalleryFixture<>;

TEST_F(NativePDFDemo, WritesTwoTitledA4Pages) {
  const rtl::TBytes document = WriteNativePDFDemo();
  ASSERT_FALSE(document.empty());
  rtl::TMemoryStream stream;
  stream.WriteBuffer(document.data(), rtl::Int64(document.size()));
  rtl::TIntfPtr<TVKOZRLiOSPDFLib> reader(new TVKOZRLiOSPDFLib());
  reader->OpenDocument(&stream);
  ASSERT_EQ(reader->GetPageCount(), 2);
  reader->GetDocumentInfo();
  EXPECT_EQ(reader->GetTitle(), u"Native back end");
  EXPECT_EQ(reader->GetKeywords()->Count(), 2);
  reader->GetPageInfo(2);
  EXPECT_EQ(reader->GetMediaBox(), TRectF(0, 0, 595, 842));
}

}  // namespace
}  // namespace vkozrl::gallery
