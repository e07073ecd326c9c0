#include "core/DesignerPalette.h"

#include <algorithm>

#include "core/CommonText.h"
#include "core/Format.h"
#include "core/LayoutObjects.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

constexpr int kStrFirstReminderItem = 3050;     // .. 3060
constexpr int kStrFirstCallLogItem = 3100;      // .. 3108
constexpr int kStrFirstDiaryItem = 3051;        // .. 3059: the reminder items without entry and sort
constexpr int kStrFirstObjectItem = 2000;       // .. 2007
constexpr int kStrFirstEntryObjectItem = 3000;  // .. 3003
constexpr std::string_view kFieldFormat = "Field %.2d";
constexpr std::string_view kUnlabledFormat = "[%.2d] Unlabled";

// The entry fields that take several lines: the address and the notes.
constexpr int kAddressCode = 5;
constexpr int kNotesCode = 16;
constexpr int kLastBookCode = 16;

// The kinds of a fixed list, one per string from the list's first.
std::vector<TLayoutRecord> FixedItems(int firstString, std::initializer_list<int> kinds) {
  std::vector<TLayoutRecord> items;
  int code = 0;
  for (int kind : kinds) {
    items.push_back({code, kind, LoadStr(firstString + code)});
    ++code;
  }
  return items;
}

std::vector<TLayoutRecord> EntryItems(const TBookData* book, const std::string& defaultsFile) {
  std::vector<std::string> names;
  if (book) {
    for (int code = 0; code <= kLastBookCode; ++code) {
      std::string caption = Trim(BookFieldCaption(*book, code).value_or(std::string()));
      names.push_back(caption.empty() ? Format(kFieldFormat, {code}) : caption);
    }
  } else {
    LoadFieldNameList(names, defaultsFile);
  }
  std::vector<TLayoutRecord> items;
  for (int code = 0; code < static_cast<int>(names.size()) && code < kPaletteButtons; ++code) {
    std::string name = Trim(names[code]);
    if (name.empty()) name = Format(kUnlabledFormat, {code});
    const int kind = code == kAddressCode || code == kNotesCode ? okMultiLineField : okDataField;
    items.push_back({code, kind, std::move(name)});
  }
  return items;
}

}  // namespace

std::vector<TLayoutRecord> DataPaletteItems(int dataSource, const TBookData* book, const std::string& defaultsFile) {
  switch (dataSource) {
    case 1: return EntryItems(book, defaultsFile);
    case 2:
      return FixedItems(kStrFirstReminderItem, {okDataField, okDate, okTime, okDataField, okDataField, okDataField,
                                                okDataField, okDate, okDataField, okDataField, okDataField});
    case 3:
      return FixedItems(kStrFirstCallLogItem, {okDataField, okDataField, okDate, okTime, okDate, okTime, okDataField,
                                               okDataField, okDataField});
    case 4:
      return FixedItems(kStrFirstDiaryItem, {okDate, okTime, okDataField, okDataField, okDataField, okDataField, okDate,
                                             okDataField, okDataField});
    default: return {};
  }
}

std::vector<TLayoutRecord> ObjectPaletteItems(int dataSource) {
  std::vector<TLayoutRecord> items = FixedItems(
      kStrFirstObjectItem,
      {okGraphic, okVertLine, okHorzLine, okRectangle, okStaticText, okDatePrinted, okTimePrinted, okPageNumber});
  if (dataSource == 1) {
    const int first = static_cast<int>(items.size());
    int code = first;
    for (int kind : {okRecordCreated, okRecordUpdated, okRecordLastCalled, okReturnAddress}) {
      items.push_back({code, kind, LoadStr(kStrFirstEntryObjectItem + code - first)});
      ++code;
    }
  }
  return items;
}

bool PaletteItemsCombine(int kindA, int kindB) {
  auto dataField = [](int kind) { return kind == okDataField || kind == okMultiLineField; };
  return dataField(kindA) && dataField(kindB);
}

void TDesignerPalette::Reset() {
  items_.clear();
  down_.clear();
  downCount_ = 0;
}

void TDesignerPalette::Fill(const std::vector<TLayoutRecord>& items) {
  Reset();
  const std::size_t n = std::min(items.size(), static_cast<std::size_t>(kPaletteButtons));
  items_.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(n));
  down_.assign(n, false);
}

const TLayoutRecord* TDesignerPalette::Item(int button) const {
  return button >= 0 && button < Count() ? &items_[static_cast<std::size_t>(button)] : nullptr;
}

bool TDesignerPalette::IsDown(int button) const {
  return button >= 0 && button < Count() && down_[static_cast<std::size_t>(button)];
}

bool TDesignerPalette::Press(int button) {
  if (!Item(button)) return false;
  if (IsDown(button)) {
    Release(button);
    return false;
  }
  down_[static_cast<std::size_t>(button)] = true;
  ++downCount_;
  const int kind = items_[static_cast<std::size_t>(button)].Kind;
  for (int i = 0; i < Count(); ++i)
    if (i != button && IsDown(i) && !PaletteItemsCombine(kind, items_[static_cast<std::size_t>(i)].Kind)) Release(i);
  return true;
}

void TDesignerPalette::Release(int button) {
  if (!IsDown(button)) return;
  down_[static_cast<std::size_t>(button)] = false;
  --downCount_;
}

void TDesignerPalette::ReleaseAll() {
  std::fill(down_.begin(), down_.end(), false);
  downCount_ = 0;
}

std::vector<int> TDesignerPalette::DownButtons() const {
  std::vector<int> down;
  for (int i = 0; i < Count(); ++i)
    if (IsDown(i)) down.push_back(i);
  return down;
}
