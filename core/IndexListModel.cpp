#include "core/IndexListModel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/WinText.h"

bool SortTextLess(std::string_view a, std::string_view b) { return CompareText(a, b) < 0; }

namespace {
const std::string kEmpty;

// Sorts the lines stably in SortTextLess order. Each line is keyed by the first sixteen bytes
// of its text folded to upper case (two big-endian words, so that integer order is
// CompareText's byte order) and its position; the keys are small and sort without touching the
// texts. Only lines whose keys are equal compare the rest of their texts (CompareText from byte
// sixteen on: the first sixteen are equal as far as both texts reach), equal texts in the order
// they were added.
void SortLines(std::vector<TIndexListModel::Line>& lines) {
  if (lines.size() < 2) return;
  constexpr std::size_t kKeyBytes = 16;
  struct Key {
    std::uint64_t high;
    std::uint64_t low;
    std::size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    const std::size_t n = t.size() < kKeyBytes ? t.size() : kKeyBytes;
    unsigned char folded[kKeyBytes] = {};
    for (std::size_t k = 0; k < n; ++k) folded[k] = static_cast<unsigned char>(UpperChar(t[k]));
    std::uint64_t words[2] = {0, 0};
    for (std::size_t k = 0; k < kKeyBytes; ++k) words[k / 8] = (words[k / 8] << 8) | folded[k];
    keys.push_back(Key{words[0], words[1], i});
  }
  std::sort(keys.begin(), keys.end(), [&lines](const Key& a, const Key& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const std::string& x = lines[a.index].text;
    const std::string& y = lines[b.index].text;
    const std::size_t n = x.size() < y.size() ? x.size() : y.size();
    const std::size_t skip = n < kKeyBytes ? n : kKeyBytes;
    const int c = CompareText(std::string_view(x).substr(skip), std::string_view(y).substr(skip));
    return c != 0 ? c < 0 : a.index < b.index;
  });
  std::vector<TIndexListModel::Line> sorted;
  sorted.reserve(lines.size());
  for (const Key& key : keys) sorted.push_back(std::move(lines[key.index]));
  lines.swap(sorted);
}
}  // namespace

const std::string& TIndexListModel::TextAt(int i) const {
  return InRange(i) ? lines_[static_cast<std::size_t>(i)].text : kEmpty;
}

TRecord* TIndexListModel::EntryAt(int i) const {
  return InRange(i) ? lines_[static_cast<std::size_t>(i)].entry : nullptr;
}

int TIndexListModel::IndexOfEntry(const TRecord* entry) const {
  if (!entry) return -1;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].entry == entry) return static_cast<int>(i);
  return -1;
}

int TIndexListModel::Add(std::string text, TRecord* entry) {
  if (updating_ > 0) {
    lines_.push_back(Line{std::move(text), entry});
    return -1;
  }
  const auto at = std::upper_bound(lines_.begin(), lines_.end(), text,
                                   [](const std::string& t, const Line& line) { return SortTextLess(t, line.text); });
  const int i = static_cast<int>(at - lines_.begin());
  if (observer_) observer_->BeginInsertLine(i);
  lines_.insert(at, Line{std::move(text), entry});
  if (itemIndex_ >= i) ++itemIndex_;
  if (observer_) observer_->EndInsertLine();
  return i;
}

void TIndexListModel::Delete(int i) {
  if (!InRange(i)) return;
  const bool notify = observer_ && updating_ == 0;
  if (notify) observer_->BeginRemoveLine(i);
  lines_.erase(lines_.begin() + i);
  bool selectionMoved = false;
  if (itemIndex_ == i) {
    itemIndex_ = -1;
    selectionMoved = true;
  } else if (itemIndex_ > i) {
    --itemIndex_;
  }
  if (topIndex_ >= Count()) topIndex_ = Count() > 0 ? Count() - 1 : 0;
  if (notify) {
    observer_->EndRemoveLine();
    if (selectionMoved) observer_->SelectionChanged(itemIndex_);
  }
}

void TIndexListModel::Clear() {
  const bool notify = observer_ && updating_ == 0;
  if (notify) observer_->BeginResetLines();
  lines_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
  if (notify) {
    observer_->EndResetLines();
    observer_->SelectionChanged(-1);
  }
}

void TIndexListModel::BeginUpdate() {
  if (updating_++ == 0 && observer_) observer_->BeginResetLines();
}

void TIndexListModel::EndUpdate() {
  if (updating_ == 0) return;
  if (--updating_ > 0) return;
  SortLines(lines_);
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  if (topIndex_ >= Count()) topIndex_ = Count() > 0 ? Count() - 1 : 0;
  if (observer_) {
    observer_->EndResetLines();
    observer_->SelectionChanged(itemIndex_);
    observer_->TopIndexChanged(topIndex_);
  }
}

void TIndexListModel::SetItemIndex(int i) {
  const int value = InRange(i) ? i : -1;
  if (value == itemIndex_) return;
  itemIndex_ = value;
  if (observer_ && updating_ == 0) observer_->SelectionChanged(itemIndex_);
}

void TIndexListModel::SetTopIndex(int i) {
  int value = i;
  if (value >= Count()) value = Count() - 1;
  if (value < 0) value = 0;
  topIndex_ = value;
  if (observer_ && updating_ == 0) observer_->TopIndexChanged(topIndex_);
}

std::vector<TRecord*> TIndexListModel::Entries() const {
  std::vector<TRecord*> entries;
  entries.reserve(lines_.size());
  for (const auto& line : lines_) entries.push_back(line.entry);
  return entries;
}
