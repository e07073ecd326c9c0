/*
 * Fills one process-wide list of sort keys paired with untyped record pointers, then hands the
 * records out one by one to a caller that keeps the position. A build drops the old list, collects
 * the keys, sorts, and installs the result as its last step; the walking functions find it only
 * when given the same book or diary object it was built for. Keys are copied at build time, so a
 * later edit does not move a record, whereas the tagged flag and date range are tested during the
 * walk.
 */
#include "core/RecordSelection.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BookData.h"
#include "core/DiaryData.h"
#include "core/IndexListModel.h"
#include "core/QuickReports.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "core/WinText.h"

namespace {

struct TSelectionLine {
  std::string key;
  void* object = nullptr;  // a TRecord of the book or a TReminders of the diary; none once forgotten
  int rank = 0;            // orders equal keys: the entry's line in the index list
};

// A build sets either book or diary, and that choice fixes the type to which the untyped object
// pointers are cast back.
struct TSelection {
  const TBookData* book = nullptr;
  const TDiaryData* diary = nullptr;
  std::vector<TSelectionLine> lines;
};

std::unique_ptr<TSelection>& Selection() {
  static std::unique_ptr<TSelection> selection;
  return selection;
}

// Sorted by the keys with letter case ignored; equal keys by rank, then in the order added.
void SortSelection(TSelection& s) {
  // Lines of the index-list scope and of a diary all keep rank 0, so their order among equal keys
  // rests on the sort being stable.
  std::stable_sort(s.lines.begin(), s.lines.end(), [](const TSelectionLine& a, const TSelectionLine& b) {
    const int c = CompareText(a.key, b.key);
    return c != 0 ? c < 0 : a.rank < b.rank;
  });
}

// Entries of equal keys walk as the index list shows them: each line's entry ranks by its line,
// entries without a line after them (in the order added).
void RankByLines(TSelection& s, const TIndexListModel& listBox) {
  std::unordered_map<const void*, int> lineOf;
  lineOf.reserve(static_cast<std::size_t>(listBox.Count()));
  for (int i = 0; i < listBox.Count(); ++i) lineOf.emplace(listBox.EntryAt(i), i);
  for (auto& line : s.lines) {
    const auto it = lineOf.find(line.object);
    line.rank = it != lineOf.end() ? it->second : std::numeric_limits<int>::max();
  }
}

const TSelection* SelectionOf(const TBookData& book) {
  const auto& s = Selection();
  return s && s->book == &book ? s.get() : nullptr;
}

const TSelection* SelectionOf(const TDiaryData& diary) {
  const auto& s = Selection();
  return s && s->diary == &diary ? s.get() : nullptr;
}

}  // namespace

void BuildRecordSelection(TBookData& book, int scope, int dataType, int sortField, const TIndexListModel* listBox) {
  FreeRecordSelection();
  if (dataType < pdEntries || dataType > pdCallLogs) return;
  auto s = std::make_unique<TSelection>();
  s->book = &book;
  if (scope >= psIndexList) {
    const TIndexList& keys = book.DefaultKeys();
    auto add = [&](TRecord* entry) {
      // The entry is not const, so this picks the SortText form that first applies the default
      // keys; a build can therefore rewrite an entry's own key list.
      if (entry) s->lines.push_back(TSelectionLine{entry->SortText(keys, sortField), entry});
    };
    if (scope == psIndexList) {
      if (listBox) {
        s->lines.reserve(static_cast<std::size_t>(listBox->Count()));
        for (int i = 0; i < listBox->Count(); ++i) add(listBox->EntryAt(i));
      }
    } else {
      TRecordList& entries = book.Entries();
      s->lines.reserve(static_cast<std::size_t>(entries.Count()));
      for (int i = 0; i < entries.Count(); ++i) add(entries.Get(i));
      // Needed only here, because these entries were added in book order; the index-list scope
      // already adds them in line order.
      if (listBox) RankByLines(*s, *listBox);
    }
    SortSelection(*s);
  }
  Selection() = std::move(s);
}

void BuildRecordSelection(TDiaryData& diary, int dataType) {
  FreeRecordSelection();
  if (dataType != pdDiaryEvents) return;
  auto s = std::make_unique<TSelection>();
  s->diary = &diary;
  TRemindersList& events = diary.Events();
  s->lines.reserve(static_cast<std::size_t>(events.Count()));
  for (int i = 0; i < events.Count(); ++i) {
    TReminders* event = events.Get(i);
    if (event) s->lines.push_back(TSelectionLine{event->SortKey(kReminderSortDateTime), event});
  }
  SortSelection(*s);
  Selection() = std::move(s);
}

TRecord* NextSelectedRecord(const TBookData& book, int scope, const TIndexListModel* listBox, int& position) {
  if (scope == psSelectedEntry) {
    if (position >= 0 || !listBox) return nullptr;
    const int line = listBox->ItemIndex();
    if (line < 0) return nullptr;
    position = line;
    return listBox->EntryAt(line);
  }
  const TSelection* s = SelectionOf(book);
  if (!s) return nullptr;
  if (scope != psIndexList && scope != psTagged && scope != psAllEntries) return nullptr;
  const int count = static_cast<int>(s->lines.size());
  if (position < -1) position = -1;
  while (position + 1 < count) {
    ++position;
    auto* entry = static_cast<TRecord*>(s->lines[static_cast<std::size_t>(position)].object);
    if (!entry) continue;  // freed while the run went on
    if (scope == psTagged && !entry->Tagged()) continue;
    return entry;
  }
  position = count;
  return nullptr;
}

TReminders* NextEventInRange(const TDiaryData& diary, const TQReport& dates, int& position) {
  const TSelection* s = SelectionOf(diary);
  if (!s) return nullptr;
  const int count = static_cast<int>(s->lines.size());
  if (position < -1) position = -1;
  while (position + 1 < count) {
    ++position;
    auto* event = static_cast<TReminders*>(s->lines[static_cast<std::size_t>(position)].object);
    if (event && event->InDateRange(dates.AllDates, dates.IncludeCompleted, dates.FirstDate, dates.LastDate))
      return event;
  }
  position = count;
  return nullptr;
}

int CountDiaryEventsInRange(const TDiaryData& diary, bool allDates, bool includeCompleted, TDateTime firstDate,
                            TDateTime lastDate) {
  int count = 0;
  // Counts straight from the diary with the test NextEventInRange uses, so no selection has to be
  // built first.
  for (const auto& event : diary.Events())
    if (event && event->InDateRange(allDates, includeCompleted, firstDate, lastDate)) ++count;
  return count;
}

void FreeRecordSelection() { Selection().reset(); }

bool HasRecordSelection() { return Selection() != nullptr; }

bool RecordSelectionUses(const TBookData& book) { return SelectionOf(book) != nullptr; }

bool RecordSelectionUses(const TDiaryData& diary) { return SelectionOf(diary) != nullptr; }

void RecordSelectionForget(const TBookData& book, const TRecord* entry) {
  auto& s = Selection();
  if (!s || s->book != &book || !entry) return;
  // The line stays and only its pointer is cleared: erasing it would shift later lines under a
  // walk in progress and make it skip one.
  for (auto& line : s->lines)
    if (line.object == entry) line.object = nullptr;
}
