// Platform services of the utility class: opening, fonts, scale, folders, resources,
// cloning, form lookup, messages, the system log, system strings and audio.
#include <filesystem>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/AudioPlayer.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontFamilies.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/UITypes.h"
#include "rtl/ComponentStreams.h"
#include "rtl/FilePaths.h"
#include "rtl/StandardPaths.h"
#include "rtl/SystemLog.h"
#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

// Puts a component's name back however the scope is left.
class TNameRestorer {
 public:
  explicit TNameRestorer(rtl::TComponent& AComponent) : FComponent(AComponent), FName(AComponent.Name()) {}
  // Runs when the scope is left, normally or by an exception, so Clone's source gets its name back
  // even when WriteComponent fails.
  ~TNameRestorer() { FComponent.SetName(FName); }
  TNameRestorer(const TNameRestorer&) = delete;
  TNameRestorer& operator=(const TNameRestorer&) = delete;

 private:
  rtl::TComponent& FComponent;
  String FName;
};

// The players started by PlayAudio, each kept until its playback ends.
std::vector<std::shared_ptr<fmx::TAudioPlayer>>& AudioPlayers() {
  // Holds the only lasting references to the players, so a player stays alive after PlayAudio
  // returns until its finished handler erases it.
  static std::vector<std::shared_ptr<fmx::TAudioPlayer>> players;
  return players;
}

}  // namespace

void TVKOZRLUtils::OpenURL(const String& AURL) { fmx::OpenWithDesktop(AURL); }

void TVKOZRLUtils::OpenFile(const String& AFile, fmx::TControl* /*AControlReference*/) {
  // Without a main form nothing is opened.
  if (!fmx::Application().MainForm()) return;
  std::error_code ignored;  // an unreadable current folder leaves the name as given
  const std::filesystem::path absolute = std::filesystem::absolute(rtl::StringToUtf8(AFile), ignored);
  fmx::OpenWithDesktop(absolute.empty() ? AFile : rtl::Utf8ToString(absolute.string()));
}

void TVKOZRLUtils::GetFonts(rtl::TStringList& FontList) {
  FontList.BeginUpdate();
  // EndUpdate runs however the function is left, so an exception from FontFamilyNames, Add or Sort
  // never leaves the list inside an update.
  const rtl::TRestoreScope endUpdate([&FontList] { FontList.EndUpdate(); });
  FontList.Clear();
  for (const String& family : fmx::FontFamilyNames()) FontList.Add(family);
  // Sorting follows the list's own settings, such as case sensitivity and duplicates.
  FontList.Sort();
}

void TVKOZRLUtils::SetFontSize(fmx::TFont& AFont, rtl::Single ASize, rtl::Single AScaleFactor) {
  // The product is computed in double and narrowed once, e.g. 12 * 1.5 gives 18.0.
  AFont.SetSize(static_cast<rtl::Single>(static_cast<double>(ASize) * AScaleFactor));
}

void TVKOZRLUtils::ScaleForCurrentDPI(fmx::TCustomForm* /*AForm*/) {}

void TVKOZRLUtils::ScaleForDPI(fmx::TControl* /*AControl*/, rtl::Integer /*ADPI*/) {}

rtl::HMODULE TVKOZRLUtils::GetHInstance() { return rtl::HInstance(); }

String TVKOZRLUtils::GetDocumentsPath() { return rtl::GetDocumentsPath(); }

String TVKOZRLUtils::GetAppPath() { return rtl::ExtractFilePath(rtl::GetProgramFileName()); }

String TVKOZRLUtils::GetTempPath() { return rtl::GetTempPath(); }

rtl::TPointF TVKOZRLUtils::GetMousePos() {
  rtl::TIntfPtr<fmx::IFMXMouseService> mouse;
  // (-1, -1) is returned when the platform lacks a mouse service.
  if (!fmx::TPlatformServices::Current().SupportsPlatformService(mouse)) return rtl::TPointF(-1, -1);
  return mouse->GetMousePos();
}

rtl::Single TVKOZRLUtils::GetDPIScale(rtl::TComponent* /*AOwner*/, rtl::Integer /*ADefaultDPI*/) {
  rtl::TIntfPtr<fmx::IFMXScreenService> screen;
  if (!fmx::TPlatformServices::Current().SupportsPlatformService(screen)) return 1;
  return screen->GetScreenScale();
}

bool TVKOZRLUtils::IsHighDPIScale(rtl::TComponent* AOwner, rtl::Integer ADefaultDPI) {
  // Only a scale strictly above 1 counts, so a scale of exactly 1.0 is not high DPI.
  return static_cast<double>(GetDPIScale(AOwner, ADefaultDPI)) > 1.0;
}

String TVKOZRLUtils::AddBackslash(const String& AValue) {
  // "a" gives "a/", "a/" stays "a/" and "" stays "", so an empty folder never turns into the root
  // "/".
  return AValue.empty() || AValue.back() == u'/' ? AValue : AValue + u'/';
}

// Both names append "/", since this platform has only the one separator.
String TVKOZRLUtils::AddForwardslash(const String& AValue) { return AddBackslash(AValue); }

std::unique_ptr<rtl::TResourceStream> TVKOZRLUtils::GetResourceStream(const String& AResourceName) {
  return GetResourceStream(AResourceName, GetHInstance());
}

std::unique_ptr<rtl::TResourceStream> TVKOZRLUtils::GetResourceStream(const String& AResourceName,
                                                                      rtl::HMODULE AInstance) {
  // Checked first, so a missing resource yields nullptr rather than reaching the stream
  // constructor.
  if (!rtl::FindResource(AInstance, AResourceName, rtl::RT_RCDATA)) return nullptr;
  return std::make_unique<rtl::TResourceStream>(AInstance, AResourceName, rtl::RT_RCDATA);
}

rtl::TComponent* TVKOZRLUtils::Clone(rtl::TComponent* AComponent) {
  if (!AComponent) return nullptr;
  rtl::TMemoryStream stream;
  {
    // The name is emptied only for writing, so the stream carries no name and the copy is read
    // back unnamed.
    TNameRestorer restorer(*AComponent);
    AComponent->SetName(u"");
    rtl::WriteComponent(stream, AComponent);
  }
  // Rewound because writing leaves the position at the end of the stream.
  stream.SetPosition(0);
  // A null root owner means the copy has no owner and the caller must free it.
  return rtl::TReader(stream).ReadRootComponent(nullptr);
}

fmx::TCustomForm* TVKOZRLUtils::GetParentForm(fmx::TFmxObject* AControl) {
  // The walk starts at AControl's parent, so a form passed in is not returned; nil input gives
  // nil.
  for (fmx::TFmxObject* parent = AControl ? AControl->Parent() : nullptr; parent; parent = parent->Parent())
    if (auto* form = rtl::AsOrNil<fmx::TCustomForm>(parent)) return form;
  return nullptr;
}

fmx::TCustomForm* TVKOZRLUtils::GetOwnerForm(rtl::TComponent* AComponent) {
  // The same walk as GetParentForm, following Owner instead of Parent.
  for (rtl::TComponent* owner = AComponent ? AComponent->Owner() : nullptr; owner; owner = owner->Owner())
    if (auto* form = rtl::AsOrNil<fmx::TCustomForm>(owner)) return form;
  return nullptr;
}

rtl::Integer TVKOZRLUtils::Message(const String& AMessage) {
  // Forwards to the full overload as an information message with an OK button.
  return Message(AMessage, fmx::mtInformation, {fmx::mbOK}, 0);
}

rtl::Integer TVKOZRLUtils::Message(const String& /*AMessage*/, fmx::TMsgDlgType /*ADialogType*/,
                                   fmx::TMsgDlgButtons /*AButtons*/, rtl::Integer /*AHelpContext*/) {
  // Nothing is shown; every call returns the OK result.
  return fmx::mrOk;
}

void TVKOZRLUtils::LoadFile(const String& AFile, const TVKOZRLUtilsLoadFileCompleteEvent& ALoadFileComplete) {
  // Called synchronously with the name as given; nothing is read.
  if (ALoadFileComplete) ALoadFileComplete(AFile);
}

void TVKOZRLUtils::Log(const String& AMessage) { rtl::WriteSystemLog(AMessage); }

ios::NSRef<ios::NSString> TVKOZRLUtils::NSStrEx(const String& AString) {
  // Passing the length keeps embedded NULs and unpaired surrogates, which a NUL-terminated copy
  // would cut or reject.
  return ios::NSString::stringWithCharacters(AString.data(), static_cast<ios::NSUInteger>(AString.size()));
}

void TVKOZRLUtils::PlayAudio(const String& AAudioBase64) {
  // Decoding runs before the player exists, so bad Base64 raises and leaves the player list
  // untouched.
  std::shared_ptr<fmx::TAudioPlayer> player = fmx::TAudioPlayer::Create(Decode64ToBytes(AAudioBase64, false));
  player->SetOnFinished([](fmx::TAudioPlayer& AFinished) {
    // Entries are matched by address, so only the player that finished is dropped.
    std::erase_if(AudioPlayers(), [&](const auto& APlayer) { return APlayer.get() == &AFinished; });
  });
  // Stored before Play, so the finished handler can find and drop the player whenever it runs.
  AudioPlayers().push_back(player);
  player->Play();
}

}  // namespace vkozrl
