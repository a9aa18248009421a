// The web servers of the wine header line cases, a program of this machine: serves the routes
// of HeaderLineRoutes.h on two ports of 127.0.0.1 (two origins), prints their roots on one
// line and ends when its input does.
#include "support/HeaderLineRoutes.h"
#include "support/LocalHttpServer.h"

int main() { return testsupport::ServeUntilInputEnds(testsupport::HeaderLineRoutes, 2); }
