// The owning list base of every data list: an ordered list of items that it owns and frees,
// first to last. Index accessors answer none (nullptr) outside the range; the data lists build
// their neutral-value getters on At().
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

//
// The lists are never deleted through the base (it has no virtual functions), so that an entry
// with its six lists carries no table pointer for each of them.
template <class T>
class TMyList {
 public:
  TMyList() = default;
  ~TMyList() { Clear(); }
  TMyList(TMyList&&) noexcept = default;
  TMyList& operator=(TMyList&&) noexcept = default;
  // Deep copy: every item copied with its own copying constructor.
  TMyList(const TMyList& other) { CopyFrom(other); }
  TMyList& operator=(const TMyList& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  bool InRange(int i) const { return i >= 0 && i < Count(); }

  T* At(int i) { return InRange(i) ? items_[static_cast<std::size_t>(i)].get() : nullptr; }
  const T* At(int i) const { return InRange(i) ? items_[static_cast<std::size_t>(i)].get() : nullptr; }

  // Appends and answers the new index.
  int Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
  }
  // Inserts before i; an index outside 0..Count appends.
  int Insert(int i, std::unique_ptr<T> item) {
    if (i < 0 || i > Count()) return Add(std::move(item));
    items_.insert(items_.begin() + i, std::move(item));
    return i;
  }
  // Takes item i out without freeing it; none outside the range.
  std::unique_ptr<T> Extract(int i) {
    if (!InRange(i)) return nullptr;
    auto item = std::move(items_[static_cast<std::size_t>(i)]);
    items_.erase(items_.begin() + i);
    return item;
  }
  // Frees item i; nothing outside the range.
  void Delete(int i) { Extract(i).reset(); }
  // Replaces item i (frees the old one); nothing outside the range.
  void Replace(int i, std::unique_ptr<T> item) {
    if (InRange(i)) items_[static_cast<std::size_t>(i)] = std::move(item);
  }
  // Frees every item, first to last.
  void Clear() {
    for (auto& item : items_) item.reset();
    items_.clear();
  }
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
  }
  void Move(int from, int to) {
    if (!InRange(from) || !InRange(to) || from == to) return;
    auto item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
  }
  void Exchange(int a, int b) {
    if (InRange(a) && InRange(b)) std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
  }
  // Removes empty slots (done before every store).
  void Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }
  void Reserve(std::size_t n) { items_.reserve(n); }

  // Iteration over the (non-empty) items.
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  std::vector<std::unique_ptr<T>>& Items() { return items_; }
  const std::vector<std::unique_ptr<T>>& Items() const { return items_; }

 private:
  void CopyFrom(const TMyList& other) {
    items_.reserve(other.items_.size());
    for (const auto& item : other.items_)
      if (item) items_.push_back(std::make_unique<T>(*item));
  }

  std::vector<std::unique_ptr<T>> items_;
};

// A list of small items kept by value, one after the other (no heap object for each item), with
// the accessors of TMyList. Iteration hands out a pointer to each item, as TMyList's does, so
// that code walking either kind of list reads the same. Pointers to items stay valid until the
// list changes.
template <class T>
class TMyValueList {
 public:
  template <class P>
  class TIterator {
   public:
    explicit TIterator(P* at) : at_(at) {}
    P* operator*() const { return at_; }
    TIterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const TIterator& other) const { return at_ == other.at_; }

   private:
    P* at_;
  };

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  bool InRange(int i) const { return i >= 0 && i < Count(); }

  T* At(int i) { return InRange(i) ? &items_[static_cast<std::size_t>(i)] : nullptr; }
  const T* At(int i) const { return InRange(i) ? &items_[static_cast<std::size_t>(i)] : nullptr; }

  // Appends and answers the new index.
  int Add(const T& item) {
    items_.push_back(item);
    return Count() - 1;
  }
  // Inserts before i; an index outside 0..Count appends.
  int Insert(int i, const T& item) {
    if (i < 0 || i > Count()) return Add(item);
    items_.insert(items_.begin() + i, item);
    return i;
  }
  // Removes item i; nothing outside the range.
  void Delete(int i) {
    if (InRange(i)) items_.erase(items_.begin() + i);
  }
  void Clear() { items_.clear(); }
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (&items_[static_cast<std::size_t>(i)] == item) return i;
    return -1;
  }
  void Move(int from, int to) {
    if (!InRange(from) || !InRange(to) || from == to) return;
    T item = items_[static_cast<std::size_t>(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
  }
  void Exchange(int a, int b) {
    if (InRange(a) && InRange(b)) std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
  }
  // A list of values has no empty slots.
  void Pack() {}
  void Reserve(std::size_t n) { items_.reserve(n); }

  TIterator<T> begin() { return TIterator<T>(items_.data()); }
  TIterator<T> end() { return TIterator<T>(items_.data() + items_.size()); }
  TIterator<const T> begin() const { return TIterator<const T>(items_.data()); }
  TIterator<const T> end() const { return TIterator<const T>(items_.data() + items_.size()); }

 protected:
  std::vector<T>& Items() { return items_; }
  const std::vector<T>& Items() const { return items_; }

 private:
  std::vector<T> items_;
};

// A list of texts, each with an owned object attached (or none).
template <class T>
class TMyStringList {
 public:
  struct Line {
    std::string text;
    std::unique_ptr<T> object;
  };

  int Count() const { return static_cast<int>(lines_.size()); }
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  int Add(std::string text, std::unique_ptr<T> object = nullptr) {
    lines_.push_back(Line{std::move(text), std::move(object)});
    return Count() - 1;
  }
  std::string StringAt(int i) const { return InRange(i) ? lines_[static_cast<std::size_t>(i)].text : std::string(); }
  T* ObjectAt(int i) { return InRange(i) ? lines_[static_cast<std::size_t>(i)].object.get() : nullptr; }
  const T* ObjectAt(int i) const { return InRange(i) ? lines_[static_cast<std::size_t>(i)].object.get() : nullptr; }
  void Delete(int i) {
    if (InRange(i)) lines_.erase(lines_.begin() + i);
  }
  void Clear() {
    for (auto& line : lines_) line.object.reset();
    lines_.clear();
  }
  ~TMyStringList() { Clear(); }

  auto begin() { return lines_.begin(); }
  auto end() { return lines_.end(); }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

 private:
  std::vector<Line> lines_;
};
