/*
 * Turns the fields of a layout object into text or a date, and moves field lists to and from a
 * stream. Merging walks the list, looks up a value by data source and field code, and appends it
 * to a buffer that stops growing at the caller's size. For reminders, calls and diary events the
 * date and time codes have no text in that lookup; a separate date function answers them from the
 * first field. The first field's join flag picks the separator for the whole list, so the flags
 * should agree, which NormalizeFieldJoin sees to.
 */
#include "core/LayoutFields.h"

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/EntryLists.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "core/Stream.h"
#include "core/WinText.h"

namespace {

// The smallest stored field: an empty text, code and kind (the join byte may be absent).
constexpr std::size_t kMinFieldBytes = 2 + 2 + 2;

// Once the buffer is full, further calls add nothing, so callers can keep appending without a
// check. With size 5 and "Ann " in the buffer, "Lee" adds only "L". The cut counts bytes, not
// characters.
void AppendCut(std::string& buffer, std::string_view text, std::size_t size) {
  if (buffer.size() >= size) return;
  buffer.append(text.substr(0, size - buffer.size()));
}

char Separator(const TFieldsList& list) { return GetFieldJoin(0, list) ? ' ' : '\n'; }

// The book supplies the default keys and templates for the lookup, so a missing book gives no
// value, just like a missing entry.
std::optional<std::string> EntryValue(const TPrintRecord& r, int code, int addressIndex, int sortCode) {
  if (!r.Entry || !r.Book) return std::nullopt;
  return r.Entry->FieldValue(code, addressIndex, sortCode, r.Book->DefaultKeys(), r.Book->Templates());
}

// Sources 2 and 3 answer their entry codes before testing Event or Call, so the entry's display
// text still prints when the reminder or call is absent. They use address 0; only source 1 follows
// the record's AddressIndex.
std::optional<std::string> FieldValueOf(int dataSource, int code, const TPrintRecord& r) {
  switch (dataSource) {
    case 1: return EntryValue(r, code, r.AddressIndex, r.SortCode);
    case 2: {
      if (code == 0) return EntryValue(r, dfDisplayText, 0, r.SortCode);
      if (code == 10) return EntryValue(r, dfSortString, 0, r.SortCode);
      if (code == 11) return EntryValue(r, dfSortCharacter, 0, r.SortCode);
      if (!r.Event) return std::nullopt;
      switch (code) {
        case 3: return r.Event->GetDescription();
        case 4: return r.Event->PriorityText();
        case 5: return r.Event->RecurrenceText();
        case 6: return r.Event->FrequencyText();
        case 8: return r.Event->AdvanceText();
        case 9: return r.Event->GetNotes();
        default: return std::nullopt;
      }
    }
    case 3: {
      if (code == 0) return EntryValue(r, dfDisplayText, 0, r.SortCode);
      if (code == 8) return EntryValue(r, dfSortString, 0, r.SortCode);
      if (!r.Call) return std::nullopt;
      switch (code) {
        case 1: return r.Call->GetNumber();
        case 6: return r.Call->DurationText();
        case 7: return r.Call->GetComments();
        default: return std::nullopt;
      }
    }
    // These codes run one below those of the reminders: the description is 2 here and 3 there, the
    // notes 8 and 9.
    case 4: {
      if (!r.Event) return std::nullopt;
      switch (code) {
        case 2: return r.Event->GetDescription();
        case 3: return r.Event->PriorityText();
        case 4: return r.Event->RecurrenceText();
        case 5: return r.Event->FrequencyText();
        case 7: return r.Event->AdvanceText();
        case 8: return r.Event->GetNotes();
        default: return std::nullopt;
      }
    }
    default: return std::nullopt;
  }
}

}  // namespace

// The text passes through CutText here, while SetFieldValue stores what it is given, so a text
// that CutText would shorten has to be set that way.
TFields::TFields(int code, int kind, std::string_view text, bool join)
    : Code(code), Kind(kind), Text(CutText(text)), Join(join) {}

// Reads in the order SaveToStream writes. Before version 6 there is no join byte, and reading one
// would swallow the first byte of whatever follows.
TFields::TFields(int version, TStream& s) {
  Text = ReadStreamText(s);
  Code = s.ReadWord();
  Kind = s.ReadWord();
  Join = version >= 6 ? s.ReadFlag() : true;
}

// The join flag is written without a version test, so the result can only be read back as version
// 6 or later.
void TFields::SaveToStream(TStream& s) const {
  WriteStreamPChar(Text, s);
  s.WriteWord(Code);
  s.WriteWord(Kind);
  s.WriteFlag(Join);
}

// The list owns the new field; the returned pointer is borrowed and ends with the field.
TFields* AddField(std::string_view name, int code, int kind, bool join, TFieldsList& list) {
  return list.At(list.Add(std::make_unique<TFields>(code, kind, name, join)));
}

void AddFieldCopy(const TFields& field, TFieldsList& list) { list.Add(std::make_unique<TFields>(field)); }

std::unique_ptr<TFieldsList> CopyFieldsList(const TFieldsList& list) { return std::make_unique<TFieldsList>(list); }

void SaveFieldsList(TStream& s, const TFieldsList& list) {
  s.WriteCount(static_cast<std::size_t>(list.Count()));
  for (const auto& f : list) f->SaveToStream(s);
}

// Codes 3 to 9 are positions 0 to 6 of template 1. Codes 10 to 16 go on in template 0 after its
// first three positions: code 10 becomes position 3 and code 16 position 9.
std::optional<std::string> BookFieldCaption(const TBookData& book, int code) {
  if (code >= 0 && code <= 2) return GetTemplateFieldCaption(book, 0, code);
  if (code >= 3 && code <= 9) return GetTemplateFieldCaption(book, 1, code - 3);
  if (code >= 10 && code <= 16) return GetTemplateFieldCaption(book, 0, code - 7);
  return std::nullopt;
}

// A stream failure ends the loop, but the field being read at that moment is still added, so
// callers must check the stream before using the list.
std::unique_ptr<TFieldsList> LoadFieldsList(int version, TStream& s, const TBookData* book, int dataSource) {
  auto list = std::make_unique<TFieldsList>();
  const std::size_t n = s.ReadCount(kMinFieldBytes);
  list->Reserve(n);
  for (std::size_t i = 0; i < n && !s.Failed(); ++i) {
    auto field = std::make_unique<TFields>(version, s);
    // A static text keeps its stored Text, because that is its content and not a name. A code
    // without a caption also keeps what was stored.
    if (book && dataSource == 1 && (field->Kind == fkSingleLine || field->Kind == fkMultiLine))
      if (auto caption = BookFieldCaption(*book, field->Code)) field->Text = *caption;
    list->Add(std::move(field));
  }
  return list;
}

std::string GetFieldName(int index, const TFieldsList& list) {
  const TFields* f = list.At(index);
  return f ? f->Text : std::string();
}

// Points into the list's own field. Null tells an absent field from an empty text, which
// GetFieldName cannot.
const std::string* GetFieldValue(int index, const TFieldsList& list) {
  const TFields* f = list.At(index);
  return f ? &f->Text : nullptr;
}

void SetFieldValue(int index, std::string_view text, TFieldsList& list) {
  if (TFields* f = list.At(index)) f->Text = std::string(text);
}

int GetFieldKind(int index, const TFieldsList& list) {
  const TFields* f = list.At(index);
  return f ? f->Kind : -1;
}

bool GetFieldJoin(int index, const TFieldsList& list) {
  const TFields* f = list.At(index);
  return f ? f->Join : true;
}

void SetFieldJoin(int index, bool join, TFieldsList& list) {
  if (TFields* f = list.At(index)) f->Join = join;
}

// Needs two passes, since a several-line field at the end also changes the fields before it.
void NormalizeFieldJoin(TFieldsList& list) {
  bool multi = false;
  for (const auto& f : list) multi = multi || f->Kind == fkMultiLine;
  for (auto& f : list) f->Join = !multi;
}

std::string GetFieldsDisplayText(const TFieldsList& list, std::size_t size) {
  std::string buffer;
  if (list.Empty()) return buffer;
  const char separator = Separator(list);
  if (list.At(0)->Kind == fkStaticText) {
    AppendCut(buffer, list.At(0)->Text, size);
    return buffer;
  }
  // Joined fields named Surname and City give "{Surname} {City}". The cut may fall inside a name
  // and lose its closing brace.
  for (const auto& f : list) {
    if (!buffer.empty()) AppendCut(buffer, std::string_view(&separator, 1), size);
    AppendCut(buffer, "{", size);
    AppendCut(buffer, f->Text, size);
    AppendCut(buffer, "}", size);
  }
  return buffer;
}

std::string MergeFieldsText(const TFieldsList& list, int dataSource, const TPrintRecord& record, std::size_t size) {
  std::string buffer;
  if (list.Empty()) return buffer;
  const char separator = Separator(list);
  for (const auto& f : list) {
    // An empty value in the middle leaves no doubled separator: "Ann", "" and "Lee" grow from
    // "Ann" to "Ann " and then to "Ann Lee". An empty last value does leave one separator at the
    // end.
    if (!buffer.empty() && buffer.back() != separator) AppendCut(buffer, std::string_view(&separator, 1), size);
    if (auto value = FieldValueOf(dataSource, f->Code, record)) AppendCut(buffer, *value, size);
  }
  // A joined list prints as one line, so breaks inside a value become blanks, two for CR LF. The
  // length stays the same and the size limit still holds.
  if (GetFieldJoin(0, list))
    for (char& c : buffer)
      if (c == '\r' || c == '\n') c = ' ';
  return buffer;
}

// Kinds 8 and 10 give the current time, 11 to 13 the entry's own dates, 7 and 9 a date chosen by
// source and code. An empty list gives 0.0 even for the current time.
TDateTime GetDateFieldValue(int kind, int dataSource, const TPrintRecord& r, const TFieldsList& list) {
  if (list.Empty()) return 0.0;
  const int code = list.At(0)->Code;
  if (kind == 8 || kind == 10) return Now();
  if (kind >= 11 && kind <= 13) {
    if (dataSource < 1 || dataSource > 3 || !r.Entry) return 0.0;
    return kind == 11 ? r.Entry->Created() : kind == 12 ? r.Entry->Updated() : r.Entry->LastCalled();
  }
  if (kind != 7 && kind != 9) return 0.0;
  switch (dataSource) {
    case 2:
    case 4: {
      if (!r.Event) return 0.0;
      // Event date and until date have codes 1 and 7 for reminders, 0 and 6 for diary events. Kind
      // 9 ignores the code and needs HasTime, so an event without a time yields no value.
      const int eventCode = dataSource == 2 ? 1 : 0;
      const int untilCode = dataSource == 2 ? 7 : 6;
      if (kind == 9) return r.Event->HasTime() ? r.Event->Event() : 0.0;
      if (code == eventCode) return r.Event->Event();
      if (code == untilCode) return r.Event->Until();
      return 0.0;
    }
    case 3:
      if (!r.Call) return 0.0;
      // Two codes share each moment; the format of the box decides which part of it shows.
      if (code == 2 || code == 3) return r.Call->Start();
      if (code == 4 || code == 5) return r.Call->End();
      return 0.0;
    default: return 0.0;
  }
}
