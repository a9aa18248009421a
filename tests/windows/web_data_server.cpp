// The web server of the wine web data cases, a program of this machine: serves the routes of
// WebDataRoutes.h on 127.0.0.1, prints its "http://127.0.0.1:port" and ends when its input
// does.
#include "installer-support/WebDataRoutes.h"
#include "support/LocalHttpServer.h"

int main() { return testsupport::ServeUntilInputEnds(brantel::cases::WebDataRoutes); }
