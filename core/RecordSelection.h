// The record selection: one program-wide sorted list of the records a print run or an export
// processes, entries of one book or events of one diary, which the print engine and the exports
// walk with an iterator that applies the chosen scope. The selection refers to the records; the
// book or diary keeps owning them. While a selection holds records of a book or diary, its
// window refuses to close (RecordSelectionUses); freeing a book or diary through FreeBookData /
// FreeDiaryData empties the selection first.
//
// Order: the sort keys compared with letter case ignored (the index list's order,
// core/IndexListModel.h), equal keys as the index list shows their entries (entries without a
// line after them, in book order), so that sort field -1 walks the entries exactly as the index
// list shows them.
#pragma once

#include "core/DateTime.h"

class TBookData;
class TQReport;
class TDiaryData;
class TIndexListModel;
class TRecord;
class TReminders;

// Print data types: 1 entries, 2 reminders of entries, 3 call logs of entries (all three select
// entries of a book), 4 diary events.
enum : int { pdEntries = 1, pdReminders = 2, pdCallLogs = 3, pdDiaryEvents = 4 };
// Scopes: 1 the selected entry only, 2 the entries of the index list, 3 the tagged entries,
// 4 all entries.
enum : int { psSelectedEntry = 1, psIndexList = 2, psTagged = 3, psAllEntries = 4 };

// Builds the selection for a book (data types 1..3; any other type builds none): scope 2 the
// entries of the index list's lines in line order, scopes 3 and 4 every entry of the book in list
// order, each with the key TRecord::SortText(sortField) (-1: the sort text); then sorted once
// (equal keys in the order of the entries' lines in the list, when one is given).
// Scope 1 (or below) selects no records: the iterator reads the list's selected line; the
// selection then only notes that a run on this book is in progress. Any previous selection is
// freed first; an exception while filling leaves none and passes on.
void BuildRecordSelection(TBookData& book, int scope, int dataType, int sortField, const TIndexListModel* listBox);
// Builds the selection for a diary (data type 4; any other type builds none): every event with
// its key for the order date and time, then priority, then description; then sorted once.
void BuildRecordSelection(TDiaryData& diary, int dataType);

// The next entry of a run on the book, position starting at -1:
// scope 1: the first call (position below 0) answers the entry of the list's selected line and
// sets position to that line; every later call answers none;
// scopes 2 and 4: the entry after position; scope 3: the next tagged entry after position;
// none past the end, for any other scope, and (scopes 2..4) when no selection of this book is
// built.
TRecord* NextSelectedRecord(const TBookData& book, int scope, const TIndexListModel* listBox, int& position);
// The next event after position that lies in the report's date range (its all dates, include
// completed, first and last date; TReminders::InDateRange); none past the end and when no
// selection of this diary is built.
TReminders* NextEventInRange(const TDiaryData& diary, const TQReport& dates, int& position);
// The events that are not completed (any, with includeCompleted) and, unless allDates, whose day
// lies from the first date's day to the last date's day.
int CountDiaryEventsInRange(const TDiaryData& diary, bool allDates, bool includeCompleted, TDateTime firstDate,
                            TDateTime lastDate);

// Frees the selection and leaves none.
void FreeRecordSelection();
// Whether a selection is built (for any book or diary).
bool HasRecordSelection();
// Whether the selection holds records of this book or diary (its window must not close).
bool RecordSelectionUses(const TBookData& book);
bool RecordSelectionUses(const TDiaryData& diary);
// A listed entry of the book is about to be freed: the selection stops referring to it (the
// iterators pass over its place).
void RecordSelectionForget(const TBookData& book, const TRecord* entry);
