// The web server of the wine web data cases, a program of this machine: serves the routes of
// WebDataRoutes.h on 127.0.0.1, prints its "http://127.0.0.1:port" and ends when its input
// does.
#include <cstdio>
#include <iostream>
#include <string>

#include "installer-support/WebDataRoutes.h"
#include "support/LocalHttpServer.h"

int main() {
  const testsupport::TLocalHttpServer server(brantel::cases::WebDataRoutes);
  std::printf("%s\n", server.Url("").c_str());
  std::fflush(stdout);
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
