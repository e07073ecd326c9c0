// The directory of a benchmark program's files (made once under /tmp, removed at the end) and
// the main of every benchmark program.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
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

// Runs the registered benchmarks with the configuration directory (and the defaults file) in
// the scratch directory, not the user's.
inline int RunBenchmarksInWorkDir(int argc, char** argv) {
  setenv("XDG_CONFIG_HOME", WorkDir().c_str(), 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(WorkDir());
  return 0;
}
