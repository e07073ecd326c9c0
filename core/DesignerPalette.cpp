/*
 * Builds the item lists of the designer's two palettes and works out which buttons stay down after
 * a press. Fixed lists pair a row of kinds with consecutive string resources, while the entry
 * fields take their names from the open book or from the defaults file. The functions keep no
 * state between calls: the caller passes the button states in and gets the new ones back.
 */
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
    // The item's code is also its offset from the first string, so the order of the kinds must
    // match the order of the string resources.
    items.push_back({code, kind, LoadStr(firstString + code)});
    ++code;
  }
  return items;
}

// With a book this gives 17 names, codes 0 to 16. Without one LoadFieldNameList decides how many
// there are, and the loop below stops at kPaletteItemLimit.
std::vector<TLayoutRecord> EntryItems(const TBookData* book, const std::string& defaultsFile) {
  std::vector<std::string> names;
  if (book) {
    for (int code = 0; code <= kLastBookCode; ++code) {
      std::string caption = Trim(BookFieldCaption(*book, code).value_or(std::string()));
      // A blank caption at code 7 becomes "Field 07", so the "Unlabled" fallback further down can
      // only apply to names from the defaults file.
      names.push_back(caption.empty() ? Format(kFieldFormat, {code}) : caption);
    }
  } else {
    LoadFieldNameList(names, defaultsFile);
  }
  std::vector<TLayoutRecord> items;
  for (int code = 0; code < static_cast<int>(names.size()) && code < kPaletteItemLimit; ++code) {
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
      // Codes start at 0 here too, so diary code n shares its string with reminder code n + 1:
      // code 0 is string 3051 in both counts.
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
    // Codes run on from the eight common objects while the strings start afresh: the third kind
    // gets code 10 and string 3000 + 10 - 8 = 3002.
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

std::vector<bool> PaletteDownAfterPress(const std::vector<int>& kinds, std::vector<bool> down, int pressed) {
  const std::size_t n = std::min(kinds.size(), down.size());
  // An index outside either vector, or a button that the press has just released, leaves the
  // states as they came.
  if (pressed < 0 || static_cast<std::size_t>(pressed) >= n || !down[static_cast<std::size_t>(pressed)]) return down;
  const int kind = kinds[static_cast<std::size_t>(pressed)];
  // With a data field, a multi-line field and a date all down, pressing the date releases both
  // fields, while pressing the data field releases only the date.
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<int>(i) != pressed && down[i] && !PaletteItemsCombine(kind, kinds[i])) down[i] = false;
  return down;
}
