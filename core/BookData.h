// One open address book: its entries, its definitions (templates, categories, default index
// keys, word-processor insert fields, saved searches, page captions), the window and view
// settings the book window keeps with it and its change state; the address-book file (".ADR":
// "VA-V3", the body, "VA-V3") and the program-wide defaults file for new books (QUILLDEX.DEF in
// the configuration directory).
//
// The book window owns one TBookData from opening to closing and never writes the file itself:
// it creates books through NewBook, loads them through LoadBook and saves them through SaveBook,
// which builds the whole file in memory and writes it beside the old one before renaming it over
// it, so a failed save leaves the old file as it was and the book still modified.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Address.h"
#include "core/DateTime.h"
#include "core/EntryLists.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "core/Search.h"
#include "core/Stream.h"
#include "core/Undo.h"

inline constexpr int kBookFileVersion = 10;
inline constexpr int kPageCaptionCount = 6;
inline constexpr int kReminderColumnCount = 4;

// Normal-state bounds of the book window.
struct TBookBounds {
  int Left = 5;
  int Top = 5;
  int Right = 500;
  int Bottom = 450;
};

class TBookData {
 public:
  // A new book for the file name: the default settings, created now, an empty entry list, the
  // search list with "<Untitled>", an empty undo stack and the definitions of the defaults file
  // (LoadDefaults).
  explicit TBookData(std::string fileName);
  // Reads the body of a book file (from the version word on) of any version the program knows;
  // the undo stack is empty, modified and the change count are clear, the file name and the
  // current entry are left to the caller. A short or damaged body sets the stream's failure flag
  // (never reads past it, never allocates more than the stream could hold).
  explicit TBookData(TStream& s);
  virtual ~TBookData();
  TBookData(const TBookData&) = delete;
  TBookData& operator=(const TBookData&) = delete;

  // Writes the body in the version-10 layout (empty slots of the lists are removed first).
  // Raises TStreamError for a list or text beyond the stream format. Leaves the version,
  // modified and the change count alone: they change when the file has been saved (MarkSaved).
  virtual void Store(TStream& s);

  // Replaces templates, default index keys, categories, insert fields, the two insertion flags
  // and the six page captions by those of the defaults file; when it is missing, short or
  // damaged, by the built-in defaults. Answers whether the defaults file was used.
  bool LoadDefaults();
  // The built-in definitions of a new book (what LoadDefaults falls back to).
  void LoadBuiltInDefaults();
  // Writes this book's templates, default keys, categories, insert fields, insertion flags and
  // captions as the defaults file, through the atomic save. A failure is reported (beep, heading
  // 1001 "Access Error" with the file name and the reason) and answered false; the old defaults
  // file stays as it was.
  bool SaveDefaults();

  // ---- the current entry: the book window's working copy, never in the entry list
  TRecord* CurrentEntry() { return currentEntry_.get(); }
  const TRecord* CurrentEntry() const { return currentEntry_.get(); }
  // The current entry becomes a new blank entry.
  void CreateCurrentEntry();
  // Takes over an entry as the current one (none clears it).
  void SetCurrentEntry(std::unique_ptr<TRecord> entry) { currentEntry_ = std::move(entry); }
  // Hands the current entry over; there is none afterwards.
  std::unique_ptr<TRecord> TakeCurrentEntry() { return std::move(currentEntry_); }

  // ---- lists
  TRecordList& Entries() { return entries_; }
  const TRecordList& Entries() const { return entries_; }
  TCategoryList& Categories() { return categories_; }
  const TCategoryList& Categories() const { return categories_; }
  TTemplateList& Templates() { return templates_; }
  const TTemplateList& Templates() const { return templates_; }
  // The default index keys (the keys of every entry that uses the default keys).
  TIndexList& DefaultKeys() { return defaultKeys_; }
  const TIndexList& DefaultKeys() const { return defaultKeys_; }
  // The fields inserted into a word processor, numbered as index keys.
  TIndexList& InsertFields() { return insertFields_; }
  const TIndexList& InsertFields() const { return insertFields_; }
  TFilterList& Filters() { return filters_; }
  const TFilterList& Filters() const { return filters_; }
  TUndoList& Undo() { return undo_; }
  const TUndoList& Undo() const { return undo_; }

  // Deep copies for an editing dialog (templates and categories without the items marked
  // deleted), and putting one back: with discard nothing changes (the caller drops its copy);
  // otherwise the book's list becomes a deep copy of the given one (templates and categories
  // again without deleted items); the caller keeps its list either way.
  TTemplateList CopyTemplates() const { return templates_.CreateCopy(); }
  TCategoryList CopyCategories() const { return categories_.CreateCopy(); }
  TFilterList CopyFilters() const { return filters_; }
  TIndexList CopyIndexKeys() const { return defaultKeys_; }
  TIndexList CopyInsertFields() const { return insertFields_; }
  void SetTemplates(const TTemplateList& list, bool discard);
  void SetCategories(const TCategoryList& list, bool discard);
  void SetFilters(const TFilterList& list, bool discard);
  void SetIndexKeys(const TIndexList& list, bool discard);
  void SetInsertFields(const TIndexList& list, bool discard);

  // For each address of the current entry, in address order, the name of the template (searched
  // from item 1) whose number the address carries is appended to names; an address whose
  // template no longer exists adds nothing. Nothing without a current entry.
  void ListAddressTemplateNames(std::vector<std::string>& names) const;
  // The reminder list of entry i; none out of range.
  TRemindersList* EntryReminders(int i);
  const TRemindersList* EntryReminders(int i) const;

  // ---- settings kept with the book
  int Version() const { return version_; }
  void SetVersion(int v) { version_ = v; }
  int DocViewStyle() const { return docViewStyle_; }
  void SetDocViewStyle(int v) { docViewStyle_ = v; }
  bool DocsByDescription() const { return docsByDescription_; }
  void SetDocsByDescription(bool v) { docsByDescription_ = v; }
  int ListWidth() const { return listWidth_; }
  void SetListWidth(int v) { listWidth_ = v; }
  int TitleWidth() const { return titleWidth_; }
  void SetTitleWidth(int v) { titleWidth_ = v; }
  int SubNameWidth() const { return subNameWidth_; }
  void SetSubNameWidth(int v) { subNameWidth_ = v; }
  int EntryPage() const { return entryPage_; }
  void SetEntryPage(int v) { entryPage_ = v; }
  TDateTime Created() const { return created_; }
  void SetCreated(TDateTime dt) { created_ = dt; }
  TDateTime Updated() const { return updated_; }
  void SetUpdated(TDateTime dt) { updated_ = dt; }
  int WindowState() const { return windowState_; }
  void SetWindowState(int v) { windowState_ = v; }
  bool ShowCompleted() const { return showCompleted_; }
  void SetShowCompleted(bool v) { showCompleted_ = v; }
  bool ShowEventNotes() const { return showEventNotes_; }
  void SetShowEventNotes(bool v) { showEventNotes_ = v; }
  // 1 priority, 2 date and time, 3 description, 4 date, priority and time.
  int ReminderSortOrder() const { return reminderSortOrder_; }
  void SetReminderSortOrder(int v) { reminderSortOrder_ = v; }
  const TBookBounds& Bounds() const { return bounds_; }
  void SetBounds(const TBookBounds& b) { bounds_ = b; }
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int v) { selectedIndex_ = v; }
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int v) { topIndex_ = v; }
  // Columns 0..3 of the reminder list; -1 (and nothing set) outside.
  int ReminderColumnWidth(int i) const;
  void SetReminderColumnWidth(int i, int w);
  // Captions of the six data pages 0..5; the empty text (and nothing set) outside. Set trimmed
  // and cut at 255 characters.
  std::string GetPageCaption(int i) const;
  void SetPageCaption(int i, std::string_view text);
  bool IncludeBlankFields() const { return includeBlankFields_; }
  void SetIncludeBlankFields(bool v) { includeBlankFields_ = v; }
  bool LabelTelephoneFields() const { return labelTelephoneFields_; }
  void SetLabelTelephoneFields(bool v) { labelTelephoneFields_ = v; }

  // ---- file and change state
  // The full path of the book file.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }
  int ChangesSinceSave() const { return changes_; }
  void SetChangesSinceSave(int n) { changes_ = n; }
  // After a successful save: version 10, nothing modified, no changes counted.
  void MarkSaved() {
    version_ = kBookFileVersion;
    modified_ = false;
    changes_ = 0;
  }

 private:
  std::unique_ptr<TRecord> currentEntry_;
  int version_ = kBookFileVersion;
  int docViewStyle_ = 0;
  bool docsByDescription_ = true;
  int listWidth_ = 170;
  int titleWidth_ = 60;
  int subNameWidth_ = 122;
  int entryPage_ = 0;
  TDateTime created_ = 0.0;
  TDateTime updated_ = 0.0;
  int windowState_ = 0;
  bool showCompleted_ = true;
  bool showEventNotes_ = true;
  int reminderSortOrder_ = 1;
  TBookBounds bounds_;
  int selectedIndex_ = 0;
  int topIndex_ = 0;
  std::array<int, kReminderColumnCount> reminderColumns_{22, 39, 120, 40};
  TFilterList filters_;
  bool modified_ = false;
  int changes_ = 0;
  std::string fileName_;
  std::array<std::string, kPageCaptionCount> captions_;
  TUndoList undo_;
  TRecordList entries_;
  TCategoryList categories_;
  TIndexList defaultKeys_;
  TIndexList insertFields_;
  bool includeBlankFields_ = false;
  bool labelTelephoneFields_ = false;
  TTemplateList templates_;
};

// ---------------------------------------------------------------------------------------------
// Conversion of address books of earlier versions

// What LoadBook needs of the conversion wizard. The wizard converts the old file in place (it
// saves the converted book under the same name) and answers whether it ended with OK.
class IBookConverter {
 public:
  virtual ~IBookConverter() = default;
  // oldVersion: 12, 20 or 25 (versions 1.2, 2.0 and 2.5).
  virtual bool ConvertBook(const std::string& fileName, int oldVersion) = 0;
};

// The installed converter; until the program installs the wizard, one that reports the file's
// version (heading 1001, kind error, OK: the upper-cased file name and the version reason) and
// converts nothing.
IBookConverter& BookConverter();
// Installs a converter (nullptr restores the reporting one). The caller keeps ownership. Answers
// the converter it replaces (nullptr for the reporting one).
IBookConverter* SetBookConverter(IBookConverter* converter);

// ---------------------------------------------------------------------------------------------
// The book routines

// A new book (the defaults); the book window saves it at once.
std::unique_ptr<TBookData> NewBook(const std::string& fileName);

// Reads a book file image, checking in order: the leading signature (with old-version
// detection), the trailing signature in the last six bytes, the body, the signature right after
// the body. None with the reason and status of the first failed check (status 12, 20, 25 for an
// old version, -1 otherwise; 30 on success). Never shows anything.
std::unique_ptr<TBookData> ReadBookImage(std::string bytes, std::string& reason, int& status);

// Loads a book file; its file name becomes the given name. A file that cannot be read raises
// EFOpenError ("Cannot open file %s"). A failed check shows the message "Access Error" (heading
// 1001, kind error, OK) with the file name without its directory, upper-cased, a blank and the
// reason, and answers none. A book of version 1.2, 2.0 or 2.5 (when allowConversion is set)
// restores the status page and goes to the converter with the normal cursor; after OK the
// progress text " Loading Address Book..." (string 81) is shown and the converted file loaded
// once more, where a file that is still of an old version is a plain failure with its reason.
// The hourglass is set again after the converter in every case. Without allowConversion an old
// version is a plain failure (reloads of changed books never start the wizard).
std::unique_ptr<TBookData> LoadBook(const std::string& fileName, bool allowConversion = true);

// The complete file: "VA-V3", the body, "VA-V3". Raises TStreamError as Store.
std::string BookFileImage(TBookData& book);

// Saves the book to its file name through the atomic save. On failure the beep sounds, the
// message under heading 1001 names the file and the reason, the old file stays as it was, the
// book stays modified with its change count, and the answer is false. No exception leaves it.
// On success modified and the change count clear; then, with makeBackup (only the closing save
// asks for it), the Backup option on and a file whose extension is not ".BAK" (letter case
// ignored), the saved file is copied to the same name with the extension ".BAK" (never onto
// the saved file itself). A failed backup copy is reported the same way but does not make the
// save fail: the book itself is saved.
bool SaveBook(TBookData& book, bool makeBackup);

// The name of the backup copy of a book file: its extension replaced by ".BAK" (added when it
// has none); the empty text when the file's own extension is ".BAK" in any letter case.
std::string BookBackupName(const std::string& fileName);

// Merges the categories of another book file into the book (categories whose names are new,
// letter case ignored). Nothing happens when the file is the book's own file (the same file on
// disk, or exactly the same name). A file that cannot be read raises EFOpenError. A file that
// is not a current book, or whose category list is damaged, shows the message "Access Error"
// (heading 1001, kind error, OK): the file name without its directory (in its own letter case),
// a blank and the reason. Answers whether categories were merged.
bool InheritCategories(TBookData& book, const std::string& fileName);

// The defaults file for new books: QUILLDEX.DEF in the Config Directory option's directory.
std::string BookDefaultsFileName();
