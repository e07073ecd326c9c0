// The two CSV imports: every line of a delimited text file becomes a new entry of an open book
// (with reminders made from date columns) or a new event of an open diary, through an import
// template (which columns feed which field, in link order; separator and quote characters;
// whether the first line holds descriptions and whether those rename the book's field captions).
// Files are read as files of other programs (core/ImportText.h). The book changes only through
// the data-access routines (core/DataAccess.h, core/BookDefinitions.h).
//
// A failure while reading or storing stops the import and shows "Access Error" (heading 1001)
// with string 315 and the file name; what was stored before stays. Values that do not convert are
// no failure: they take their defaults, or skip the reminder or the diary line.
#pragma once

#include <string>

class IProgressMeter;
class TBookData;
class TDiaryData;
class TImport;

// The number of lines of the file, less one when the template's first line holds descriptions;
// answers whether that is above 0 (false too when the file cannot be read).
bool CountCsvRecords(const std::string& fileName, const TImport& columns, int& count);

// The meter counts the lines done (after the heading line).
void ImportIntoBook(TBookData& book, const std::string& fileName, const TImport& columns, IProgressMeter* meter);
// The meter counts the lines read, with or without an event. An event carries an alarm (its
// has-time flag) when its Alarm column gives a time of day, as the export writes it.
void ImportIntoDiary(TDiaryData& diary, const std::string& fileName, const TImport& columns, IProgressMeter* meter);
