// The four CSV exports: the entries of a book, the reminders of its entries, the telephone call
// logs of its entries and the events of a diary, each through an export template (the columns,
// separator and quote characters, heading line, mail merge and address split) into a delimited
// text file. The caller builds the record selection (core/RecordSelection.h) before and frees it
// after; the routines only walk it. Rows are written by the data classes' row writers.
//
// Every line ends with CR LF; every field is enclosed in the quote character. Escaping (line
// feeds dropped, quote characters doubled) is on for every export except entries with mail merge.
// A failure while writing (the file cannot be created, the disk is full, no memory) stops the
// export and shows "Access Error" (heading 1001) with string 313 and the file name; what was
// written before stays in the file. Nothing is answered: the caller carries on either way.
#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"

class IProgressMeter;
class TBookData;
class TDiaryData;
class TExport;
class TIndexListModel;

// The names of the heading line of an export of entries (mail merge: blanks become "_").
std::vector<std::string> EntryHeadingNames(const TBookData& book, const TExport& columns, int addressChoice);
// The heading names of the other types (no replacement of empty names, no underscores).
std::vector<std::string> ExportHeadingNames(const TExport& columns);

// scope and listBox as NextSelectedRecord takes them; addressChoice kExportEveryAddress,
// kExportFirstAddress or an address-template number. The meter counts entries.
void ExportEntries(TBookData& book, int scope, const std::string& fileName, const TIndexListModel* listBox,
                   const TExport& columns, IProgressMeter* meter, int addressChoice);
void ExportReminders(TBookData& book, int scope, const std::string& fileName, const TIndexListModel* listBox,
                     const TExport& columns, IProgressMeter* meter);
void ExportCallLogs(TBookData& book, int scope, const std::string& fileName, const TIndexListModel* listBox,
                    const TExport& columns, IProgressMeter* meter);
// The events of the selection in its order; a completed one only with includeCompleted; unless
// allDates only those whose day lies from fromDate's day to toDate's day. The meter counts the
// events written.
void ExportDiaryEvents(const TDiaryData& diary, bool allDates, bool includeCompleted, TDateTime fromDate,
                       TDateTime toDate, const std::string& fileName, const TExport& columns, IProgressMeter* meter);
