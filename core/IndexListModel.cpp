#include "core/IndexListModel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/WinText.h"

bool SortTextLess(std::string_view a, std::string_view b) { return CompareText(a, b) < 0; }

namespace {
const std::string kEmpty;

// Sorts the lines stably in SortTextLess order. Every text is folded to upper case once, into
// one buffer; each line is keyed by the first sixteen folded bytes (as two big-endian words, so
// that integer order is CompareText's byte order) and its position. Only lines whose keys are
// equal compare the rest of their folded texts, with memcmp: the same order as CompareText,
// equal texts in the order they were added.
void SortLines(std::vector<TIndexListModel::Line>& lines) {
  if (lines.size() < 2) return;
  std::size_t total = 0;
  for (const auto& line : lines) total += line.text.size();
  std::string folded;
  folded.resize(total);
  struct Span {
    std::size_t start;
    std::size_t length;
  };
  std::vector<Span> spans;
  spans.reserve(lines.size());
  struct Key {
    std::uint64_t high;
    std::uint64_t low;
    std::size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(lines.size());
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    char* out = folded.data() + at;
    for (std::size_t k = 0; k < t.size(); ++k) out[k] = UpperChar(t[k]);
    std::uint64_t words[2] = {0, 0};
    for (std::size_t k = 0; k < 16; ++k)
      words[k / 8] = (words[k / 8] << 8) | (k < t.size() ? static_cast<unsigned char>(out[k]) : 0u);
    spans.push_back(Span{at, t.size()});
    keys.push_back(Key{words[0], words[1], i});
    at += t.size();
  }
  const char* base = folded.data();
  std::sort(keys.begin(), keys.end(), [&spans, base](const Key& a, const Key& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const Span& x = spans[a.index];
    const Span& y = spans[b.index];
    // Equal keys: the first sixteen bytes (as far as both texts reach) are equal.
    const std::size_t n = x.length < y.length ? x.length : y.length;
    const std::size_t skip = n < 16 ? n : 16;
    const int c = n > skip ? std::memcmp(base + x.start + skip, base + y.start + skip, n - skip) : 0;
    if (c != 0) return c < 0;
    if (x.length != y.length) return x.length < y.length;
    return a.index < b.index;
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
