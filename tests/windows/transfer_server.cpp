// The web servers of the wine transfer cases, a program of this machine: serves the routes of
// TransferRoutes.h on two ports of 127.0.0.1 (two origins), prints their roots on one line
// ("http://127.0.0.1:port http://127.0.0.1:port") and ends when its input does.
#include "installer-support/TransferRoutes.h"
#include "support/LocalHttpServer.h"

int main() {
  brantel::cases::TTransferRecord received;
  return testsupport::ServeUntilInputEnds(
      [&received](httplib::Server& AServer) { brantel::cases::TransferRoutes(AServer, received); }, 2);
}
