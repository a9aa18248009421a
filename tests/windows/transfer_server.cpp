// The web server of the wine transfer cases, a program of this machine: serves the routes of
// TransferRoutes.h on 127.0.0.1, prints its "http://127.0.0.1:port" and ends when its input
// does.
#include "installer-support/TransferRoutes.h"
#include "support/LocalHttpServer.h"

int main() {
  brantel::cases::TUploadRecord received;
  return testsupport::ServeUntilInputEnds(
      [&received](httplib::Server& AServer) { brantel::cases::TransferRoutes(AServer, received); });
}
