/*
 * Checks the text routines that work on single Windows-1252 bytes: case folding, comparing,
 * trimming, cutting, reading numbers and fitting messages to a length. Comparing and sorting build
 * on the fold, so the fold is checked first, byte by byte, and the later tables rely on its
 * results. Most tests run a table of inputs and expected results and put the input into the
 * failure text. The byte values are written as hex escapes, so the encoding of the source does not
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/WinText.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, so the tables depend on its sign and not on its size.
int Sign(int v) { return (v > 0) - (v < 0); }

// Bytes from 0x80 up are negative where char is signed. Converting both sides of a check through
// here makes them compare equal on either kind of platform.
char B(unsigned v) { return static_cast<char>(v); }

struct FoldCase {
  unsigned small;
  unsigned capital;
  const char* name;
};

// Pairs of the Windows-1252 fold.
const FoldCase kPairs[] = {
    {'a', 'A', "a"},         {'z', 'Z', "z"},          {0xE0, 0xC0, "a grave"}, {0xE9, 0xC9, "e acute"},
    {0xF1, 0xD1, "n tilde"}, {0xF6, 0xD6, "o umlaut"}, {0xF8, 0xD8, "o slash"}, {0xFC, 0xDC, "u umlaut"},
    {0xFE, 0xDE, "thorn"},   {0xF0, 0xD0, "eth"},      {0x9A, 0x8A, "s caron"}, {0x9C, 0x8C, "oe"},
    {0x9E, 0x8E, "z caron"}, {0xFF, 0x9F, "y umlaut"},
};

// A byte already in the wanted case has to stay as it is. The distance between the cases varies,
// so no single offset will do: 0xE0 and 0xC0 are 0x20 apart, 0x9A and 0x8A are 0x10 apart, and
// 0xFF and 0x9F are 0x60 apart.
TEST(WinText, FoldPairsBothWays) {
  for (const auto& p : kPairs) {
    EXPECT_EQ(UpperChar(B(p.small)), B(p.capital)) << p.name;
    EXPECT_EQ(UpperChar(B(p.capital)), B(p.capital)) << p.name;
    EXPECT_EQ(LowerChar(B(p.capital)), B(p.small)) << p.name;
    EXPECT_EQ(LowerChar(B(p.small)), B(p.small)) << p.name;
  }
}

// 0xF7 and 0xD7 lie 0x20 apart like a letter pair but are none, and 0xDF must not be taken for the
// capital of 0xFF. The characters '@', '[', '`' and '{' sit directly outside the ranges A to Z and
// a to z, where a wrong bound would show.
TEST(WinText, BytesWithoutACaseStayAsTheyAre) {
  // division and multiplication signs, sharp s, micro, digits, punctuation, controls
  const unsigned bytes[] = {0xF7, 0xD7, 0xDF, 0xB5, 0x83, 0x80, 0xA0, '0', '9', '@', '[', '`', '{', 0, 0x7F};
  for (unsigned b : bytes) {
    EXPECT_EQ(UpperChar(B(b)), B(b)) << b;
    EXPECT_EQ(LowerChar(B(b)), B(b)) << b;
  }
}

TEST(WinText, FoldIsOneToOneOverAllBytes) {
  for (unsigned b = 0; b < 256; ++b) {
    const char up = UpperChar(B(b));
    EXPECT_EQ(UpperChar(up), up) << b;  // idempotent
    // Lowering a folded byte and raising it again leads back to it, so no two capitals can share a
    // small letter.
    EXPECT_EQ(UpperChar(LowerChar(up)), up) << b;
  }
}

TEST(WinText, UpperAndLowerCaseOfTexts) {
  EXPECT_EQ(UpperCase("m\xFCller \x9A\xFF \xF7 x"), "M\xDCLLER \x8A\x9F \xF7 X");
  EXPECT_EQ(LowerCase("M\xDCLLER \x8A\x9F \xD7 X"), "m\xFCller \x9A\xFF \xD7 x");
  EXPECT_EQ(UpperCase(""), "");
  // The length is given because a plain literal would end at the zero byte; the fold has to go on
  // past it.
  EXPECT_EQ(UpperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
}

struct CompareCase {
  const char* a;
  const char* b;
  int sign;
};

// Some literals are split because a hex escape swallows all the hex digits that follow: "\x9A"
// joined to "ef" would be read as one number.
TEST(WinText, CompareTextFoldsThenComparesByteValues) {
  const CompareCase cases[] = {
      {"smith", "SMITH", 0},
      {"M\xFCller", "M\xDCLLER", 0},  // u umlaut / U umlaut
      {"\x9A"
       "ef",
       "\x8A"
       "EF",
       0},  // s caron / S caron
      {"\xFF"
       "s",
       "\x9F"
       "S",
       0},                  // y umlaut / Y umlaut
      {"\xF7", "\xD7", 1},  // division sign is not the small of the multiplication sign
      {"abc", "abd", -1},
      {"ABD", "abc", 1},
      {"Smith", "Smithson", -1},  // a shorter prefix sorts first
      {"Smithson", "smith", 1},
      {"", "a", -1},
      {"", "", 0},
      {"Zebra",
       "\xC9"
       "clair",
       -1},  // Z (0x5A) before E acute (0xC9): byte order, not dictionary
      {"\xE9"
       "clair",
       "Zebra", 1},  // e acute folds to 0xC9, still after Z
      {"\x9A"
       "x",
       "Zx", 1},             // S caron folds to 0x8A, after Z
      {"\xFF", "\xDE", -1},  // y umlaut folds to 0x9F, before thorn 0xDE
      {"a b", "ab", -1},     // blank (0x20) before letters
      {"[", "a", 1},         // '[' (0x5B) after 'A' (0x41) once folded
      {"_", "a", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareText(c.a, c.b)), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
    // Swapping the arguments has to turn the sign round, which a sort relies on for a consistent
    // order.
    EXPECT_EQ(Sign(CompareText(c.b, c.a)), -c.sign) << '"' << c.b << "\" vs \"" << c.a << '"';
    EXPECT_EQ(SameText(c.a, c.b), c.sign == 0) << c.a;
  }
}

TEST(WinText, CompareTextSortsAListConsistently) {
  std::vector<std::string> names = {"smith",
                                    "\xC9"
                                    "mile",
                                    "Adams",
                                    "SMITHSON",
                                    "adam",
                                    "\x8A"
                                    "imon",
                                    "Zoe",
                                    "Smith"};
  // "smith" and "Smith" compare equal, so only a stable sort guarantees that they keep their input
  // order, as the expected list demands.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& x, const std::string& y) { return CompareText(x, y) < 0; });
  const std::vector<std::string> expected = {"adam",
                                             "Adams",
                                             "smith",
                                             "Smith",
                                             "SMITHSON",
                                             "Zoe",
                                             "\x8A"
                                             "imon",
                                             "\xC9"
                                             "mile"};
  EXPECT_EQ(names, expected);
}

TEST(WinText, CompareStrIsCaseSensitiveUnsigned) {
  EXPECT_LT(CompareStr("A", "a"), 0);
  EXPECT_GT(CompareStr("\xE9", "z"), 0);  // bytes compare unsigned
  EXPECT_LT(CompareStr("ab", "abc"), 0);
  EXPECT_EQ(CompareStr("M\xFCller", "M\xFCller"), 0);
  EXPECT_NE(CompareStr("m\xFCller", "M\xDCLLER"), 0);
}

struct TrimCase {
  const char* in;
  const char* both;
  const char* left;
  const char* right;
};

// Of "\t Smith\r\n " only the last blank goes: the tab and the line end are not blanks and shield
// what lies behind them.
TEST(WinText, TrimRemovesBlanksOnly) {
  const TrimCase cases[] = {
      {"  Smith  ", "Smith", "Smith  ", "  Smith"},
      {"\t Smith\r\n ", "\t Smith\r\n", "\t Smith\r\n ", "\t Smith\r\n"},
      {"a b", "a b", "a b", "a b"},
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},  // the no-break space is a character
      {" \xE9t\xE9 ", "\xE9t\xE9", "\xE9t\xE9 ", " \xE9t\xE9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.in), c.both) << '"' << c.in << '"';
    EXPECT_EQ(TrimLeft(c.in), c.left) << '"' << c.in << '"';
    EXPECT_EQ(TrimRight(c.in), c.right) << '"' << c.in << '"';
  }
  EXPECT_EQ(Trim(std::string("\0a\0", 3)), std::string("\0a\0", 3));
  // TrimSpace goes further than Trim and also takes tabs, line ends and zero bytes off both ends.
  EXPECT_EQ(TrimSpace("\t\r\n Smith\r\n"), "Smith");
  EXPECT_EQ(TrimSpace(std::string("\0a\0", 3)), "a");
}

TEST(WinText, CutAndTrimCutKeepAtMost255Bytes) {
  const std::string longText(300, 'x');
  EXPECT_EQ(CutText(longText).size(), 255u);
  EXPECT_EQ(CutText("abc", 2), "ab");
  EXPECT_EQ(CutText("abc"), "abc");
  // The size shows that trimming comes first: cutting first would keep two blanks and 253 letters,
  // and trimming would then leave 253.
  EXPECT_EQ(TrimCut("  " + longText + "  ").size(), 255u);
  EXPECT_EQ(TrimCut("  Business  "), "Business");
}

struct LeadingIntCase {
  const char* text;
  long long fallback;
  long long expected;
  bool ok;
};

// Leading blanks and tabs and one sign are accepted, and reading stops at the first character that
// is no digit, so "0x10" gives 0. Without a digit directly after the sign, or with a number too
// large for 64 bits, the fallback comes back and ok is false.
TEST(WinText, LeadingIntReadsTheLeadingDigits) {
  const LeadingIntCase cases[] = {
      {"42", 0, 42, true},
      {"  42", 0, 42, true},
      {"\t7", 0, 7, true},
      {"42abc", 0, 42, true},
      {"42 17", 0, 42, true},
      {"-5", 0, -5, true},
      {"+5", 0, 5, true},
      {"007", 0, 7, true},
      {"0x10", 0, 0, true},
      {"", 9, 9, false},
      {"   ", 9, 9, false},
      {"abc", 9, 9, false},
      {"-", 9, 9, false},
      {"+", 9, 9, false},
      {"- 5", 9, 9, false},
      {"--5", 9, 9, false},
      {"9223372036854775807", 0, 9223372036854775807LL, true},
      {"99999999999999999999", 3, 3, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a call that never sets it fails the check.
    bool ok = !c.ok;
    EXPECT_EQ(LeadingInt(c.text, c.fallback, &ok), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(LeadingInt(c.text, c.fallback), c.expected) << '"' << c.text << '"';
  }
}

TEST(WinText, IntToStr) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-12), "-12");
  EXPECT_EQ(IntToStr(32767), "32767");
}

}  // namespace

TEST(WinTextTest, AMessageTooLongGivesUpThePathsMiddleBeforeItsReason) {
  const std::string dir(300, 'd');
  struct Case {
    const char* name;
    std::string text;
    std::size_t max;
    std::string starts, ends;  // what stays of the text
    bool shortened;            // a path gave up its middle
  } cases[] = {
      {"fits", "/a/b cannot be saved", 255, "/a/b cannot be saved", "", false},
      {"no path: cut", std::string(300, 'x'), 255, std::string(255, 'x'), "", false},
      {"the path's middle goes", "/data/" + dir + "/Friends.ADR: disk full", 60, "/data/", "Friends.ADR: disk full",
       true},
      {"only the longest path shrinks", "/a/b and /c/" + dir + " are locked", 40, "/a/b and /c/", "dd are locked",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fitted = FitMessageText(c.text, c.max);
    // A shortened text fills the room exactly: the third case brings 329 bytes down to 60, not to
    // fewer.
    EXPECT_EQ(fitted.size(), std::min(c.text.size(), c.max)) << fitted;
    // A reverse search from position 0 can match only there, which makes this a test of the
    // prefix.
    EXPECT_EQ(fitted.rfind(c.starts, 0), 0u) << fitted;
    // The size is compared first because the unsigned subtraction below would wrap round for a
    // shorter text.
    EXPECT_TRUE(fitted.size() >= c.ends.size() &&
                fitted.compare(fitted.size() - c.ends.size(), c.ends.size(), c.ends) == 0)
        << fitted;
    EXPECT_EQ(fitted.find("...") != std::string::npos, c.shortened) << fitted;
  }
  // A reason longer than the room is still cut at the limit, and the shortening ends.
  EXPECT_EQ(FitMessageText("/" + dir + " " + std::string(300, 'r'), 255).size(), 255u);
}
