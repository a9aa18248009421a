// The transfers of the HTTP transfer component: the session, authorization, download,
// upload and size query.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/win32/System.h"
#include "rtl/MessagePump.h"
#include "rtl/Threads.h"
#include "windows/installer-support/AnsiText.h"
#include "windows/installer-support/InternetRequests.h"
#include "windows/installer-support/RESTClient.h"
#include "windows/installer-support/TransferDialogsOfBuild.h"
#include "windows/installer-support/TransferURLs.h"

namespace brantel {
namespace {

using win32::DWORD;
using win32::HINTERNET;

// The local file of an upload: TargetFilename (or the url's last part) in TargetDir.
std::string UploadFileName(const TRESTClientItem& AItem) {
  // An empty TargetFilename falls back to the name ExtractURLFileName gives for the url.
  const std::string name = AItem.TargetFilename().empty() ? ExtractURLFileName(AItem.url()) : AItem.TargetFilename();
  if (AItem.TargetDir().empty()) return name;
  // With TargetDir "C:\in" and name "a.zip" the result is "C:\in\a.zip"; "C:\in\" gives the same
  // without a doubled separator.
  if (AItem.TargetDir().ends_with("\\")) return AItem.TargetDir() + name;
  return AItem.TargetDir() + "\\" + name;
}

// The name as the file system here spells it: the library's paths use "\".
std::string SystemPath(std::string APath) {
  // Each backslash becomes a forward slash, so "C:\in\a.zip" becomes "C:/in/a.zip" for fopen and
  // std::filesystem.
  for (char& c : APath)
    if (c == '\\') c = '/';
  return APath;
}

// Deleter that lets unique_ptr close the upload file on every return and on the exceptions thrown
// while reading it.
struct TFileCloser {
  void operator()(std::FILE* AFile) const { std::fclose(AFile); }
};

}  // namespace

// Timing marks of a download on the debugger output: a letter, a colon and the tick count.
struct TRESTClient::TTimingMarks {
  // Start is set before the constructor's body runs, so Total counts the milliseconds from the "A"
  // mark; unsigned DWORD subtraction still gives the right count across one wrap of the tick
  // counter.
  DWORD Start = win32::GetTickCount();

  TTimingMarks() { Mark("A"); }
  void Mark(const char* ALetter) const {
    win32::OutputDebugStringA((std::string(ALetter) + ":" + std::to_string(win32::GetTickCount())).c_str());
  }
  void Total() const { win32::OutputDebugStringA(("total:" + std::to_string(win32::GetTickCount() - Start)).c_str()); }
};

void TRESTClient::PumpMessages() { PumpMainThreadMessages(); }

// The callback pumps the main thread's messages, so a click on Cancel can set FCancelled during a
// wait, and it returns false once FCancelled is set.
HINTERNET TRESTClient::OpenSession() {
  // While a request waits, the user interface keeps working and Cancel ends the wait.
  return OpenInternetSession([this] {
    PumpMessages();
    return !FCancelled;
  });
}

void TRESTClient::ShowFileLine(const std::string& AName, const std::string& AServerLabel, const std::string& AHost) {
  // The dialog gets the item count, the running number and the count of active items, e.g. running
  // number 2 of 3 active items out of 5 in all.
  FDialog->ShowFileLine(FItems->Count(), FRunningNumber, FActiveCount, AName, AServerLabel, AHost);
}

void TRESTClient::ShowProgress(TTransferDirection ADirection, rtl::Int64 ADone, rtl::Int64 ATotal, DWORD AStart) {
  // The texts the dialog returns are kept in FLastProgressTexts before the OnCopyProgress handler
  // runs with the same numbers.
  FLastProgressTexts = FDialog->UpdateProgress(ADirection, std::uint64_t(ADone), std::uint64_t(ATotal), AStart);
  DoCopyProgress(FRunningNumber, ADone, ATotal);
}

void TRESTClient::ReportError(rtl::Integer ACode, const std::string& AInfo) {
  // Once the user cancelled, the failures that follow are no news.
  if (FCancelled) return;
  // OnError gets the code first, then OnErrorInfo gets the code with its text.
  DoError(ACode);
  DoErrorInfo(ACode, AInfo);
}

void TRESTClient::ReportHttpError(rtl::Integer AStatus) {
  ReportError(AStatus, "Returned http error code " + std::to_string(AStatus));
}

void TRESTClient::ReportSystemError(DWORD ACode) {
  // The system's message for the code is cut to at most 255 characters before it reaches
  // OnErrorInfo.
  ReportError(rtl::Integer(ACode), win32::InternetErrorMessage(ACode).substr(0, 255));
}

bool TRESTClient::AskLogin(const std::string& AUrl, std::string& AUser, std::string& APassword) {
  // The caption names the URL's host; the result decides whether OpenAuthorized sends another
  // request or gives up.
  return ShowLoginDialog("Connect to " + LoginCaptionHost(AUrl), AUser, APassword);
}

// Returns the open request for a status below 300, owned by the caller; returns nil when the URL
// cannot be opened, a login is declined or any other status comes back, the last case reported as
// an http error.
HINTERNET TRESTClient::OpenAuthorized(HINTERNET ASession, TRESTClientItem& AItem, const TTimingMarks* AMarks) {
  const std::string& url = AItem.url();
  std::string user = AItem.HTTPUserID(), password = AItem.HTTPPassword();
  // Basic authorization over plain http shows the password to the network: unless the
  // application allows it, such a request goes without credentials (the URL's too) and asks
  // for none.
  const bool mayAuthorize = IsSecureURL(url) || FAllowBasicOverHTTP;
  const std::string sent = mayAuthorize ? url : URLWithoutUserInfo(url);
  const TRESTClientAuthentication authenticate = mayAuthorize ? AItem.Authenticate() : waNever;
  // waAlways asks before the first request when either credential is empty; declining sends
  // nothing at all.
  if (authenticate == waAlways && (user.empty() || password.empty()) && !AskLogin(url, user, password)) return nullptr;
  // RELOAD and NO_CACHE_WRITE make each request go to the server and keep its answer out of the
  // cache.
  DWORD flags = win32::INTERNET_FLAG_RELOAD | win32::INTERNET_FLAG_NO_CACHE_WRITE;
  if (FHTTPKeepAliveAuthentication) flags |= win32::INTERNET_FLAG_KEEP_CONNECTION;
  // Each pass sends the request with the current credentials; a 401 asks for a login again and
  // repeats for as long as the user accepts the login dialog.
  for (;;) {
    std::string headers;
    // Credentials "a" and "b" give "Authorization: Basic YTpi"; with both empty no header is sent
    // and the length passed is 0.
    if (mayAuthorize && (!user.empty() || !password.empty()))
      headers = "Authorization: Basic " + Base64Encode(user + ":" + password) + "\r\n\r\n";
    HINTERNET request =
        win32::InternetOpenUrlA(ASession, sent.c_str(), headers.c_str(), DWORD(headers.size()), flags, 0);
    if (AMarks) AMarks->Mark("B");
    PumpMessages();
    if (!request) {
      // OnURLNotFound gets the URL with its password removed.
      if (!FCancelled) DoURLNotFound(URLWithoutPassword(url));
      return nullptr;
    }
    const auto status = rtl::Integer(QueryNumber(request, win32::HTTP_QUERY_STATUS_CODE));
    // With waNever, also forced over plain http without permission, a 401 is not retried and is
    // reported below as an http error.
    if (status == 401 && authenticate != waNever) {
      win32::InternetCloseHandle(request);
      if (!AskLogin(url, user, password)) return nullptr;
      continue;
    }
    // Any status under 300 is taken as success; the rest close the request before the report.
    if (status < 300) return request;
    win32::InternetCloseHandle(request);
    ReportHttpError(status);
    return nullptr;
  }
}

// Reads the answer body into the item's Content stream block by block with progress reports, and
// succeeds only for a non-empty body read without error or cancel whose size matches
// Content-Length when one was sent.
bool TRESTClient::Download(HINTERNET ASession, TRESTClientItem& AItem) {
  const std::string& url = AItem.url();
  ShowFileLine(AItem.DisplayURL().empty() ? ExtractURLFileName(url) : AItem.DisplayURL(),
               FDialogTexts.DlgFromServerLabel, ExtractURLHost(url));
  const TTimingMarks marks;
  TInternetHandle request = OwnedHandle(OpenAuthorized(ASession, AItem, &marks));
  if (!request) return false;
  marks.Mark("C");
  const rtl::Int64 contentLength = QueryNumber(request.get(), win32::HTTP_QUERY_CONTENT_LENGTH);
  // The progress total is the Content-Length, else the item's known Size, else 0; e.g. no length
  // header and Size 5000 gives 5000.
  const rtl::Int64 total = contentLength != 0 ? contentLength : AItem.Size() > 0 ? AItem.Size() : 0;
  rtl::TMemoryStream& content = AItem.Content();
  // Cleared first, so Content holds only what this download read, even when it fails.
  content.Clear();
  const DWORD start = win32::GetTickCount();
  marks.Mark("D");
  std::vector<char> block(kBlockSize);
  rtl::Int64 count = 0;
  bool failed = false;
  const std::string tooLarge = "The answer is larger than " + std::to_string(kMaxDownloadBytes) + " bytes";
  // A declared length over the limit fails before any read, and the loop below is then skipped.
  if (contentLength > kMaxDownloadBytes) {
    failed = true;
    ReportError(win32::ERROR_NOT_ENOUGH_MEMORY, tooLarge);
  }
  while (!failed) {
    PumpMessages();
    DWORD read = 0;
    if (!win32::InternetReadFile(request.get(), block.data(), DWORD(block.size()), &read)) {
      failed = true;
      ReportSystemError(win32::GetLastError());
      break;
    }
    if (read == 0) break;
    // Checked before writing, so Content never grows past kMaxDownloadBytes, even when the server
    // sent no length.
    if (count + read > kMaxDownloadBytes) {
      failed = true;
      ReportError(win32::ERROR_NOT_ENOUGH_MEMORY, tooLarge);
      break;
    }
    content.Write(block.data(), read);
    count += read;
    ShowProgress(TTransferDirection::Download, count, total, start);
    PumpMessages();
    // A cancel from the pumped messages stops the loop after the block just written.
    if (FCancelled) break;
  }
  marks.Mark("E");
  // Rewound so the caller reads Content from its start.
  content.SetPosition(0);
  // The handle is released from its owner before the close, so it is closed once.
  win32::InternetCloseHandle(request.release());
  marks.Mark("F");
  marks.Total();
  // A body cut short, or broken off, is no download.
  return count > 0 && !failed && !FCancelled && (contentLength == 0 || count == contentLength);
}

// Sends the local file as the body of a PUT or POST to the url's host and path, and succeeds only
// on a 2xx answer; a missing local file returns false with no report.
bool TRESTClient::Upload(HINTERNET ASession, TRESTClientItem& AItem) {
  const std::string& url = AItem.url();
  FDialog->PlayUploadClip();
  const std::string server = ExtractURLHost(url);
  ShowFileLine(ExtractURLFileName(url), FDialogTexts.DlgToServerLabel, server);
  const std::string fileName = SystemPath(UploadFileName(AItem));
  std::error_code missing;
  if (!std::filesystem::is_regular_file(fileName, missing)) return false;

  // An https URL is sent over TLS to its own port; only the two schemes are spoken.
  const bool secure = IsSecureURL(url);
  // The scheme check ignores case; any other scheme leaves the connection nil and is reported as a
  // failed connection.
  const bool http = secure || (url.size() >= 7 && SameTextAscii(url.substr(0, 7), "http://"));
  // SplitURLServer gets the scheme's default port, the HTTPS one for https and the HTTP one
  // otherwise.
  const std::optional<TURLServer> target =
      SplitURLServer(server, secure ? win32::INTERNET_DEFAULT_HTTPS_PORT : win32::INTERNET_DEFAULT_HTTP_PORT);
  const TInternetHandle connection = OwnedHandle(
      http && target ? win32::InternetConnectA(ASession, target->Host.c_str(), win32::INTERNET_PORT(target->Port),
                                               nullptr, nullptr, win32::INTERNET_SERVICE_HTTP, 0, 0)
                     : nullptr);
  const std::string path = ExtractURLPath(url);
  const DWORD flags = win32::INTERNET_FLAG_NO_CACHE_WRITE | (secure ? win32::INTERNET_FLAG_SECURE : 0);
  const TInternetHandle request =
      OwnedHandle(connection ? win32::HttpOpenRequestA(connection.get(), AItem.HTTPCommand() == hcPut ? "PUT" : "POST",
                                                       path.c_str(), nullptr, nullptr, nullptr, flags, 0)
                             : nullptr);
  // A nil request stands for each failure above: another scheme, an unsplit server, a failed
  // connect or a failed open, all reported the same way.
  if (!request) {
    ReportError(6, "Cannot connect to server " + server);
    return false;
  }

  const std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(fileName.c_str(), "rb"));
  // A file that passed the check above but cannot be opened raises instead of being reported.
  if (!file) throw rtl::EFOpenError(u"TRESTClient: cannot open " + win32::AnsiToString(fileName));
  std::error_code sizeError;
  const auto fileSize = rtl::Int64(std::filesystem::file_size(fileName, sizeError));
  // dwBufferTotal is a DWORD, so a file over 4294967295 bytes cannot be announced.
  if (sizeError || fileSize > rtl::Int64(UINT32_MAX)) {
    ReportError(win32::ERROR_INVALID_PARAMETER, "Cannot send a file of this size: " + fileName);
    return false;
  }
  win32::INTERNET_BUFFERSA buffers{};
  buffers.dwStructSize = sizeof buffers;
  buffers.dwBufferTotal = DWORD(fileSize);
  // HSR_INITIATE starts the request with the announced total length; the body then follows through
  // InternetWriteFile.
  if (!win32::HttpSendRequestExA(request.get(), &buffers, nullptr, win32::HSR_INITIATE, 0)) {
    ReportSystemError(win32::GetLastError());
    return false;
  }
  const DWORD start = win32::GetTickCount();
  std::vector<char> block(kBlockSize);
  rtl::Int64 count = 0;
  bool failed = false;
  for (;;) {
    // A short read ends the loop after its bytes are sent; it can only be the end of the file,
    // since a read error throws.
    const std::size_t read = std::fread(block.data(), 1, block.size(), file.get());
    if (std::ferror(file.get())) throw rtl::EReadError(u"TRESTClient: cannot read " + win32::AnsiToString(fileName));
    if (read > 0) {
      DWORD written = 0;
      if (!win32::InternetWriteFile(request.get(), block.data(), DWORD(read), &written)) {
        failed = true;
        ReportSystemError(win32::GetLastError());
        break;
      }
      count += rtl::Int64(read);
      ShowProgress(TTransferDirection::Upload, count, fileSize, start);
      PumpMessages();
    }
    if (read < block.size() || FCancelled) break;
  }
  // Ending a request whose body is incomplete would wait for the rest: it is dropped.
  if (failed || FCancelled || count != fileSize) return false;
  if (!win32::HttpEndRequestA(request.get(), nullptr, 0, 0)) {
    ReportSystemError(win32::GetLastError());
    return false;
  }
  // The server has the file only when it says so.
  const auto status = rtl::Integer(QueryNumber(request.get(), win32::HTTP_QUERY_STATUS_CODE));
  if (status < 200 || status >= 300) {
    ReportHttpError(status);
    return false;
  }
  return true;
}

// Returns the answer's Content-Length and stores it in the item; a length of 0 keeps the item's
// earlier Size, and a failed request gives -1 with the item unchanged.
rtl::Int64 TRESTClient::QuerySize(HINTERNET ASession, TRESTClientItem& AItem) {
  const std::string& url = AItem.url();
  ShowFileLine(AItem.DisplayURL().empty() ? ExtractURLFileName(url) : AItem.DisplayURL(),
               FDialogTexts.DlgFromServerLabel, ExtractURLHost(url));
  const TInternetHandle request = OwnedHandle(OpenAuthorized(ASession, AItem, nullptr));
  if (!request) return -1;
  const rtl::Int64 size = QueryNumber(request.get(), win32::HTTP_QUERY_CONTENT_LENGTH);
  if (size != 0) AItem.FSize = size;
  return AItem.FSize;
}

}  // namespace brantel
