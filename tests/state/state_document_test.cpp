// Capture: the state document the manager writes for a form or a control subtree.
#include <gtest/gtest.h>

#include "StateTesting.h"
#include "foundation/FMX.VKOZRLUtils.h"

namespace vkozrl::statetest {
namespace {

using StateDocument = StateFixture;

// The entries' control names in document order.
std::vector<std::string> EntryNames(const String& ADocument) {
  // Each entry is an object whose first pair is named after its control; when "components" is
  // missing or is not an array, the list stays empty and the caller's comparison fails.
  std::vector<std::string> names;
  const std::unique_ptr<rtl::TJSONValue> document = TVKOZRLUtils::ParseJSON(ADocument);
  EXPECT_TRUE(document) << Utf8(ADocument);
  if (auto* components = dynamic_cast<rtl::TJSONArray*>(TVKOZRLUtils::FindJSONValue(document.get(), u"components")))
    for (Integer i = 0; i < components->Count(); ++i)
      names.push_back(Utf8(rtl::As<rtl::TJSONObject>(components->Items(i))->Pairs(0)->Name()));
  return names;
}

// With no control the manager writes nothing at all, not even an empty document; once the form is
// set again, the document exists with an empty array.
TEST_F(StateDocument, WithoutControlIsEmptyAndAnEmptyFormHasNoEntries) {
  Manager->SetControl(nullptr);
  EXPECT_EQ(Manager->GenerateContent(), u"");
  Manager->SetControl(Form.get());
  // The manager itself is a library component, the form's only one.
  EXPECT_EQ(Manager->GenerateContent(), u"{\"components\":[]}");
}

TEST_F(StateDocument, OneControlIsOneEntryInTheWrittenForm) {
  TBox* box = Box(u"Button1");
  // The expected content is the control's own JSON written with the same rule capture applies, so
  // the comparison checks only the wrapping, down to the space before "parent".
  const String content = [&] {
    // The control's JSON as capture writes it: its events left out.
    const rtl::TValueScope<TVKOZRLCustomWritePropertyEvent> filter(
        TVKOZRLPersistence::FOnCustomWriteProperty,
        [](rtl::TObject*, const String&, rtl::TTypeKind AKind, TVKOZRLJSONWriter&, bool& ACanWrite) {
          ACanWrite = AKind != rtl::tkMethod;
        });
    return TVKOZRLObjectHelper(box).ToJSON();
  }();
  EXPECT_EQ(Manager->GenerateContent(),
            u"{\"components\":[{\"Button1\":{\"content\":" + content + u", \"parent\":\"Form1\"}}]}");
}

TEST_F(StateDocument, ListsWhatCaptureWrites) {
  TBox* panel = Box(u"Panel");
  Box(u"Inner", panel);
  TBox* unnamed = Box(String(), panel);
  Box(u"UnderUnnamed", unnamed);
  auto* styles = rtl::New<fmx::TStyleBook>(Form.get());
  styles->SetName(u"StyleBook1");
  auto* part = rtl::New<TLibraryPart>(Form.get());
  part->SetName(u"Part1");
  part->SetParent(panel);
  Box(u"InPart", part);
  auto* loose = rtl::New<TBox>(Form.get());
  loose->SetName(u"Loose");  // no parent

  // Each row sets a different root on the same tree, so the two expected lists show what changes
  // between a form root and a control root.
  struct TRow {
    const char* Why;
    fmx::TFmxObject* Root;
    std::vector<std::string> Names;
  } rows[] = {
      // The form's owned objects in creation order, flat; the style book and the library
      // components (the manager, Part1) are left out, unnamed ones too.
      {"form root", Form.get(), {"Panel", "Inner", "UnderUnnamed", "InPart", "Loose"}},
      // Pre-order below the root, the root itself not written; what sits under an unnamed
      // control or a library component is written all the same.
      {"control root", panel, {"Inner", "UnderUnnamed", "InPart"}},
  };
  for (const TRow& row : rows) {
    // Changing the control between rows reroots the next document; no state is captured.
    Manager->SetControl(row.Root);
    EXPECT_EQ(EntryNames(Manager->GenerateContent()), row.Names) << row.Why;
  }
}

TEST_F(StateDocument, RecordsParentsAndNoEventsAtAnyDepth) {
  TBox* panel = Box(u"Panel");
  Box(u"Inner", panel)->Options.Caption = u"deep";
  auto* loose = rtl::New<TBox>(Form.get());
  loose->SetName(u"Loose");
  const std::unique_ptr<rtl::TJSONValue> document = TVKOZRLUtils::ParseJSON(Manager->GenerateContent());
  ASSERT_TRUE(document);
  // Paths index the components array by position, so they also check the document order: Panel,
  // Inner, Loose.
  struct TRow {
    const char16_t* Path;
    const char16_t* Expected;
  } rows[] = {
      {u"components[0].Panel.parent", u"Form1"},
      {u"components[1].Inner.parent", u"Panel"},
      {u"components[2].Loose.parent", u""},  // no parent: the empty name
      {u"components[1].Inner.content.Options.Caption", u"deep"},
  };
  for (const TRow& row : rows)
    EXPECT_EQ(TVKOZRLUtils::FindJSONValue(document.get(), row.Path)->Value(), row.Expected) << Utf8(row.Path);
  // Events must be absent both at the control's top level and inside the nested Options object.
  for (const char16_t* path : {u"components[1].Inner.content.OnPick", u"components[1].Inner.content.OnClick",
                               u"components[1].Inner.content.Options.OnPick"})
    EXPECT_FALSE(TVKOZRLUtils::FindJSONValue(document.get(), path)) << Utf8(path) << " is an event";
}

TEST_F(StateDocument, NamesAreWrittenAsJSONStrings) {
  // A non-ASCII control name and form name must come back unchanged after a parse, both as the
  // entry's key and as its parent value.
  TBox* odd = Box(u"Größe_\u00e9");
  Form->SetName(u"Formulär");
  const std::unique_ptr<rtl::TJSONValue> document = TVKOZRLUtils::ParseJSON(Manager->GenerateContent());
  ASSERT_TRUE(document);
  auto* entry = rtl::As<rtl::TJSONObject>(rtl::As<rtl::TJSONArray>(document->FindValue(u"components"))->Items(0));
  EXPECT_EQ(entry->Pairs(0)->Name(), odd->Name());
  EXPECT_EQ(TVKOZRLUtils::GetJSONProp(entry->Pairs(0)->JsonValue(), u"parent"), u"Formulär");
}

TEST_F(StateDocument, PutsTheCallersFilterAndBlockBack) {
  Box(u"Box1");
  bool filterCalled = false;
  // A filter of the caller's own is installed before generating, because GenerateContent swaps in
  // its own filter and must put this one back afterwards.
  TVKOZRLPersistence::FOnCustomWriteProperty = [&](rtl::TObject*, const String&, rtl::TTypeKind, TVKOZRLJSONWriter&,
                                                   bool&) { filterCalled = true; };
  Manager->GenerateContent();
  // The static block flag must also be down once generating is over.
  EXPECT_FALSE(TVKOZRLCustomControl::FBlockPersistenceInterface);
  ASSERT_TRUE(TVKOZRLPersistence::FOnCustomWriteProperty);
  TVKOZRLJSONWriter writer;
  bool canWrite = true;
  // Calling the restored hook shows it is the caller's lambda and not the capture filter, which
  // would not set filterCalled.
  TVKOZRLPersistence::FOnCustomWriteProperty(nullptr, u"X", rtl::tkInteger, writer, canWrite);
  EXPECT_TRUE(filterCalled) << "the caller's filter is back";
  // The hook is static, so it is cleared to keep it from reaching later tests.
  TVKOZRLPersistence::FOnCustomWriteProperty = nullptr;
}

TEST(StateDocumentFilter, LeavesOutEventsClassReferencesPointersAndProcedures) {
  struct TRow {
    rtl::TTypeKind Kind;
    bool Written;
  } rows[] = {
      {rtl::tkMethod, false},    {rtl::tkClassRef, false},   {rtl::tkPointer, false},
      {rtl::tkProcedure, false}, {rtl::tkInteger, true},     {rtl::tkUString, true},
      {rtl::tkClass, true},      {rtl::tkEnumeration, true}, {rtl::tkFloat, true},
  };
  // DoCanWrite is called directly on a manager with no owner and no control.
  std::unique_ptr<TVKOZRLStateManager> manager(rtl::New<TVKOZRLStateManager>(nullptr));
  TVKOZRLJSONWriter writer;
  for (const TRow& row : rows) {
    // Each check starts from the opposite answer, so a DoCanWrite that left the flag untouched
    // would fail.
    bool canWrite = !row.Written;
    manager->DoCanWrite(nullptr, u"P", row.Kind, writer, canWrite);
    EXPECT_EQ(canWrite, row.Written) << int(row.Kind);
  }
}

}  // namespace
}  // namespace vkozrl::statetest
