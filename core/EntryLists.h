// The small lists an entry owns besides its addresses and reminders: its index keys, the numbers
// of the categories it carries, its linked documents and its telephone call log.
//
// The index-key list also serves as the book's default keys and as the word-processor insert
// fields; the category-number list also holds the categories a search requires.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/MyList.h"
#include "core/Stream.h"

class TCSVFile;
class IExportColumns;

// ---------------------------------------------------------------------------------------------
// One index key: a field number (below 20 an entry text field, 20 and above address field
// n - 20 of the entry's first address) and whether the field makes the sort text.
class TIndex {
 public:
  TIndex(int field, bool sortBy) : field_(static_cast<std::int16_t>(field)), sortBy_(sortBy) {}
  TIndex(TStream& s, int fileVersion);
  TIndex(const TIndex&) = default;
  TIndex& operator=(const TIndex&) = default;

  void Store(TStream& s) const;

  int Field() const { return field_; }
  void SetField(int field) { field_ = static_cast<std::int16_t>(field); }
  bool SortBy() const { return sortBy_; }
  void SetSortBy(bool value) { sortBy_ = value; }

 private:
  std::int16_t field_ = 0;
  bool sortBy_ = false;
};

// Kept by value: every entry that follows the default keys holds a copy of them.
class TIndexList : public TMyValueList<TIndex> {
 public:
  using TMyValueList<TIndex>::Add;
  using TMyValueList<TIndex>::Insert;

  TIndexList() = default;
  TIndexList(TStream& s, int fileVersion);
  TIndexList(const TIndexList&) = default;
  TIndexList& operator=(const TIndexList&) = default;
  TIndexList(TIndexList&&) noexcept = default;
  TIndexList& operator=(TIndexList&&) noexcept = default;

  void Store(TStream& s);

  int Add(int field, bool sortBy);  // answers the new key's index
  // Inserts at i (0..Count) and answers i; -1 and nothing inserted otherwise.
  int Insert(int i, int field, bool sortBy);
  int FieldOf(int i) const;  // -1 out of range
  // The sort-by flag of key i; an index of 20 or more is first reduced by 20. False out of range.
  bool SortByOf(int i) const;
  void SetSortBy(int i, bool value);
  // Empties the list and fills it with copies of the other list's keys.
  void AssignFrom(const TIndexList& other);
  bool ContainsField(int field) const;
};

// ---------------------------------------------------------------------------------------------
// One category number carried by an entry (a number of the book's category list).
class TCategoryInUse {
 public:
  explicit TCategoryInUse(int number) : number_(static_cast<std::int16_t>(number)) {}
  TCategoryInUse(TStream& s, int fileVersion);
  TCategoryInUse(const TCategoryInUse&) = default;
  TCategoryInUse& operator=(const TCategoryInUse&) = default;

  void Store(TStream& s) const;
  int Number() const { return number_; }

 private:
  std::int16_t number_ = 0;
};

class TCategoryInUseList : public TMyValueList<TCategoryInUse> {
 public:
  using TMyValueList<TCategoryInUse>::Add;
  using TMyValueList<TCategoryInUse>::IndexOf;

  TCategoryInUseList() = default;
  TCategoryInUseList(TStream& s, int fileVersion);
  TCategoryInUseList(const TCategoryInUseList&) = default;
  TCategoryInUseList& operator=(const TCategoryInUseList&) = default;
  TCategoryInUseList(TCategoryInUseList&&) noexcept = default;
  TCategoryInUseList& operator=(TCategoryInUseList&&) noexcept = default;

  void Store(TStream& s);

  int Add(int number);
  int CategoryOf(int i) const;    // -1 out of range
  int IndexOf(int number) const;  // the first item with that number, -1 when absent
};

// ---------------------------------------------------------------------------------------------
// A document file linked to an entry: a description and the file name, both trimmed and cut at
// 255 characters.
class TDocument {
 public:
  TDocument(std::string_view description, std::string_view fileName);
  TDocument(TStream& s, int fileVersion);
  TDocument(const TDocument&) = default;
  TDocument& operator=(const TDocument&) = default;

  void Store(TStream& s) const;

  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string_view text);
  const std::string& GetFileName() const { return fileName_; }
  void SetFileName(std::string_view text);

 private:
  std::string description_;
  std::string fileName_;
};

class TDocumentList : public TMyList<TDocument> {
 public:
  using TMyList<TDocument>::Add;
  using TMyList<TDocument>::IndexOf;

  TDocumentList() = default;
  TDocumentList(TStream& s, int fileVersion);
  TDocumentList(const TDocumentList&) = default;
  TDocumentList& operator=(const TDocumentList&) = default;
  TDocumentList(TDocumentList&&) noexcept = default;
  TDocumentList& operator=(TDocumentList&&) noexcept = default;

  void Store(TStream& s);

  // Appends a document and answers its index. For every linked document with the same file
  // name the user is asked whether to add the file again; any answer but Yes adds nothing and
  // answers -1.
  int Add(std::string_view description, std::string_view fileName);
  std::string DescriptionOf(int i) const;
  std::string FileNameOf(int i) const;
  void SetDescription(int i, std::string_view text);
  void SetFileName(int i, std::string_view text);
};

// ---------------------------------------------------------------------------------------------
// One telephone call: start and end, the number dialled and comments (both trimmed, cut at 255).
class TLog {
 public:
  TLog(TDateTime start, TDateTime end, std::string_view number, std::string_view comments);
  TLog(TStream& s, int fileVersion);
  TLog(const TLog&) = default;
  TLog& operator=(const TLog&) = default;

  void Store(TStream& s) const;

  TDateTime Start() const { return start_; }
  void SetStart(TDateTime dt) { start_ = dt; }
  TDateTime End() const { return end_; }
  void SetEnd(TDateTime dt) { end_ = dt; }
  const std::string& GetNumber() const { return number_; }
  void SetNumber(std::string_view text);
  const std::string& GetComments() const { return comments_; }
  void SetComments(std::string_view text);

  // End - start rounded to whole seconds as "hh:mm:ss", every whole day counting 24 hours;
  // a call that ends before it starts lasts 00:00:00.
  std::string DurationText() const;
  // True when all dates are asked for, else whether the start's day lies from the day of from
  // to the day of to (both included).
  bool InDateRange(bool allDates, TDateTime from, TDateTime to) const;
  // The start as "yyyymmddhhnnss": sorted as texts, calls come in the order of their starts.
  std::string SortText() const;
  // One CSV record in the column order of the export template: person called, number, start
  // date and time, end date and time, duration, comments (codes 0..7).
  void WriteExport(std::string_view personCalled, TCSVFile& csv, const IExportColumns& columns) const;

 private:
  TDateTime start_ = 0.0;
  TDateTime end_ = 0.0;
  std::string number_;
  std::string comments_;
};

class TLogList : public TMyList<TLog> {
 public:
  using TMyList<TLog>::Add;

  TLogList() = default;
  TLogList(TStream& s, int fileVersion);
  TLogList(const TLogList&) = default;
  TLogList& operator=(const TLogList&) = default;
  TLogList(TLogList&&) noexcept = default;
  TLogList& operator=(TLogList&&) noexcept = default;

  void Store(TStream& s);

  int Add(TDateTime start, TDateTime end, std::string_view number, std::string_view comments);
  std::string NumberOf(int i) const;
  std::string CommentsOf(int i) const;
  std::string DurationTextOf(int i) const;
  std::string SortTextOf(int i) const;
  TDateTime StartOf(int i) const;  // 0.0 out of range
  TDateTime EndOf(int i) const;
  void SetNumber(int i, std::string_view text);
  void SetComments(int i, std::string_view text);
  void SetStart(int i, TDateTime dt);
  void SetEnd(int i, TDateTime dt);
};
