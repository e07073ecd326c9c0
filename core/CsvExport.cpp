/*
 * Writes a book's entries, their reminders or calls, or a diary's events to a delimited text file,
 * with the columns that an export template picks. Each exporter hands its heading names and a
 * row-writing lambda to RunExport, which creates the file, writes the optional heading line, runs
 * the lambda and closes the file inside one try block. The lambda walks the selection or the
 * events with a position that starts at -1 and is moved on by the walking call, and each item
 * writes its own row. For exports from a book the record selection must be built before the call.
 */
#include "core/CsvExport.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>

#include "core/Abort.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/CSVFile.h"
#include "core/CommonText.h"
#include "core/DiaryData.h"
#include "core/EntryLists.h"
#include "core/ExportTemplates.h"
#include "core/Format.h"
#include "core/ProgressMeter.h"
#include "core/QuickReports.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kHeadingAccessError = 1001;
constexpr int kStrUnableToWrite = 313;  // "File: %s \n\nUnable to Write File due to an Unknown Error"

// The template item of the entry's own field captions and the first address template.
constexpr int kMainCaptions = 0;
constexpr int kFirstAddressTemplate = 1;
constexpr int kAddressTextField = 2;

// The common frame: the file created (escaping as asked), the heading line, the records; any
// failure reported with string 313.
void RunExport(const std::string& fileName, const TExport& columns, bool escape,
               const std::vector<std::string>& headings, const std::function<void(TCSVFile&)>& writeRecords) {
  TBusyCursor busy;
  try {
    // The file is created inside the try block, so a failure to create it ends in the same message
    // as a failure while writing rows.
    TCSVFile csv(fileName, TCSVFile::modeWrite, columns.Separator(), columns.Quote(), escape);
    if (columns.HeadingLine()) {
      csv.BeginRecord();
      for (const auto& name : headings) csv.WriteText(name);
      csv.EndRecord();
    }
    writeRecords(csv);
    // Closing explicitly, still inside the try block, lets an exception raised while the file is
    // closed reach the message below.
    csv.Close();
  } catch (const std::exception&) {
    ShowMessageDlg(kHeadingAccessError, FmtLoadStr(kStrUnableToWrite, {fileName}), mkError, bsOK);
  }
}

// A negative choice has no template number to look up and falls back on item 1, the first address
// template. Other choices are template numbers, not positions, so they must be turned into an
// index before a caption can be fetched.
int AddressTemplateIndex(const TBookData& book, int addressChoice) {
  if (addressChoice < 0) return kFirstAddressTemplate;
  return IndexOfTemplateNumber(book, addressChoice);
}

// An empty caption would leave a column without a name, so a numbered one stands in, counted from
// 1: code 4 gives "Field 05".
std::string CaptionOr(std::string caption, int code) {
  return caption.empty() ? Format("Field %.2d", {code + 1}) : caption;
}

// Walks the selected entries for the rows of their reminders or calls (writeItems gets the entry
// and its display text); the meter counts entries, also those without rows.
void WriteEntryItems(TBookData& book, int scope, const TIndexListModel* listBox, IProgressMeter* meter,
                     const std::function<void(const TRecord&, const std::string&)>& writeItems) {
  // The walk keeps its place in this variable between calls, so it is set once before the loop and
  // must not be touched inside it.
  int position = -1;
  int done = 0;
  while (const TRecord* entry = NextSelectedRecord(book, scope, listBox, position)) {
    // The display text is built once per entry and just for entries that have something to write,
    // then shared by all rows of that entry.
    if (!entry->Reminders().Empty() || !entry->Calls().Empty())
      writeItems(*entry, entry->DisplayText(book.DefaultKeys()));
    SetMeterValue(meter, ++done);
  }
}

}  // namespace

std::vector<std::string> EntryHeadingNames(const TBookData& book, const TExport& columns, int addressChoice) {
  const int addressTemplate = AddressTemplateIndex(book, addressChoice);
  std::vector<std::string> names;
  for (int slot = 0; slot < kExportWrittenSlots; ++slot) {
    const int code = columns.GetColumn(slot);
    // Unused slots and codes above dfNotes get no heading; the remaining names keep the order of
    // the slots.
    if (code < 0 || code > dfNotes) continue;
    // Field codes interleave two templates: 0 to 2 and 10 to 16 are the entry's own fields, 3 to 9
    // belong to an address. The offsets close the gaps, so code 10 becomes own caption 3 (10 - 7)
    // and code 4 becomes address caption 1 (4 - 3).
    if (code <= dfSurname)
      names.push_back(CaptionOr(GetTemplateFieldCaption(book, kMainCaptions, code), code));
    else if (code >= dfUser1)
      names.push_back(CaptionOr(GetTemplateFieldCaption(book, kMainCaptions, code - 7), code));
    else if (code != dfAddress)
      names.push_back(CaptionOr(GetTemplateFieldCaption(book, addressTemplate, code - 3), code));
    else {
      const std::string caption = CaptionOr(GetTemplateFieldCaption(book, addressTemplate, kAddressTextField), code);
      // An address split over several columns needs one heading per column. With a split of 3 the
      // caption "Address" gives "Address 1", "Address 2" and "Address 3"; with 0 or 1 it stays a
      // single plain name.
      const int split = columns.GetAddressSplit();
      if (split <= 1)
        names.push_back(caption);
      else
        for (int i = 1; i <= split; ++i) names.push_back(caption + " " + IntToStr(i));
    }
  }
  // This runs after the split numbers are added, so their blank is replaced as well: "Address 2"
  // becomes "Address_2".
  if (columns.MailMerge())
    for (auto& name : names) std::replace(name.begin(), name.end(), ' ', '_');
  return names;
}

std::vector<std::string> ExportHeadingNames(const TExport& columns) {
  std::vector<std::string> names;
  for (int slot = 0; slot < kExportWrittenSlots; ++slot) {
    const int code = columns.GetColumn(slot);
    // Only unused slots are skipped. An empty name is still added, so that later headings stay
    // above their own columns.
    if (code < 0) continue;
    switch (columns.ExportType()) {
      case etReminders: names.push_back(GetReminderFieldName(code)); break;
      case etCallLogs: names.push_back(GetCallLogFieldName(code)); break;
      default: names.push_back(GetDiaryFieldName(code)); break;
    }
  }
  return names;
}

void ExportEntries(TBookData& book, int scope, const std::string& fileName, const TIndexListModel* listBox,
                   const TExport& columns, IProgressMeter* meter, int addressChoice) {
  // Mail merge turns escaping off, so quote characters and line feeds inside the fields are not
  // altered by it.
  RunExport(fileName, columns, !columns.MailMerge(), EntryHeadingNames(book, columns, addressChoice),
            [&](TCSVFile& csv) {
              int position = -1;
              int done = 0;
              while (const TRecord* entry = NextSelectedRecord(book, scope, listBox, position)) {
                entry->WriteExport(csv, columns, addressChoice);
                SetMeterValue(meter, ++done);
              }
            });
}

void ExportReminders(TBookData& book, int scope, const std::string& fileName, const TIndexListModel* listBox,
                     const TExport& columns, IProgressMeter* meter) {
  RunExport(fileName, columns, true, ExportHeadingNames(columns), [&](TCSVFile& csv) {
    WriteEntryItems(book, scope, listBox, meter, [&](const TRecord& entry, const std::string& name) {
      // A reminder row starts from the entry's display text, passed in here, because the reminder
      // is written apart from its entry.
      for (const auto& reminder : entry.Reminders()) reminder->WriteExport(name, csv, columns);
    });
  });
}

void ExportCallLogs(TBookData& book, int scope, const std::string& fileName, const TIndexListModel* listBox,
                    const TExport& columns, IProgressMeter* meter) {
  RunExport(fileName, columns, true, ExportHeadingNames(columns), [&](TCSVFile& csv) {
    WriteEntryItems(book, scope, listBox, meter, [&](const TRecord& entry, const std::string& name) {
      for (const auto& call : entry.Calls()) call->WriteExport(name, csv, columns);
    });
  });
}

void ExportDiaryEvents(const TDiaryData& diary, bool allDates, bool includeCompleted, TDateTime fromDate,
                       TDateTime toDate, const std::string& fileName, const TExport& columns, IProgressMeter* meter) {
  RunExport(fileName, columns, true, ExportHeadingNames(columns), [&](TCSVFile& csv) {
    // The report structure serves here just as the carrier of the date range and the completed
    // switch that NextEventInRange tests.
    TQReport dates;
    dates.AllDates = allDates;
    dates.IncludeCompleted = includeCompleted;
    dates.FirstDate = fromDate;
    dates.LastDate = toDate;
    int position = -1;
    int done = 0;
    while (const TReminders* event = NextEventInRange(diary, dates, position)) {
      // A diary event belongs to no entry, so the name handed to the row writer is empty.
      event->WriteExport("", csv, columns);
      SetMeterValue(meter, ++done);
    }
  });
}
