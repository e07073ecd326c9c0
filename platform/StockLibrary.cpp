#include "platform/StockLibrary.h"

#include <cstring>

#include "core/Real48.h"
#include "platform/LibraryLoader.h"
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
    std::memset(&raw, 0, sizeof raw);
    if (!get_(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index), &raw)) return false;
    record.Name.assign(reinterpret_cast<const char*>(raw.Name + 1), raw.Name[0]);
    record.PaperId = raw.PaperId;
    record.Units = raw.Units;
    record.Width = real48::Decode(raw.Width);
    record.Height = real48::Decode(raw.Height);
    record.TopMargin = real48::Decode(raw.TopMargin);
    record.LeftMargin = real48::Decode(raw.LeftMargin);
    record.LabelWidth = real48::Decode(raw.LabelWidth);
    record.LabelHeight = real48::Decode(raw.LabelHeight);
    record.HorzGap = real48::Decode(raw.HorzGap);
    record.VertGap = real48::Decode(raw.VertGap);
    record.Across = raw.Across;
    record.Down = raw.Down;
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
