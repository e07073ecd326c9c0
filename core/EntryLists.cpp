/*
 * Keeps lists of index keys, category numbers, linked documents and logged calls, and moves them
 * to and from a stream. A list is written as a count followed by its items, through the shared
 * templates below. An item reads its fields in the order in which it wrote them, so its stream
 * constructor and its Store must change together. The accessors that take a position go through At
 * and give a neutral value when it finds no item.
 */
#include "core/EntryLists.h"

#include <cmath>
#include <filesystem>

#include "core/CSVFile.h"
#include "core/DateFormat.h"
#include "core/ExportColumns.h"
#include "core/Format.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

// These are the smallest sizes an item can take in the stream, handed to ReadCount when a list is
// loaded. They follow the Store methods and must change with them: a call takes two 8-byte times
// and two texts counted as 2 bytes each, 20 in all.
constexpr std::size_t kMinIndexBytes = 2 + 1;
constexpr std::size_t kMinCategoryInUseBytes = 2;
constexpr std::size_t kMinDocumentBytes = 2 + 2;
constexpr std::size_t kMinLogBytes = 8 + 8 + 2 + 2;

constexpr int kHeadingDocumentManagement = 1011;
constexpr int kStrDocumentAlreadyLinked = 402;

// Linked file names are full paths: the same file whatever "." and ".." steps or doubled
// slashes the name holds; letter case counts.
std::string NormalPath(std::string_view name) {
  // Works on the text alone, without asking the disk: "/a/./b/../c.txt" becomes "/a/c.txt", but a
  // symbolic link and its target stay different names.
  return std::filesystem::path(std::string(name)).lexically_normal().string();
}

template <class List>
void StoreList(List& list, TStream& s) {
  // Packing comes first because the loop calls Store on the items without testing for an empty
  // slot, and the count written must match the items that follow. Storing can therefore change the
  // list, which is why Store of a list is not const.
  list.Pack();
  s.WriteCount(static_cast<std::size_t>(list.Count()));
  for (const auto& item : list) item->Store(s);
}

template <class Item, class List>
void LoadList(List& list, TStream& s, int fileVersion, std::size_t minItemBytes) {
  const std::size_t n = s.ReadCount(minItemBytes);
  list.Reserve(n);
  // The stream is tested before each item, so the item during which reading failed is still added
  // and may be incomplete. Whoever loads a list has to look at the stream's failure state before
  // trusting the contents.
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) list.Add(std::make_unique<Item>(s, fileVersion));
}

// The same for a list that keeps its items by value.
template <class Item, class List>
void LoadValueList(List& list, TStream& s, int fileVersion, std::size_t minItemBytes) {
  const std::size_t n = s.ReadCount(minItemBytes);
  list.Reserve(n);
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) list.Add(Item(s, fileVersion));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Index keys

TIndex::TIndex(TStream& s, int /*fileVersion*/) {
  // The file version is not looked at here, nor in the other item constructors below: one layout
  // serves them all.
  field_ = s.ReadWord();
  sortBy_ = s.ReadFlag();
}

void TIndex::Store(TStream& s) const {
  s.WriteWord(field_);
  s.WriteFlag(sortBy_);
}

TIndexList::TIndexList(TStream& s, int fileVersion) { LoadValueList<TIndex>(*this, s, fileVersion, kMinIndexBytes); }

void TIndexList::Store(TStream& s) { StoreList(*this, s); }

int TIndexList::Add(int field, bool sortBy) { return Add(TIndex(field, sortBy)); }

int TIndexList::Insert(int i, int field, bool sortBy) {
  // A position equal to the count is allowed and puts the key at the end.
  if (i < 0 || i > Count()) return -1;
  return Insert(i, TIndex(field, sortBy));
}

int TIndexList::FieldOf(int i) const {
  const TIndex* k = At(i);
  return k ? k->Field() : -1;
}

bool TIndexList::SortByOf(int i) const {
  // Positions from 20 on are read 20 lower, so 23 gives the flag of key 3. FieldOf and SetSortBy
  // do not shift, so the same position can mean another key there.
  if (i >= 20) i -= 20;
  const TIndex* k = At(i);
  return k && k->SortBy();
}

void TIndexList::SetSortBy(int i, bool value) {
  if (TIndex* k = At(i)) k->SetSortBy(value);
}

void TIndexList::AssignFrom(const TIndexList& other) {
  if (&other == this) return;
  // The keys are held by value, so the copy shares nothing with the other list.
  Items() = other.Items();
}

bool TIndexList::ContainsField(int field) const {
  for (const auto& k : *this)
    if (k && k->Field() == field) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Category numbers

TCategoryInUse::TCategoryInUse(TStream& s, int /*fileVersion*/) : number_(s.ReadWord()) {}

void TCategoryInUse::Store(TStream& s) const { s.WriteWord(number_); }

TCategoryInUseList::TCategoryInUseList(TStream& s, int fileVersion) {
  LoadValueList<TCategoryInUse>(*this, s, fileVersion, kMinCategoryInUseBytes);
}

void TCategoryInUseList::Store(TStream& s) { StoreList(*this, s); }

int TCategoryInUseList::Add(int number) { return Add(TCategoryInUse(number)); }

int TCategoryInUseList::CategoryOf(int i) const {
  const TCategoryInUse* c = At(i);
  return c ? c->Number() : -1;
}

int TCategoryInUseList::IndexOf(int number) const {
  for (int i = 0; i < Count(); ++i)
    if (const TCategoryInUse* c = At(i); c && c->Number() == number) return i;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Documents

TDocument::TDocument(std::string_view description, std::string_view fileName) {
  // The setters trim the texts, while the stream constructor below takes them as ReadStreamText
  // returns them.
  SetDescription(description);
  SetFileName(fileName);
}

TDocument::TDocument(TStream& s, int /*fileVersion*/) {
  description_ = ReadStreamText(s);
  fileName_ = ReadStreamText(s);
}

void TDocument::Store(TStream& s) const {
  WriteStreamPChar(description_, s);
  WriteStreamPChar(fileName_, s);
}

void TDocument::SetDescription(std::string_view text) { description_ = TrimCut(text); }
void TDocument::SetFileName(std::string_view text) { fileName_ = TrimCut(text); }

TDocumentList::TDocumentList(TStream& s, int fileVersion) {
  LoadList<TDocument>(*this, s, fileVersion, kMinDocumentBytes);
}

void TDocumentList::Store(TStream& s) { StoreList(*this, s); }

int TDocumentList::Add(std::string_view description, std::string_view fileName) {
  // Built before the comparison so that the name compared and shown is the trimmed one that would
  // be stored.
  auto document = std::make_unique<TDocument>(description, fileName);
  const std::string wanted = NormalPath(document->GetFileName());
  for (const auto& d : *this) {
    if (!d || NormalPath(d->GetFileName()) != wanted) continue;
    // The search goes on after a Yes, so a file already linked twice is asked about twice. The
    // first answer other than Yes drops the new document and gives -1.
    const int answer =
        ShowMessageDlg(kHeadingDocumentManagement, FmtLoadStr(kStrDocumentAlreadyLinked, {document->GetFileName()}),
                       mkConfirmation, bsYesNo);
    if (answer != mrYes) return -1;
  }
  return Add(std::move(document));
}

std::string TDocumentList::DescriptionOf(int i) const {
  const TDocument* d = At(i);
  return d ? d->GetDescription() : std::string();
}

std::string TDocumentList::FileNameOf(int i) const {
  const TDocument* d = At(i);
  return d ? d->GetFileName() : std::string();
}

void TDocumentList::SetDescription(int i, std::string_view text) {
  if (TDocument* d = At(i)) d->SetDescription(text);
}

// Unlike Add, this does not look for another document with the same file.
void TDocumentList::SetFileName(int i, std::string_view text) {
  if (TDocument* d = At(i)) d->SetFileName(text);
}

// ---------------------------------------------------------------------------------------------
// Call log

TLog::TLog(TDateTime start, TDateTime end, std::string_view number, std::string_view comments)
    : start_(start), end_(end) {
  SetNumber(number);
  SetComments(comments);
}

TLog::TLog(TStream& s, int /*fileVersion*/) {
  start_ = s.ReadDouble();
  end_ = s.ReadDouble();
  number_ = ReadStreamText(s);
  comments_ = ReadStreamText(s);
}

void TLog::Store(TStream& s) const {
  s.WriteDouble(start_);
  s.WriteDouble(end_);
  WriteStreamPChar(number_, s);
  WriteStreamPChar(comments_, s);
}

void TLog::SetNumber(std::string_view text) { number_ = TrimCut(text); }
void TLog::SetComments(std::string_view text) { comments_ = TrimCut(text); }

std::string TLog::DurationText() const {
  // Times are day counts, so the difference is in days: 0.0625 gives 5400 seconds and "01:30:00".
  const double days = end_ - start_;
  long long seconds = 0;
  // Far beyond any call; keeps the conversion defined for damaged dates.
  constexpr double kMaxSeconds = 9.0e15;
  // An end that is not after the start, or a difference that is not finite, gives "00:00:00".
  if (std::isfinite(days) && days > 0) {
    // Rounded rather than cut, because a fraction of a day seldom holds whole seconds exactly and
    // a call of 59 seconds could otherwise show 58.
    const double s = std::round(days * 86400.0);
    seconds = s > kMaxSeconds ? static_cast<long long>(kMaxSeconds) : static_cast<long long>(s);
  }
  // Hours do not wrap at 24: one and a half days show as "36:00:00".
  const long long hours = seconds / 3600;
  const long long minutes = (seconds / 60) % 60;
  return Format("%.2d:%.2d:%.2d", {hours, minutes, seconds % 60});
}

bool TLog::InDateRange(bool allDates, TDateTime from, TDateTime to) const {
  if (allDates) return true;
  // The start's day alone decides, so a call running past midnight belongs to the day it began.
  // Both limits are inclusive and lose their time of day: a start of 100.9 lies within 100.0 to
  // 100.2.
  const double day = std::trunc(start_);
  return std::trunc(from) <= day && day <= std::trunc(to);
}

// The fields run from year to second at fixed width, so sorting these texts sorts the calls by
// time. Minutes are "nn", as "mm" is the month.
std::string TLog::SortText() const { return FormatDateTime("yyyymmddhhnnss", start_); }

void TLog::WriteExport(std::string_view personCalled, TCSVFile& csv, const IExportColumns& columns) const {
  csv.BeginRecord();
  // Fields come out in slot order, and a column chosen in two slots is written twice. A slot
  // without a matching code writes no field at all, so the columns after it move up. The person
  // called is passed in because the call does not hold it.
  for (int slot = 0; slot < kExportWrittenSlots; ++slot) {
    switch (columns.GetColumn(slot)) {
      case 0: csv.WriteText(personCalled); break;
      case 1: csv.WriteText(number_); break;
      case 2: csv.WriteDate(start_); break;
      case 3: csv.WriteTime(start_); break;
      case 4: csv.WriteDate(end_); break;
      case 5: csv.WriteTime(end_); break;
      case 6: csv.WriteText(DurationText()); break;
      case 7: csv.WriteText(comments_); break;
      default: break;  // an empty slot or a code of another kind of export
    }
  }
  csv.EndRecord();
}

TLogList::TLogList(TStream& s, int fileVersion) { LoadList<TLog>(*this, s, fileVersion, kMinLogBytes); }

void TLogList::Store(TStream& s) { StoreList(*this, s); }

int TLogList::Add(TDateTime start, TDateTime end, std::string_view number, std::string_view comments) {
  return Add(std::make_unique<TLog>(start, end, number, comments));
}

std::string TLogList::NumberOf(int i) const {
  const TLog* l = At(i);
  return l ? l->GetNumber() : std::string();
}
std::string TLogList::CommentsOf(int i) const {
  const TLog* l = At(i);
  return l ? l->GetComments() : std::string();
}
std::string TLogList::DurationTextOf(int i) const {
  const TLog* l = At(i);
  return l ? l->DurationText() : std::string();
}
std::string TLogList::SortTextOf(int i) const {
  const TLog* l = At(i);
  return l ? l->SortText() : std::string();
}
// For a missing call this gives 0.0, which is also the value of a date that is not set.
TDateTime TLogList::StartOf(int i) const {
  const TLog* l = At(i);
  return l ? l->Start() : 0.0;
}
TDateTime TLogList::EndOf(int i) const {
  const TLog* l = At(i);
  return l ? l->End() : 0.0;
}
// This and the setters below silently do nothing when there is no call at the position.
void TLogList::SetNumber(int i, std::string_view text) {
  if (TLog* l = At(i)) l->SetNumber(text);
}
void TLogList::SetComments(int i, std::string_view text) {
  if (TLog* l = At(i)) l->SetComments(text);
}
// The order of start and end is not checked here; DurationText shows zero while the end is not
// after the start.
void TLogList::SetStart(int i, TDateTime dt) {
  if (TLog* l = At(i)) l->SetStart(dt);
}
void TLogList::SetEnd(int i, TDateTime dt) {
  if (TLog* l = At(i)) l->SetEnd(dt);
}
