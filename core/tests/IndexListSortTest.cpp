#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/IndexListModel.h"
#include "core/Record.h"

namespace {

// Filling the list in one update sorts the folded texts once; the order must be exactly the one
// that adding the lines one by one gives (CompareText, equal texts in the order added), also for
// Windows-1252 letters above 0x7F, bytes that fold to nothing and prefixes of other texts.
TEST(IndexListSort, FillingInOneUpdateKeepsTheOrderOfTheCaseInsensitiveComparison) {
  const std::string alphabet = std::string("aAzZ \x01") + "\xE9\xC9\xF7\xD7\xFF\x9F\x9A\x8A\x80\xFE";
  std::vector<TRecord> entries(1500);
  TIndexListModel one, many;
  many.BeginUpdate();
  unsigned state = 12345;
  for (auto& entry : entries) {
    std::string text;
    state = state * 1103515245u + 12345u;
    const unsigned length = (state >> 16) % 5;
    for (unsigned k = 0; k < length; ++k) {
      state = state * 1103515245u + 12345u;
      text += alphabet[(state >> 16) % alphabet.size()];
    }
    one.Add(text, &entry);
    many.Add(text, &entry);
  }
  many.EndUpdate();
  ASSERT_EQ(many.Count(), 1500);
  EXPECT_EQ(one.Entries(), many.Entries());
  for (int i = 1; i < many.Count(); ++i) EXPECT_FALSE(SortTextLess(many.TextAt(i), many.TextAt(i - 1))) << i;
}

// Long texts sharing their first sixteen bytes and more (as "MR JOHN ..." lines do), in mixed
// letter case, with zero bytes and high letters after the shared part: the same order again.
TEST(IndexListSort, LongTextsWithLongCommonBeginningsKeepTheSameOrder) {
  const std::string prefixes[] = {"Mr John Smith",
                                  "MR JOHN SMITHSON",
                                  "mr john smithson-",
                                  "Mr John Smithson\xE9",
                                  "Mr John Smithsonian Institute",
                                  ""};
  const std::string alphabet = std::string("aAzZ \x01") + '\0' + "\xE9\xC9\xFF\x9F";
  std::vector<TRecord> entries(2000);
  TIndexListModel one, many;
  many.BeginUpdate();
  unsigned state = 777;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  for (auto& entry : entries) {
    std::string text = prefixes[next() % std::size(prefixes)];
    const unsigned length = next() % 6;
    for (unsigned k = 0; k < length; ++k) text += alphabet[next() % alphabet.size()];
    one.Add(text, &entry);
    many.Add(text, &entry);
  }
  many.EndUpdate();
  EXPECT_EQ(one.Entries(), many.Entries());
  for (int i = 1; i < many.Count(); ++i) EXPECT_FALSE(SortTextLess(many.TextAt(i), many.TextAt(i - 1))) << i;
}

}  // namespace
