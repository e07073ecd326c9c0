// Deleting many listed entries of a book in one walk ("Delete Entries..." with all listed or
// all tagged entries): the index list is walked from its last line to its first and each chosen
// entry is deleted after the several-entries confirmation, with an undo step each.
//
// The walk stays linear in the size of the book: the lines leave the list as they are
// deleted (from the end, so nothing shifts), while the entries leave the book's entry list
// together once the walk has ended.
#pragma once

class TBookData;
class TIndexListModel;

struct TDeleteWalkResult {
  int Deleted = 0;
  bool Cancelled = false;  // a Cancel answer ended the walk
};

// Walks the lines from last to first. With taggedOnly a line whose entry is not tagged is
// skipped. With confirm each entry is asked about (ConfirmEntryDeletion, several): "Yes to All"
// holds for the rest of the walk, No keeps that entry, Cancel ends the walk. Each deleted
// entry pushes an undo step (withUndo, at most undoLimit steps kept) in walk order, leaves the
// record selection and its line, and is freed. The selection ends where the last deletion
// left it: on the line that took the deleted line's place, or the last line.
TDeleteWalkResult DeleteListedEntries(TBookData& book, TIndexListModel& list, bool taggedOnly, bool confirm,
                                      bool withUndo, int undoLimit);
