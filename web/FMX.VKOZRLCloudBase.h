#pragma once
// The cloud base: a component that has its HTTP requests performed by a platform back end,
// the request and result objects the back ends fill, the back-end interface, the factory
// service and its registry keyed by interface GUID.
//
// The component finds its back end through the service registered under
// IVKOZRLCloudBaseService (the first back end whose RegisterCloudBaseService runs serves).
// A back end's ExecuteRequest ends every request through the result's Finish, which calls
// exactly one of OnComplete (an answer came, whatever its status), OnFailed (no answer:
// no connection, the time-out, a TLS failure, a refused request; see Fail) and OnCancelled.
//
//   auto result = std::unique_ptr<TVKOZRLCloudBaseRequestResult>(rtl::New<TVKOZRLCloudBaseRequestResult>());
//   result->SetURL(u"https://example.org/items");
//   result->SetOnComplete([](TVKOZRLCloudBaseRequestResult* r) { Use(r->ResponseCode(), r->ResultString()); });
//   cloud->ExecuteRequest(result.get());
#include <functional>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Interfaces.h"
#include "web/PlatformServiceRegistry.h"

namespace rtl {
class TStream;
}

namespace vkozrl {

using rtl::String;

class TVKOZRLCustomCloudBase;
class TVKOZRLCloudBaseRequest;
class TVKOZRLCloudBaseRequestResult;

struct TVKOZRLCloudBaseRequestHeader {
  String Name;
  String Value;
};
using TVKOZRLCloudBaseRequestHeaders = std::vector<TVKOZRLCloudBaseRequestHeader>;

// The ordinals the back ends act on (Method selects upload headers and multipart framing;
// the verb itself is MethodString).
enum TVKOZRLCloudBaseRequestMethod : rtl::Byte {
  rmGET = 0,
  rmPOST = 1,
  rmPOSTMULTIPART = 2,
  rmPOSTMULTIPARTRELATED = 3,
  rmPUT = 4,
  rmPUTMULTIPART = 5,
  rmPUTMULTIPARTRELATED = 6,
  rmDELETE = 7,
  rmPATCH = 8,
  rmUPDATE = 9
};
enum TVKOZRLCloudBaseRequestResultKind : rtl::Byte { rrkString = 0, rrkStream = 1, rrkFile = 2 };

using TVKOZRLCloudBaseRequestResultProgressEvent =
    std::function<void(TVKOZRLCloudBaseRequestResult* Sender, float AProgress, bool AUpload)>;
using TVKOZRLCloudBaseRequestResultEvent = std::function<void(TVKOZRLCloudBaseRequestResult* ARequestResult)>;
using TVKOZRLCloudBaseExternalBrowserCallBackEvent = std::function<void(const String& AURL)>;

// What to send and where a successful answer's body goes.
class TVKOZRLCloudBaseRequest : public rtl::TObject {
  RTL_CLASS(TVKOZRLCloudBaseRequest, rtl::TObject)

 public:
  const String& GetURL() const { return FURL; }
  void SetURL(const String& AValue) { FURL = AValue; }
  // "GET" at first.
  const String& GetMethodString() const { return FMethodString; }
  void SetMethodString(const String& AValue) { FMethodString = AValue; }
  // Sent in list order.
  const TVKOZRLCloudBaseRequestHeaders& GetHeaders() const { return FHeaders; }
  void AddHeader(const String& AName, const String& AValue) { FHeaders.push_back({AName, AValue}); }
  rtl::Byte Method() const { return FMethod; }
  void SetMethod(rtl::Byte AValue) { FMethod = AValue; }
  const String& PostData() const { return FPostData; }
  void SetPostData(const String& AValue) { FPostData = AValue; }
  // An upload file wins over an upload stream.
  const String& UploadFile() const { return FUploadFile; }
  void SetUploadFile(const String& AValue) { FUploadFile = AValue; }
  bool HasUploadFile() const { return !FUploadFile.empty(); }
  // Not owned.
  rtl::TStream* GetUploadStream() const { return FUploadStream; }
  void SetUploadStream(rtl::TStream* AValue) { FUploadStream = AValue; }
  bool HasUploadStream() const { return FUploadStream != nullptr; }
  // True: the back end adds no upload headers of its own.
  bool CustomHeaders() const { return FCustomHeaders; }
  void SetCustomHeaders(bool AValue) { FCustomHeaders = AValue; }
  rtl::Byte ResultKind() const { return FResultKind; }
  void SetResultKind(rtl::Byte AValue) { FResultKind = AValue; }
  const String& ResultFile() const { return FResultFile; }
  void SetResultFile(const String& AValue) { FResultFile = AValue; }

 protected:
  TVKOZRLCloudBaseRequest() = default;

 private:
  String FURL;
  String FMethodString = u"GET";
  TVKOZRLCloudBaseRequestHeaders FHeaders;
  rtl::Byte FMethod = rmGET;
  String FPostData;
  String FUploadFile;
  rtl::TStream* FUploadStream = nullptr;
  bool FCustomHeaders = false;
  rtl::Byte FResultKind = rrkString;
  String FResultFile;
};

// A request and what came back. One back end's ExecuteRequest serves it from start to end.
class TVKOZRLCloudBaseRequestResult : public TVKOZRLCloudBaseRequest {
  RTL_CLASS(TVKOZRLCloudBaseRequestResult, TVKOZRLCloudBaseRequest)

 public:
  // The status of the last response; 0 when none came.
  rtl::Integer ResponseCode() const { return FResponseCode; }
  void SetResponseCode(rtl::Integer AValue) { FResponseCode = AValue; }
  // Appended to, one entry per response field.
  TVKOZRLCloudBaseRequestHeaders& ResponseHeaders() { return FResponseHeaders; }
  // The body as text (result kind 0, or any status outside 200, 201, 202 and 204), or why
  // the request failed.
  const String& ResultString() const { return FResultString; }
  void SetResultString(const String& AValue) { FResultString = AValue; }
  // Receives the body for result kind 1; not owned.
  rtl::TStream* ResultStream() const { return FResultStream; }
  void SetResultStream(rtl::TStream* AValue) { FResultStream = AValue; }
  // -1 (or 0) while unknown.
  rtl::Int64 TotalBytes() const { return FTotalBytes; }
  void SetTotalBytes(rtl::Int64 AValue) { FTotalBytes = AValue; }
  rtl::Int64 ReceivedBytes() const { return FReceivedBytes; }
  void SetReceivedBytes(rtl::Int64 AValue) { FReceivedBytes = AValue; }
  // Set when the request has ended.
  bool Done() const { return FDone; }
  void SetDone(bool AValue) { FDone = AValue; }
  // False: the task was cancelled (see SetOnCheckTaskStatus).
  bool CheckTaskStatus() const { return !FOnCheckTaskStatus || FOnCheckTaskStatus(); }

  // The one failure signal of the back ends: the request got no answer (or was refused
  // before it was sent). ResultString takes AReason; the end goes to OnFailed, never to
  // OnComplete.
  void Fail(const String& AReason);
  bool Failed() const { return FFailed; }
  // Readies the result for a run: Done and Failed are cleared.
  void Start();
  // Ends the run: Done, then OnCancelled when CheckTaskStatus answers False, else OnFailed
  // after a Fail, else OnComplete.
  void Finish();

  void SetOnCheckTaskStatus(std::function<bool()> AValue) { FOnCheckTaskStatus = std::move(AValue); }
  const TVKOZRLCloudBaseRequestResultProgressEvent& OnProgress() const { return FOnProgress; }
  void SetOnProgress(TVKOZRLCloudBaseRequestResultProgressEvent AValue) { FOnProgress = std::move(AValue); }
  void SetOnComplete(TVKOZRLCloudBaseRequestResultEvent AValue) { FOnComplete = std::move(AValue); }
  void SetOnFailed(TVKOZRLCloudBaseRequestResultEvent AValue) { FOnFailed = std::move(AValue); }
  void SetOnCancelled(TVKOZRLCloudBaseRequestResultEvent AValue) { FOnCancelled = std::move(AValue); }
  // Calls OnProgress when assigned, with AProgress held within 0 to 100.
  virtual void DoProgress(float AProgress, bool AUpload);

 protected:
  TVKOZRLCloudBaseRequestResult() = default;
  virtual void DoComplete();
  virtual void DoFailed();
  virtual void DoCancelled();

 private:
  rtl::Integer FResponseCode = 0;
  TVKOZRLCloudBaseRequestHeaders FResponseHeaders;
  String FResultString;
  rtl::TStream* FResultStream = nullptr;
  rtl::Int64 FTotalBytes = 0;
  rtl::Int64 FReceivedBytes = 0;
  bool FDone = false;
  bool FFailed = false;
  std::function<bool()> FOnCheckTaskStatus;
  TVKOZRLCloudBaseRequestResultProgressEvent FOnProgress;
  TVKOZRLCloudBaseRequestResultEvent FOnComplete;
  TVKOZRLCloudBaseRequestResultEvent FOnFailed;
  TVKOZRLCloudBaseRequestResultEvent FOnCancelled;
};

// A platform back end that performs requests.
struct IVKOZRLCustomCloudBase : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{F5D2BC35-639A-4EBF-8201-06B3F9EFB82D}");
  // The length of the upload content; 0 without one.
  virtual rtl::Int64 GetUploadFileSize(TVKOZRLCloudBaseRequest* ARequest) = 0;
  // Performs the request and returns once it has ended.
  virtual void ExecuteRequest(TVKOZRLCloudBaseRequestResult* ARequest) = 0;
  virtual void RunExternalBrowser(const String& AURL, const String& ACallBackURL,
                                  const TVKOZRLCloudBaseExternalBrowserCallBackEvent& ACallBack) = 0;
  virtual void CloseBrowser() = 0;
};
using IVKOZRLCustomCloudBasePtr = rtl::TIntfPtr<IVKOZRLCustomCloudBase>;

struct IVKOZRLCloudBaseService : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{4876E6F4-B5D4-4322-A0B9-749040C239A5}");
  // A new back end serving AValue.
  virtual IVKOZRLCustomCloudBasePtr CreateCloudBase(TVKOZRLCustomCloudBase* AValue) = 0;
};
using IVKOZRLCloudBaseServicePtr = rtl::TIntfPtr<IVKOZRLCloudBaseService>;

// The base of the back ends' services: CreateCloudBase hands out what DoCreateCloudBase
// makes.
class TVKOZRLCloudBaseFactoryService : public rtl::TInterfacedObject, public IVKOZRLCloudBaseService {
  RTL_CLASS(TVKOZRLCloudBaseFactoryService, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCloudBaseService)

 public:
  IVKOZRLCustomCloudBasePtr CreateCloudBase(TVKOZRLCustomCloudBase* AValue) override;

 protected:
  TVKOZRLCloudBaseFactoryService() = default;
  // Raises EAbstractError "Abstract Error" unless a back end's service overrides it.
  virtual IVKOZRLCustomCloudBasePtr DoCreateCloudBase(TVKOZRLCustomCloudBase* AValue);
};

// The registry of cloud services keyed by interface GUID.
class TVKOZRLCloudBasePlatformServices : public TVKOZRLPlatformServiceRegistry {
  RTL_CLASS(TVKOZRLCloudBasePlatformServices, TVKOZRLPlatformServiceRegistry)

 public:
  // The registry, made on first use, living as long as the process.
  static TVKOZRLCloudBasePlatformServices* Current();

 protected:
  TVKOZRLCloudBasePlatformServices() = default;
};

// The register functions every cloud back end's unit offers (see
// TVKOZRLServiceRegistration).
template <class TService>
using TVKOZRLCloudBaseServiceRegistration =
    TVKOZRLServiceRegistration<TVKOZRLCloudBasePlatformServices, IVKOZRLCloudBaseService, TService>;

// The component: its back end comes from the registered service on first use.
class TVKOZRLCustomCloudBase : public rtl::TComponent {
  RTL_CLASS(TVKOZRLCustomCloudBase, rtl::TComponent)

 public:
  ~TVKOZRLCustomCloudBase() override;
  // Has the back end perform ARequest. Without a registered service the request fails
  // ("TVKOZRLCustomCloudBase: no cloud back end is registered.") and ends through Finish.
  void ExecuteRequest(TVKOZRLCloudBaseRequestResult* ARequest);
  // Nothing without a back end.
  void RunExternalBrowser(const String& AURL, const String& ACallBackURL = String(),
                          const TVKOZRLCloudBaseExternalBrowserCallBackEvent& ACallBack = nullptr);
  void CloseBrowser();
  // Nil while no service is registered.
  IVKOZRLCustomCloudBasePtr CloudBase();

 protected:
  TVKOZRLCustomCloudBase() = default;

 private:
  IVKOZRLCustomCloudBasePtr FCloudBase;
};

}  // namespace vkozrl
