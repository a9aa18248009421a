// Component streams: the input read as a stored tree of test components. Reading fails only
// with the stream errors the reader documents and leaves no component behind; a tree it
// reads is written again, and that writing reads back to itself.
#include <memory>

#include "FuzzSupport.h"
#include "rtl/ComponentStreams.h"
#include "tests/support/StreamedComponents.h"

namespace {

using rtl::streamtest::TStreamPart;

rtl::TBytes Rewritten(rtl::TStream& AStream) {
  const std::unique_ptr<rtl::TComponent> read(rtl::TReader(AStream).ReadRootComponent(nullptr));
  rtl::TBytesStream written;
  rtl::WriteComponent(written, read.get());
  return written.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  rtl::streamtest::RegisterStreamClasses();
  TStreamPart::LoadLog().clear();
  const int before = TStreamPart::LiveCount();
  fuzzing::AllowOnly<rtl::EStreamError>([&] {
    rtl::TBytesStream input(rtl::TBytes(AData, AData + ASize));
    const rtl::TBytes once = Rewritten(input);
    rtl::TBytesStream again(once);
    if (Rewritten(again) != once) fuzzing::Finding();
  });
  if (TStreamPart::LiveCount() != before) fuzzing::Finding();
  return 0;
}
