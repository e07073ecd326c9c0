// The two-list picker behind the dialogs that choose an ordered selection from a set (the index
// keys of an entry and of a book, the address templates of an entry, the word-processor insert
// fields): the available lines, sorted by their texts, and the chosen lines in their order,
// where chosen line i stands for item i of the list being edited. Every move between or within
// the lists is passed to that list (ITwoListTarget) at the same position, so the two never
// disagree.
//
// Drag and drop rules: a drag starts on a line of either list; the available list accepts only
// drags from the chosen list; the chosen list accepts drags from either list over one of its
// lines or below them.
#pragma once

#include <string>
#include <vector>

// The list that the chosen lines stand for.
class ITwoListTarget {
 public:
  virtual ~ITwoListTarget() = default;
  // A new item for the line's key at position i (i = the count appends).
  virtual void InsertItem(int i, int key) = 0;
  // Answers false when the item may not go (the user declined); nothing changes then.
  virtual bool RemoveItem(int i) = 0;
  virtual void ExchangeItems(int i, int j) = 0;
  virtual void MoveItem(int from, int to) = 0;
};

class TTwoListPicker {
 public:
  struct Line {
    std::string text;
    int key = 0;
  };
  enum TList { Available, Chosen };

  void Clear();
  // Adds a line to the available list at its sorted place (letter case ignored).
  void AddAvailable(Line line);
  // Moves the available line with this key (the first) to the end of the chosen list without
  // telling the target (filling from the items the list has). A key not available adds a
  // chosen line "key" so that chosen line i stays item i.
  void PlaceChosen(int key, const std::string& textIfMissing);

  const std::vector<Line>& Lines(TList list) const { return list == Available ? available_ : chosen_; }
  int Count(TList list) const { return static_cast<int>(Lines(list).size()); }
  int Selected(TList list) const { return list == Available ? selAvailable_ : selChosen_; }
  void Select(TList list, int i);

  // The selected available line goes to the chosen list at `position` (-1 or past the end:
  // appended), and the item is inserted there. The available list keeps its selected index
  // (or its last line); the new chosen line is selected. False when nothing is selected.
  bool Add(ITwoListTarget& target, int position = -1);
  // The selected chosen line goes back to the available list (selected there) when the target
  // removes its item; the chosen list keeps its index or its last line.
  bool Remove(ITwoListTarget& target);
  // The selected chosen line changes place with its neighbour above (-1) or below (+1); the
  // selection follows. Nothing at the ends or with fewer than two lines.
  bool Step(ITwoListTarget& target, int direction);
  // A chosen line dropped onto another chosen line takes that line's place.
  bool MoveTo(ITwoListTarget& target, int from, int to);

  // Whether a drag from `source` may end over `target` at `line` (-1: below the last line).
  static bool AcceptsDrop(TList target, TList source);
  // A drop: from the available list onto the chosen list inserts before `line` (-1: appends);
  // from the chosen list onto the available list removes; within the chosen list moves.
  bool Drop(ITwoListTarget& target, TList onto, TList from, int fromLine, int line);

 private:
  std::vector<Line> available_, chosen_;
  int selAvailable_ = -1, selChosen_ = -1;
};
