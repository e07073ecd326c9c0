// A regular file read piece by piece behind a TStream (see IStreamSource): large files are then
// read without an image of the whole file in memory.
#pragma once

#include <cstddef>
#include <string>

#include "core/Stream.h"

class TFileStreamSource : public IStreamSource {
 public:
  // Opens the file; Opened() tells whether it is a regular file that could be opened.
  explicit TFileStreamSource(const std::string& path);
  ~TFileStreamSource() override;
  TFileStreamSource(const TFileStreamSource&) = delete;
  TFileStreamSource& operator=(const TFileStreamSource&) = delete;

  bool Opened() const { return fd_ >= 0; }
  // Whether a read failed (as opposed to the file simply ending).
  bool ReadFailed() const { return readFailed_; }

  std::size_t Size() const override { return size_; }
  std::size_t ReadAt(std::size_t offset, void* dst, std::size_t n) override;

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
  bool readFailed_ = false;
};
