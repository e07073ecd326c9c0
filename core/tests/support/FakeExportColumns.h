// A fixed set of export column slots for the tests of the CSV row writers.
#pragma once

#include <array>
#include <initializer_list>

#include "core/ExportColumns.h"

class TFakeExportColumns : public IExportColumns {
 public:
  // Slots 0, 1, 2 ... take the codes in order; the rest stay empty (-1).
  TFakeExportColumns(std::initializer_list<int> codes, int addressSplit = 1) : split_(addressSplit) {
    slots_.fill(-1);
    int i = 0;
    for (int code : codes)
      if (i < kExportColumnSlots) slots_[static_cast<std::size_t>(i++)] = code;
  }
  void SetSlot(int i, int code) {
    if (i >= 0 && i < kExportColumnSlots) slots_[static_cast<std::size_t>(i)] = code;
  }
  int GetColumn(int slot) const override {
    return slot >= 0 && slot < kExportColumnSlots ? slots_[static_cast<std::size_t>(slot)] : -1;
  }
  int GetAddressSplit() const override { return split_; }

 private:
  std::array<int, kExportColumnSlots> slots_{};
  int split_;
};
