/*
 * Exercises the platform-facing helpers of TVKOZRLUtils against headless services, scoped
 * environment variables and recording sinks. They cover path slashes, screen scale, mouse
 * position, dialogs, system folders, opening URLs and files, form lookup, logging, conversion to
 * the system string type, fonts, resources, component cloning and audio playback. Each test
 * installs what it needs through a scope object, such as a platform service, a desktop opener or a
 * log sink, so the helper's effect can be observed. Tests that set process-wide state, such as the
 * main form, put it back before their locals are destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/AudioPlayer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontFamilies.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlatformServices.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Exceptions.h"
#include "rtl/SystemLog.h"
#include "rtl/Utf8.h"
#include "support/PrintFields.h"
#include "support/ScopedEnv.h"

namespace vkozrl {
namespace {

using testsupport::ScopedEnv;

struct SlashCase {
  const char16_t* value;
  const char16_t* expected;
};

void PrintTo(const SlashCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.value, ARow.expected); }

class SlashTable : public testing::TestWithParam<SlashCase> {};

TEST_P(SlashTable, AppendsOneSlashUnlessEmptyOrEndingInOne) {
  EXPECT_EQ(TVKOZRLUtils::AddBackslash(GetParam().value), GetParam().expected);
  EXPECT_EQ(TVKOZRLUtils::AddForwardslash(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SlashTable,
                         testing::Values(SlashCase{u"", u""}, SlashCase{u"/", u"/"}, SlashCase{u"/a/", u"/a/"},
                                         SlashCase{u"/a", u"/a/"}, SlashCase{u"a\\", u"a\\/"},
                                         SlashCase{u"a//", u"a//"}));

struct ScaleCase {
  // false installs no screen service at all.
  bool hasScreen;
  rtl::Single scale;
  rtl::Single expected;
  bool high;
};

void PrintTo(const ScaleCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.hasScreen, ARow.scale, ARow.expected, ARow.high);
}

class ScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, ComesFromTheScreenServiceOrIsOne) {
  const ScaleCase& c = GetParam();
  const fmx::TPlatformServiceScope screen(
      fmx::IFMXScreenService::IID,
      c.hasScreen ? new fmx::THeadlessScreenService(rtl::TPointF(1024, 768), c.scale) : nullptr);
  // In this table the results depend on the screen scale alone, and the 96 and 144 arguments
  // change nothing; without a screen the scale is 1.
  EXPECT_EQ(TVKOZRLUtils::GetDPIScale(nullptr, 96), c.expected);
  EXPECT_EQ(TVKOZRLUtils::IsHighDPIScale(nullptr, 144), c.high);
}

// Any scale strictly above 1 counts as high, even 1.0000001; 1 and 0.5 do not.
INSTANTIATE_TEST_SUITE_P(Table, ScaleTable,
                         testing::Values(ScaleCase{true, 2.0f, 2.0f, true}, ScaleCase{true, 1.0f, 1.0f, false},
                                         ScaleCase{true, 1.0000001f, 1.0000001f, true},
                                         ScaleCase{true, 0.5f, 0.5f, false}, ScaleCase{false, 0, 1.0f, false}));

// Forms are not scaled here, also on a high-density screen.
TEST(UtilsPlatform, ScaleForCurrentDPILeavesTheFormAlone) {
  const fmx::TPlatformServiceScope screen(fmx::IFMXScreenService::IID,
                                          new fmx::THeadlessScreenService(rtl::TPointF(1024, 768), 2));
  const std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(10, 20, 300, 200);
  // Neither a scale of 2 nor a null form changes the bounds or raises.
  TVKOZRLUtils::ScaleForCurrentDPI(form.get());
  TVKOZRLUtils::ScaleForCurrentDPI(nullptr);
  EXPECT_EQ(form->Left(), 10);
  EXPECT_EQ(form->Top(), 20);
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 200);
}

TEST(UtilsPlatform, MousePositionComesFromTheMouseServiceOrIsMinusOne) {
  {
    // The inner block removes this service before the next one is installed.
    const fmx::TPlatformServiceScope mouse(fmx::IFMXMouseService::IID,
                                           new fmx::THeadlessMouseService(rtl::TPointF(12.5f, 7)));
    EXPECT_EQ(TVKOZRLUtils::GetMousePos(), rtl::TPointF(12.5f, 7));
  }
  // With no mouse service the position is (-1, -1).
  const fmx::TPlatformServiceScope none(fmx::IFMXMouseService::IID, nullptr);
  EXPECT_EQ(TVKOZRLUtils::GetMousePos(), rtl::TPointF(-1, -1));
}

TEST(UtilsPlatform, MessageShowsNothingAndAnswersOK) {
  EXPECT_EQ(TVKOZRLUtils::Message(u"Hello"), 1);
  // Every dialog type and every button set, the empty one included, returns 1 without showing
  // anything.
  for (fmx::TMsgDlgType type : {fmx::mtWarning, fmx::mtError, fmx::mtInformation, fmx::mtConfirmation, fmx::mtCustom})
    for (fmx::TMsgDlgButtons buttons : {fmx::TMsgDlgButtons{}, fmx::TMsgDlgButtons{fmx::mbYes, fmx::mbNo},
                                        fmx::TMsgDlgButtons{fmx::mbOK, fmx::mbCancel, fmx::mbHelp}})
      EXPECT_EQ(TVKOZRLUtils::Message(u"Sure?", type, buttons, 17), 1);
}

TEST(UtilsPlatform, FoldersComeFromTheSystem) {
  const String app = TVKOZRLUtils::GetAppPath();
  ASSERT_FALSE(app.empty());
  // The application path ends with a separator, so a file name can be appended directly, as the
  // next check does.
  EXPECT_EQ(app.back(), u'/');
  EXPECT_TRUE(std::filesystem::exists(rtl::StringToUtf8(app) + "foundation_tests_unit"));
  const ScopedEnv temp("TMPDIR", "/var/tmp/");
  // TMPDIR is read with its trailing slash removed: "/var/tmp/" gives "/var/tmp".
  EXPECT_EQ(TVKOZRLUtils::GetTempPath(), u"/var/tmp");
  const ScopedEnv home("HOME", "/home/ann");
  const ScopedEnv config("XDG_CONFIG_HOME", "/nonexistent");
  const ScopedEnv documents("XDG_DOCUMENTS_DIR", "/home/ann/Docs");
  // The documents folder is taken from XDG_DOCUMENTS_DIR as given, since the config folder points
  // nowhere.
  EXPECT_EQ(TVKOZRLUtils::GetDocumentsPath(), u"/home/ann/Docs");
}

TEST(UtilsPlatform, OpenURLHandsTheTextToTheDesktopOpener) {
  std::vector<String> opened;
  const fmx::TDesktopOpenerScope opener([&](const String& ATarget) { opened.push_back(ATarget); });
  // The text reaches the opener unchanged, spaces and query included, with no escaping.
  TVKOZRLUtils::OpenURL(u"mailto:a@b.c?subject=a b");
  EXPECT_EQ(opened, std::vector<String>{u"mailto:a@b.c?subject=a b"});
}

TEST(UtilsPlatform, OpenFileNeedsAMainFormAndOpensTheAbsolutePath) {
  std::vector<String> opened;
  const fmx::TDesktopOpenerScope opener([&](const String& ATarget) { opened.push_back(ATarget); });
  // Without a main form nothing is opened.
  TVKOZRLUtils::OpenFile(u"/docs/a.pdf", nullptr);
  EXPECT_TRUE(opened.empty()) << "no main form";

  const std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  fmx::Application().SetMainForm(form.get());
  auto* control = rtl::New<fmx::TControl>(form.get());
  control->SetParent(form.get());
  TVKOZRLUtils::OpenFile(u"/docs/a.pdf", control);
  // A relative name is joined to the current directory, with its leading dash and space kept. The
  // control argument may be null once a main form exists.
  TVKOZRLUtils::OpenFile(u"-rf b.txt", nullptr);
  // The main form is cleared before form is destroyed at scope end, so the application holds no
  // pointer to a freed form.
  fmx::Application().SetMainForm(nullptr);
  const String here = rtl::Utf8ToString(std::filesystem::current_path().string());
  EXPECT_EQ(opened, (std::vector<String>{u"/docs/a.pdf", here + u"/-rf b.txt"}));
}

TEST(UtilsPlatform, FormLookupWalksParentsAndOwnersAboveTheObject) {
  const std::unique_ptr<fmx::TForm> outer(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  // inner is owned by outer but has no parent yet; panel and button are each owned and parented
  // one level up.
  fmx::TForm* inner = fmx::TCommonCustomForm::CreateNew<fmx::TForm>(outer.get());
  auto* panel = rtl::New<fmx::TControl>(inner);
  panel->SetParent(inner);
  auto* button = rtl::New<fmx::TControl>(panel);
  button->SetParent(panel);

  // GetParentForm walks Parent links, starting above the object.
  EXPECT_EQ(TVKOZRLUtils::GetParentForm(button), inner);
  EXPECT_EQ(TVKOZRLUtils::GetParentForm(panel), inner);
  EXPECT_EQ(TVKOZRLUtils::GetParentForm(inner), nullptr) << "the form itself is not tested";
  EXPECT_EQ(TVKOZRLUtils::GetParentForm(nullptr), nullptr);
  // Giving inner a parent makes outer reachable by the parent walk.
  inner->SetParent(outer.get());
  EXPECT_EQ(TVKOZRLUtils::GetParentForm(inner), outer.get());

  // GetOwnerForm follows Owner links in the same way, passing over owners that are not forms.
  EXPECT_EQ(TVKOZRLUtils::GetOwnerForm(button), inner) << "past the panel that owns it";
  EXPECT_EQ(TVKOZRLUtils::GetOwnerForm(panel), inner);
  EXPECT_EQ(TVKOZRLUtils::GetOwnerForm(inner), outer.get());
  EXPECT_EQ(TVKOZRLUtils::GetOwnerForm(outer.get()), nullptr);
  EXPECT_EQ(TVKOZRLUtils::GetOwnerForm(nullptr), nullptr);
}

TEST(UtilsPlatform, LogWritesOneEntryVerbatim) {
  std::vector<String> entries;
  const rtl::TSystemLogSinkScope sink([&](const String& AMessage) { entries.push_back(AMessage); });
  // Percent signs and format codes are written as text, not expanded.
  TVKOZRLUtils::Log(u"50% %s %n\u00E4");
  EXPECT_EQ(entries, std::vector<String>{u"50% %s %n\u00E4"});
}

// Every code unit reaches the system's string: a NUL, a pair of surrogates, nothing else.
TEST(UtilsPlatform, NSStrExCarriesTheWholeText) {
  // The explicit length keeps the embedded NUL. The five code units are 'a', NUL, a surrogate pair
  // and the accented letter.
  const String text(u"a\0\U0001F600\u00E4", 5);
  const ios::NSRef<ios::NSString> system = TVKOZRLUtils::NSStrEx(text);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->characters(), text);
  EXPECT_EQ(system->length(), 5u);
  // In UTF-8 these take 1 + 1 + 4 + 2 = 8 bytes, the NUL included.
  EXPECT_EQ(system->UTF8String(), std::string("a\0\xF0\x9F\x98\x80\xC3\xA4", 8));
  // Empty text still yields a string object, not null.
  const ios::NSRef<ios::NSString> empty = TVKOZRLUtils::NSStrEx(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->length(), 0u);
}

TEST(UtilsPlatform, LoadFileCallsTheHandlerWhenAssigned) {
  std::vector<String> loaded;
  TVKOZRLUtils::LoadFile(u"/a.txt", [&](const String& AFile) { loaded.push_back(AFile); });
  // A null handler is allowed, and nothing is called.
  TVKOZRLUtils::LoadFile(u"/b.txt", nullptr);
  EXPECT_EQ(loaded, std::vector<String>{u"/a.txt"});
}

TEST(UtilsPlatform, GetFontsReplacesTheListWithTheSortedFamilies) {
  rtl::TStringList fonts;
  // This old entry must be gone afterwards.
  fonts.Add(u"old");
  int changes = 0;
  fonts.SetOnChange([&](rtl::TObject*) { ++changes; });
  TVKOZRLUtils::GetFonts(fonts);
  EXPECT_EQ(changes, 1) << "one update bracket";
  const std::vector<String> families = fmx::FontFamilyNames();
  // The count and the order must match the family list exactly.
  ASSERT_EQ(fonts.Count(), static_cast<rtl::Integer>(families.size()));
  for (rtl::Integer i = 0; i < fonts.Count(); ++i) EXPECT_EQ(fonts.Strings(i), families[static_cast<std::size_t>(i)]);
}

TEST(UtilsPlatform, SetFontSizeScalesInDoublePrecision) {
  const std::unique_ptr<fmx::TFont> font(rtl::New<fmx::TFont>());
  TVKOZRLUtils::SetFontSize(*font, 10.1f, 1.5f);
  // The product is formed in double and narrowed once, which can differ from a float multiply.
  EXPECT_EQ(font->Size(), static_cast<rtl::Single>(static_cast<double>(10.1f) * 1.5f));
}

TEST(UtilsPlatform, ResourcesAreFoundByNameInAnyCase) {
  // The lookup ignores letter case.
  for (const char16_t* name : {u"VKOZRLTestPixels", u"vkozrltestpixels", u"VKOZRLTESTPIXELS"}) {
    const std::unique_ptr<rtl::TResourceStream> stream = TVKOZRLUtils::GetResourceStream(name);
    ASSERT_TRUE(stream) << rtl::StringToUtf8(name);
    // The returned stream can be passed straight to image type detection.
    EXPECT_EQ(TVKOZRLUtils::GetImageType(*stream, true), u".png");
  }
  EXPECT_FALSE(TVKOZRLUtils::GetResourceStream(u"NoSuchResource"));
  // Passing nullptr as the second argument yields no stream.
  EXPECT_FALSE(TVKOZRLUtils::GetResourceStream(u"VKOZRLTestPixels", nullptr));
  EXPECT_EQ(TVKOZRLUtils::GetHInstance(), rtl::HInstance());
}

// A component whose stored values can be seen, and whose writing can be made to fail.
class TCloneable : public rtl::TComponent {
  RTL_CLASS(TCloneable, rtl::TComponent)

 public:
  static void PublishProperties(rtl::TPublisher<TCloneable>& P) {
    // Caption is read and written through the field, so it carries over when cloning.
    P.Property(u"Caption", &TCloneable::FCaption, &TCloneable::FCaption);
    // Fragile has only a getter, which throws once writing is set to break.
    P.Property(
        u"Fragile",
        [](TCloneable& Self) {
          if (Self.FBreakWriting) throw rtl::EWriteError(u"broken");
          return 0;
        },
        nullptr);
  }

  String FCaption;
  bool FBreakWriting = false;

 protected:
  // The constructor is protected, so instances are made through rtl::New.
  TCloneable() = default;
};

TEST(UtilsPlatform, CloneMakesAnUnownedUnnamedCopyAndKeepsTheOriginalsName) {
  // Cloning depends on the class being registered, as the next test shows by failing without it.
  rtl::RegisterClass(TCloneable::Class());
  const std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* original = rtl::New<TCloneable>(owner.get());
  original->SetName(u"Original");
  original->SetTag(42);
  original->FCaption = u"Copy me";

  // The copy goes to the caller, who owns it here through unique_ptr.
  const std::unique_ptr<rtl::TComponent> copy(TVKOZRLUtils::Clone(original));
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), original);
  EXPECT_EQ(copy->ClassType(), TCloneable::Class());
  // The copy has no name and no owner, yet Tag and Caption are carried over.
  EXPECT_EQ(copy->Name(), u"");
  EXPECT_EQ(copy->Owner(), nullptr);
  EXPECT_EQ(copy->Tag(), 42);
  EXPECT_EQ(rtl::As<TCloneable>(copy.get())->FCaption, u"Copy me");
  EXPECT_EQ(original->Name(), u"Original");
  EXPECT_EQ(TVKOZRLUtils::Clone(nullptr), nullptr);

  // From here the getter throws while the original is being written.
  original->FBreakWriting = true;
  EXPECT_THROW(TVKOZRLUtils::Clone(original), rtl::EWriteError);
  EXPECT_EQ(original->Name(), u"Original") << "restored when writing fails";
}

class TNotRegistered : public rtl::TComponent {
  RTL_CLASS(TNotRegistered, rtl::TComponent)

 protected:
  TNotRegistered() = default;
};

TEST(UtilsPlatform, CloneOfAnUnregisteredClassRaises) {
  const std::unique_ptr<rtl::TComponent> plain(rtl::New<TNotRegistered>(nullptr));
  EXPECT_THROW(TVKOZRLUtils::Clone(plain.get()), rtl::EClassNotFound);
}

TEST(UtilsPlatform, PlayAudioPlaysTheDecodedBytesAndReleasesThePlayerAtTheEnd) {
  // The text is base64, and the player receives the decoded bytes.
  TVKOZRLUtils::PlayAudio(u"AQID+g==");
  std::vector<std::shared_ptr<fmx::TAudioPlayer>> playing = fmx::PlayingAudioPlayers();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->Data(), (rtl::TBytes{1, 2, 3, 250}));
  const std::weak_ptr<fmx::TAudioPlayer> player = playing[0];
  // Once the test's references are dropped, only the playing list keeps the player alive.
  playing.clear();
  ASSERT_FALSE(player.expired()) << "kept while it plays";
  // Finishing removes the player from that list and frees it.
  player.lock()->FinishPlaying();
  EXPECT_TRUE(player.expired());
  EXPECT_TRUE(fmx::PlayingAudioPlayers().empty());

  // Text that is not base64 raises before any player is created.
  EXPECT_THROW(TVKOZRLUtils::PlayAudio(u"not base64!"), rtl::EConvertError);
  EXPECT_TRUE(fmx::PlayingAudioPlayers().empty());
}

}  // namespace
}  // namespace vkozrl
