/*
 * Keeps the recently used files in one process-wide array, with the used slots moved up or down as
 * names come and go.
 */
#include "core/RecentFiles.h"

#include "core/WinText.h"

namespace {

struct TMRUState {
  std::array<TMRUItem, kMRUCount> items;
};

TMRUState& MRUState() {
  static TMRUState s;
  return s;
}

}  // namespace

std::array<TMRUItem, kMRUCount>& MRUList() { return MRUState().items; }

int IndexOfMRU(std::string_view fileName) {
  // An empty name marks a free slot, so without this test it would match one.
  if (fileName.empty()) return -1;
  const auto& items = MRUState().items;
  for (int i = 0; i < kMRUCount; ++i)
    if (items[i].Name == fileName) return i;
  return -1;
}

void UpdateMRU(std::string_view fileName, std::string_view type, bool add) {
  if (fileName.empty()) return;
  auto& items = MRUState().items;
  const int i = IndexOfMRU(fileName);
  if (add) {
    if (i >= 0) return;
    // Runs from the end backwards so that each name is moved on before its slot is overwritten.
    for (int k = kMRUCount - 1; k > 0; --k) items[k] = std::move(items[k - 1]);
    items[0] = TMRUItem{std::string(fileName), std::string(type)};
  } else {
    if (i < 0) return;
    for (int k = i; k < kMRUCount - 1; ++k) items[k] = std::move(items[k + 1]);
    items[kMRUCount - 1] = TMRUItem{};
  }
}

std::string MRUMenuCaption(int i) {
  // The range test must precede the array access.
  if (i < 0 || i >= kMRUCount || MRUState().items[i].Name.empty()) return std::string();
  return "&" + IntToStr(i + 1) + " " + MRUState().items[i].Name;
}
