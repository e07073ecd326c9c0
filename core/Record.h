// An address-book entry and the list of all entries of a book, with the texts the rest of the
// program derives from an entry: its display text (its line in the index list), its sort text,
// the value of a data field for page layouts, its address laid out by its template, and its rows
// in a CSV export. The field numberings below are shared by the whole program.
//
// An entry is identified across windows by its stamp, the moment of its creation, which never
// changes afterwards and survives copying and saving. Stamps made by this process are unique and
// strictly increasing, whatever the clock does (see TRecord::NewStamp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Address.h"
#include "core/DateTime.h"
#include "core/EntryLists.h"
#include "core/MyList.h"
#include "core/Reminders.h"
#include "core/Stream.h"

class TCSVFile;
class IExportColumns;

// ---------------------------------------------------------------------------------------------
// Field numberings

// Entry text fields (index into the ten texts of an entry).
enum : int {
  efTitle = 0,
  efFirstName = 1,
  efSurname = 2,
  efUser1 = 3,  // caption "Salutation" by default
  efUser2 = 4,
  efUser3 = 5,
  efUser4 = 6,
  efUser5 = 7,
  efUser6 = 8,
  efNotes = 9,  // any length
};
inline constexpr int kEntryFieldCount = 10;

// Index-key and insert-field numbers: below 20 entry text field n, 20 and above address field
// n - 20 of the entry's first address (22 is therefore the address text).
inline constexpr int kAddressKeyBase = 20;

// Data-field codes (page layouts; FieldValue).
enum : int {
  dfTitle = 0,
  dfFirstName = 1,
  dfSurname = 2,
  dfPosition = 3,
  dfCompany = 4,
  dfAddress = 5,  // laid out by the address's template
  dfTelephone1 = 6,
  dfTelephone2 = 7,
  dfTelephone3 = 8,
  dfTelephone4 = 9,
  dfUser1 = 10,  // .. dfUser6 = 15: entry text fields 3..8
  dfUser6 = 15,
  dfNotes = 16,
  dfSortString = 17,
  dfSortCharacter = 18,
  dfDisplayText = 19,
};
inline constexpr int kDataFieldCount = 20;

// Sort codes (SortText): 0..4 and 6..15 as the data-field codes, taken from the first address;
// 5 is the empty text; 16..21 are lines 1..6 of the first address's address text; -1 the text of
// the sort-by keys. Any other code gives the empty text.
enum : int {
  scSortByKeys = -1,
  scAddressLine1 = 16,
  scAddressLine6 = 21,
};

// Export column codes (WriteExport): 0..16 as the data-field codes, 5 the address text split into
// lines. Address choices of WriteExport:
enum : int {
  kExportEveryAddress = -2,  // one record per address
  kExportFirstAddress = -1,  // exactly one record, for address 0
  // t >= 0: one record for the first address laid out by template t
};

// Rule fields of searches: template kRuleEntryTemplate (-1) and field 0..9 for the entry text
// fields, or one of these; with a template number t >= 0, field 0..6 is that address field of the
// first address whose template number is t. Field -1 is any field (of the entry or the address).
inline constexpr int kRuleEntryTemplate = -1;
enum : int {
  rufAnyField = -1,
  rufReminderDates = 10,
  rufReminderDescriptions = 11,
  rufReminderNotes = 12,
  rufCreated = 13,
  rufUpdated = 14,
  rufLastCalled = 15,
  rufDocumentDescriptions = 16,
};

// ---------------------------------------------------------------------------------------------
// One entry of an address book.
class TRecord {
 public:
  // A blank entry with a new stamp: uses the default keys, not tagged, ten empty texts, the
  // three dates 0.0 and six empty lists.
  TRecord();
  // Reads an entry in the book-file layout; the file version is passed on to the lists.
  TRecord(TStream& s, int fileVersion);
  // Deep copy with the same stamp, flags, texts and dates (the notes set through SetNotes).
  TRecord(const TRecord& source);
  // Assign: a deep copy of the source, stamp included.
  TRecord& operator=(const TRecord& source);
  TRecord(TRecord&&) noexcept = default;
  TRecord& operator=(TRecord&&) noexcept = default;
  ~TRecord() = default;

  static std::unique_ptr<TRecord> CreateCopy(const TRecord& source) { return std::make_unique<TRecord>(source); }

  // Writes the entry in the newest layout (empty slots of its lists are removed first).
  void Store(TStream& s);

  // Makes this entry a deep copy of the source, stamp included, replacing every list.
  void Assign(const TRecord& source) { *this = source; }
  // The same; with touch the updated date becomes the current date-time instead of the source's.
  void AssignFrom(const TRecord& source, bool touch);

  // ---- stamps and dates
  // A new stamp: the later of the clock's date-time and the last stamp made in this process plus
  // one millisecond.
  static TDateTime NewStamp();
  TDateTime Stamp() const { return stamp_; }
  // Gives the entry another stamp: a new one for a copy stored beside the entry it was copied
  // from, or the stamp of the entry it is stored over.
  void SetStamp(TDateTime stamp) { stamp_ = stamp; }
  TDateTime Created() const { return created_; }
  void SetCreated(TDateTime dt) { created_ = dt; }
  TDateTime Updated() const { return updated_; }
  void SetUpdated(TDateTime dt) { updated_ = dt; }
  TDateTime LastCalled() const { return lastCalled_; }
  void SetLastCalled(TDateTime dt) { lastCalled_ = dt; }

  // ---- flags
  bool UsesDefaultKeys() const { return usesDefaultKeys_; }
  void SetUsesDefaultKeys(bool value) { usesDefaultKeys_ = value; }
  bool Tagged() const { return tagged_; }
  void SetTagged(bool value) { tagged_ = value; }

  // ---- texts
  // Entry text i (0..9) as a copy; the empty text outside.
  std::string GetField(int i) const;
  // Replaces text i by the text cut to 255 characters (not trimmed); nothing outside 0..9.
  void SetField(int i, std::string_view text);
  // The stored text itself; none outside 0..9.
  const std::string* FieldPChar(int i) const;
  // The notes, any length. SetNotes removes trailing blanks, CR and LF characters.
  const std::string& GetNotes() const { return texts_[efNotes]; }
  void SetNotes(std::string_view text);

  // ---- lists
  TCategoryInUseList& Categories() { return categories_; }
  const TCategoryInUseList& Categories() const { return categories_; }
  TIndexList& IndexKeys() { return indexKeys_; }
  const TIndexList& IndexKeys() const { return indexKeys_; }
  TAddressList& Addresses() { return addresses_; }
  const TAddressList& Addresses() const { return addresses_; }
  TRemindersList& Reminders() { return reminders_; }
  const TRemindersList& Reminders() const { return reminders_; }
  TDocumentList& Documents() { return documents_; }
  const TDocumentList& Documents() const { return documents_; }
  TLogList& Calls() { return calls_; }
  const TLogList& Calls() const { return calls_; }

  // Deep copies of a list for a dialog, and putting one back: with discard nothing changes (the
  // caller drops its copy); otherwise the entry's list becomes a deep copy of the given one.
  TAddressList CopyAddresses() const { return addresses_; }
  TLogList CopyCallLog() const { return calls_; }
  TIndexList CopyIndexKeys() const { return indexKeys_; }
  void SetAddresses(const TAddressList& list, bool discard);
  void SetCallLog(const TLogList& list, bool discard);
  void SetIndexKeys(const TIndexList& list, bool discard);

  // ---- derived texts
  // The effective-keys rule: an entry that uses the default keys has its own key list replaced
  // by a copy of the book's default keys (nothing is copied when they already agree), so that
  // the stored keys always mirror the defaults the entry follows. DisplayText and SortText apply
  // it first.
  void ApplyDefaultKeys(const TIndexList& defaultKeys);
  // The keys DisplayText and SortText read: the defaults when the entry uses them, else its own.
  const TIndexList& EffectiveKeys(const TIndexList& defaultKeys) const {
    return usesDefaultKeys_ ? defaultKeys : indexKeys_;
  }
  // The value of an index-key or insert-field number: entry text n below 20, else address field
  // n - 20 of address 0; the empty text when there is no such field.
  const std::string& KeyFieldValue(int field) const;

  // The key fields in order, each after a blank, line breaks as blanks, trimmed, at most 255
  // characters; "<No Index Specified>" when that is empty. The non-const form applies the
  // effective-keys rule; both answer the same text.
  std::string DisplayText(const TIndexList& defaultKeys);
  std::string DisplayText(const TIndexList& defaultKeys) const;
  // The sort text for a sort code (see the sort codes above); at most 255 characters. The
  // non-const form applies the effective-keys rule; both answer the same text.
  std::string SortText(const TIndexList& defaultKeys, int sortCode);
  std::string SortText(const TIndexList& defaultKeys, int sortCode) const;
  // The value of a data-field code for address index a and sort code s (codes 17, 18); none for
  // codes outside 0..19 and for codes 3, 4, 6..9 when a is not an address of the entry.
  std::optional<std::string> FieldValue(int code, int addressIndex, int sortCode, const TIndexList& defaultKeys,
                                        const TTemplateList& templates) const;
  // Address a laid out by the address format of its template (found by number in the book's
  // templates): formats 1 and 3 lines 1..5, each non-empty one followed by CR LF; format 2 the
  // same, but lines 3..5 followed by three blanks; format 0, any other format, or a template that
  // is not found: the address text as stored. The empty text when a is not an address.
  std::string FormatAddress(int addressIndex, const TTemplateList& templates) const;
  // Writes the entry as CSV records in the column order of the export template for an address
  // choice (kExportEveryAddress, kExportFirstAddress or a template number). May raise
  // TCSVFileError.
  void WriteExport(TCSVFile& csv, const IExportColumns& columns, int addressChoice) const;
  // The lowest status over the entry's reminders; 2 when it has none.
  int AlarmState() const { return reminders_.AlarmState(); }

 private:
  std::string ComposeDisplayText(const TIndexList& keys) const;
  std::string ComposeSortText(const TIndexList& keys, int sortCode) const;
  void WriteExportRecord(TCSVFile& csv, const IExportColumns& columns, const TAddress* address) const;

  // What the index list reads of every entry (the keys and the first texts) comes first.
  TDateTime stamp_ = 0.0;
  bool usesDefaultKeys_ = true;
  bool tagged_ = false;
  TIndexList indexKeys_;
  std::string texts_[kEntryFieldCount];
  TDateTime created_ = 0.0;
  TDateTime updated_ = 0.0;
  TDateTime lastCalled_ = 0.0;
  TCategoryInUseList categories_;
  TAddressList addresses_;
  TRemindersList reminders_;
  TDocumentList documents_;
  TLogList calls_;
};

// ---------------------------------------------------------------------------------------------
// All entries of a book in file order (the order in which they were added). The index list sorts
// for display through sort texts; this list is never reordered for it.
class TRecordList : public TMyList<TRecord> {
 public:
  using TMyList<TRecord>::Add;
  using TMyList<TRecord>::IndexOf;

  TRecordList() = default;
  // A word count, then that many entries of the given file version.
  TRecordList(TStream& s, int fileVersion);
  TRecordList(const TRecordList&) = default;
  TRecordList& operator=(const TRecordList&) = default;
  TRecordList(TRecordList&&) noexcept = default;
  TRecordList& operator=(TRecordList&&) noexcept = default;

  // Empty slots removed, the word count, the entries. Raises TStreamError above 32767 entries.
  void Store(TStream& s);

  // Appends a copy of the entry (same stamp) whose created date is the current date-time;
  // answers its index.
  int AddCopy(const TRecord& entry);

  TRecord* Get(int i) { return At(i); }
  const TRecord* Get(int i) const { return At(i); }
  bool TaggedOf(int i) const;      // false out of range
  TDateTime StampOf(int i) const;  // 0.0 out of range
  int AlarmStateOf(int i) const;   // 2 out of range
  // The empty text out of range.
  std::string DisplayTextOf(int i, const TIndexList& defaultKeys);
  std::string SortTextOf(int i, const TIndexList& defaultKeys, int sortCode);

  // The first entry in list order with that stamp (copies share their source's stamp); -1 or
  // none when no entry has it.
  int IndexOfStamp(TDateTime stamp) const;
  TRecord* FindByStamp(TDateTime stamp);
  const TRecord* FindByStamp(TDateTime stamp) const;

  // Sets the tagged flag of every entry; or only of the given entries (the lines of the book
  // window's entry list, which are entries of this list).
  void TagAll(bool value);
  void TagAll(bool value, std::span<TRecord* const> only);
  int TaggedCount() const;
};
