// The preview file: the recorded pages of a preview run, written page by page while the run
// goes on, with an index of page offsets at the end so that any page is read without reading
// the pages before it. The file is the user's own (the engine creates it user-only) and is
// removed by the preview when it closes.
//
// Layout (little-endian): "QDXPRV01"; long copies; double page width and height; then each page
// as a long call count and the calls; then one 64-bit offset per page; then the long page count
// and the 64-bit offset of that index.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/ReportRecorder.h"

class TPreviewFileWriter {
 public:
  // Creates (or truncates) the file; Ok() false when it cannot be written.
  TPreviewFileWriter(const std::string& fileName, int copies, double pageWidth, double pageHeight);
  ~TPreviewFileWriter();
  TPreviewFileWriter(const TPreviewFileWriter&) = delete;
  TPreviewFileWriter& operator=(const TPreviewFileWriter&) = delete;

  bool Ok() const { return file_ != nullptr && ok_; }
  void WritePage(const TRecordedPage& page);
  // Writes the index; false when anything failed.
  bool Finish();

 private:
  std::FILE* file_ = nullptr;
  bool ok_ = true;
  std::vector<std::uint64_t> offsets_;
  std::uint64_t position_ = 0;
  void Write(const std::string& bytes);
};

class TPreviewFile {
 public:
  // Opens a preview file; false when it cannot be read or its header or index is damaged.
  bool Open(const std::string& fileName);
  int PageCount() const { return static_cast<int>(offsets_.size()); }
  int Copies() const { return copies_; }
  double PageWidth() const { return pageWidth_; }
  double PageHeight() const { return pageHeight_; }
  // Reads page i (0-based); false for a page out of range or damaged (page then empty).
  bool ReadPage(int i, TRecordedPage& page) const;

 private:
  std::string fileName_;
  int copies_ = 1;
  double pageWidth_ = 0, pageHeight_ = 0;
  std::vector<std::uint64_t> offsets_;
  std::uint64_t indexStart_ = 0;
};

// Parses one page's bytes (a call count and the calls); false when they are damaged.
bool ParsePreviewPage(const std::string& bytes, TRecordedPage& page);
