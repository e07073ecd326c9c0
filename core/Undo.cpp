/*
 * Each step carries what undoing it needs: a stamp to find the entry again, a deep copy of the
 * entry, or both. The Push functions choose that combination and trim the oldest steps; the caller
 * applies the newest step from Last and then calls DropLast.
 */
#include "core/Undo.h"

#include "core/UIServices.h"

TUndo::TUndo(int kind, const TRecord* entry, const TRecord* toCopy) : kind_(kind) {
  if (entry) {
    hasEntry_ = true;
    entryStamp_ = entry->Stamp();
  }
  if (toCopy) copy_ = TRecord::CreateCopy(*toCopy);
}

// The copy is held by a unique_ptr, so copying a step has to clone the record; two steps never
// share one.
TUndo::TUndo(const TUndo& other)
    : kind_(other.kind_),
      hasEntry_(other.hasEntry_),
      entryStamp_(other.entryStamp_),
      copy_(other.copy_ ? TRecord::CreateCopy(*other.copy_) : nullptr) {}

TUndo& TUndo::operator=(const TUndo& other) {
  if (this != &other) {
    kind_ = other.kind_;
    hasEntry_ = other.hasEntry_;
    entryStamp_ = other.entryStamp_;
    copy_ = other.copy_ ? TRecord::CreateCopy(*other.copy_) : nullptr;
  }
  return *this;
}

int TUndo::IndexOfEntry(const TRecordList& entries) const { return hasEntry_ ? entries.IndexOfStamp(entryStamp_) : -1; }

TRecord* TUndo::FindEntry(TRecordList& entries) const { return entries.At(IndexOfEntry(entries)); }

void TUndoList::Push(std::unique_ptr<TUndo> step, int limit) {
  // Leaves room for the new step: with limit 3 and five steps, three are erased and two kept
  // before the new one is added. A limit of 1 or less keeps just the new step.
  const int keep = limit > 1 ? limit - 1 : 0;
  if (Count() > keep) Items().erase(Items().begin(), Items().begin() + (Count() - keep));
  Add(std::move(step));
}

void TUndoList::PushAdded(const TRecord& entry, int limit) {
  Push(std::make_unique<TUndo>(ukAdded, &entry, nullptr), limit);
}

void TUndoList::PushChanged(const TRecord& entry, int limit) {
  Push(std::make_unique<TUndo>(ukChanged, &entry, &entry), limit);
}

void TUndoList::PushDeleted(const TRecord& entry, int limit) {
  Push(std::make_unique<TUndo>(ukDeleted, nullptr, &entry), limit);
}

TUndo* TUndoList::Last() { return At(Count() - 1); }
const TUndo* TUndoList::Last() const { return At(Count() - 1); }

void TUndoList::DropLast() {
  if (Empty()) return;
  Delete(Count() - 1);
  if (Empty()) MessageBeep();
}
