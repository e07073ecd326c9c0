// Sets an environment variable (or, with no value, removes it) for the lifetime of the object;
// the variable's former value, or its absence, is back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

class TEnvVar {
 public:
  TEnvVar(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ~TEnvVar() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  TEnvVar(const TEnvVar&) = delete;
  TEnvVar& operator=(const TEnvVar&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};
