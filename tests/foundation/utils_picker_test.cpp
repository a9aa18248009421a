// SelectFile and SaveFile over the picker stand-in, with a test playing the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/DocumentPicker.h"
#include "rtl/Utf8.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

// One callback invocation as recorded by Recorder; the defaulted == lets whole vectors be
// compared.
struct TOutcome {
  String FileName;
  bool Success;
  bool operator==(const TOutcome&) const = default;
};

void PrintTo(const TOutcome& AOutcome, std::ostream* AOut) {
  *AOut << rtl::StringToUtf8(AOutcome.FileName) << (AOutcome.Success ? " (picked)" : " (cancelled)");
}

// Builds the expected list of exactly one callback.
std::vector<TOutcome> One(const String& AFileName, bool ASuccess) { return {{AFileName, ASuccess}}; }

class UtilsPickerTest : public testing::Test {
 protected:
  TVKOZRLUtilsFileCallBackEvent Recorder() {
    // Captures this, so the returned callback must not outlive the fixture.
    return [this](const String& AFileName, bool ASuccess) { FOutcomes.push_back({AFileName, ASuccess}); };
  }
  static std::shared_ptr<fmx::TDocumentPicker> Picker() {
    std::shared_ptr<fmx::TDocumentPicker> picker = fmx::PresentedDocumentPicker();
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
    // void.
    EXPECT_TRUE(picker) << "no picker on screen";
    return picker;
  }
  String Documents(const std::string& AName) const { return rtl::Utf8ToString(FDocuments.File(AName)); }

  testsupport::TempDir FDocuments;
  // Members are initialized in declaration order, so FDocuments exists before its path goes into
  // the environment.
  testsupport::ScopedEnv FDocumentsFolder{"XDG_DOCUMENTS_DIR", FDocuments.Path()};
  // Points the config folder at a missing path, so the documents folder comes only from
  // XDG_DOCUMENTS_DIR.
  testsupport::ScopedEnv FConfig{"XDG_CONFIG_HOME", "/nonexistent"};
  std::vector<TOutcome> FOutcomes;
  // The tests check that this stays unchanged, showing that the chosen name arrives only through
  // the callback.
  String FName = u"ignored";
};

TEST_F(UtilsPickerTest, SelectFileReturnsAtOnceAndReportsTheFirstPick) {
  // The call returns false with no callback yet; the result comes later, when the test acts on the
  // picker.
  EXPECT_FALSE(TVKOZRLUtils::SelectFile(FName, u"/somewhere", u"*.txt", Recorder()));
  EXPECT_TRUE(FOutcomes.empty());
  const auto picker = Picker();
  EXPECT_EQ(picker->Mode(), fmx::dpmImport);
  // The extra parentheses keep the braced list's commas from splitting the macro arguments.
  EXPECT_EQ(picker->DocumentTypes(), (std::vector<String>{u"public.content", u"public.data", u"public.item"}));
  picker->PickDocuments({u"/in/notes", u"/in/other.txt"});
  EXPECT_EQ(FOutcomes, One(u"/in/notes", true)) << "opening keeps a pick without extension";
  EXPECT_EQ(FName, u"ignored");
}

TEST_F(UtilsPickerTest, CancellingCallsBackOnceWithNothing) {
  TVKOZRLUtils::SelectFile(FName, u"", u"", Recorder());
  const auto picker = Picker();
  // The second Cancel adds no further callback.
  picker->Cancel();
  picker->Cancel();
  EXPECT_EQ(FOutcomes, One(u"", false));
}

TEST_F(UtilsPickerTest, AnEmptyPickIsNoAnswer) {
  TVKOZRLUtils::SelectFile(FName, u"", u"", Recorder());
  // An empty list neither picks nor cancels, so the callback stays pending.
  Picker()->PickDocuments({});
  EXPECT_TRUE(FOutcomes.empty());
}

TEST_F(UtilsPickerTest, SaveFileOfABareNameWorksInTheDocumentsFolder) {
  String name = u"report.pdf";
  // The bare name is placed in the documents folder, where an empty file is created before the
  // picker opens for export.
  EXPECT_FALSE(TVKOZRLUtils::SaveFile(name, u"*.pdf", Recorder()));
  EXPECT_TRUE(std::filesystem::exists(FDocuments.File("report.pdf")));
  EXPECT_EQ(std::filesystem::file_size(FDocuments.File("report.pdf")), 0u);
  const auto picker = Picker();
  EXPECT_EQ(picker->Mode(), fmx::dpmExportToService);
  EXPECT_EQ(picker->FileName(), Documents("report.pdf"));
  picker->PickDocuments({u"/cloud/Shared"});
  // Picking a folder appends the original file name to it.
  EXPECT_EQ(FOutcomes, One(u"/cloud/Shared/report.pdf", true)) << "a folder was picked";
}

TEST_F(UtilsPickerTest, SaveFileKeepsAnExistingFileAndAPickedFileName) {
  testsupport::WriteFileBytes(FDocuments.File("kept.txt"), "content");
  String path = Documents("kept.txt");
  TVKOZRLUtils::SaveFile(path, u"", Recorder());
  EXPECT_EQ(testsupport::ReadFileBytes(FDocuments.File("kept.txt")), "content");
  EXPECT_EQ(Picker()->FileName(), path);
  Picker()->PickDocuments({u"/cloud/kept-copy.txt"});
  EXPECT_EQ(FOutcomes, One(u"/cloud/kept-copy.txt", true));
}

TEST_F(UtilsPickerTest, ANewOperationReplacesThePendingOneWhoseCallbackIsNeverCalled) {
  std::vector<TOutcome> first;
  // This first callback must never fire, even when its own picker later reports a pick.
  TVKOZRLUtils::SelectFile(FName, u"", u"", [&](const String& AFile, bool AOk) { first.push_back({AFile, AOk}); });
  const auto earlier = Picker();
  TVKOZRLUtils::SelectFile(FName, u"", u"", Recorder());
  const auto later = Picker();
  earlier->PickDocuments({u"/old.txt"});
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(FOutcomes.empty());
  EXPECT_EQ(fmx::PresentedDocumentPicker(), later);
  later->PickDocuments({u"/new.txt"});
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(FOutcomes, One(u"/new.txt", true));
}

TEST_F(UtilsPickerTest, ACallbackMayStartTheNextOperation) {
  TVKOZRLUtils::SelectFile(FName, u"", u"",
                           [&](const String&, bool) { TVKOZRLUtils::SelectFile(FName, u"", u"", Recorder()); });
  // This Cancel runs the outer callback, which presents a second picker; the next Picker() call
  // returns that one.
  Picker()->Cancel();
  Picker()->PickDocuments({u"/second.txt"});
  EXPECT_EQ(FOutcomes, One(u"/second.txt", true));
}

TEST_F(UtilsPickerTest, ShutDownDropsThePendingOperation) {
  InitializeVKOZRLUtils();
  TVKOZRLUtils::SelectFile(FName, u"", u"", Recorder());
  const auto picker = Picker();
  // Finalizing while a pick is pending means the later pick reaches no callback.
  FinalizeVKOZRLUtils();
  picker->PickDocuments({u"/late.txt"});
  EXPECT_TRUE(FOutcomes.empty());
}

}  // namespace
}  // namespace vkozrl
