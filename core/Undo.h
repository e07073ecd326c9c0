// The undo stack of a book: a bounded stack of steps that take back the latest additions, changes
// and deletions of entries. Steps never point at listed entries: a step of an added or changed
// entry holds that entry's stamp and finds the entry by it when it is applied. The stack is not
// stored in the book file.
#pragma once

#include <memory>

#include "core/DateTime.h"
#include "core/MyList.h"
#include "core/Record.h"

// Kinds of undo steps.
enum : int {
  ukAdded = 0,    // an entry was added: undo removes it
  ukChanged = 1,  // an entry was changed: undo puts the saved copy back
  ukDeleted = 2,  // an entry was deleted: undo re-adds the saved copy
};

class TUndo {
 public:
  // A step of the kind for the entry (none for a deleted entry), with a deep copy of toCopy when
  // it is given.
  TUndo(int kind, const TRecord* entry, const TRecord* toCopy);
  TUndo(const TUndo& other);
  TUndo& operator=(const TUndo& other);

  int Kind() const { return kind_; }
  // The stamp of the added or changed entry; 0.0 for a deleted entry.
  TDateTime EntryStamp() const { return entryStamp_; }
  bool HasEntry() const { return hasEntry_; }
  // The saved copy (changed and deleted entries); none for an added entry.
  const TRecord* Copy() const { return copy_.get(); }
  TRecord* Copy() { return copy_.get(); }
  // The listed entry the step refers to, found by stamp (the first with it); none for a deleted
  // entry and when no listed entry has the stamp any more.
  TRecord* FindEntry(TRecordList& entries) const;
  int IndexOfEntry(const TRecordList& entries) const;

 private:
  int kind_;
  bool hasEntry_ = false;
  TDateTime entryStamp_ = 0.0;
  std::unique_ptr<TRecord> copy_;
};

// Oldest step first, newest last. The limit (the Undo Level option) comes with every push.
class TUndoList : public TMyList<TUndo> {
 public:
  TUndoList() = default;
  TUndoList(const TUndoList&) = default;
  TUndoList& operator=(const TUndoList&) = default;
  TUndoList(TUndoList&&) noexcept = default;
  TUndoList& operator=(TUndoList&&) noexcept = default;

  // Each push first removes the oldest steps while the stack holds limit steps or more, then
  // appends the new step; the stack thus never holds more than limit steps (one at least).
  void PushAdded(const TRecord& entry, int limit);
  // Before the change is applied: the entry's stamp and a copy of it as it is now.
  void PushChanged(const TRecord& entry, int limit);
  // Before the entry is removed: a copy of it, no reference.
  void PushDeleted(const TRecord& entry, int limit);

  // The newest step; none when the stack is empty.
  TUndo* Last();
  const TUndo* Last() const;
  // Removes and frees the newest step; when the stack is then empty the default beep sounds.
  // Nothing on an empty stack.
  void DropLast();

 private:
  void Push(std::unique_ptr<TUndo> step, int limit);
};
