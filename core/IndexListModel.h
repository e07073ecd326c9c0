// The index list of an address-book window as a model: one line per listed entry, the line's
// text being the entry's sort text and its object the entry itself, kept in ascending order of
// the texts with letter case ignored. The book window's list box only shows this model; every
// routine that changes the book's entries keeps it in step.
//
// The order is the program's one sorted-list order (SortTextLess): the case-insensitive
// comparison of core/WinText.h, lines with equal texts in the order they were added. The record
// selection of print runs and exports sorts with the same comparison, so that both agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TRecord;

// The order of every sorted list of sort texts: true when a sorts before b (letter case
// ignored). Equal texts keep the order in which they were added (callers sort stably).
bool SortTextLess(std::string_view a, std::string_view b);

// What the list box showing the model learns of its changes. Every "Begin" call comes before the
// model changes, its "End" call after it; the default does nothing.
class IIndexListObserver {
 public:
  virtual ~IIndexListObserver() = default;
  virtual void BeginInsertLine(int /*i*/) {}
  virtual void EndInsertLine() {}
  virtual void BeginRemoveLine(int /*i*/) {}
  virtual void EndRemoveLine() {}
  // Many lines changed at once (cleared, filled).
  virtual void BeginResetLines() {}
  virtual void EndResetLines() {}
  // The selected line is now i (-1: none).
  virtual void SelectionChanged(int /*i*/) {}
  // The line that should be shown at the top is now i.
  virtual void TopIndexChanged(int /*i*/) {}
};

class TIndexListModel {
 public:
  struct Line {
    std::string text;
    TRecord* entry = nullptr;  // not owned: the book owns its entries
  };

  TIndexListModel() = default;
  TIndexListModel(const TIndexListModel&) = delete;
  TIndexListModel& operator=(const TIndexListModel&) = delete;

  // The observer (none by default); the caller keeps ownership.
  void SetObserver(IIndexListObserver* observer) { observer_ = observer; }

  int Count() const { return static_cast<int>(lines_.size()); }
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  // The empty text and none out of range.
  const std::string& TextAt(int i) const;
  TRecord* EntryAt(int i) const;
  // The first line whose object is the entry, -1 when none.
  int IndexOfEntry(const TRecord* entry) const;

  // Adds a line at its sorted place, after the lines with an equal text, and answers its index.
  // The selection stays on the line it was on. Between BeginUpdate and EndUpdate the line is
  // appended instead (answering -1) and the lines are sorted once by EndUpdate.
  int Add(std::string text, TRecord* entry);
  // Removes line i; a selection on a later line moves up with it, a selection on line i is
  // cleared. Nothing out of range.
  void Delete(int i);
  // Removes every line; no selection, top line 0.
  void Clear();

  // Filling many lines at once: adds are collected and sorted together (stably) by EndUpdate,
  // which then keeps the selected index as it was (cleared when it is past the end). Calls nest.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updating_ > 0; }

  // The selected line, -1 for none. Setting an index outside the lines clears the selection.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);
  // The line shown at the top (0 when the list is empty); set within 0..Count-1.
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int i);

  // The entries of the lines, in line order.
  std::vector<TRecord*> Entries() const;

 private:
  std::vector<Line> lines_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  int updating_ = 0;
  IIndexListObserver* observer_ = nullptr;
};
