// The old-book reader behind the exports: an old address book (versions 1.2, 2.0 and 2.5) read
// from its bytes into memory. Every count and length is checked against the bytes left; a short,
// damaged or unknown file fails the load as a whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace legacyrd {

struct TOldLink {
  std::string description;
  std::string fileName;
};

struct TOldEntry {
  // Indexed by field code 0-22 (code 1 holds nothing; code 22 is address line 1). An empty
  // text stands for an absent one.
  std::array<std::string, 23> fields;
  std::array<std::string, 4> moreLines;  // address lines 2-5
  std::string indexField;                // decimal text of the old index number
  std::vector<TOldLink> documents;
};

struct TOldBook {
  std::vector<TOldEntry> entries;
  std::uint32_t date1 = 0;
  std::uint32_t date2 = 0;
  std::string text31;
  std::string defaultIndex;
  std::int16_t value = 0;
  std::string text61;
};

// Reads a whole book from its bytes; null when the bytes are short, damaged or of an unknown
// kind. Old version 20 and above starts with the format revision; below it the revision is 0.
std::unique_ptr<TOldBook> ReadOldBook(std::string_view bytes, int oldVersion);
// Reads the file and then the book; null when the file cannot be read.
std::unique_ptr<TOldBook> LoadOldBook(const char* fileName, int oldVersion);

// The decimal value of an old index text; 0 when it is empty or not a number.
long OldIndexNumber(std::string_view text);
// An entry's old index number mapped to a current field number (-1 for none).
int MapEntryIndex(const TOldEntry& entry);
// The book's default index number mapped likewise.
int MapDefaultIndex(const TOldBook& book);

// Address lines 1 to 5 joined by CR LF (always four separators), each line up to its first zero
// byte.
std::string JoinAddress(const TOldEntry& entry);

}  // namespace legacyrd
