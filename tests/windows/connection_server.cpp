// The servers of the wine connection cases, a program of this machine: two TKeepAliveServer
// with the answers of ConnectionCaseAnswers.h (two origins) and a third server whose /root and /other
// give what each of the two recorded (TKeepAliveServer::RequestLines). Prints the three roots
// on one line and ends when its input does.
#include <cstdio>
#include <iostream>
#include <string>

#include "support/ConnectionCaseAnswers.h"
#include "support/KeepAliveServer.h"
#include "support/LocalHttpServer.h"

int main() {
  const auto answer = [](const testsupport::TRecordedRequest& ARequest) {
    return testsupport::ConnectionCaseAnswer(ARequest.Method, ARequest.Target);
  };
  testsupport::TKeepAliveServer root(answer), other(answer);
  const testsupport::TLocalHttpServer records([&](httplib::Server& AServer) {
    AServer.Get("/root", [&](const httplib::Request&, httplib::Response& AResponse) {
      AResponse.set_content(root.RequestLines(), "text/plain");
    });
    AServer.Get("/other", [&](const httplib::Request&, httplib::Response& AResponse) {
      AResponse.set_content(other.RequestLines(), "text/plain");
    });
  });
  std::printf("%s %s %s\n", root.Url("").c_str(), other.Url("").c_str(), records.Url("").c_str());
  std::fflush(stdout);
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
