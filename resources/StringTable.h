// The numbered texts of the program, letter for letter, in Windows-1252 bytes (non-ASCII
// characters written as \x escapes). \n is a line break and \t a tab.
#pragma once

#include <span>

struct TStringEntry {
  int id;
  const char* text;
};

// All entries, sorted by number.
std::span<const TStringEntry> StringTableEntries();
