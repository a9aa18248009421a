#pragma once
// The HTTP transfer component: runs a list of transfers one after the other on the caller's
// thread (downloads into memory, uploads of local files by POST or PUT, size queries),
// asks for credentials when a server wants them and sends them as HTTP Basic
// authorization, builds a progress dialog for every run and updates it, shown when asked
// (ShowDialog; TransferDialogDesign.h; a hidden one plays no clip), and reports through
// events. It keeps the user interface alive by pumping the calling thread's
// messages (win32::PumpMessages) before and after each request, around each block and, on
// Linux, while it waits for the network (the Windows build's internet library blocks
// meanwhile).
//
//   auto* client = rtl::New<brantel::TRESTClient>(nullptr);
//   auto* item = client->Items()->Add();
//   item->Seturl("https://example.org/setup/version.txt");
//   client->Execute();
//   if (item->Success()) ... item->Content() ...
//
// Only http and https are fetched, with the server's certificate checked. Credentials (also
// those in an item's url) go over https only, unless AllowBasicOverHTTP says plain http may
// carry them; proxy credentials go to the proxy only. Downloads and size queries follow
// redirects as the internet layer does (InternetOpenUrlA: credentials stay with their
// origin), uploads do not. No password is published for reading: JSON, stored
// components and events never carry one.
#include <functional>
#include <memory>
#include <string>

#include "platform/win32/Internet.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/DateTime.h"
#include "rtl/Streams.h"
#include "windows/installer-support/InternetSession.h"
#include "windows/installer-support/TransferDialogDesign.h"

namespace brantel {

enum TRESTClientProtocol { wpHttp, wpHttpUpload, wpHttpSize };
enum TRESTClientHTTPCommand { hcPost, hcPut };
enum TRESTClientAuthentication { waNever, waAlways, waAuto };

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TRESTClientProtocol>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TRESTClientHTTPCommand>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TRESTClientAuthentication>);

class TRESTClient;
// The progress dialog of this build: a headless form on Linux (TransferDialogs.h), a window of
// the system in the Windows build (windows/TransferDialogs.Windows.h).
class TProgressDialog;

// One transfer of the list.
class TRESTClientItem : public rtl::TCollectionItem {
  RTL_CLASS(TRESTClientItem, TCollectionItem)

 public:
  ~TRESTClientItem() override;
  // The published properties; the passwords can be written (read from a stored form) but
  // not read.
  static void PublishProperties(rtl::TPublisher<TRESTClientItem>& P);
  // Copies every published property of another item (the passwords too), not Content, Size
  // or Success.
  void Assign(rtl::TPersistent* Source) override;

  // The address of the transfer.
  const std::string& url() const { return Furl; }
  void Seturl(const std::string& Value) { Furl = Value; }
  TRESTClientProtocol Protocol() const { return FProtocol; }
  void SetProtocol(TRESTClientProtocol Value) { FProtocol = Value; }
  // The method of an upload.
  TRESTClientHTTPCommand HTTPCommand() const { return FHTTPCommand; }
  void SetHTTPCommand(TRESTClientHTTPCommand Value) { FHTTPCommand = Value; }
  // The file an upload sends: TargetFilename (empty: the url's last part) in TargetDir.
  const std::string& TargetDir() const { return FTargetDir; }
  void SetTargetDir(const std::string& Value) { FTargetDir = Value; }
  const std::string& TargetFilename() const { return FTargetFilename; }
  void SetTargetFilename(const std::string& Value) { FTargetFilename = Value; }
  const std::string& HTTPUserID() const { return FHTTPUserID; }
  void SetHTTPUserID(const std::string& Value) { FHTTPUserID = Value; }
  const std::string& HTTPPassword() const { return FHTTPPassword; }
  void SetHTTPPassword(const std::string& Value) { FHTTPPassword = Value; }
  // When to ask for credentials: never, before the first request when one is missing and
  // on status 401 (waAlways), or on status 401 only (waAuto).
  TRESTClientAuthentication Authenticate() const { return FAuthenticate; }
  void SetAuthenticate(TRESTClientAuthentication Value) { FAuthenticate = Value; }
  // Inactive items are skipped.
  bool Active() const { return FActive; }
  void SetActive(bool Value) { FActive = Value; }
  // Shown in the dialog instead of the url's last part.
  const std::string& DisplayURL() const { return FDisplayURL; }
  void SetDisplayURL(const std::string& Value) { FDisplayURL = Value; }
  // Kept, copied and stored for stored forms; no transfer reads them.
  bool CopyNewerOnly() const { return FCopyNewerOnly; }
  void SetCopyNewerOnly(bool Value) { FCopyNewerOnly = Value; }
  rtl::TDateTime FileDate() const { return FFileDate; }
  void SetFileDate(rtl::TDateTime Value) { FFileDate = Value; }
  const std::string& FTPHost() const { return FFTPHost; }
  void SetFTPHost(const std::string& Value) { FFTPHost = Value; }
  const std::string& FTPUserID() const { return FFTPUserID; }
  void SetFTPUserID(const std::string& Value) { FFTPUserID = Value; }
  const std::string& FTPPassword() const { return FFTPPassword; }
  void SetFTPPassword(const std::string& Value) { FFTPPassword = Value; }
  rtl::Integer FTPPort() const { return FFTPPort; }
  void SetFTPPort(rtl::Integer Value) { FFTPPort = Value; }

  // The body of the last download, at position 0; created and freed with the item.
  rtl::TMemoryStream& Content() { return *FContent; }
  // The size found by the last successful size query (0 at first).
  rtl::Int64 Size() const { return FSize; }
  // The result of the item's last transfer.
  bool Success() const { return FSuccess; }

 protected:
  TRESTClientItem();

 private:
  friend class TRESTClient;

  std::string Furl;
  TRESTClientProtocol FProtocol = wpHttp;
  TRESTClientHTTPCommand FHTTPCommand = hcPost;
  std::string FTargetDir;
  std::string FTargetFilename;
  std::string FHTTPUserID;
  std::string FHTTPPassword;
  TRESTClientAuthentication FAuthenticate = waNever;
  bool FActive = true;
  std::string FDisplayURL;
  bool FCopyNewerOnly = false;
  rtl::TDateTime FFileDate = 0;
  std::string FFTPHost;
  std::string FFTPUserID;
  std::string FFTPPassword;
  rtl::Integer FFTPPort = 21;
  std::unique_ptr<rtl::TMemoryStream> FContent;
  rtl::Int64 FSize = 0;
  bool FSuccess = false;
};

class TRESTClientItems : public rtl::TOwnedCollection {
  RTL_CLASS(TRESTClientItems, TOwnedCollection)

 public:
  TRESTClientItem* Add() { return rtl::As<TRESTClientItem>(inherited::Add()); }
  // Raises EListError "List index out of bounds (Index)".
  TRESTClientItem* Items(rtl::Integer Index) const { return rtl::As<TRESTClientItem>(inherited::Items(Index)); }

 protected:
  TRESTClientItems() = default;
  using inherited::Create;
  virtual void Create(TRESTClient* AOwner);
};

using TRESTClientFileEvent = std::function<void(rtl::TObject* Sender, rtl::Integer idx)>;
using TRESTClientProgressEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer fileidx, rtl::Int64 size, rtl::Int64 totsize)>;
using TRESTClientErrorEvent = std::function<void(rtl::TObject* Sender, rtl::Integer ErrorCode)>;
using TRESTClientErrorInfoEvent =
    std::function<void(rtl::TObject* Sender, rtl::Integer ErrorCode, const std::string& ErrorInfo)>;
using TRESTClientURLEvent = std::function<void(rtl::TObject* Sender, const std::string& url)>;
using TRESTClientDialogEvent = std::function<void(rtl::TObject* Sender, TProgressDialog* ADialog)>;
// Types of the events kept for stored forms, which no transfer raises.
using TRESTClientOverwriteEvent =
    std::function<void(rtl::TObject* Sender, const std::string& FileName, bool& Overwrite)>;
using TRESTClientFileDateEvent =
    std::function<void(rtl::TObject* Sender, const std::string& FileName, rtl::TDateTime FileDate, bool& Copy)>;
using TRESTClientFileNameEvent = std::function<void(rtl::TObject* Sender, const std::string& FileName)>;

// Agent, Proxy and the proxy's credentials come from TInternetSessionSettings.
class TRESTClient : public rtl::TComponent, public TInternetSessionSettings {
  RTL_CLASS(TRESTClient, TComponent)

 public:
  // Bytes moved per block, in both directions.
  static constexpr rtl::Integer kBlockSize = 32768;
  // A download is held in memory: a larger body fails the transfer.
  static constexpr rtl::Int64 kMaxDownloadBytes = rtl::Int64(256) << 20;

  ~TRESTClient() override;
  // The transfer, dialog and stored-only properties, then the events; ProxyPassword can be
  // written, not read.
  static void PublishProperties(rtl::TPublisher<TRESTClient>& P);

  // Runs every active item in order and returns when all are done or the run was
  // cancelled; the results are the items' Success, Content and Size and the events.
  // Network failures never raise: they make the item fail and the run goes on. Raises
  // EInvalidOperation when called while it runs (from a handler or the message pump), and
  // passes on what the local file of an upload raises when it exists but cannot be read
  // (EFOpenError, EReadError).
  void Execute();

  TRESTClientItems* Items() const { return FItems.get(); }
  void SetItems(TRESTClientItems* Value) { FItems->Assign(Value); }
  // Asks to keep the connection of each request.
  bool HTTPKeepAliveAuthentication() const { return FHTTPKeepAliveAuthentication; }
  void SetHTTPKeepAliveAuthentication(bool Value) { FHTTPKeepAliveAuthentication = Value; }
  // Basic authorization shows the password to anyone on the way unless the connection is
  // encrypted: over plain http credentials (the item's and those in its url) are neither
  // asked for nor sent unless this is set (false at first).
  bool AllowBasicOverHTTP() const { return FAllowBasicOverHTTP; }
  void SetAllowBasicOverHTTP(bool Value) { FAllowBasicOverHTTP = Value; }
  // "1.0.0.0".
  std::string Version() const;
  // Kept and stored for stored forms; nothing reads them.
  bool CreateUniqueFilenames() const { return FCreateUniqueFilenames; }
  void SetCreateUniqueFilenames(bool Value) { FCreateUniqueFilenames = Value; }
  bool FTPPassive() const { return FFTPPassive; }
  void SetFTPPassive(bool Value) { FFTPPassive = Value; }

  // The dialog's switches and texts (published one by one under their own names).
  TRESTClientDialogOptions& DialogOptions() { return FDialogOptions; }
  TRESTClientDialogTexts& DialogTexts() { return FDialogTexts; }
  // What the finished dialog's Open file and Open folder buttons open; empty: nothing.
  const std::string& FilePath() const { return FFilePath; }
  void SetFilePath(const std::string& Value) { FFilePath = Value; }
  const std::string& FolderPath() const { return FFolderPath; }
  void SetFolderPath(const std::string& Value) { FFolderPath = Value; }

  // Set by the dialog's Cancel button; cleared when a run starts.
  bool Cancelled() const { return FCancelled; }
  // The dialog of the running run, hidden without ShowDialog, or of a finished one (which a
  // run with an Open button leaves) until a button closes it; nil otherwise.
  TProgressDialog* ProgressDialog() const { return FDialog.get(); }
  // The texts of the last progress update.
  const TTransferProgressTexts& LastProgressTexts() const { return FLastProgressTexts; }

  const TRESTClientFileEvent& OnFileStart() const { return FOnFileStart; }
  void SetOnFileStart(TRESTClientFileEvent Value) { FOnFileStart = std::move(Value); }
  const TRESTClientFileEvent& OnFileDone() const { return FOnFileDone; }
  void SetOnFileDone(TRESTClientFileEvent Value) { FOnFileDone = std::move(Value); }
  const TRESTClientProgressEvent& OnCopyProgress() const { return FOnCopyProgress; }
  void SetOnCopyProgress(TRESTClientProgressEvent Value) { FOnCopyProgress = std::move(Value); }
  const rtl::TNotifyEvent& OnCopyDone() const { return FOnCopyDone; }
  void SetOnCopyDone(rtl::TNotifyEvent Value) { FOnCopyDone = std::move(Value); }
  const rtl::TNotifyEvent& OnCopyCancel() const { return FOnCopyCancel; }
  void SetOnCopyCancel(rtl::TNotifyEvent Value) { FOnCopyCancel = std::move(Value); }
  const TRESTClientErrorEvent& OnError() const { return FOnError; }
  void SetOnError(TRESTClientErrorEvent Value) { FOnError = std::move(Value); }
  const TRESTClientErrorInfoEvent& OnErrorInfo() const { return FOnErrorInfo; }
  void SetOnErrorInfo(TRESTClientErrorInfoEvent Value) { FOnErrorInfo = std::move(Value); }
  // Names the URL without the password of any user information in it.
  const TRESTClientURLEvent& OnURLNotFound() const { return FOnURLNotFound; }
  void SetOnURLNotFound(TRESTClientURLEvent Value) { FOnURLNotFound = std::move(Value); }
  const TRESTClientDialogEvent& OnBeforeDialogShow() const { return FOnBeforeDialogShow; }
  void SetOnBeforeDialogShow(TRESTClientDialogEvent Value) { FOnBeforeDialogShow = std::move(Value); }
  // Kept, published and stored for stored forms; no transfer raises them.
  const rtl::TNotifyEvent& OnConnectError() const { return FOnConnectError; }
  void SetOnConnectError(rtl::TNotifyEvent Value) { FOnConnectError = std::move(Value); }
  const TRESTClientOverwriteEvent& OnCopyOverWrite() const { return FOnCopyOverWrite; }
  void SetOnCopyOverWrite(TRESTClientOverwriteEvent Value) { FOnCopyOverWrite = std::move(Value); }
  const TRESTClientFileDateEvent& OnFileDateCheck() const { return FOnFileDateCheck; }
  void SetOnFileDateCheck(TRESTClientFileDateEvent Value) { FOnFileDateCheck = std::move(Value); }
  const TRESTClientFileEvent& OnMultiFTPFileDone() const { return FOnMultiFTPFileDone; }
  void SetOnMultiFTPFileDone(TRESTClientFileEvent Value) { FOnMultiFTPFileDone = std::move(Value); }
  const TRESTClientURLEvent& OnNoNewFileFound() const { return FOnNoNewFileFound; }
  void SetOnNoNewFileFound(TRESTClientURLEvent Value) { FOnNoNewFileFound = std::move(Value); }
  const TRESTClientFileNameEvent& OnRemovedFile() const { return FOnRemovedFile; }
  void SetOnRemovedFile(TRESTClientFileNameEvent Value) { FOnRemovedFile = std::move(Value); }
  const TRESTClientFileNameEvent& OnRemovedFileFailed() const { return FOnRemovedFileFailed; }
  void SetOnRemovedFileFailed(TRESTClientFileNameEvent Value) { FOnRemovedFileFailed = std::move(Value); }

 protected:
  TRESTClient();
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  virtual void DoFileStart(rtl::Integer idx);
  virtual void DoFileDone(rtl::Integer idx);
  virtual void DoCopyProgress(rtl::Integer fileidx, rtl::Int64 size, rtl::Int64 totsize);
  virtual void DoCopyDone();
  virtual void DoCopyCancel();
  virtual void DoError(rtl::Integer ErrorCode);
  virtual void DoErrorInfo(rtl::Integer ErrorCode, const std::string& ErrorInfo);
  virtual void DoURLNotFound(const std::string& url);
  virtual void DoBeforeDialogShow(TProgressDialog* ADialog);

 private:
  struct TTimingMarks;

  // RESTClient.Transfers.cpp.
  win32::HINTERNET OpenSession();
  bool Download(win32::HINTERNET ASession, TRESTClientItem& AItem);
  bool Upload(win32::HINTERNET ASession, TRESTClientItem& AItem);
  rtl::Int64 QuerySize(win32::HINTERNET ASession, TRESTClientItem& AItem);
  win32::HINTERNET OpenAuthorized(win32::HINTERNET ASession, TRESTClientItem& AItem, const TTimingMarks* AMarks);
  bool AskLogin(const std::string& AUrl, std::string& AUser, std::string& APassword);
  void ShowFileLine(const std::string& AName, const std::string& AServerLabel, const std::string& AHost);
  void ShowProgress(TTransferDirection ADirection, rtl::Int64 ADone, rtl::Int64 ATotal, win32::DWORD AStart);
  void ReportHttpError(rtl::Integer AStatus);
  void ReportSystemError(win32::DWORD ACode);
  void ReportError(rtl::Integer ACode, const std::string& AInfo);
  void PumpMessages();

  void BuildDialog();
  void CancelClicked();
  void OpenClicked(const std::string& APath);

  std::unique_ptr<TRESTClientItems> FItems;
  bool FHTTPKeepAliveAuthentication = false;
  bool FAllowBasicOverHTTP = false;
  bool FCreateUniqueFilenames = false;
  bool FFTPPassive = false;
  TRESTClientDialogOptions FDialogOptions;
  TRESTClientDialogTexts FDialogTexts;
  std::string FFilePath;
  std::string FFolderPath;

  bool FExecuting = false;
  bool FCancelled = false;
  rtl::Integer FRunningNumber = 0;  // of the current item among the active ones, from 1
  rtl::Integer FActiveCount = 0;
  std::unique_ptr<TProgressDialog> FDialog;
  std::unique_ptr<TProgressDialog> FReleasedDialog;  // closed by its button, freed at the next chance
  TTransferProgressTexts FLastProgressTexts;

  TRESTClientFileEvent FOnFileStart;
  TRESTClientFileEvent FOnFileDone;
  TRESTClientProgressEvent FOnCopyProgress;
  rtl::TNotifyEvent FOnCopyDone;
  rtl::TNotifyEvent FOnCopyCancel;
  TRESTClientErrorEvent FOnError;
  TRESTClientErrorInfoEvent FOnErrorInfo;
  TRESTClientURLEvent FOnURLNotFound;
  TRESTClientDialogEvent FOnBeforeDialogShow;
  rtl::TNotifyEvent FOnConnectError;
  TRESTClientOverwriteEvent FOnCopyOverWrite;
  TRESTClientFileDateEvent FOnFileDateCheck;
  TRESTClientFileEvent FOnMultiFTPFileDone;
  TRESTClientURLEvent FOnNoNewFileFound;
  TRESTClientFileNameEvent FOnRemovedFile;
  TRESTClientFileNameEvent FOnRemovedFileFailed;
};

}  // namespace brantel
