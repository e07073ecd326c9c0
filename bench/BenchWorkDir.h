// The directory of a benchmark program's files (made once under /tmp).
#pragma once

#include <stdlib.h>

#include <string>

inline const std::string& WorkDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/qdx-bench-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) std::abort();
    return std::string(made);
  }();
  return dir;
}
