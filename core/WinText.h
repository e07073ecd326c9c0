// Texts of the data core: Windows-1252 bytes held in std::string, exactly as the files hold them.
// One upper-case fold and one case-insensitive comparison serve every sorted list and every
// "letter case ignored" test, so that all sorted views of the program agree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Windows-1252 upper-case form of one byte (a-z, the accented small letters, š œ ž ÿ).
char UpperChar(char c);
// The Windows-1252 lower-case form of one byte.
char LowerChar(char c);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Case-insensitive three-way comparison: both texts folded to upper case, then byte order
// (bytes compared unsigned). Answers <0, 0 or >0.
int CompareText(std::string_view a, std::string_view b);
// True when the two texts are equal with letter case ignored.
bool SameText(std::string_view a, std::string_view b);
// Case-sensitive three-way comparison in unsigned byte order.
int CompareStr(std::string_view a, std::string_view b);

// Leading and trailing blanks removed (the blank, character 32, only: tabs and line breaks stay).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// Leading and trailing white space removed (every character up to the blank): for parsing
// lines of configuration files.
std::string TrimSpace(std::string_view s);

// The texts of the data classes are cut at this many characters.
inline constexpr std::size_t kMaxText = 255;
// The first max bytes of s.
std::string CutText(std::string_view s, std::size_t max = kMaxText);
// The same piece of the text without a copy.
inline std::string_view CutView(std::string_view s, std::size_t max = kMaxText) {
  return s.substr(0, s.size() < max ? s.size() : max);
}
// A message's text in at most max bytes: a file path in it (a run without blanks holding a "/")
// gives up its middle ("...") first, so that what is said about the file stays whole; only
// when that is not enough is the text cut at max.
std::string FitMessageText(std::string_view s, std::size_t max = kMaxText);
// Trimmed, then cut at 255: names, captions, start texts, document and call-log texts.
std::string TrimCut(std::string_view s, std::size_t max = kMaxText);

// Decimal text of an integer, and the integer in the leading digits of a text (an optional sign,
// then digits; blanks before them are skipped). Answers fallback when there are no digits.
std::string IntToStr(long long v);
long long LeadingInt(std::string_view s, long long fallback = 0, bool* ok = nullptr);
