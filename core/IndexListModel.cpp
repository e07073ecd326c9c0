#include "core/IndexListModel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/WinText.h"

bool SortTextLess(std::string_view a, std::string_view b) { return CompareText(a, b) < 0; }

namespace {
const std::string kEmpty;

// Sorts the lines stably in SortTextLess order. Each line is keyed by the first 24 bytes of its
// text folded to upper case (three big-endian words, so that integer order is CompareText's byte
// order), its length and its position; the keys are small and sort without touching the texts.
// Equal words mean equal bytes as far as the shorter text reaches within the 24, so the lengths
// decide unless both texts are longer; only then are the rest of the texts compared
// (CompareText from byte 24 on). Equal texts keep the order in which they were added.
void SortLines(std::vector<TIndexListModel::Line>& lines) {
  if (lines.size() < 2) return;
  if (lines.size() > UINT32_MAX) {
    std::stable_sort(lines.begin(), lines.end(), [](const TIndexListModel::Line& a, const TIndexListModel::Line& b) {
      return SortTextLess(a.text, b.text);
    });
    return;
  }
  constexpr std::size_t kWords = 3;
  constexpr std::size_t kKeyBytes = 8 * kWords;
  struct Key {
    std::uint64_t words[kWords];
    std::uint32_t length;  // at most kKeyBytes + 1: longer texts all count as kKeyBytes + 1
    std::uint32_t index;
  };
  std::vector<Key> keys(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    const std::size_t n = t.size() < kKeyBytes ? t.size() : kKeyBytes;
    unsigned char folded[kKeyBytes] = {};
    for (std::size_t k = 0; k < n; ++k) folded[k] = static_cast<unsigned char>(UpperChar(t[k]));
    Key& key = keys[i];
    for (std::size_t w = 0; w < kWords; ++w) {
      std::uint64_t v = 0;
      for (std::size_t k = 0; k < 8; ++k) v = (v << 8) | folded[8 * w + k];
      key.words[w] = v;
    }
    key.length = static_cast<std::uint32_t>(t.size() <= kKeyBytes ? t.size() : kKeyBytes + 1);
    key.index = static_cast<std::uint32_t>(i);
  }
  std::sort(keys.begin(), keys.end(), [&lines](const Key& a, const Key& b) {
    for (std::size_t w = 0; w < kWords; ++w)
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    if (a.length != b.length) return a.length < b.length;
    if (a.length > kKeyBytes) {
      const int c = CompareText(std::string_view(lines[a.index].text).substr(kKeyBytes),
                                std::string_view(lines[b.index].text).substr(kKeyBytes));
      if (c != 0) return c < 0;
    }
    return a.index < b.index;
  });
  // The lines put in key order in place, cycle by cycle (each line moved once).
  std::vector<bool> placed(lines.size(), false);
  for (std::size_t start = 0; start < lines.size(); ++start) {
    if (placed[start]) continue;
    TIndexListModel::Line held = std::move(lines[start]);
    std::size_t at = start;
    for (;;) {
      placed[at] = true;
      const std::size_t from = keys[at].index;
      if (from == start) {
        lines[at] = std::move(held);
        break;
      }
      lines[at] = std::move(lines[from]);
      at = from;
    }
  }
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
