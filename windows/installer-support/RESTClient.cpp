// The transfer component's items, properties, events and run; the transfers themselves
// are in RESTClient.Transfers.cpp.
#include "windows/installer-support/RESTClient.h"

#include "platform/win32/System.h"
#include "rtl/Rtti.h"
#include "rtl/ValueScope.h"
#include "windows/installer-support/ComponentProperties.h"
#include "windows/installer-support/TransferDialogsOfBuild.h"

namespace brantel {
namespace {

// Type info for the FileDate property, published as a floating-point value named TDateTime.
const rtl::TTypeInfo kDateTimeType(rtl::tkFloat, u"TDateTime");

}  // namespace

// A function-local static, so the type info is built once, on the first call, and the same object
// serves each caller.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TRESTClientProtocol>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TRESTClientProtocol", {u"wpHttp", u"wpHttpUpload", u"wpHttpSize"});
  return &info;
}

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TRESTClientHTTPCommand>) {
  static const rtl::TTypeInfo info = rtl::TTypeInfo::Enumeration(u"TRESTClientHTTPCommand", {u"hcPost", u"hcPut"});
  return &info;
}

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TRESTClientAuthentication>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TRESTClientAuthentication", {u"waNever", u"waAlways", u"waAuto"});
  return &info;
}

// ---- TRESTClientItem

TRESTClientItem::TRESTClientItem() : FContent(std::make_unique<rtl::TMemoryStream>()) {}

TRESTClientItem::~TRESTClientItem() = default;

// Texts are bound through lambdas that return a reference to the field; the other properties go
// through the field with its setter, and the Default values are the ones the fields start with.
void TRESTClientItem::PublishProperties(rtl::TPublisher<TRESTClientItem>& P) {
  using T = TRESTClientItem;
  PublishText(P, u"url", [](T& I) -> std::string& { return I.Furl; });
  P.Property(u"Protocol", &T::FProtocol, &T::SetProtocol).Default(wpHttp);
  P.Property(u"HTTPCommand", &T::FHTTPCommand, &T::SetHTTPCommand).Default(hcPost);
  PublishText(P, u"TargetDir", [](T& I) -> std::string& { return I.FTargetDir; });
  PublishText(P, u"TargetFilename", [](T& I) -> std::string& { return I.FTargetFilename; });
  PublishText(P, u"HTTPUserID", [](T& I) -> std::string& { return I.FHTTPUserID; });
  PublishText(
      P, u"HTTPPassword", [](T& I) -> std::string& { return I.FHTTPPassword; }, true);
  P.Property(u"Authenticate", &T::FAuthenticate, &T::SetAuthenticate).Default(waNever);
  P.Property(u"Active", &T::FActive, &T::SetActive).Default(true);
  PublishText(P, u"DisplayURL", [](T& I) -> std::string& { return I.FDisplayURL; });
  P.Property(u"CopyNewerOnly", &T::FCopyNewerOnly, &T::SetCopyNewerOnly).Default(false);
  // FileDate has no default and uses the TDateTime type info from above.
  P.Property(u"FileDate", &T::FFileDate, &T::SetFileDate, &kDateTimeType);
  PublishText(P, u"FTPHost", [](T& I) -> std::string& { return I.FFTPHost; });
  PublishText(P, u"FTPUserID", [](T& I) -> std::string& { return I.FFTPUserID; });
  PublishText(
      P, u"FTPPassword", [](T& I) -> std::string& { return I.FFTPPassword; }, true);
  P.Property(u"FTPPort", &T::FFTPPort, &T::SetFTPPort).Default(21);
}

// Copies every published field from another item and hands any other source to the inherited
// Assign; FContent, FSize and FSuccess are not copied.
void TRESTClientItem::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TRESTClientItem>(Source);
  if (!source) return inherited::Assign(Source);
  Furl = source->Furl;
  FProtocol = source->FProtocol;
  FHTTPCommand = source->FHTTPCommand;
  FTargetDir = source->FTargetDir;
  FTargetFilename = source->FTargetFilename;
  FHTTPUserID = source->FHTTPUserID;
  FHTTPPassword = source->FHTTPPassword;
  FAuthenticate = source->FAuthenticate;
  FActive = source->FActive;
  FDisplayURL = source->FDisplayURL;
  FCopyNewerOnly = source->FCopyNewerOnly;
  FFileDate = source->FFileDate;
  FFTPHost = source->FFTPHost;
  FFTPUserID = source->FFTPUserID;
  FFTPPassword = source->FFTPPassword;
  FFTPPort = source->FFTPPort;
}

// ---- TRESTClientItems

void TRESTClientItems::Create(TRESTClient* AOwner) { inherited::Create(AOwner, TRESTClientItem::Class()); }

// ---- TRESTClient

void TRESTClient::PublishProperties(rtl::TPublisher<TRESTClient>& P) {
  using T = TRESTClient;
  // The session settings from TInternetSessionSettings are published like the item's texts, the
  // proxy password with the same trailing true as the item passwords.
  PublishText(P, u"Agent", [](T& C) -> std::string& { return C.FAgent; });
  PublishText(P, u"Proxy", [](T& C) -> std::string& { return C.FProxy; });
  PublishText(P, u"ProxyUserID", [](T& C) -> std::string& { return C.FProxyUserID; });
  PublishText(
      P, u"ProxyPassword", [](T& C) -> std::string& { return C.FProxyPassword; }, true);
  P.Property(u"HTTPKeepAliveAuthentication", &T::FHTTPKeepAliveAuthentication, &T::SetHTTPKeepAliveAuthentication)
      .Default(false);
  P.Property(u"AllowBasicOverHTTP", &T::FAllowBasicOverHTTP, &T::SetAllowBasicOverHTTP).Default(false);
  P.Property(u"Items", &T::Items, &T::SetItems);
  // Publishes one bool member of FDialogOptions through a member pointer; each call below gives
  // the name, the field and its default.
  const auto option = [&P](const rtl::String& AName, bool TRESTClientDialogOptions::*AField, bool ADefault) {
    PublishSwitch(
        P, AName, [AField](T& C) -> bool& { return C.FDialogOptions.*AField; }, ADefault);
  };
  using O = TRESTClientDialogOptions;
  option(u"ShowDialog", &O::ShowDialog, false);
  option(u"ShowDialogOnTop", &O::ShowDialogOnTop, true);
  option(u"AlwaysOnTop", &O::AlwaysOnTop, false);
  option(u"ShowFileName", &O::ShowFileName, true);
  option(u"ShowServer", &O::ShowServer, true);
  option(u"ShowTime", &O::ShowTime, false);
  option(u"ShowElapsedTime", &O::ShowElapsedTime, false);
  option(u"ShowCompletion", &O::ShowCompletion, false);
  option(u"ShowOpenFile", &O::ShowOpenFile, false);
  option(u"ShowOpenFolder", &O::ShowOpenFolder, false);
  option(u"DlgShowCancel", &O::DlgShowCancel, true);
  option(u"DlgShowCloseBtn", &O::DlgShowCloseBtn, false);
  // Publishes one text member of FDialogTexts through a member pointer, in the same way as the
  // switches above.
  const auto text = [&P](const rtl::String& AName, std::string TRESTClientDialogTexts::*AField) {
    PublishText(P, AName, [AField](T& C) -> std::string& { return C.FDialogTexts.*AField; });
  };
  using X = TRESTClientDialogTexts;
  text(u"DlgCaption", &X::DlgCaption);
  text(u"DlgDwnload", &X::DlgDwnload);
  text(u"DlgUpload", &X::DlgUpload);
  text(u"DlgFileLabel", &X::DlgFileLabel);
  text(u"DlgProgressLabel", &X::DlgProgressLabel);
  text(u"DlgRateLabel", &X::DlgRateLabel);
  text(u"DlgTimeLabel", &X::DlgTimeLabel);
  text(u"DlgElapsedTimeLabel", &X::DlgElapsedTimeLabel);
  text(u"DlgFileOfLabel", &X::DlgFileOfLabel);
  text(u"DlgFromServerLabel", &X::DlgFromServerLabel);
  text(u"DlgToServerLabel", &X::DlgToServerLabel);
  text(u"DlgCompleted", &X::DlgCompleted);
  text(u"DlgCancel", &X::DlgCancel);
  text(u"DlgClose", &X::DlgClose);
  text(u"DlgOpenFile", &X::DlgOpenFile);
  text(u"DlgOpenFolder", &X::DlgOpenFolder);
  PublishVersion(P);
  P.Property(u"CreateUniqueFilenames", &T::FCreateUniqueFilenames, &T::SetCreateUniqueFilenames).Default(false);
  P.Property(u"FTPPassive", &T::FFTPPassive, &T::SetFTPPassive).Default(false);
  text(u"DlgCopying", &X::DlgCopying);
  // Event properties carry only a name and method type info; several events share one, e.g.
  // OnFileStart, OnFileDone and OnMultiFTPFileDone.
  static const rtl::TTypeInfo fileEvent(rtl::tkMethod, u"TRESTClientFileEvent");
  static const rtl::TTypeInfo progressEvent(rtl::tkMethod, u"TRESTClientProgressEvent");
  static const rtl::TTypeInfo errorEvent(rtl::tkMethod, u"TRESTClientErrorEvent");
  static const rtl::TTypeInfo errorInfoEvent(rtl::tkMethod, u"TRESTClientErrorInfoEvent");
  static const rtl::TTypeInfo urlEvent(rtl::tkMethod, u"TRESTClientURLEvent");
  static const rtl::TTypeInfo dialogEvent(rtl::tkMethod, u"TRESTClientDialogEvent");
  static const rtl::TTypeInfo overwriteEvent(rtl::tkMethod, u"TRESTClientOverwriteEvent");
  static const rtl::TTypeInfo fileDateEvent(rtl::tkMethod, u"TRESTClientFileDateEvent");
  static const rtl::TTypeInfo fileNameEvent(rtl::tkMethod, u"TRESTClientFileNameEvent");
  const rtl::TTypeInfo* notify = rtl::TypeInfo<rtl::TNotifyEvent>();
  P.Property(u"OnFileStart", &fileEvent);
  P.Property(u"OnFileDone", &fileEvent);
  P.Property(u"OnCopyProgress", &progressEvent);
  P.Property(u"OnCopyDone", notify);
  P.Property(u"OnCopyCancel", notify);
  P.Property(u"OnError", &errorEvent);
  P.Property(u"OnErrorInfo", &errorInfoEvent);
  P.Property(u"OnURLNotFound", &urlEvent);
  P.Property(u"OnBeforeDialogShow", &dialogEvent);
  P.Property(u"OnConnectError", notify);
  P.Property(u"OnCopyOverWrite", &overwriteEvent);
  P.Property(u"OnFileDateCheck", &fileDateEvent);
  P.Property(u"OnMultiFTPFileDone", &fileEvent);
  P.Property(u"OnNoNewFileFound", &urlEvent);
  P.Property(u"OnRemovedFile", &fileNameEvent);
  P.Property(u"OnRemovedFileFailed", &fileNameEvent);
}

// The agent starts as the given name; Proxy and its credentials start empty, so the system's proxy
// settings apply.
TRESTClient::TRESTClient() : TInternetSessionSettings("Zeplar") {}

// FItems holds the collection made with this client as its owner, so the items exist only once
// Create has run.
void TRESTClient::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FItems.reset(rtl::New<TRESTClientItems>(this));
}

TRESTClient::~TRESTClient() = default;

std::string TRESTClient::Version() const { return VersionText(0x01000000); }

// Each Do method calls its handler only when one is assigned; with none nothing happens.
void TRESTClient::DoFileStart(rtl::Integer idx) {
  if (FOnFileStart) FOnFileStart(this, idx);
}

void TRESTClient::DoFileDone(rtl::Integer idx) {
  if (FOnFileDone) FOnFileDone(this, idx);
}

void TRESTClient::DoCopyProgress(rtl::Integer fileidx, rtl::Int64 size, rtl::Int64 totsize) {
  if (FOnCopyProgress) FOnCopyProgress(this, fileidx, size, totsize);
}

void TRESTClient::DoCopyDone() {
  if (FOnCopyDone) FOnCopyDone(this);
}

void TRESTClient::DoCopyCancel() {
  if (FOnCopyCancel) FOnCopyCancel(this);
}

void TRESTClient::DoError(rtl::Integer ErrorCode) {
  if (FOnError) FOnError(this, ErrorCode);
}

void TRESTClient::DoErrorInfo(rtl::Integer ErrorCode, const std::string& ErrorInfo) {
  if (FOnErrorInfo) FOnErrorInfo(this, ErrorCode, ErrorInfo);
}

void TRESTClient::DoURLNotFound(const std::string& url) {
  if (FOnURLNotFound) FOnURLNotFound(this, url);
}

void TRESTClient::DoBeforeDialogShow(TProgressDialog* ADialog) {
  if (FOnBeforeDialogShow) FOnBeforeDialogShow(this, ADialog);
}

// Runs every active item in order over one session and sets each item's FSuccess; a cancel stops
// after the current item, without its OnFileDone, and on any exception the dialog is freed before
// the exception goes on.
void TRESTClient::Execute() {
  // A handler or a pumped message may call again; a second run would pull the dialog and
  // the session from under the first.
  if (FExecuting) throw rtl::EInvalidOperation(u"TRESTClient: Execute is already running");
  // Held for the whole run, so FExecuting stays true while items and handlers run.
  const rtl::TValueScope<bool> executing(FExecuting, true);
  // A dialog kept from an open-button click in the last run is freed here, once its click has
  // returned.
  FReleasedDialog.reset();
  try {
    FCancelled = false;
    BuildDialog();
    FRunningNumber = 0;
    FActiveCount = 0;
    // Active items are counted before any runs, e.g. 3 of 5, so the dialog can show each running
    // number against that count.
    for (rtl::Integer i = 0; i < FItems->Count(); ++i) FActiveCount += FItems->Items(i)->Active() ? 1 : 0;
    {
      // No session is opened when nothing is active; unique_ptr never passes a nil handle to its
      // deleter, and the session is closed when this block ends, before the dialog is finished.
      const std::unique_ptr<win32::HINTERNET__, decltype(&win32::InternetCloseHandle)> session(
          FActiveCount > 0 ? OpenSession() : nullptr, &win32::InternetCloseHandle);
      for (rtl::Integer i = 0; i < FItems->Count(); ++i) {
        TRESTClientItem& item = *FItems->Items(i);
        if (!item.Active()) continue;
        ++FRunningNumber;
        DoFileStart(i);
        // Only download and upload set the caption; a size query keeps the one before it.
        if (item.Protocol() == wpHttp) FDialog->SetCaption(win32::AnsiToString(FDialogTexts.DlgDwnload + " ..."));
        if (item.Protocol() == wpHttpUpload) FDialog->SetCaption(win32::AnsiToString(FDialogTexts.DlgUpload + " ..."));
        bool done = false;
        switch (item.Protocol()) {
          case wpHttp: done = Download(session.get(), item); break;
          case wpHttpUpload: done = Upload(session.get(), item); break;
          case wpHttpSize: done = QuerySize(session.get(), item) != -1; break;
        }
        // An item during which Cancel was clicked fails, even when its transfer returned true.
        item.FSuccess = done && !FCancelled;
        // OnFileDone is skipped for the cancelled item, and no later item starts.
        if (FCancelled) break;
        DoFileDone(i);
      }
    }
    // With an open button the dialog stays for Finish; otherwise it is freed before OnCopyDone
    // runs.
    if (FDialogOptions.ShowOpenFile || FDialogOptions.ShowOpenFolder) {
      DoCopyDone();
      FDialog->Finish(FCancelled);
    } else {
      FDialog.reset();
      DoCopyDone();
    }
  } catch (...) {
    FDialog.reset();
    throw;
  }
}

// The dialog is built even when hidden, since the transfers report to FDialog in every case; only
// ShowDialog shows it, after OnBeforeDialogShow has had it.
void TRESTClient::BuildDialog() {
  FDialog = NewProgressDialog();
  FDialog->Build(FDialogOptions, FDialogTexts);
  // The actions are Cancel, open file and open folder; the lambdas read FFilePath and FFolderPath
  // when clicked, not now.
  FDialog->SetActions(
      {[this] { CancelClicked(); }, [this] { OpenClicked(FFilePath); }, [this] { OpenClicked(FFolderPath); }});
  if (!FDialogOptions.ShowDialog) return;
  DoBeforeDialogShow(FDialog.get());
  FDialog->Show();
  if (FDialogOptions.AlwaysOnTop) FDialog->SetTopmost(true);
}

void TRESTClient::CancelClicked() {
  // OnCopyCancel runs before FCancelled is set, so its handler still sees the run as not
  // cancelled.
  DoCopyCancel();
  FCancelled = true;
  if (FDialog) FDialog->Close();
}

void TRESTClient::OpenClicked(const std::string& APath) {
  // An empty path opens nothing, but the dialog is still closed.
  if (!APath.empty()) win32::ShellExecuteA(nullptr, "open", APath.c_str(), nullptr, nullptr, win32::SW_SHOWNORMAL);
  if (!FDialog) return;
  FDialog->Close();
  // The button's click is still running on the dialog: it is freed at the next chance.
  FReleasedDialog = std::move(FDialog);
}

}  // namespace brantel
