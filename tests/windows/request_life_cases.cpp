// Runs the internet layer on the system's library under wine against a server that keeps
// connections open and records what each one carried:
//   request_life_cases ROOT OTHER RECORDS   the table of RequestLifeCases.h on one thread and
//                                           on eight against the server at ROOT, whose record
//                                           RECORDS/root gives (connection_server)
// Exits with 0 when everything passed.
#include "ThreadedCaseRuns.h"
#include "support/RequestLifeCases.h"

int main(int argc, char** argv) {
  return testsupport::RunThreadedCases(argc, argv, "request_life_cases", {1, 8}, testsupport::RunRequestLifeCases);
}
