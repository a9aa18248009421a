/*
 * Performs cloud-base requests over the system's URL connection and turns the connection's calls
 * into the fields and events of a request result. Perform builds the URL request from the verb,
 * the headers, any multipart framing and a body that reads the upload while sending. It then
 * starts a connection with a delegate held on its own stack and turns the run loop in slices until
 * the delegate sets Done. ExecuteRequest wraps all of this in the result's Start and Finish. The
 * delegate keeps per-response state (text buffer, file replacement, stream offset, byte counts):
 * connectionDidReceiveResponse resets it, connectionDidReceiveData fills it, and the finish or
 * failure call tears it down. The back end also owns a popup browser, and a watch component clears
 * the popup's pointer when the popup's owner frees it.
 */
#include "web/FMX.VKOZRLCloudBase.Mac.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/network/UrlConnection.h"
#include "platform/network/UrlRequest.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "rtl/Threads.h"
#include "rtl/Utf8.h"

namespace vkozrl {
namespace {

// One run-loop slice in seconds. Perform checks Done after each slice, so an ended request is
// noticed within about one slice, plus the sleep when not on the main thread.
constexpr float kWaitSlice = 0.01f;

// The statuses whose body goes to a stream or file result.
bool IsStoredStatus(rtl::Integer AStatus) {
  // Every other status keeps its body as text in ResultString, including other 2xx codes such as
  // 203 or 206 and all error statuses.
  return AStatus == 200 || AStatus == 201 || AStatus == 202 || AStatus == 204;
}

// The body as text; empty when it is no UTF-8, as the system's text from bytes.
String DecodedText(const std::string& ABytes) {
  // This is a round-trip check: bytes that do not come back unchanged after decoding and
  // re-encoding count as not UTF-8 and give an empty String.
  String text = rtl::Utf8ToString(ABytes);
  return rtl::StringToUtf8(text) == ABytes ? text : String();
}

// Runs the calling thread's run loop for one slice; off the main thread the thread then
// sleeps Trunc(slice × 1000) ms, the slice taken as the single it is (9 ms for 0.01).
void InternalWaitMessage(void*, float ASlice) {
  // Turning this thread's run loop is what lets the connection deliver its calls to the delegate
  // here.
  ios::NSRunLoop::currentRunLoop().runUntilDate(ASlice);
  if (rtl::CurrentThreadID() != rtl::MainThreadID())
    rtl::TThread::Sleep(rtl::Integer(std::trunc(double(ASlice) * 1000)));
}

// Whether AStream's next ACount bytes hold ANeedle; the stream is back where it was.
bool StreamHolds(rtl::TStream& AStream, rtl::Int64 ACount, const std::string& ANeedle) {
  // The stream's position is remembered so the scan ends where the body, already given this
  // stream, will start reading it.
  const rtl::Int64 start = AStream.Position();
  std::string window;
  // The buffer holds 64 KiB, so the scan never holds more than one chunk plus a needle's length in
  // memory.
  std::string chunk(1 << 16, '\0');
  bool found = false;
  // The loop stops after ACount bytes, at the first hit or at a read of 0 or less. An ACount of 0
  // returns false without reading.
  for (rtl::Int64 left = ACount; left > 0 && !found;) {
    const rtl::Int64 read = AStream.Read(chunk.data(), std::min<rtl::Int64>(left, rtl::Int64(chunk.size())));
    if (read <= 0) break;
    left -= read;
    // The tail of the last chunk goes along, for a needle that spans two.
    window = window.substr(window.size() > ANeedle.size() ? window.size() - ANeedle.size() : 0) +
             chunk.substr(0, size_t(read));
    // Example with the 8-byte needle "--AaB03x": a needle split 3+5 across two chunks is found,
    // because the window keeps the last 8 bytes of the earlier chunk.
    found = window.find(ANeedle) != std::string::npos;
  }
  AStream.SetPosition(start);
  return found;
}

}  // namespace

// ARequest is not owned. Perform keeps the delegate alive on its stack for the whole connection.
TVKOZRLMacCloudBaseURLConnectionDelegate::TVKOZRLMacCloudBaseURLConnectionDelegate(
    TVKOZRLCloudBaseRequestResult* ARequest)
    : FRequest(ARequest) {}

TVKOZRLMacCloudBaseURLConnectionDelegate::~TVKOZRLMacCloudBaseURLConnectionDelegate() = default;

void TVKOZRLMacCloudBaseURLConnectionDelegate::connectionDidReceiveResponse(ios::NSURLConnection& AConnection,
                                                                            const ios::NSHTTPURLResponse& AResponse) {
  // Each response starts afresh: any body, file replacement and byte counts from an earlier
  // response on this connection are dropped.
  FData.emplace();
  FFile.reset();
  // A value of 0 or less means no known length. Data calls then report no percentage, and the
  // finish reports 100 once.
  FTotalSize = AResponse.expectedContentLength;
  FReceived = 0;
  if (!FRequest) return;
  FRequest->SetResponseCode(AResponse.statusCode);
  // Fields are appended, not replaced, so the fields of successive responses on one connection add
  // up.
  for (const auto& [name, value] : AResponse.allHeaderFields) FRequest->ResponseHeaders().push_back({name, value});
  FStored = IsStoredStatus(AResponse.statusCode);
  // Statuses that are not stored skip the file and stream setup, and their body collects in FData
  // as text.
  if (!FStored) return;
  if (FRequest->ResultKind() == rrkFile) {
    // Written beside the target and put in its place only when the whole body arrived.
    try {
      FFile = std::make_unique<rtl::TFileReplacement>(rtl::StringToUtf8(FRequest->ResultFile()));
    } catch (const rtl::Exception& e) {
      // Stop fails the request and resets FData, so any later data calls return at once.
      Stop(AConnection, e.Message());
    }
  } else if (FRequest->ResultKind() == rrkStream && FRequest->ResultStream()) {
    // Writes start from the stream's current position rather than 0, so the body lands after
    // anything the caller already put there.
    FStreamStart = FRequest->ResultStream()->Position();
  }
}

void TVKOZRLMacCloudBaseURLConnectionDelegate::connectionDidReceiveData(ios::NSURLConnection& AConnection,
                                                                        std::string_view AData) {
  // FData is nil before a response and after the request has ended (including after Stop), so late
  // data is dropped.
  if (!FData) return;
  // before is this chunk's offset within the body and places the stream writes.
  const rtl::Int64 before = FReceived;
  FReceived += rtl::Int64(AData.size());
  const bool toFile = FFile != nullptr;
  const bool toStream = FRequest && FStored && FRequest->ResultKind() == rrkStream;
  // File bodies are exempt from the cap, while text and stream bodies count toward it. Example:
  // with a cap of N, a chunk that takes FReceived to N+1 stops the connection before it is
  // written.
  if (!toFile && FReceived > ios::kMaxResponseBytes) {
    Stop(AConnection, u"TVKOZRLMacCloudBase: the answer is larger than " +
                          rtl::Utf8ToString(std::to_string(ios::kMaxResponseBytes)) + u" bytes.");
    return;
  }
  try {
    if (toFile)
      FFile->Stream().WriteBuffer(AData.data(), rtl::Int64(AData.size()));
    else if (toStream) {
      if (rtl::TStream* stream = FRequest->ResultStream()) {
        // The offset is set again for each chunk, because the position is reset to 0 after every
        // write. Example: with a start of 10, chunks of 4 and 6 bytes go to offsets 10 and 14.
        stream->SetPosition(FStreamStart + before);
        stream->WriteBuffer(AData.data(), rtl::Int64(AData.size()));
        // The stream is left rewound after each chunk, so its position after the end is 0.
        stream->SetPosition(0);
      }
    } else
      FData->append(AData);
  } catch (const rtl::Exception& e) {
    Stop(AConnection, e.Message());
    return;
  }
  if (!FRequest) return;
  FRequest->SetTotalBytes(FTotalSize);
  FRequest->SetReceivedBytes(FReceived);
  // Example: 300 of 1200 bytes reports 25. A body longer than announced is held at 100 by
  // DoProgress.
  if (FTotalSize > 0) FRequest->DoProgress(float(double(FReceived) / double(FTotalSize) * 100), false);
}

void TVKOZRLMacCloudBaseURLConnectionDelegate::connectionDidFinishLoading(ios::NSURLConnection& AConnection) {
  if (FRequest && FData) {
    // A status outside the stored set is always decoded as text, whatever the result kind. A
    // stored status is decoded only for result kind 0.
    const bool text = !FStored || FRequest->ResultKind() == rrkString;
    if (text) FRequest->SetResultString(DecodedText(*FData));
    if (FFile) {
      try {
        // Commit puts the new file in place of the target. If it raises, Stop fails the request
        // and sets Done instead.
        FFile->Commit();
      } catch (const rtl::Exception& e) {
        Stop(AConnection, e.Message());
        return;
      }
    }
    // Without a known length no percentage was reported during the transfer, so 100 is sent here
    // once.
    if (FTotalSize <= 0) FRequest->DoProgress(100.0f, false);
    // Done ends Perform's wait loop. Finish, which fires the events, is left to ExecuteRequest.
    FRequest->SetDone(true);
  }
  // State is cleared even when FRequest is nil, so any later data call does nothing.
  FData.reset();
  FFile.reset();
}

void TVKOZRLMacCloudBaseURLConnectionDelegate::connectionDidFailWithError(ios::NSURLConnection&, const String& AError) {
  FData.reset();
  FFile.reset();  // the target file stays as it was
  if (!FRequest) return;
  // Fail puts the error text in ResultString, and Done ends Perform's wait.
  FRequest->Fail(AError);
  FRequest->SetDone(true);
}

ios::NSCachedURLResponse* TVKOZRLMacCloudBaseURLConnectionDelegate::connectionWillCacheResponse(
    ios::NSURLConnection&, ios::NSCachedURLResponse*) {
  return nullptr;
}

// Callers return right after Stop, since FData is then nil and the request is Done.
void TVKOZRLMacCloudBaseURLConnectionDelegate::Stop(ios::NSURLConnection& AConnection, const String& AReason) {
  AConnection.cancel();
  connectionDidFailWithError(AConnection, AReason);
}

// ---------------------------------------------------------------------------------------
// The back end

namespace cloudbasemac {

// Clears the back end's popup pointer when the popup is freed by its owner.
class TPopupWatch : public rtl::TComponent {
  RTL_CLASS(TPopupWatch, rtl::TComponent)

 public:
  // APopup must not be nil. The watch keeps the address of the back end's field, and the back end
  // frees the watch in its destructor.
  void Watch(TVKOZRLWebBrowserPopup*& APopup) {
    FPopup = &APopup;
    APopup->FreeNotification(this);
  }

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    // Only the removal of the watched popup clears the field; every other notification just passes
    // to the base class.
    if (Operation == rtl::opRemove && FPopup && AComponent == *FPopup) *FPopup = nullptr;
  }

 private:
  TVKOZRLWebBrowserPopup** FPopup = nullptr;
};

}  // namespace cloudbasemac

void TVKOZRLMacCloudBase::Create(TVKOZRLCustomCloudBase* ACloudBaseInstance) {
  FCloudBaseInstance = ACloudBaseInstance;
  // The popup is owned by the component, which may free it first; the watch below covers that
  // case.
  FWebBrowserPopup = rtl::New<TVKOZRLWebBrowserPopup>(FCloudBaseInstance);
  FWebBrowserPopup->SetExternalBrowser(true);
  FPopupWatch = rtl::New<cloudbasemac::TPopupWatch>(nullptr);
  // Watch takes the field's address, so FWebBrowserPopup itself is set to nil when the component
  // frees the popup.
  FPopupWatch->Watch(FWebBrowserPopup);
}

TVKOZRLMacCloudBase::~TVKOZRLMacCloudBase() {
  // Deleting a nil pointer does nothing, so a popup the component already freed, whose field the
  // watch cleared, is skipped. The popup goes before the watch.
  delete FWebBrowserPopup;
  delete FPopupWatch;
}

rtl::Int64 TVKOZRLMacCloudBase::GetUploadFileSize(TVKOZRLCloudBaseRequest* ARequest) {
  if (ARequest->HasUploadFile()) {
    std::error_code unreadable;
    // The error_code overload does not throw: a missing or unreadable file gives a size of 0.
    const auto size = std::filesystem::file_size(rtl::StringToUtf8(ARequest->UploadFile()), unreadable);
    return unreadable ? 0 : rtl::Int64(size);
  }
  if (ARequest->HasUploadStream()) {
    // As a side effect, this rewinds the caller's stream.
    ARequest->GetUploadStream()->SetPosition(0);
    return ARequest->GetUploadStream()->Size();
  }
  return 0;
}

void TVKOZRLMacCloudBase::ExecuteRequest(TVKOZRLCloudBaseRequestResult* ARequest) {
  // A result handed in again must not look ended before it began.
  ARequest->Start();
  try {
    Perform(ARequest);
  } catch (const std::exception& e) {
    // An exception after a Fail keeps the earlier reason. Otherwise its message becomes the
    // reason, so Finish goes to OnFailed, or to OnCancelled when the task was cancelled.
    if (!ARequest->Failed()) ARequest->Fail(rtl::Utf8ToString(std::string_view(e.what())));
    ARequest->Finish();
    // The exception is rethrown only after Finish has run the events, so the caller gets both the
    // end and the exception.
    throw;
  }
  ARequest->Finish();
}

void TVKOZRLMacCloudBase::Perform(TVKOZRLCloudBaseRequestResult* ARequest) {
  // Both early returns still reach Finish in ExecuteRequest: a cancelled task ends in OnCancelled,
  // and an empty URL, with Failed clear, ends in OnComplete.
  if (!ARequest->CheckTaskStatus() || ARequest->GetURL().empty()) return;
  ios::NSMutableURLRequest request(ARequest->GetURL(), kTimeoutInterval);
  String prefix, suffix;
  try {
    request.setHTTPMethod(ARequest->GetMethodString());
    const rtl::Int64 size = GetUploadFileSize(ARequest);
    // setValueForHTTPHeaderField takes the value first, then the name.
    for (const auto& header : ARequest->GetHeaders()) request.setValueForHTTPHeaderField(header.Value, header.Name);
    const rtl::Byte method = ARequest->Method();
    const bool upload = ARequest->HasUploadFile() || ARequest->HasUploadStream();
    // Methods 1, 4 and 8 are rmPOST, rmPUT and rmPATCH.
    if (!ARequest->CustomHeaders() && (method == 1 || method == 4 || method == 8) && upload) {
      request.setValueForHTTPHeaderField(rtl::Utf8ToString(std::to_string(size)), u"Content-Length");
      request.setValueForHTTPHeaderField(u"application/octet-stream", u"Content-Type");
      request.setValueForHTTPHeaderField(u"binary", u"Content-Transfer-Encoding");
    }
    const String boundary = kBoundary;
    // Methods 2 and 5 get form-data framing and 3 and 6 get related framing. Any other method
    // sends no framing, and prefix stays empty.
    if (method == 2 || method == 5 || method == 3 || method == 6) {
      const bool formData = method == 2 || method == 5;
      // Form-data example: the prefix is "--AaB03x\r\n" and the suffix "\r\n--AaB03x--\r\n". A
      // related body starts with a bare line break instead.
      prefix = formData ? u"--" + boundary + u"\r\n" : u"\r\n";
      suffix = u"\r\n--" + boundary + u"--\r\n";
      request.setValueForHTTPHeaderField(
          (formData ? u"multipart/form-data; boundary=" : u"multipart/related; boundary=") + boundary, u"Content-Type");
    }
  } catch (const rtl::EArgumentException& e) {
    ARequest->Fail(e.Message());  // a request that would be sent wrongly is not sent at all
    return;
  }

  // The body is built in send order: prefix, PostData, upload, suffix.
  ios::NSURLRequestBody body;
  body.appendBytes(rtl::StringToUtf8(prefix));
  body.appendBytes(rtl::StringToUtf8(ARequest->PostData()));
  rtl::TStream* content = nullptr;
  rtl::Int64 contentSize = 0;
  if (ARequest->HasUploadFile()) {
    // Read while sending: a file of any size goes out without being held in memory.
    auto file = std::make_unique<rtl::TFileStream>(ARequest->UploadFile(), rtl::fmOpenRead);
    content = file.get();
    contentSize = file->Size();
    // The file stream's ownership moves into the body, keeping the file open until sending is
    // over. content still points at the stream for the boundary scan.
    body.appendStream(*content, contentSize, std::move(file));
  } else if (ARequest->HasUploadStream()) {
    content = ARequest->GetUploadStream();
    content->SetPosition(0);
    contentSize = content->Size();
    // The body does not take ownership of the caller's stream.
    body.appendStream(*content, contentSize);
  }
  // Content holding the delimiter would end its part early at the server.
  if (content && !prefix.empty() && StreamHolds(*content, contentSize, "--" + rtl::StringToUtf8(kBoundary))) {
    ARequest->Fail(u"TVKOZRLMacCloudBase: the upload content holds the multipart boundary \"" + String(kBoundary) +
                   u"\".");
    return;
  }
  // Upload progress is reported once, as 100, before sending starts, not as the bytes go out.
  if (content) ARequest->DoProgress(100.0f, true);
  body.appendBytes(rtl::StringToUtf8(suffix));
  request.setHTTPBody(std::move(body));

  // The delegate and the connection live only in this frame, so the wait below keeps both alive
  // until the request has ended.
  TVKOZRLMacCloudBaseURLConnectionDelegate delegate(ARequest);
  ios::NSURLConnection connection(std::move(request), delegate);
  connection.start();
  while (!ARequest->Done()) InternalWaitMessage(nullptr, kWaitSlice);
}

void TVKOZRLMacCloudBase::RunExternalBrowser(const String& AURL, const String&,
                                             const TVKOZRLCloudBaseExternalBrowserCallBackEvent&) {
  if (!FWebBrowserPopup) return;
  FWebBrowserPopup->SetURL(AURL);
  FWebBrowserPopup->Open();
}

void TVKOZRLMacCloudBase::CloseBrowser() {
  if (FWebBrowserPopup) FWebBrowserPopup->Close();
}

// ---------------------------------------------------------------------------------------
// The service and its registration

IVKOZRLCustomCloudBasePtr TVKOZRLMacCloudBaseService::DoCreateCloudBase(TVKOZRLCustomCloudBase* AValue) {
  // Each call makes a new back end for AValue, with its own popup.
  return IVKOZRLCustomCloudBasePtr(rtl::New<TVKOZRLMacCloudBase>(AValue));
}

namespace cloudbasemac {

using TRegistration = TVKOZRLCloudBaseServiceRegistration<TVKOZRLMacCloudBaseService>;

void RegisterCloudBaseService() { TRegistration::Register(); }
void UnRegisterCloudBaseService() { TRegistration::UnRegister(); }
IVKOZRLCloudBaseServicePtr CloudBaseService() { return TRegistration::Service(); }

}  // namespace cloudbasemac

}  // namespace vkozrl
