// Printing set-ups for tests: a paper-size library of a few papers in place of stocklib.so, and
// a book fixture that uses it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/PrintLists.h"
#include "core/StockPapers.h"
#include "core/tests/support/BookFixture.h"

// A library with papers by kind (index = position); GetPaper answers false where a name is "-".
class TFakeStockLibrary : public IStockPaperLibrary {
 public:
  explicit TFakeStockLibrary(std::vector<std::vector<TStockPaperRecord>> kinds) : kinds_(std::move(kinds)) {}
  int NumberOfPapers(int kind) override {
    return kind >= 0 && kind < static_cast<int>(kinds_.size()) ? static_cast<int>(kinds_[kind].size()) - 1 : 0;
  }
  bool GetPaper(int kind, int index, TStockPaperRecord& record) override {
    if (kind < 0 || kind >= static_cast<int>(kinds_.size())) return false;
    if (index < 0 || index >= static_cast<int>(kinds_[kind].size())) return false;
    if (kinds_[kind][index].Name == "-") return false;
    record = kinds_[kind][index];
    return true;
  }

 private:
  std::vector<std::vector<TStockPaperRecord>> kinds_;
};

inline TStockPaperRecord StockPaper(const std::string& name, int paperId, int units, double w, double h) {
  TStockPaperRecord r;
  r.Name = name;
  r.PaperId = paperId;
  r.Units = units;
  r.Width = w;
  r.Height = h;
  return r;
}

// Envelopes: DL; label sheets: a 3 x 7 sheet on A4 (70 x 42.3 mm labels, top margin 0.5 mm);
// sheets: A4 and Letter.
inline std::vector<std::vector<TStockPaperRecord>> DefaultStockKinds() {
  TStockPaperRecord labels = StockPaper("A4 Labels 3 x 7", 9, 1, 210, 297);
  labels.LabelWidth = 70;
  labels.LabelHeight = 42.3;
  labels.Across = 3;
  labels.Down = 7;
  labels.TopMargin = 0.5;
  labels.LeftMargin = 0;
  return {{StockPaper("DL Envelope, 110 x 220 mm", 27, 1, 220, 110)},
          {labels},
          {StockPaper("A4, 210 x 297 mm", 9, 1, 210, 297), StockPaper("Letter, 8\xBD x 11 in.", 1, 0, 8.5, 11)}};
}

// A book fixture (its own configuration directory, pinned formats, fixed clock, recording UI,
// one open book) whose paper-size library is the table above; the print lists and the library
// are put back afterwards.
class PrintFixture : public BookFixture {
 protected:
  void SetUp() override {
    BookFixture::SetUp();
    UseStockKinds(DefaultStockKinds());
  }
  void TearDown() override {
    while (PrintListsLoaded()) FreePrintLists();
    SetStockLibraryOpener(savedOpener_);
    BookFixture::TearDown();
  }
  void UseStockKinds(std::vector<std::vector<TStockPaperRecord>> kinds) {
    auto opener = [kinds] { return std::make_unique<TFakeStockLibrary>(kinds); };
    auto previous = SetStockLibraryOpener(opener);
    if (!openerSaved_) savedOpener_ = std::move(previous), openerSaved_ = true;
  }
  void NoStockLibrary() {
    auto previous = SetStockLibraryOpener(nullptr);
    if (!openerSaved_) savedOpener_ = std::move(previous), openerSaved_ = true;
  }
  std::string Config(const std::string& name) const { return Options().ConfigDirectory + "/" + name; }

  TStockLibraryOpener savedOpener_;
  bool openerSaved_ = false;
};
