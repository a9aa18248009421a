#pragma once
// Sets (or, with nullopt, unsets) an environment variable for the lifetime of the scope;
// the previous state comes back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value) : FName(std::move(name)) {
    if (const char* previous = std::getenv(FName.c_str())) FPrevious = previous;
    Apply(value);
  }
  ~ScopedEnv() { Apply(FPrevious); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      setenv(FName.c_str(), value->c_str(), 1);
    else
      unsetenv(FName.c_str());
  }

  std::string FName;
  std::optional<std::string> FPrevious;
};

}  // namespace testsupport
