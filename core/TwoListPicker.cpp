/*
 * Moves lines between a sorted list and an ordered one while repeating each move on the target.
 * Add, Remove and Step work on the current selection, so Drop selects the dragged line before
 * calling the first two; MoveTo takes its positions directly. The target is told before the lines
 * change.
 */
#include "core/TwoListPicker.h"

#include <algorithm>

#include "core/IndexListModel.h"

namespace {

// Gives -1 for an empty list, otherwise the nearest valid index: 3 with three lines left becomes
// 2.
int Clamp(int i, int count) { return count == 0 ? -1 : std::min(std::max(i, 0), count - 1); }

}  // namespace

void TTwoListPicker::Clear() {
  available_.clear();
  chosen_.clear();
  selAvailable_ = selChosen_ = -1;
}

void TTwoListPicker::AddAvailable(Line line) {
  // The upper bound puts a line after those with an equal text, so equal lines keep their order of
  // arrival.
  const auto at = std::upper_bound(available_.begin(), available_.end(), line,
                                   [](const Line& a, const Line& b) { return SortTextLess(a.text, b.text); });
  available_.insert(at, std::move(line));
}

void TTwoListPicker::PlaceChosen(int key, const std::string& textIfMissing) {
  const auto it = std::find_if(available_.begin(), available_.end(), [key](const Line& l) { return l.key == key; });
  if (it == available_.end()) {
    chosen_.push_back({textIfMissing, key});
    return;
  }
  chosen_.push_back(*it);
  available_.erase(it);
}

void TTwoListPicker::Select(TList list, int i) {
  (list == Available ? selAvailable_ : selChosen_) = i >= 0 && i < Count(list) ? i : -1;
}

bool TTwoListPicker::Add(ITwoListTarget& target, int position) {
  if (selAvailable_ < 0 || selAvailable_ >= Count(Available)) return false;
  if (position < 0 || position > Count(Chosen)) position = Count(Chosen);
  // A copy, because the erase below would leave a reference pointing at another line or past the
  // end.
  const Line line = available_[static_cast<std::size_t>(selAvailable_)];
  target.InsertItem(position, line.key);
  available_.erase(available_.begin() + selAvailable_);
  chosen_.insert(chosen_.begin() + position, line);
  // After the erase the same index names the line that followed, so repeated calls walk down the
  // list.
  selAvailable_ = Clamp(selAvailable_, Count(Available));
  selChosen_ = position;
  return true;
}

bool TTwoListPicker::Remove(ITwoListTarget& target) {
  if (selChosen_ < 0 || selChosen_ >= Count(Chosen)) return false;
  // Asked before either list is touched, so a refusal leaves lines and selections as they were.
  if (!target.RemoveItem(selChosen_)) return false;
  const Line line = chosen_[static_cast<std::size_t>(selChosen_)];
  chosen_.erase(chosen_.begin() + selChosen_);
  AddAvailable(line);
  // AddAvailable does not tell where it sorted the line in, so it is looked up again by key and
  // text.
  const auto it = std::find_if(available_.begin(), available_.end(),
                               [&line](const Line& l) { return l.key == line.key && l.text == line.text; });
  selAvailable_ = static_cast<int>(it - available_.begin());
  selChosen_ = Clamp(selChosen_, Count(Chosen));
  return true;
}

bool TTwoListPicker::Step(ITwoListTarget& target, int direction) {
  const int j = selChosen_ + direction;
  if (selChosen_ < 0 || Count(Chosen) < 2 || j < 0 || j >= Count(Chosen)) return false;
  target.ExchangeItems(selChosen_, j);
  std::swap(chosen_[static_cast<std::size_t>(selChosen_)], chosen_[static_cast<std::size_t>(j)]);
  selChosen_ = j;
  return true;
}

bool TTwoListPicker::MoveTo(ITwoListTarget& target, int from, int to) {
  if (from < 0 || from >= Count(Chosen)) return false;
  if (to < 0 || to >= Count(Chosen)) to = Count(Chosen) - 1;
  if (from == to) return false;
  target.MoveItem(from, to);
  const Line line = chosen_[static_cast<std::size_t>(from)];
  chosen_.erase(chosen_.begin() + from);
  // The position counts after the removal: moving 0 to 2 in A B C D gives B C A D.
  chosen_.insert(chosen_.begin() + to, line);
  selChosen_ = to;
  return true;
}

bool TTwoListPicker::AcceptsDrop(TList target, TList source) { return target == Chosen || source == Chosen; }

bool TTwoListPicker::Drop(ITwoListTarget& target, TList onto, TList from, int fromLine, int line) {
  if (!AcceptsDrop(onto, from)) return false;
  if (onto == Available) {
    // A line number out of range selects nothing, and Remove then answers false without calling
    // the target.
    Select(Chosen, fromLine);
    return Remove(target);
  }
  if (from == Available) {
    Select(Available, fromLine);
    return Add(target, line);
  }
  return MoveTo(target, fromLine, line);
}
