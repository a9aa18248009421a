#pragma once
// The Apple request back end of the cloud base: each request runs on the system's URL
// connection while the caller's run loop turns, and ends when the answer is complete.
//
// What it sends: the verb of GetMethodString, the request's headers in order, then for
// Method 1, 4 and 8 with upload content (and CustomHeaders False) "Content-Length",
// "Content-Type" "application/octet-stream" and "Content-Transfer-Encoding" "binary"; for
// Method 2 and 5 (3 and 6) a "multipart/form-data" ("multipart/related") body with the
// boundary "AaB03x". The body is the framing's prefix, PostData as UTF-8, the upload file
// (or stream, from its start), the framing's suffix; uploads are read while sending.
//
// What it keeps: ResponseCode and ResponseHeaders; for status 200, 201, 202 and 204 the body
// as text (result kind 0, decoded once at the end; empty when it is no UTF-8), in
// ResultStream (kind 1) or in ResultFile (kind 2, replaced only once the whole body
// arrived); for any other status the body as text in ResultString. Text and stream bodies
// larger than ios::kMaxResponseBytes fail the request.
//
// How it ends: through the result's Finish. A cancelled task (CheckTaskStatus False at the
// start) sends nothing and goes to OnCancelled; an empty URL sends nothing and completes
// with the result untouched; no answer (connection, TLS, 60 seconds without a byte, a
// refused request: a header value with a line break, upload content holding the boundary)
// goes through Fail to OnFailed. What an upload file or stream raises propagates after the
// end.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/network/UrlConnection.h"
#include "web/FMX.VKOZRLCloudBase.h"
#include "web/FMX.VKOZRLWebBrowser.h"

namespace rtl {
class TFileReplacement;
}

namespace vkozrl {

// Hears the connection of one request and fills its result (ARequest may be nil: the
// connection is then only followed to its end).
class TVKOZRLMacCloudBaseURLConnectionDelegate : public ios::NSURLConnectionDataDelegate {
 public:
  explicit TVKOZRLMacCloudBaseURLConnectionDelegate(TVKOZRLCloudBaseRequestResult* ARequest);
  ~TVKOZRLMacCloudBaseURLConnectionDelegate() override;
  TVKOZRLMacCloudBaseURLConnectionDelegate(const TVKOZRLMacCloudBaseURLConnectionDelegate&) = delete;
  TVKOZRLMacCloudBaseURLConnectionDelegate& operator=(const TVKOZRLMacCloudBaseURLConnectionDelegate&) = delete;

  void connectionDidReceiveResponse(ios::NSURLConnection& AConnection,
                                    const ios::NSHTTPURLResponse& AResponse) override;
  void connectionDidReceiveData(ios::NSURLConnection& AConnection, std::string_view AData) override;
  void connectionDidFinishLoading(ios::NSURLConnection& AConnection) override;
  void connectionDidFailWithError(ios::NSURLConnection& AConnection, const String& AError) override;
  // Asked before an answer goes into the system's URL cache: nil, so none ever does.
  ios::NSCachedURLResponse* connectionWillCacheResponse(ios::NSURLConnection& AConnection,
                                                        ios::NSCachedURLResponse* ACachedResponse);

 private:
  // Ends the request as failed from within the connection's calls.
  void Stop(ios::NSURLConnection& AConnection, const String& AReason);

  TVKOZRLCloudBaseRequestResult* FRequest;
  // The body for text; nil before the response and after the end.
  std::optional<std::string> FData;
  rtl::Int64 FTotalSize = -1;
  rtl::Int64 FReceived = 0;
  bool FStored = false;
  std::unique_ptr<rtl::TFileReplacement> FFile;
  rtl::Int64 FStreamStart = 0;
};

namespace cloudbasemac {
class TPopupWatch;
}  // namespace cloudbasemac

class TVKOZRLMacCloudBase : public rtl::TInterfacedObject, public IVKOZRLCustomCloudBase {
  RTL_CLASS(TVKOZRLMacCloudBase, rtl::TInterfacedObject)
  RTL_INTERFACES(rtl::TInterfacedObject, IVKOZRLCustomCloudBase)

 public:
  // Seconds without a byte after which a request fails.
  static constexpr double kTimeoutInterval = 60.0;
  static constexpr char16_t kBoundary[] = u"AaB03x";

  ~TVKOZRLMacCloudBase() override;
  // The upload file's size (64 bits; 0 when it cannot be read), else the upload stream's
  // size after rewinding it, else 0.
  rtl::Int64 GetUploadFileSize(TVKOZRLCloudBaseRequest* ARequest) override;
  // Blocks until the request has ended (see above).
  void ExecuteRequest(TVKOZRLCloudBaseRequestResult* ARequest) override;
  // Opens AURL in the popup browser; ACallBackURL and ACallBack are not used. Both do nothing
  // once the component has freed the popup.
  void RunExternalBrowser(const String& AURL, const String& ACallBackURL,
                          const TVKOZRLCloudBaseExternalBrowserCallBackEvent& ACallBack) override;
  void CloseBrowser() override;

  // Nil once the component that owns it has freed it.
  TVKOZRLWebBrowserPopup* WebBrowserPopup() const { return FWebBrowserPopup; }

 protected:
  TVKOZRLMacCloudBase() = default;
  // Makes the popup browser, owned by ACloudBaseInstance, with ExternalBrowser on.
  using inherited::Create;
  virtual void Create(TVKOZRLCustomCloudBase* ACloudBaseInstance);

 private:
  void Perform(TVKOZRLCloudBaseRequestResult* ARequest);

  TVKOZRLCustomCloudBase* FCloudBaseInstance = nullptr;
  TVKOZRLWebBrowserPopup* FWebBrowserPopup = nullptr;
  // The component may go first (a request's handler can free it while its back end is still
  // held): the watch then clears FWebBrowserPopup, so that it is not freed twice.
  cloudbasemac::TPopupWatch* FPopupWatch = nullptr;  // owned
};

class TVKOZRLMacCloudBaseService : public TVKOZRLCloudBaseFactoryService {
  RTL_CLASS(TVKOZRLMacCloudBaseService, TVKOZRLCloudBaseFactoryService)

 protected:
  TVKOZRLMacCloudBaseService() = default;
  IVKOZRLCustomCloudBasePtr DoCreateCloudBase(TVKOZRLCustomCloudBase* AValue) override;
};

namespace cloudbasemac {

// Registers a TVKOZRLMacCloudBaseService under IVKOZRLCloudBaseService unless a service is
// registered there already (then CloudBaseService() holds that one).
void RegisterCloudBaseService();
// Removes whatever service is registered under IVKOZRLCloudBaseService.
void UnRegisterCloudBaseService();
// The service this unit registered or found; nil before the first registration.
IVKOZRLCloudBaseServicePtr CloudBaseService();

}  // namespace cloudbasemac

}  // namespace vkozrl
