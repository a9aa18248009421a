#pragma once
// Whole PUTs on the system's internet library alone, with the steps of testsupport's PutWhole
// (SharedConnectionCases.h): the peer of internet_bench.
#include <string>

class TSystemInternetPut {
 public:
  // A session and a connection to 127.0.0.1:APort.
  explicit TSystemInternetPut(int APort);
  ~TSystemInternetPut();
  TSystemInternetPut(const TSystemInternetPut&) = delete;
  TSystemInternetPut& operator=(const TSystemInternetPut&) = delete;

  // The answer to a PUT of ABody to ATarget, read to its end; "" where a step failed.
  std::string PutWhole(const std::string& ATarget, const std::string& ABody) const;

 private:
  void* FSession;
  void* FConnection;
};
