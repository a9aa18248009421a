#pragma once
// The routes of the servers that judge a caller's header lines (HeaderLineCases.h), for every
// verb: /redirect/<port> answers 302 to http://127.0.0.1:<port>/fields (another origin);
// anything else answers with the fields the request carried, a "name: value" line each, and
// a last line "body: " with the body it read.
#include <httplib.h>

#include <string>

namespace testsupport {

inline void HeaderLineRoutes(httplib::Server& AServer) {
  const auto answer = [](const httplib::Request& ARequest, httplib::Response& AResponse) {
    if (ARequest.path.starts_with("/redirect/")) {
      AResponse.status = 302;
      AResponse.set_header("Location", "http://127.0.0.1:" + ARequest.path.substr(10) + "/fields");
      return;
    }
    std::string fields;
    for (const auto& [name, value] : ARequest.headers) fields += name + ": " + value + "\n";
    AResponse.set_content(fields + "body: " + ARequest.body, "text/plain");
  };
  for (const auto route : {&httplib::Server::Get, &httplib::Server::Put, &httplib::Server::Post})
    (AServer.*route)(".*", answer);
}

}  // namespace testsupport
