/*
 * Reads a delimited text file line by line and turns the lines into new entries of a book or new
 * events of a diary, guided by an import template that links fields to columns. RunImport opens
 * the file and runs the body inside a try block. For a book, each line fills a fresh current entry
 * through the data-access routines, and that entry is then moved into the book, so the current
 * entry is the workspace and its former content is lost. For a diary, the values are collected in
 * local variables with defaults and one event is built at the end. An optional first line is
 * consumed before the loops start.
 */
#include "core/CsvImport.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/CSVFile.h"
#include "core/CommonText.h"
#include "core/DataAccess.h"
#include "core/DateTime.h"
#include "core/DiaryData.h"
#include "core/ImportTemplates.h"
#include "core/ProgramSettings.h"
#include "core/ProgressMeter.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kHeadingAccessError = 1001;
constexpr int kStrNoIndex = 17;           // "<No Index Specified>"
constexpr int kStrCompleted = 47;         // "Completed"
constexpr int kStrUnableToProcess = 315;  // "File: %s \n\nUnable to Process File due to an Unknown Error"
constexpr int kStrUnknown = 314;          // "Unknown"
constexpr int kStrImported = 316;         // "Imported"

// The buffer of a line join holds at most this many characters.
constexpr std::size_t kMaxJoinedText = 64999;
constexpr int kMainCaptions = 0;
constexpr int kFirstAddressTemplate = 1;
// This priority is given to reminders made from date columns, and to diary events whose priority
// column is not linked.
constexpr int kImportPriority = 5;
constexpr int kCompanyKey = 21;

// The common frame: the file opened as an import file, the lines processed, any failure
// reported with string 315.
void RunImport(const std::string& fileName, const TImport& columns, const std::function<void(TCSVFile&)>& body) {
  TBusyCursor busy;
  try {
    TCSVFile csv(fileName, TCSVFile::modeRead, columns.Separator(), columns.Quote(), true);
    csv.ReadAsImportFile();
    body(csv);
  } catch (const std::exception&) {
    ShowMessageDlg(kHeadingAccessError, FmtLoadStr(kStrUnableToProcess, {fileName}), mkError, bsOK);
  }
}

// The texts of the fields of the current line, up to the highest column the template links
// (the rest is never read), stopping at the first field the line lacks.
std::vector<std::string> ReadHeadings(TCSVFile& csv, const TImport& columns) {
  // With no linked column this stays -1 and no field is read. With links to columns 0, 4 and 2 the
  // fields 0 to 4 are read, including the unlinked ones, because a heading's place in the result
  // must equal its column number.
  int highest = -1;
  for (int f = 0; f < kImportFieldCount; ++f)
    for (const auto& link : columns.GetFieldLink(f)) highest = std::max<int>(highest, link->Column);
  std::vector<std::string> headings;
  std::string text;
  for (int c = 0; c <= highest && csv.FieldText(c + 1, text); ++c) headings.push_back(text);
  return headings;
}

// Column c (from 0) of the current line, at most max characters.
bool Column(TCSVFile& csv, int c, std::string& text, std::size_t max = kMaxText) {
  // Template columns count from 0 and the file's fields from 1, hence the + 1. A negative column
  // means that nothing is linked, and text must then not be used.
  return c >= 0 && csv.ExtractField(c + 1, text, max);
}

// The texts of one import, kept from line to line so that their buffers are reused.
struct TScratch {
  std::string joined;
  std::string text;
};

// Joins the linked columns in link order with one blank between them: "12" and "High Street" give
// "12 High Street". The result refers to the scratch buffer, so it must be used before the next
// join overwrites it.
const std::string& BlankJoin(TCSVFile& csv, const TLinkedFieldList& links, TScratch& scratch) {
  std::string& joined = scratch.joined;
  std::string& text = scratch.text;
  joined.clear();
  for (const auto& link : links) {
    // A column that the line lacks is passed over before the separator is added, so it leaves no
    // stray blank.
    if (!Column(csv, link->Column, text)) continue;
    if (!joined.empty()) joined += ' ';
    joined += text;
    if (joined.size() >= kMaxText) break;
  }
  // The last piece and its blank can carry the text past the limit before the loop stops, so the
  // excess is cut off here.
  if (joined.size() > kMaxText) joined.resize(kMaxText);
  return joined;
}

// Works as BlankJoin does, but puts each column on its own line and uses the larger limit, for
// address text and notes. Pieces of 60000 and 10000 characters make 70002 with the line break and
// are cut to 64999.
const std::string& LineJoin(TCSVFile& csv, const TLinkedFieldList& links, TScratch& scratch) {
  std::string& joined = scratch.joined;
  std::string& text = scratch.text;
  joined.clear();
  for (const auto& link : links) {
    if (!Column(csv, link->Column, text, kMaxJoinedText)) continue;
    if (!joined.empty()) joined += "\r\n";
    joined += text;
    if (joined.size() >= kMaxJoinedText) break;
  }
  if (joined.size() > kMaxJoinedText) joined.resize(kMaxJoinedText);
  return joined;
}

// The captions that the heading line renames: fields 0-2 and 10-16 those of the entry's own
// fields, 3-9 those of the book's first address template.
void RenameCaptions(TBookData& book, const TImport& columns, const std::vector<std::string>& headings) {
  for (int f = 0; f <= dfNotes; ++f) {
    // When several columns feed one field, the heading of the first linked one becomes the
    // caption. A field without a link or without a heading keeps the caption it had.
    const int c = columns.GetFieldLink(f).ColumnOf(0);
    if (c < 0 || c >= static_cast<int>(headings.size())) continue;
    const std::string& heading = headings[static_cast<std::size_t>(c)];
    if (f <= dfSurname)
      SetTemplateFieldCaption(book, kMainCaptions, f, heading);
    else if (f < dfUser1)
      SetTemplateFieldCaption(book, kFirstAddressTemplate, f - 3, heading);
    else
      SetTemplateFieldCaption(book, kMainCaptions, f - 7, heading);
  }
}

void ImportLine(TBookData& book, TCSVFile& csv, const TImport& columns, const std::vector<std::string>& headings,
                TScratch& scratch) {
  NewCurrentEntry(book);
  // A new entry has an address only if the book marks an address template as default. Without one,
  // the linked address columns are ignored.
  const bool hasAddress = GetEntryAddressCount(book) > 0;
  for (int f = 0; f <= kImportReminderField; ++f) {
    const TLinkedFieldList& links = columns.GetFieldLink(f);
    if (links.Empty()) continue;
    if (f == dfAddress) {
      if (hasAddress) SetEntryAddressText(book, 0, LineJoin(csv, links, scratch));
    } else if (f == dfNotes) {
      SetEntryNotes(book, LineJoin(csv, links, scratch));
    } else if (f == kImportReminderField) {
      for (const auto& link : links) {
        TDateTime date = 0.0;
        // Each linked date column makes its own reminder; a column without a readable date makes
        // none and the others still count.
        if (link->Column < 0 || !csv.FieldDate(link->Column + 1, date)) continue;
        const auto c = static_cast<std::size_t>(link->Column);
        // The reminder is named after its column's heading, for example "Birthday". Without a
        // description line the headings are empty, and the text "Unknown" is used.
        const std::string description = c < headings.size() ? headings[c] : LoadStr(kStrUnknown);
        const TDateTime day = DatePart(date);
        AddEntryReminder(book, day, day, description, LoadStr(kStrImported), false, rfOnceOnly, 1,
                         Options().AdvanceWarning, kImportPriority);
      }
    } else if (f <= dfSurname) {
      SetEntryField(book, f, BlankJoin(csv, links, scratch));
    } else if (f >= dfUser1) {
      SetEntryField(book, f - 7, BlankJoin(csv, links, scratch));
    } else if (hasAddress) {
      SetEntryAddressField(book, 0, f - 3, BlankJoin(csv, links, scratch));
    }
  }
  // This placeholder means that the entry's index keys gave no text to show, for example when the
  // line has no surname and the surname is the key.
  if (GetCurrentEntryDisplayText(book) == LoadStr(kStrNoIndex)) {
    // The choice must be made before the keys are cleared. If the surname is already a key it was
    // of no use, so key 21 replaces it; otherwise the surname becomes the key.
    const int key = IsEntryIndexKeyField(book, dfSurname) ? kCompanyKey : dfSurname;
    ClearEntryIndexKeys(book);
    StoreEntryIndexKey(book, -1, key, true);
    // The entry now has a key of its own, so it must stop following the book's default keys.
    SetEntryUsesDefaultKeys(book, false);
  }
  // Moving hands the entry over without a copy. The book then has no current entry until the next
  // line starts one.
  MoveCurrentEntryToBook(book);
}

// Column of a diary field's first link, or -1.
int FirstColumn(const TImport& columns, int f) { return columns.GetFieldLink(f).ColumnOf(0); }

bool DiaryText(TCSVFile& csv, const TImport& columns, int f, std::string& text) {
  return Column(csv, FirstColumn(columns, f), text);
}

// The caller puts the default into value beforehand; without a linked column it is left as it was.
bool DiaryInteger(TCSVFile& csv, const TImport& columns, int f, int& value) {
  const int c = FirstColumn(columns, f);
  return c >= 0 && csv.FieldInteger(c + 1, value);
}

void ImportDiaryLine(TDiaryData& diary, TCSVFile& csv, const TImport& columns) {
  TDateTime date = 0.0;
  const int dateColumn = FirstColumn(columns, 0);
  // The date is the one value an event cannot do without, so a line without it is dropped before
  // anything is built.
  if (dateColumn < 0 || !csv.FieldDate(dateColumn + 1, date)) return;
  date = DatePart(date);

  TDateTime time = 0.0;
  const int alarmColumn = FirstColumn(columns, 1);
  const bool hasTime = alarmColumn >= 0 && csv.FieldTime(alarmColumn + 1, time);
  if (!hasTime) time = 0.0;
  // Leaves just the time of day, so that adding it to a date cannot shift the day: 2.75 becomes
  // 0.75.
  time -= DatePart(time);

  int priority = kImportPriority;
  DiaryInteger(csv, columns, 2, priority);
  std::string description;
  if (!DiaryText(csv, columns, 3, description)) description = LoadStr(kStrImported);
  int frequency = rfDaily;
  if (std::string name; DiaryText(csv, columns, 4, name)) frequency = RecurrenceTypeOfName(name);
  int period = 1;
  DiaryInteger(csv, columns, 5, period);
  TDateTime until = date;
  if (const int c = FirstColumn(columns, 6); c >= 0 && csv.FieldDate(c + 1, until)) until = DatePart(until);
  int advance = Options().AdvanceWarning;
  DiaryInteger(csv, columns, 7, advance);
  std::string state;
  const bool completed = DiaryText(csv, columns, 8, state) && SameText(state, LoadStr(kStrCompleted));
  std::string notes;
  DiaryText(csv, columns, 9, notes);

  // The end date gets the same time of day as the event. Numbers from the file are forced into
  // range: a period of 0 becomes 1, an advance of 120 becomes 99 and a priority of 12 becomes 9.
  auto event =
      std::make_unique<TReminders>(date + time, until + time, description, notes, hasTime, frequency,
                                   std::max(period, 1), std::clamp(advance, 0, 99), std::clamp(priority, 1, 9));
  event->SetCompleted(completed);
  diary.Events().Add(std::move(event));
}

}  // namespace

bool CountCsvRecords(const std::string& fileName, const TImport& columns, int& count) {
  TBusyCursor busy;
  count = 0;
  try {
    TCSVFile csv(fileName, TCSVFile::modeRead, columns.Separator(), columns.Quote(), true);
    csv.ReadAsImportFile();
    count = csv.LineCount();
  } catch (const std::exception&) {
    return false;
  }
  // The description line is no record, so a file that holds nothing else comes to 0 and answers
  // false.
  if (columns.FirstLineDescriptions()) --count;
  return count > 0;
}

void ImportIntoBook(TBookData& book, const std::string& fileName, const TImport& columns, IProgressMeter* meter) {
  RunImport(fileName, columns, [&](TCSVFile& csv) {
    std::vector<std::string> headings;
    // Reading the line here also consumes it, so the loop below starts at the first line of data.
    if (columns.FirstLineDescriptions() && csv.ReadLine()) {
      headings = ReadHeadings(csv, columns);
      if (columns.UseLabels()) RenameCaptions(book, columns, headings);
    }
    int done = 0;
    // Declared outside the loop so that the buffers keep their capacity from line to line.
    TScratch scratch;
    while (csv.ReadLine()) {
      ImportLine(book, csv, columns, headings, scratch);
      SetMeterValue(meter, ++done);
    }
    // The window starts from a blank current entry again.
    NewCurrentEntry(book);
  });
}

void ImportIntoDiary(TDiaryData& diary, const std::string& fileName, const TImport& columns, IProgressMeter* meter) {
  RunImport(fileName, columns, [&](TCSVFile& csv) {
    // A diary has no captions to rename, so the description line is read just to get past it.
    if (columns.FirstLineDescriptions()) csv.ReadLine();
    int done = 0;
    while (csv.ReadLine()) {
      ImportDiaryLine(diary, csv, columns);
      SetMeterValue(meter, ++done);
    }
  });
}
