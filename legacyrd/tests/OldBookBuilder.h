// Builds old address-book files byte by byte for the tests, following the old file layout:
//
//   [Rev: word]                 files of version 2.0 and later only (a 1.2 file has none: Rev 0)
//   [10 bytes]                  Rev > 5
//   entry collection            type word (501/601/3001), Count, Limit, Delta (words), then Count
//                               slots: a type word (0 = empty slot; 500/600/3000 an entry) and
//                               the entry's body
//   [word, fixed 61, fixed 2, 10 bytes]                           Rev >= 3
//   [Date1: long, Date2: long]                                    Rev >= 4
//   [word, fixed 31 Text31, fixed 3 default index, fixed 31, word Value, byte]   Rev >= 4
//   [byte, fixed 61 Text61]                                       Rev >= 5
//
// Entry body, S-texts (word length, then the bytes): kind, name, address lines 1-5, phones 1-3;
// Rev 1: phone 4, fields 1-4; Rev >= 4: phone 4, title, index field, company, reminders 1-3,
// position, recurrence, fields 1-6; all: category, notes; Rev >= 8: the document collection
// (603, Count, Limit, Delta, slots of 602 with description and file name, or 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace oldbook {

class TBytes {
 public:
  TBytes& Byte(unsigned v) {
    s_ += static_cast<char>(v & 0xFF);
    return *this;
  }
  TBytes& Word(unsigned v) { return Byte(v).Byte(v >> 8); }
  TBytes& Long(std::uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
  TBytes& Zeros(std::size_t n) {
    s_.append(n, '\0');
    return *this;
  }
  TBytes& SText(const std::string& t) {
    Word(static_cast<unsigned>(t.size()));
    s_ += t;
    return *this;
  }
  // n bytes: the text, then zeros; a text of n bytes or more is written cut at n, no zero.
  TBytes& Fixed(const std::string& t, std::size_t n) {
    s_ += t.substr(0, n);
    if (t.size() < n) s_.append(n - t.size(), '\0');
    return *this;
  }
  TBytes& Raw(const std::string& t) {
    s_ += t;
    return *this;
  }
  const std::string& Str() const { return s_; }

 private:
  std::string s_;
};

struct TLinkSpec {
  std::string description;
  std::string fileName;
  unsigned type = 602;  // 0 writes an empty slot
};

struct TEntrySpec {
  unsigned type = 500;  // 0 writes an empty slot
  std::string kind, name;
  std::array<std::string, 5> lines;
  std::array<std::string, 4> phones;
  std::string title, indexField, company;
  std::array<std::string, 3> reminders;
  std::string position, recurrence;
  std::array<std::string, 6> fields;
  std::string category, notes;
  std::vector<TLinkSpec> links;
  unsigned linkCollectionType = 603;
};

struct TBookSpec {
  int rev = 8;
  bool revWord = true;  // false: a version 1.2 file
  unsigned collectionType = 501;
  std::vector<TEntrySpec> entries;
  std::uint32_t date1 = 0, date2 = 0;
  std::string text31, defaultIndex, text61;
  std::int16_t value = 0;
};

inline void WriteEntry(TBytes& b, int rev, const TEntrySpec& e) {
  b.SText(e.kind).SText(e.name);
  for (const auto& l : e.lines) b.SText(l);
  for (int i = 0; i < 3; ++i) b.SText(e.phones[i]);
  if (rev == 1) {
    b.SText(e.phones[3]);
    for (int i = 0; i < 4; ++i) b.SText(e.fields[i]);
  } else if (rev >= 4) {
    b.SText(e.phones[3]).SText(e.title).SText(e.indexField).SText(e.company);
    for (const auto& r : e.reminders) b.SText(r);
    b.SText(e.position).SText(e.recurrence);
    for (const auto& f : e.fields) b.SText(f);
  }
  b.SText(e.category).SText(e.notes);
  if (rev >= 8) {
    b.Word(e.linkCollectionType).Word(static_cast<unsigned>(e.links.size())).Word(10).Word(5);
    for (const auto& l : e.links) {
      b.Word(l.type);
      if (l.type != 0) b.SText(l.description).SText(l.fileName);
    }
  }
}

inline std::string BuildBook(const TBookSpec& book) {
  TBytes b;
  if (book.revWord) b.Word(static_cast<unsigned>(book.rev));
  const int rev = book.revWord ? book.rev : 0;
  if (rev > 5) b.Zeros(10);
  b.Word(book.collectionType).Word(static_cast<unsigned>(book.entries.size())).Word(50).Word(10);
  for (const auto& e : book.entries) {
    b.Word(e.type);
    if (e.type != 0) WriteEntry(b, rev, e);
  }
  if (rev >= 3) b.Word(1).Fixed("unused 61", 61).Fixed("x", 2).Zeros(10);
  if (rev >= 4) {
    b.Long(book.date1).Long(book.date2);
    b.Word(7).Fixed(book.text31, 31).Fixed(book.defaultIndex, 3).Fixed("unused 31", 31);
    b.Word(static_cast<std::uint16_t>(book.value)).Byte(0);
  }
  if (rev >= 5) b.Byte(0).Fixed(book.text61, 61);
  return b.Str();
}

// An entry with every field of the newest layout set to a text naming its field code.
inline TEntrySpec FullEntry(const std::string& tag) {
  TEntrySpec e;
  e.kind = tag + "-21";
  e.name = tag + "-2";
  for (int i = 0; i < 5; ++i) e.lines[i] = tag + "-line" + std::to_string(i + 1);
  for (int i = 0; i < 4; ++i) e.phones[i] = tag + "-" + std::to_string(12 + i);
  e.title = tag + "-0";
  e.indexField = "3";
  e.company = tag + "-10";
  for (int i = 0; i < 3; ++i) e.reminders[i] = tag + "-" + std::to_string(17 + i);
  e.position = tag + "-11";
  e.recurrence = tag + "-20";
  for (int i = 0; i < 6; ++i) e.fields[i] = tag + "-" + std::to_string(3 + i);
  e.category = tag + "-16";
  e.notes = tag + "-9";
  return e;
}

}  // namespace oldbook
