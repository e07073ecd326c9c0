// The data fields of a layout object (TFields in a TFieldsList): their designer text ({Surname}),
// the merge of one record's values into text, and the date value of a date or time box. What a
// field code means depends on the layout's data source (1 entries, 2 reminders, 3 call logs,
// 4 diary events).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/MyList.h"

class TBookData;
class TLog;
class TRecord;
class TReminders;
class TStream;

// Field kinds: 0 one line, 1 several lines (address, notes), 2 static text, 7..13 dates and
// times (the object kinds of the layout objects).
enum : int { fkSingleLine = 0, fkMultiLine = 1, fkStaticText = 2 };

class TFields {
 public:
  TFields(int code, int kind, std::string_view text, bool join);
  TFields(int version, TStream& s);  // join from version 6 (true before)
  void SaveToStream(TStream& s) const;

  int Code = 0;
  int Kind = fkSingleLine;
  std::string Text;  // the name shown in braces; a static text's fixed text (any length)
  bool Join = true;
};

class TFieldsList : public TMyList<TFields> {};

// One entry of the designer's data palette.
struct TLayoutRecord {
  int Code = 0;
  int Kind = 0;
  std::string Caption;
};

// The records one merge reads. Data sources 1..3: Entry (with Book); 2: Event is the reminder;
// 3: Call is the call; 4: Event is the diary event.
struct TPrintRecord {
  const TRecord* Entry = nullptr;
  const TReminders* Event = nullptr;
  const TLog* Call = nullptr;
  const TBookData* Book = nullptr;
  int AddressIndex = 0;
  int SortCode = -1;
};

TFields* AddField(std::string_view name, int code, int kind, bool join, TFieldsList& list);
void AddFieldCopy(const TFields& field, TFieldsList& list);
std::unique_ptr<TFieldsList> CopyFieldsList(const TFieldsList& list);
void SaveFieldsList(TStream& s, const TFieldsList& list);
// Reads a count and the fields; with a book and data source 1 the names of entry and address
// fields follow the book's current captions.
std::unique_ptr<TFieldsList> LoadFieldsList(int version, TStream& s, const TBookData* book, int dataSource);
// The caption of an entry data field in the book (codes 0..16); nullopt for any other code.
std::optional<std::string> BookFieldCaption(const TBookData& book, int code);

std::string GetFieldName(int index, const TFieldsList& list);             // "" out of range
const std::string* GetFieldValue(int index, const TFieldsList& list);     // none out of range
void SetFieldValue(int index, std::string_view text, TFieldsList& list);  // nothing out of range
int GetFieldKind(int index, const TFieldsList& list);                     // -1
bool GetFieldJoin(int index, const TFieldsList& list);                    // true
void SetFieldJoin(int index, bool join, TFieldsList& list);
// Every join becomes true unless some field has kind 1 (then every join is false).
void NormalizeFieldJoin(TFieldsList& list);

// The designer text: "{Name}" for every field, separated by a blank (joined) or a line feed; a
// static text's fixed text alone. Cut at size bytes.
std::string GetFieldsDisplayText(const TFieldsList& list, std::size_t size);
// The merged text of the fields for one record, cut at size bytes.
std::string MergeFieldsText(const TFieldsList& list, int dataSource, const TPrintRecord& record, std::size_t size);
// The date value of a date or time box of object kind k; 0.0 when there is none.
TDateTime GetDateFieldValue(int kind, int dataSource, const TPrintRecord& record, const TFieldsList& list);
