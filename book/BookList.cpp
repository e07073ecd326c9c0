// The index list of the address book window: filling it under the active search, showing the
// selected entry, the status texts, selecting a given entry, and setting or removing the search.
#include <QColor>
#include <algorithm>

#include "book/Book.h"
#include "book/BookHost.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/Format.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/SavedSearches.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "platform/OwnerDraw.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrSearchActive = 86;  // "Search Active"
constexpr int kStrAllEntries = 87;    // "All Entries"

}  // namespace

void TBook::SetStatusInfo(const std::string& text) {
  BookHost().SetStatusText("Status_info", FromAnsi(text), QColor(Qt::black));
}

bool TBook::HasSelectedLine() const { return indexList_.InRange(indexList_.ItemIndex()); }

TRecord* TBook::SelectedEntry() const { return indexList_.EntryAt(indexList_.ItemIndex()); }

// A line without an entry, or a window without book data, gets the default look. With no search
// set, passesSearch is true for the line.
TIndexLineLook TBook::LineLook(int line) {
  TIndexLineLook look;
  const TRecord* entry = indexList_.EntryAt(line);
  if (!entry || !bookData_) return look;
  look.displayText = entry->DisplayText(bookData_->DefaultKeys());
  look.alarmState = entry->AlarmState();
  look.tagged = entry->Tagged();
  const TFilter* search = bookData_->Filters().CurrentFilter();
  look.passesSearch = !search || search->Matches(*entry, indexList_.TextAt(line));
  return look;
}

// Rebuilds the list from the book's entries that pass the search, then picks a line and lets
// ListBoxChange load its entry. The list holds pointers to the book's records, not copies of them.
void TBook::FillEntryList() {
  TBusyCursor busy;
  indexList_.Clear();
  indexList_.BeginUpdate();
  const int n = GetEntryCount(*bookData_);
  for (int i = 0; i < n; ++i) {
    TRecord* entry = GetEntry(*bookData_, i);
    if (!entry) continue;
    // The same text is tested by the search and becomes the list line, so it may be moved away
    // only after the test.
    std::string sortText = ListedEntryFieldText(*bookData_, *entry, -1);
    if (EntryPassesFilter(*bookData_, i, sortText)) indexList_.Add(std::move(sortText), entry);
  }
  indexList_.EndUpdate();

  int selected = 0;
  int top = -1;
  if (Options().SaveSelection) {
    const int stored = GetBookListIndex(*bookData_);
    if (stored >= 0 && stored < indexList_.Count()) {
      selected = stored;
      top = GetBookTopIndex(*bookData_);
    }
  }
  indexList_.SetItemIndex(selected);
  if (top >= 0) indexList_.SetTopIndex(top);
  ListBox->IndicateReminders = Options().IndicateReminders;
  ListBox->TagColour = ToQColor(Options().TagColor);
  ListBox->viewport()->update();
  ListBoxChange();
  ShowSearchState();
  ShowEntryCount();
}

void TBook::ListBoxChange() {
  if (indexList_.Count() > 0) {
    // SelectedEntry is dereferenced next, so a list with lines must have a valid selection first.
    if (!HasSelectedLine()) indexList_.SetItemIndex(0);
    LoadCurrentEntry(*bookData_, *SelectedEntry());
    SetStatusInfo(GetCurrentEntryDisplayText(*bookData_));
  } else {
    // An empty list still needs a current entry for the pages to show, so a new one takes the
    // place of the last.
    NewCurrentEntry(*bookData_);
    SetStatusInfo(std::string());
  }
  ShowCurrentEntry();
  SetEditState(Updating(), ShownAddressTab());
}

void TBook::ShowEntryCount() {
  BookHost().SetStatusText("Status_Number",
                           FromAnsi(Format("%d of %d", {indexList_.Count(), GetEntryCount(*bookData_)})),
                           QColor(Qt::black));
}

void TBook::ShowSearchState() {
  if (IsFilterActive(*bookData_))
    BookHost().SetStatusText("Status_Filter", FromAnsi(LoadStr(kStrSearchActive)), QColor(Qt::red));
  else
    BookHost().SetStatusText("Status_Filter", FromAnsi(LoadStr(kStrAllEntries)), QColor(Qt::black));
}

void TBook::SelectListedEntry(TRecord* entry) {
  if (!entry) return;
  const int i = indexList_.IndexOfEntry(entry);
  if (i < 0) return;
  const int n = height() / std::max(1, ListBox->ItemHeight()) - 1;
  const int h = n / 2 - 1;
  indexList_.SetTopIndex(std::max(0, i - h));
  indexList_.SetItemIndex(i);
  ListBoxChange();
}

void TBook::SetFilterClick() {
  // Refused during an edit, because refilling the list loads an entry over the one being edited.
  if (edit_.Editing() || !BookWindowHooks().ShowSearch) return;
  if (BookWindowHooks().ShowSearch(*this)) {
    FillEntryList();
    NoteChange();
  }
}

void TBook::RemoveFilterClick() {
  if (edit_.Editing()) return;
  // The search must go before the refill, which tests each entry against it.
  ResetSearch(*bookData_);
  FillEntryList();
  NoteChange();
}
