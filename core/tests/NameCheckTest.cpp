/*
 * Runs CheckItemName over a table of typed names, checking both its verdict and the trimmed text
 * it leaves in the caller's string.
 */
#include <gtest/gtest.h>

#include "core/NameCheck.h"
#include "core/WinText.h"

TEST(NameCheckTest, TrimsAndRefusesEmptyAndDuplicateNames) {
  // The lookup ignores letter case and also finds the item's own name. Hence "Friends" passes only
  // as an exact match with the original, while "FRIENDS" is a duplicate.
  const auto inUse = [](std::string_view n) { return SameText(n, "Friends") || SameText(n, "Work"); };
  struct Case {
    const char* name;
    const char* typed;
    const char* original;
    TNameCheck result;
    const char* trimmed;
  } cases[] = {
      {"blanks only", "   ", "Friends", TNameCheck::Empty, ""},
      {"new name", "  Club ", "", TNameCheck::Accepted, "Club"},
      {"another item's name", "work", "Friends", TNameCheck::Duplicate, "work"},
      {"own name kept exactly", " Friends ", "Friends", TNameCheck::Accepted, "Friends"},
      {"own name in other capitals", "FRIENDS", "Friends", TNameCheck::Duplicate, "FRIENDS"},
      {"empty original exempts nothing", "Work", "", TNameCheck::Duplicate, "Work"},
  };
  for (const Case& c : cases) {
    std::string name = c.typed;
    EXPECT_EQ(CheckItemName(name, c.original, inUse), c.result) << c.name;
    EXPECT_EQ(name, c.trimmed) << c.name;
  }
}
