// Saves the program options (Options()) and the recently used files list, and puts both back when
// it goes, so that a test may change any option without leaking it into the next test.
#pragma once

#include <array>

#include "core/CommonFiles.h"
#include "core/ProgramSettings.h"

class TScopedOptions {
 public:
  TScopedOptions() : options_(Options()), mru_(MRUList()) {}
  ~TScopedOptions() {
    Options() = options_;
    MRUList() = mru_;
  }
  TScopedOptions(const TScopedOptions&) = delete;
  TScopedOptions& operator=(const TScopedOptions&) = delete;

 private:
  TProgramOptions options_;
  std::array<TMRUItem, kMRUCount> mru_;
};
