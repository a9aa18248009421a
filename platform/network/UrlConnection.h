#pragma once
// The system's asynchronous URL loading: a request, a connection that runs it on the run
// loop of the thread that starts it, and a delegate that hears of the answer as it arrives.
// Only http and https are fetched, with TLS peer and host verification on (see
// SetTrustedCertificatesFile). Redirects are followed by the library's one rule
// (rtl/HttpRedirects.h): at most 10 times, only on 301, 302, 303, 307 and 308 with a
// "Location" (any other answer, 300 and 304 too, is the result); after 303 every verb but
// HEAD becomes GET without a body, after 301 and 302 a POST does, and any other keeps its
// verb and body; the fields that describe the body go only with it, and "Authorization",
// "Proxy-Authorization", "Cookie" and "Host" only to the first URL's origin (scheme, host and
// port). An answer whose "Location" lines differ is the result, not a redirect. Only the
// answer's head counts: a line folded into the field before it is part of that field, and a
// chunked body's trailer gives no field.
// A redirect that cannot be followed (an eleventh, to another scheme) fails the connection.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/BaseTypes.h"

namespace rtl {
class TStream;
}

namespace ios {

using NSHTTPHeaderFields = std::vector<std::pair<rtl::String, rtl::String>>;

// A request body sent in pieces, in order: bytes, or bytes read from a stream while the
// request goes out.
class NSURLRequestBody {
 public:
  NSURLRequestBody();
  NSURLRequestBody(NSURLRequestBody&&) noexcept;
  NSURLRequestBody& operator=(NSURLRequestBody&&) noexcept;
  ~NSURLRequestBody();

  void appendBytes(std::string_view ABytes);
  // ACount bytes of AStream from its position now; the stream must outlive the connection.
  // AOwned, when given, is AStream, kept with the body.
  void appendStream(rtl::TStream& AStream, rtl::Int64 ACount, std::unique_ptr<rtl::TStream> AOwned = nullptr);
  rtl::Int64 length() const { return FLength; }

 private:
  friend class NSURLConnection;
  struct TPart;
  std::vector<TPart> FParts;
  rtl::Int64 FLength = 0;
};

class NSMutableURLRequest {
 public:
  // ATimeoutInterval: the seconds the connection waits for the server (to connect, or for
  // the next byte) before it fails.
  NSMutableURLRequest(rtl::String AURL, double ATimeoutInterval);

  const rtl::String& URL() const { return FURL; }
  double timeoutInterval() const { return FTimeoutInterval; }
  // "GET" at first. Raises EArgumentException for a verb that is empty or holds a blank or
  // a control character.
  void setHTTPMethod(const rtl::String& AMethod);
  const rtl::String& HTTPMethod() const { return FMethod; }
  // Replaces an earlier value of AField (names compare without case). Raises
  // EArgumentException for a value with CR or LF, and for a name that is no field name:
  // neither may split the request.
  void setValueForHTTPHeaderField(const rtl::String& AValue, const rtl::String& AField);
  const NSHTTPHeaderFields& allHTTPHeaderFields() const { return FHeaders; }
  // Sent with every verb but a GET or HEAD without one, framed by its length as sent: a
  // "Content-Length" or "Transfer-Encoding" among the fields never goes out.
  void setHTTPBody(NSURLRequestBody ABody) { FBody = std::move(ABody); }
  NSURLRequestBody& HTTPBody() { return FBody; }

 private:
  rtl::String FURL;
  double FTimeoutInterval;
  rtl::String FMethod = u"GET";
  NSHTTPHeaderFields FHeaders;
  NSURLRequestBody FBody;
};

// The answer's status and fields, of the last response after redirects, from its head
// (never its trailer).
struct NSHTTPURLResponse {
  rtl::Integer statusCode = 0;
  // -1 when the server did not say.
  rtl::Int64 expectedContentLength = -1;
  // In arrival order; a repeated name's values joined with ", " ("Location" keeps its first).
  NSHTTPHeaderFields allHeaderFields;
};

// An answer as the system's URL cache would keep it. The connections here keep no URL
// cache: they never offer one to a delegate.
struct NSCachedURLResponse {
  NSHTTPURLResponse response;
  std::string data;
};

class NSURLConnection;

// What a connection calls, on the thread whose run loop runs it: the response once, its
// body in arrival order, then either the finish or the failure, never both.
class NSURLConnectionDataDelegate {
 public:
  virtual ~NSURLConnectionDataDelegate() = default;
  virtual void connectionDidReceiveResponse(NSURLConnection& AConnection, const NSHTTPURLResponse& AResponse) = 0;
  virtual void connectionDidReceiveData(NSURLConnection& AConnection, std::string_view AData) = 0;
  virtual void connectionDidFinishLoading(NSURLConnection& AConnection) = 0;
  // AError: a sentence saying what went wrong (no network, the time-out, a TLS failure, an
  // answer cut short).
  virtual void connectionDidFailWithError(NSURLConnection& AConnection, const rtl::String& AError) = 0;
};

class NSURLConnection {
 public:
  // ADelegate outlives the connection. Nothing is sent before start.
  NSURLConnection(NSMutableURLRequest ARequest, NSURLConnectionDataDelegate& ADelegate);
  // Cancels. Not from within the connection's own delegate calls.
  ~NSURLConnection();
  NSURLConnection(const NSURLConnection&) = delete;
  NSURLConnection& operator=(const NSURLConnection&) = delete;

  // Schedules the request on the calling thread's run loop; the delegate hears of it while
  // that loop runs. A request that cannot be made (libcurl missing) fails there too.
  void start();
  // Ends the exchange: the delegate hears nothing more. Allowed from the delegate's calls.
  void cancel();

 private:
  friend class NSRunLoop;
  struct TState;
  std::unique_ptr<TState> F;
};

// The run loop of one thread: what its connections receive is delivered while it runs.
class NSRunLoop {
 public:
  static NSRunLoop& currentRunLoop();
  ~NSRunLoop();

  // Runs once: on the main thread first the application's pending calls and due timers,
  // then waits up to ASeconds for the connections scheduled here and delivers what they
  // received. Returns at once when none is scheduled. What a delegate call raises ends its
  // connection (as a cancel) and propagates from here.
  void runUntilDate(double ASeconds);

 private:
  friend class NSURLConnection;
  NSRunLoop() = default;
  struct TLoop;
  std::unique_ptr<TLoop> F;
};

}  // namespace ios
