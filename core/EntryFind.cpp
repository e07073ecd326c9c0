/*
 * Searches the listed entries line by line with a temporary filter and keeps the one search state
 * that lives as long as the program.
 */
#include "core/EntryFind.h"

#include <memory>

#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/Search.h"

TEntryFindState& EntryFindState() {
  static TEntryFindState state;
  return state;
}

int FindListedEntry(const TIndexListModel& list, const TRule& rule, int selected, bool downwards, bool next) {
  const int count = list.Count();
  if (!list.InRange(selected)) {
    if (!downwards) return -1;
    selected = 0;
    // The selection was made up, so the first line itself must still be tested.
    next = false;
  }
  TFilter search;
  search.Rules().Add(std::make_unique<TRule>(rule));
  const int step = downwards ? 1 : -1;
  for (int i = next ? selected + step : selected; i >= 0 && i < count; i += step) {
    const TRecord* entry = list.EntryAt(i);
    if (entry && search.Matches(*entry, std::string_view())) return i;
  }
  return -1;
}
