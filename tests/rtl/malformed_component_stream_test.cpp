// Damaged component streams: reading ends with the reader's documented errors, frees what
// it made, and a stream it accepts was well-formed enough to be written again.
#include <gtest/gtest.h>

#include <memory>

#include "rtl/ComponentStreams.h"
#include "support/Malformed.h"
#include "support/StreamedComponents.h"

namespace rtl {
namespace {

using namespace testsupport;
using streamtest::TStreamPart;

// Builds the one well-formed stream that gets damaged: a root with a count, a shade, two strings,
// a one-byte blob, two child parts, a reference from Part to Other and an item pointing at Part,
// so the stream holds several kinds of value and references between components.
std::vector<std::uint8_t> Sample() {
  std::unique_ptr<TStreamPart> root(New<TStreamPart>(nullptr));
  root->SetName(u"Root");
  root->FCount = 3;
  root->FShade = streamtest::shLight;
  root->FCaption = u"x";
  root->FNote = u"n";
  root->FBlob = {7};
  TStreamPart* part = root->AddPart(u"Part");
  part->FBuddy = root->AddPart(u"Other");
  root->AddItem(u"i", part);
  TMemoryStream stream;
  WriteComponent(stream, root.get());
  // Only the written bytes leave the function; the root goes with the unique_ptr.
  return std::vector<std::uint8_t>(stream.Memory(), stream.Memory() + stream.Size());
}

TEST(MalformedComponentStream, EndsInAReadErrorAndLeavesNothingBehind) {
  streamtest::RegisterStreamClasses();
  // The live count is read after registration, and each damaged input must bring
  // TStreamPart::LiveCount back to this value.
  const int baseline = TStreamPart::LiveCount();
  EXPECT_TRUE(ForEachMalformed(std::vector<std::vector<std::uint8_t>>{Sample()}, ByteSpecials(), 2000,
                               [&](const std::vector<std::uint8_t>& bytes) {
                                 TBytesStream stream(TBytes(bytes.begin(), bytes.end()));
                                 auto result = EndsCleanly<EStreamError>([&] {
                                   // The read root sits in a unique_ptr, so it is freed even when
                                   // writing it again raises; a stream the reader accepts must
                                   // also be writable without error.
                                   const std::unique_ptr<TComponent> read(TReader(stream).ReadRootComponent(nullptr));
                                   TMemoryStream again;
                                   WriteComponent(again, read.get());
                                 });
                                 // Leftovers are checked only when the input ended cleanly,
                                 // because a failed result already fails the input.
                                 if (result && TStreamPart::LiveCount() != baseline)
                                   return AssertionFailure() << "components left behind";
                                 return result;
                               }));
}

}  // namespace
}  // namespace rtl
