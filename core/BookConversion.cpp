/*
 * Carries an old address book, record by record, from the legacy reader into a newly built book
 * and saves that under the same name. RunBookConversion makes the optional back-up first and stops
 * if it fails; ConvertLegacyBook obtains the reader and turns exceptions into a false answer;
 * ConvertWith loads the book, copies its settings and walks the records. One TConversion lives
 * through that walk, because the captions record also supplies the reminder labels for the entries
 * after it.
 */
#include "core/BookConversion.h"

#include <charconv>
#include <exception>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/DateTime.h"
#include "core/DosDateTime.h"
#include "core/FileCopy.h"
#include "core/ProgressMeter.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kHeadingAccessError = 1001;
constexpr int kStrLibraryMissing = 16;  // "File Missing: LEGACYRD.DLL ..."
constexpr int kStrNoIndex = 17;         // "<No Index Specified>"
constexpr int kStrBackupFailed = 139;   // "Error Creating Back-up File: %s ..."
constexpr int kStrOpenFailed = 140;     // "Error Opening Address Book: %s ..."
constexpr int kStrConvertFailed = 141;  // "Error Converting Address Book: %s ..."

// Old field codes.
enum : int {
  ocTitle = 0,
  ocName = 2,
  ocField1 = 3,
  ocNotes = 9,
  ocCompany = 10,
  ocPosition = 11,
  ocPhone1 = 12,
  ocCategory = 16,
  ocReminder1 = 17,
  ocRecurrence = 20,
  ocKind = 21,
  ocAddress = 22,
};
constexpr std::string_view kCaptionsKind = "!LABELS";
constexpr int kCompanyKey = 21;
constexpr int kReminderPriority = 5;

// Address fields of the first address.
enum : int { afPosition = 0, afCompany = 1, afAddress = 2, afPhone1 = 3 };

struct TRecurrence {
  int frequency;
  int interval;
  int years;  // until = the date + this many years
};

// Letter '5' gives a monthly reminder with an until date two years on, '4' a weekly one with
// interval 4 for one year. Any other character, including the '\0' passed for a missing letter,
// gives rfNoteOnly.
TRecurrence RecurrenceOfLetter(char letter) {
  switch (letter) {
    case '1': return {rfOnceOnly, 0, 1};
    case '2': return {rfDaily, 1, 1};
    case '3': return {rfWeekly, 1, 1};
    case '4': return {rfWeekly, 4, 1};
    case '5': return {rfMonthly, 1, 2};
    case '6': return {rfMonthly, 3, 2};
    case '7': return {rfYearly, 1, 5};
    default: return {rfNoteOnly, 0, 1};
  }
}

// A decimal text as an unsigned 32-bit DOS date-time, converted; 0.0 when it is none.
TDateTime DosTextToDateTime(const std::string& text) {
  std::uint32_t packed = 0;
  const char* end = text.data() + text.size();
  // The whole text must be one number: 12a stops before the end and a value above 4294967295 sets
  // an error, so both give 0.0, which ConvertEntry skips as no reminder.
  const auto result = std::from_chars(text.data(), end, packed);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return 0.0;
  return dosdatetime::ToDateTime(packed);
}

TDateTime DosToDateTime(std::uint32_t packed) { return packed == 0 ? 0.0 : dosdatetime::ToDateTime(packed); }

class TConversion {
 public:
  TConversion(ILegacyReader& reader, TBookData& book, int splitOption)
      : reader_(reader), book_(book), split_(splitOption) {}

  void ApplyCaptions(int i) {
    auto set = [&](int item, int field, int code) {
      const std::string text = Text(i, code);
      if (!text.empty()) SetTemplateFieldCaption(book_, item, field, text);
    };
    set(0, 0, ocTitle);
    set(0, 2, ocName);
    for (int f = 3; f <= 8; ++f) set(0, f, f);
    set(0, 9, ocNotes);
    set(1, afCompany, ocCompany);
    set(1, afPosition, ocPosition);
    set(1, afAddress, ocAddress);
    for (int f = 0; f < 4; ++f) set(1, afPhone1 + f, ocPhone1 + f);
    // In this record the reminder codes 17 to 19 hold labels; in an entry the same codes hold
    // dates.
    for (int j = 0; j < 3; ++j) labels_[j] = Text(i, ocReminder1 + j);
  }

  void ConvertEntry(int i, int defaultIndex, int advanceDays) {
    NewCurrentEntry(book_);
    SetEntryField(book_, efTitle, Text(i, ocTitle));
    std::string first, surname;
    SplitLegacyName(Text(i, ocName), split_, first, surname);
    SetEntryField(book_, efFirstName, first);
    SetEntryField(book_, efSurname, surname);
    for (int f = 3; f <= 8; ++f) SetEntryField(book_, f, Text(i, f));
    if (GetEntryAddressCount(book_) > 0) {
      SetEntryAddressField(book_, 0, afCompany, Text(i, ocCompany));
      SetEntryAddressField(book_, 0, afPosition, Text(i, ocPosition));
      for (int f = 0; f < 4; ++f) SetEntryAddressField(book_, 0, afPhone1 + f, Text(i, ocPhone1 + f));
      SetEntryAddressText(book_, 0, reader_.GetAddress(i));
    }
    // Read without Text, which would cut the notes to 255 characters.
    const char* notes = reader_.GetRecord(i, ocNotes);
    SetEntryNotes(book_, notes ? std::string_view(notes) : std::string_view());

    const std::string category = Text(i, ocCategory);
    // A category not yet in the book is added first, because the next step finds its number by
    // name.
    if (IndexOfCategoryName(book_, category) < 0) AddBookCategory(book_, category, false);
    AddEntryCategory(book_, GetCategoryNumberByName(book_, category));

    const std::string letters = Text(i, ocRecurrence);
    for (int j = 0; j < 3; ++j) {
      const TDateTime d = DosTextToDateTime(Text(i, ocReminder1 + j));
      if (d <= 0.0) continue;
      // Letter j belongs to reminder j. The length test keeps a text of fewer than three letters
      // from being read past its end.
      const TRecurrence r = RecurrenceOfLetter(static_cast<std::size_t>(j) < letters.size() ? letters[j] : '\0');
      const TDateTime day = DatePart(d);
      TDateTime until = day;
      AddMonthsOrYears(until, r.years, false);
      AddEntryReminder(book_, day, until, labels_[j], "", false, r.frequency, r.interval, advanceDays,
                       kReminderPriority);
    }

    for (int k = 0, n = reader_.GetDocumentCount(i); k < n; ++k)
      AddEntryDocument(book_, LegacyTextToString(reader_.GetDocumentDesc(i, k)),
                       LegacyTextToString(reader_.GetDocumentFileName(i, k)));

    const int index = reader_.GetIndexField(i);
    // The entry gets a key of its own only where its index differs from the book's default; a
    // negative index counts as none.
    if (index >= 0 && index != defaultIndex) OwnKey(index);
    // Tested once the fields and the key are set, since the display text comes from them. If it is
    // still the no-index text, the surname becomes the key, or kCompanyKey when the surname is
    // empty; OwnKey clears the earlier key first.
    if (GetCurrentEntryDisplayText(book_) == LoadStr(kStrNoIndex))
      OwnKey(GetEntryField(book_, efSurname).empty() ? kCompanyKey : dfSurname);
    AddCurrentEntry(book_);
  }

 private:
  std::string Text(int i, int code) { return LegacyTextToString(reader_.GetRecord(i, code)); }
  void OwnKey(int field) {
    ClearEntryIndexKeys(book_);
    StoreEntryIndexKey(book_, -1, field, true);
    SetEntryUsesDefaultKeys(book_, false);
  }

  ILegacyReader& reader_;
  TBookData& book_;
  int split_;
  // The reminder labels of the captions record; empty before it.
  std::string labels_[3];
};

// Frees the library's book at the end, whatever happens.
struct TBookRelease {
  ILegacyReader& reader;
  ~TBookRelease() { reader.FreeBook(); }
};

bool ConvertWith(ILegacyReader& reader, const std::string& fileName, int oldVersion, IProgressMeter* meter,
                 int splitOption) {
  if (!reader.LoadBook(fileName, oldVersion)) return false;
  // Declared after LoadBook has succeeded, so a refused book is not freed here, while a loaded one
  // is freed even when a later call throws.
  TBookRelease release{reader};
  std::unique_ptr<TBookData> book = NewBook(fileName);

  std::uint32_t date1 = 0, date2 = 0;
  std::string text31, text61;
  int value = 0;
  // Of these, value becomes the advance days of the converted reminders, and text61 names the
  // category to mark as default.
  reader.GetSettings(date1, date2, text31, text61, value);
  SetBookCreated(*book, DosToDateTime(date1));
  SetBookUpdated(*book, DosToDateTime(date2));

  const int defaultIndex = reader.GetDefaultIndex();
  if (defaultIndex >= 0) {
    ClearIndexKeys(*book);
    StoreIndexKey(*book, -1, defaultIndex, true);
  }

  const int n = reader.EntryCount();
  SetMeterMax(meter, n - 1);
  TConversion conversion(reader, *book, splitOption);
  for (int i = 0; i < n; ++i) {
    if (LegacyTextToString(reader.GetRecord(i, ocKind)) == kCaptionsKind)
      conversion.ApplyCaptions(i);
    else
      conversion.ConvertEntry(i, defaultIndex, value);
    SetMeterValue(meter, i);
  }

  // Looked up after the loop, because entries can add categories; a name the book still lacks is
  // passed over.
  if (!text61.empty()) {
    const int c = IndexOfCategoryName(*book, text61);
    if (c >= 0) SetCategoryDefault(*book, c, true);
  }
  const bool saved = SaveBook(*book, false);
  FreeBookData(book);
  return saved;
}

}  // namespace

EDLLLoadError::EDLLLoadError() : std::runtime_error(LoadStr(kStrLibraryMissing)) {}

std::string LegacyTextToString(const char* text) { return text ? CutText(std::string_view(text)) : std::string(); }

void SplitLegacyName(std::string_view name, int option, std::string& firstName, std::string& surname) {
  // Trimming first keeps a blank at either end from becoming the split point. "One Two Three"
  // gives "One" and "Two Three" at the first blank, "One Two" and "Three" at the last.
  const std::string whole = Trim(name);
  std::size_t blank = std::string::npos;
  if (option == kSplitFirstWord) blank = whole.find(' ');
  if (option == kSplitLastWord) blank = whole.rfind(' ');
  if (blank == std::string::npos) {
    firstName.clear();
    surname = CutText(whole);
    return;
  }
  firstName = CutText(std::string_view(whole).substr(0, blank));
  surname = CutText(std::string_view(whole).substr(blank + 1));
}

std::string LegacyBackupFileName(const std::string& fileName, int oldVersion) {
  const std::size_t slash = fileName.rfind('/');
  const std::size_t dot = fileName.rfind('.');
  const std::string stem =
      dot != std::string::npos && (slash == std::string::npos || dot > slash) ? fileName.substr(0, dot) : fileName;
  const std::string name = stem + ".V" + IntToStr(oldVersion);
  // For version 20, book.adr gives book.V20, but book.v20 would meet its own name and gives
  // book.VXX, so the copy does not land on its source.
  return SameText(name, fileName) ? stem + ".VXX" : name;
}

bool ConvertLegacyBook(const std::string& fileName, int oldVersion, IProgressMeter* meter, int splitOption,
                       const TLegacyReaderOpener& openReader) {
  try {
    std::unique_ptr<ILegacyReader> reader = openReader ? openReader() : nullptr;
    // An empty opener and one that answers null both end here, so one handler reports the missing
    // library.
    if (!reader) throw EDLLLoadError();
    return ConvertWith(*reader, fileName, oldVersion, meter, splitOption);
  } catch (const EDLLLoadError& e) {
    // This handler must stand before the general one, which would also catch EDLLLoadError and
    // answer false without a message.
    UI().SetScreenCursor(crDefault);
    ShowMessageDlg(kHeadingAccessError, e.what(), mkError, bsOK);
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

int RunBookConversion(const TConversionChoice& choice, IProgressMeter* meter, const TLegacyReaderOpener& openReader) {
  TBusyCursor busy;
  // Without Replace no copy is made, even when BackUp is set. The copy has to be complete before
  // the conversion, which saves over the same file, so a failed copy returns before the book is
  // touched.
  if (choice.BackUp && choice.Replace) {
    const std::string backup = LegacyBackupFileName(choice.FileName, choice.OldVersion);
    try {
      CopyFile(choice.FileName, backup);
    } catch (const EFOpenError&) {
      ShowMessageDlg(kHeadingAccessError, FmtLoadStr(kStrOpenFailed, {choice.FileName}), mkError, bsOK);
      return mrCancel;
    } catch (const std::exception&) {
      // A book that cannot be opened is named in the message above; for other failures the copy is
      // named instead.
      ShowMessageDlg(kHeadingAccessError, FmtLoadStr(kStrBackupFailed, {backup}), mkError, bsOK);
      return mrCancel;
    }
  }
  if (ConvertLegacyBook(choice.FileName, choice.OldVersion, meter, choice.SplitOption, openReader)) return mrOK;
  ShowMessageDlg(kHeadingAccessError, FmtLoadStr(kStrConvertFailed, {choice.FileName}), mkError, bsOK);
  return mrCancel;
}
