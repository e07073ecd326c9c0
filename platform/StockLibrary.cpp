/*
 * Puts the plain functions of the stock paper library behind the core's interface. OpenStockLib
 * hands out an object only after the library was loaded and both functions were bound, which is
 * why the calls do not test their pointers.
 */
#include "platform/StockLibrary.h"

#include <cstring>

#include "platform/LibraryLoader.h"
#include "platform/StockRecord.h"
#include "stocklib/StockLib.h"

namespace {

class TStockLib : public IStockPaperLibrary {
 public:
  bool Load() {
    if (!library_.Load(kStockLibFileName)) return false;
    return library_.Bind(kPsNumberOfPapers, number_) && library_.Bind(kPsGetPaper, get_);
  }

  int NumberOfPapers(int kind) override { return number_(static_cast<std::int16_t>(kind)); }

  bool GetPaper(int kind, int index, TStockPaperRecord& record) override {
    TStockPaper raw;
    // Fields that the library does not fill read as zero.
    std::memset(&raw, 0, sizeof raw);
    if (!get_(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index), &raw)) return false;
    record = StockRecordOf(raw);
    return true;
  }

 private:
  TLoadedLibrary library_;
  TPsNumberOfPapers number_ = nullptr;
  TPsGetPaper get_ = nullptr;
};

}  // namespace

std::unique_ptr<IStockPaperLibrary> OpenStockLib() {
  auto library = std::make_unique<TStockLib>();
  if (!library->Load()) return nullptr;
  return library;
}
