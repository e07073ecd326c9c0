/*
 * Finds texts by number with a binary search; an unknown number gives the empty text.
 */
#include "core/Strings.h"

#include <algorithm>

#include "resources/StringTable.h"

namespace {

const TStringEntry* Find(int id) {
  const auto table = StringTableEntries();
  // The table must be sorted by ascending id; the search can stop at a larger id, hence the
  // equality test below.
  auto it = std::lower_bound(table.begin(), table.end(), id, [](const TStringEntry& e, int key) { return e.id < key; });
  return (it != table.end() && it->id == id) ? &*it : nullptr;
}

}  // namespace

std::string LoadStr(int id) {
  const TStringEntry* e = Find(id);
  return e ? std::string(e->text) : std::string();
}

bool HasStr(int id) { return Find(id) != nullptr; }

std::string FmtLoadStr(int id, std::initializer_list<FmtArg> args) { return Format(LoadStr(id), args); }
