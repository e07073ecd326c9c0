/*
 * Deletes listed entries in two stages. The walk asks, pushes the undo step and drops each line
 * while it remembers the entry's pointer in a set; one pass over the book's list then clears those
 * slots and packs them out. A cancelled walk still reaches the second stage, so the entries
 * already confirmed do leave the book.
 */
#include "core/DeleteEntries.h"

#include <unordered_set>

#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/UIServices.h"
#include "core/Undo.h"

TDeleteWalkResult DeleteListedEntries(TBookData& book, TIndexListModel& list, bool taggedOnly, bool confirm,
                                      bool withUndo, int undoLimit) {
  TDeleteWalkResult result;
  std::unordered_set<const TRecord*> deleted;
  bool yesToAll = false;
  int selection = list.ItemIndex();
  for (int line = list.Count() - 1; line >= 0; --line) {
    TRecord* entry = list.EntryAt(line);
    if (!entry || (taggedOnly && !entry->Tagged())) continue;
    if (confirm) {
      const int answer = ConfirmEntryDeletion(book, entry, false, yesToAll);
      if (answer == mrCancel) {
        result.Cancelled = true;
        break;
      }
      if (answer != mrYes && answer != mrYesToAll) continue;
    }
    if (withUndo) book.Undo().PushDeleted(*entry, undoLimit);
    RecordSelectionForget(book, entry);
    list.Delete(line);
    selection = line < list.Count() ? line : list.Count() - 1;
    deleted.insert(entry);
    ++result.Deleted;
  }
  if (result.Deleted == 0) return result;
  TRecordList& entries = book.Entries();
  for (int i = 0; i < entries.Count(); ++i)
    if (deleted.count(entries.Get(i))) entries.Replace(i, nullptr);
  entries.Pack();
  list.SetItemIndex(selection);
  return result;
}
