// The list of recently used files.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Recently used files: five slots, slot 0 the most recent. Names are kept as given and compared
// exactly; an empty name marks an empty slot. Types: "ADR" address book, "VDY" diary.

inline constexpr int kMRUCount = 5;

struct TMRUItem {
  std::string Name;
  std::string Type;
};

// The program's list.
std::array<TMRUItem, kMRUCount>& MRUList();
// The first slot holding exactly this name, -1 when none does.
int IndexOfMRU(std::string_view fileName);
// add: an absent name goes to slot 0 (the others move down, slot 4 falls out); a present name
// stays where it is. Remove: a present name's slot is closed up and slot 4 emptied.
void UpdateMRU(std::string_view fileName, std::string_view type, bool add);
// The menu caption of slot i: "&", the slot number 1..5, a blank and the name; empty for an empty
// slot or i outside 0..4.
std::string MRUMenuCaption(int i);
