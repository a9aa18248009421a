// Runs the internet layer on the system's library under wine from several threads at once,
// against servers that keep connections open and record what each one carried:
//   shared_connection_cases ROOT OTHER RECORDS   the table of SharedConnectionCases.h with two
//                                                and with four threads against the server at
//                                                ROOT, whose record RECORDS/root gives
//                                                (connection_server)
// Exits with 0 when everything passed.
#include "ThreadedCaseRuns.h"
#include "support/SharedConnectionCases.h"

int main(int argc, char** argv) {
  return testsupport::RunThreadedCases(argc, argv, "shared_connection_cases", {2, 4},
                                       testsupport::RunSharedConnectionCases);
}
