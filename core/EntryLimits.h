// The stored-text limit of the current entry's texts of any length (the notes and the address
// texts), checked when an entry is applied so that no save of the book fails on it later.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

class TBookData;

struct TOverlongText {
  std::string field;   // the field's name as the window shows it
  std::size_t length;  // its length in characters
};

// The first text of the current entry that is longer than a stored text may be (65534
// characters): the notes, then each address's text; none when every text fits.
std::optional<TOverlongText> FindOverlongEntryText(const TBookData& book);

// False, after saying which field is too long and by how much (string 4005, heading 1004,
// error), when a text of the current entry cannot be stored; true otherwise.
bool CheckEntryTextLimits(const TBookData& book);
