// What both fuzz targets share: a private directory for the file each input is written to.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz {

// A file in a directory made for this process, removed at exit.
inline const std::string& InputFile(const char* name) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/qdx-fuzz-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) std::abort();
    return std::string(made);
  }();
  static const std::string file = dir + "/" + name;
  static const struct TCleanup {
    ~TCleanup() {
      std::remove(file.c_str());
      rmdir(dir.c_str());
    }
  } cleanup;
  return file;
}

inline void WriteInput(const std::string& file, const std::uint8_t* data, std::size_t size) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace fuzz
