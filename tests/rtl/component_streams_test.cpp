/*
 * Writes component trees to a memory stream with WriteComponent and reads them back through
 * TReader. The tests check that stored properties, owned parts, references and collection items
 * survive the round trip, and that broken streams raise. The fixture registers the test classes
 * before each test so the reader can create them by name. At TearDown it compares the live
 * TStreamPart count with the count taken at SetUp, so every test also proves that the reader frees
 * what it built when it raises. Patch damages a written stream in place, and ReadError turns the
 * resulting EReadError into its message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "rtl/ComponentStreams.h"
#include "rtl/StringFunctions.h"
#include "support/StreamedComponents.h"

namespace rtl {
namespace {

using streamtest::TStreamItem;
using streamtest::TStreamPart;

class ComponentStreamsTest : public testing::Test {
 protected:
  // Registration must come before any read. The load log is cleared so that a test sees only the
  // entries from its own read.
  void SetUp() override {
    streamtest::RegisterStreamClasses();
    TStreamPart::LoadLog().clear();
    FBaseline = TStreamPart::LiveCount();
  }
  // Any part still alive here makes the count differ from the baseline, including one the reader
  // left half-built after an error.
  void TearDown() override { EXPECT_EQ(TStreamPart::LiveCount(), FBaseline) << "a component was left behind"; }

  // A root with two parts (the first with a part of its own) and references forwards,
  // backwards and from a collection item.
  static std::unique_ptr<TStreamPart> NewTree() {
    std::unique_ptr<TStreamPart> root(New<TStreamPart>(nullptr));
    root->SetName(u"Root");
    root->FCount = -7;
    root->FShade = streamtest::shDark;
    root->FRatio = 0.1;
    root->FCaption = u"Caf\u00E9 \U0001F600";
    // Set only so that the round trip can show this value does not come back.
    root->FHidden = true;
    root->Font()->FFamily = u"Serif";
    root->Font()->FSize = 9.5;
    root->FNote = u"note";
    root->FBlob = {0, 1, 255};
    TStreamPart* first = root->AddPart(u"First");
    TStreamPart* inner = first->AddPart(u"Inner");
    TStreamPart* second = root->AddPart(u"Second");
    root->FBuddy = second;
    first->FBuddy = second;
    second->FBuddy = first;
    inner->FShade = streamtest::shLight;
    // One item links to the innermost part and the other links to nothing, so the read must
    // resolve a reference and also keep a null one.
    root->AddItem(u"one", inner);
    root->AddItem(u"two", nullptr);
    return root;
  }

  static std::unique_ptr<TMemoryStream> Written(TComponent* AComponent) {
    auto stream = std::make_unique<TMemoryStream>();
    WriteComponent(*stream, AComponent);
    // Rewound so that reading starts at the first byte written.
    stream->SetPosition(0);
    return stream;
  }

  static std::unique_ptr<TStreamPart> ReadBack(TStream& AStream) {
    // With no root given, the reader creates the root from the class named in the stream. The
    // unique_ptr takes ownership of it.
    return std::unique_ptr<TStreamPart>(As<TStreamPart>(TReader(AStream).ReadRootComponent(nullptr)));
  }

  // The stream with the first occurrence of AFrom (as UTF-8) replaced by ATo of the same length.
  static void Patch(TMemoryStream& AStream, std::string_view AFrom, std::string_view ATo) {
    // The view aliases the stream's buffer, so the copy below changes the stream itself without
    // touching its size or position. Keeping the same length leaves every later offset in place.
    const std::string_view bytes(reinterpret_cast<const char*>(AStream.Memory()), AStream.Size());
    const std::size_t at = bytes.find(AFrom);
    // An ASSERT in a void helper ends only this function. The calling test then goes on with the
    // stream unchanged and fails on its own checks.
    ASSERT_NE(at, std::string_view::npos);
    std::copy(ATo.begin(), ATo.end(), AStream.Memory() + at);
  }

  static String ReadError(TStream& AStream) {
    try {
      // Only EReadError is caught here. Any other exception type passes through to the test, and a
      // read that raises nothing yields the placeholder text, which the caller's comparison
      // rejects.
      TReader(AStream).ReadRootComponent(nullptr);
    } catch (const EReadError& e) {
      return e.Message();
    }
    return u"(no EReadError)";
  }

 private:
  // Number of live TStreamPart objects when SetUp ran.
  int FBaseline = 0;
};

TEST_F(ComponentStreamsTest, RoundTripKeepsStoredPropertiesChildrenAndReferences) {
  const std::unique_ptr<TStreamPart> original = NewTree();
  const std::unique_ptr<TMemoryStream> stream = Written(original.get());
  const std::unique_ptr<TStreamPart> copy = ReadBack(*stream);

  EXPECT_EQ(copy->Owner(), nullptr);
  EXPECT_EQ(copy->Name(), u"Root");
  EXPECT_EQ(copy->FCount, -7);
  EXPECT_EQ(copy->FShade, streamtest::shDark);
  EXPECT_EQ(copy->FRatio, 0.1);
  EXPECT_EQ(copy->FCaption, u"Caf\u00E9 \U0001F600");
  EXPECT_FALSE(copy->FHidden) << "not stored";
  EXPECT_EQ(copy->Font()->FFamily, u"Serif");
  EXPECT_EQ(copy->Font()->FSize, 9.5);
  EXPECT_EQ(copy->FNote, u"note");
  EXPECT_EQ(copy->FBlob, (TBytes{0, 1, 255}));

  ASSERT_EQ(copy->FParts.size(), 2u);
  TStreamPart* first = copy->FParts[0];
  TStreamPart* second = copy->FParts[1];
  ASSERT_EQ(first->FParts.size(), 1u);
  TStreamPart* inner = first->FParts[0];
  EXPECT_EQ(first->Name(), u"First");
  EXPECT_EQ(inner->Name(), u"Inner");
  EXPECT_EQ(inner->FShade, streamtest::shLight);
  // Inner belongs to First's part list but is owned by the root, so the root's component count
  // covers all three parts.
  for (TStreamPart* part : {first, second, inner}) EXPECT_EQ(part->Owner(), copy.get());
  EXPECT_EQ(copy->ComponentCount(), 3);

  EXPECT_EQ(copy->FBuddy, second);
  EXPECT_EQ(first->FBuddy, second) << "forward reference";
  EXPECT_EQ(second->FBuddy, first) << "backward reference";
  ASSERT_EQ(copy->Items()->Count(), 2);
  EXPECT_EQ(As<TStreamItem>(copy->Items()->Items(0))->FCaption, u"one");
  EXPECT_EQ(As<TStreamItem>(copy->Items()->Items(0))->FLink, inner);
  EXPECT_EQ(As<TStreamItem>(copy->Items()->Items(1))->FLink, nullptr);
}

TEST_F(ComponentStreamsTest, LoadedRunsInReadingOrderOnceReferencesAreResolved) {
  const std::unique_ptr<TStreamPart> original = NewTree();
  const std::unique_ptr<TMemoryStream> stream = Written(original.get());
  const std::unique_ptr<TStreamPart> copy = ReadBack(*stream);
  // Each entry is a part's name and its buddy's name, with "-" for none. The entries follow
  // reading order. First already shows Second, which is read after it, so Loaded runs only once
  // every reference has been resolved.
  EXPECT_EQ(TStreamPart::LoadLog(),
            (std::vector<String>{u"Root>Second", u"First>Second", u"Inner>-", u"Second>First"}));
  // The second check looks at Second, a non-root part, to show that the flag is cleared below the
  // root too.
  EXPECT_FALSE(copy->ComponentState().Contains(csLoading));
  EXPECT_FALSE(copy->FParts[1]->ComponentState().Contains(csReading));
}

TEST_F(ComponentStreamsTest, DefaultsAndReadOnlyValuesAreNotWritten) {
  const std::unique_ptr<TStreamPart> plain(New<TStreamPart>(nullptr));
  const std::unique_ptr<TMemoryStream> stream = Written(plain.get());
  const std::string_view bytes(reinterpret_cast<const char*>(stream->Memory()), stream->Size());
  // A fresh part has every listed property at its initial value and has an empty name. None of
  // these names may therefore appear anywhere in the bytes.
  for (const char* name : {"Count", "Shade", "Hidden", "Locked", "Size", "Buddy", "Note", "Blob", "Name"})
    EXPECT_EQ(bytes.find(name), std::string_view::npos) << name;
  // Ratio must appear even at its initial value, which also shows that the search finds a name
  // that was written.
  EXPECT_NE(bytes.find("Ratio"), std::string_view::npos);
}

TEST_F(ComponentStreamsTest, ReadsIntoAGivenRootOfTheSameClass) {
  const std::unique_ptr<TStreamPart> original = NewTree();
  const std::unique_ptr<TMemoryStream> stream = Written(original.get());
  const std::unique_ptr<TStreamPart> target(New<TStreamPart>(nullptr));
  // Given a root, the reader fills that root and returns the same pointer instead of creating a
  // new one.
  EXPECT_EQ(TReader(*stream).ReadRootComponent(target.get()), target.get());
  EXPECT_EQ(target->FCaption, original->FCaption);
  EXPECT_EQ(target->FParts.size(), 2u);
}

TEST_F(ComponentStreamsTest, NamesTheUnknownPropertyAndFreesWhatItRead) {
  const std::unique_ptr<TStreamPart> original = NewTree();
  const std::unique_ptr<TMemoryStream> stream = Written(original.get());
  // The first "Caption" in the stream is the root's. TearDown then shows that the parts already
  // read before the failure were freed.
  Patch(*stream, "Caption", "Captiox");
  EXPECT_EQ(ReadError(*stream), u"Error reading TStreamPart.Captiox: Property Captiox does not exist");
}

TEST_F(ComponentStreamsTest, RefusesValuesThePropertyCannotTake) {
  const std::unique_ptr<TStreamPart> original(New<TStreamPart>(nullptr));
  // A shade other than the initial one makes Shade get written, so there is something to patch.
  original->FShade = streamtest::shDark;
  const std::unique_ptr<TMemoryStream> stream = Written(original.get());
  // Only the last of the seven matched bytes changes, which gives a stored value that the Shade
  // property refuses.
  Patch(*stream, std::string_view("Shade\x01\x01", 7), std::string_view("Shade\x01\x09", 7));
  EXPECT_EQ(ReadError(*stream), u"Error reading TStreamPart.Shade: Invalid property value");

  stream->SetPosition(0);
  // The first patch changed only the seventh byte, so this six-byte pattern still matches.
  // Renaming the property to Ratio hands the stored value to a float property, and only the
  // message prefix is checked.
  Patch(*stream, std::string_view("Shade\x01", 6), std::string_view("Ratio\x01", 6));
  EXPECT_TRUE(ReadError(*stream).starts_with(u"Error reading TStreamPart.Ratio: ")) << "an ordinal for a float";
}

TEST_F(ComponentStreamsTest, RaisesForUnregisteredClassesOtherRootsAndOtherFormats) {
  const std::unique_ptr<TStreamPart> unregistered(New<streamtest::TUnregisteredPart>(nullptr));
  const std::unique_ptr<TMemoryStream> stream = Written(unregistered.get());
  // A missing class raises EClassNotFound rather than EReadError, so ReadError cannot be used
  // here.
  EXPECT_THROW(TReader(*stream).ReadRootComponent(nullptr), EClassNotFound);

  const std::unique_ptr<TStreamPart> part(New<TStreamPart>(nullptr));
  const std::unique_ptr<TMemoryStream> partStream = Written(part.get());
  const std::unique_ptr<TComponent> other(New<TComponent>(nullptr));
  // This repeats ReadError but passes a root whose class differs from the one in the stream.
  EXPECT_EQ(
      [&] {
        try {
          TReader(*partStream).ReadRootComponent(other.get());
        } catch (const EReadError& e) {
          return e.Message();
        }
        return String(u"(no EReadError)");
      }(),
      u"Invalid stream format");

  // Patch ignores the position, but the read above moved it, so the stream is rewound before the
  // next read.
  Patch(*partStream, "TPF0", "TPF1");
  partStream->SetPosition(0);
  EXPECT_EQ(ReadError(*partStream), u"Invalid stream format");
}

TEST_F(ComponentStreamsTest, RefusesTreesNestedTooDeeply) {
  std::unique_ptr<TStreamPart> root(New<TStreamPart>(nullptr));
  TStreamPart* part = root.get();
  // The chain below the root is MaxDepth + 1 levels deep, and writing it raises nothing.
  for (int depth = 1; depth <= TReader::MaxDepth + 1; ++depth) part = part->AddPart(u"P" + IntToStr(depth));
  const std::unique_ptr<TMemoryStream> stream = Written(root.get());
  EXPECT_EQ(ReadError(*stream), u"Stream nested too deeply");
}

}  // namespace
}  // namespace rtl
