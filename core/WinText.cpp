/*
 * Text routines that treat each byte as one character and take letter case from two fixed tables
 * instead of the system locale. UpperChar, LowerChar and CompareText read these tables, and
 * SameText builds on CompareText. The trimming, cutting and number routines return new values and
 * leave their input alone.
 */
#include "core/WinText.h"

#include <array>
#include <charconv>

namespace {

struct FoldTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  FoldTables() {
    // Every byte first maps to itself, so characters without a case partner pass through
    // unchanged; the pairs then overwrite both directions.
    for (int i = 0; i < 256; ++i) {
      upper[i] = static_cast<unsigned char>(i);
      lower[i] = static_cast<unsigned char>(i);
    }
    auto pair = [this](int small, int capital) {
      upper[small] = static_cast<unsigned char>(capital);
      lower[capital] = static_cast<unsigned char>(small);
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 32);
    // Windows-1252: à..þ fold onto À..Þ, except ÷ (0xF7) against × (0xD7).
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) pair(c, c - 32);
    pair(0x9A, 0x8A);  // š Š
    pair(0x9C, 0x8C);  // œ Œ
    pair(0x9E, 0x8E);  // ž Ž
    pair(0xFF, 0x9F);  // ÿ Ÿ
  }
};

const FoldTables& Tables() {
  // Built at the first call, so the tables are ready even when another file's static
  // initialisation needs them.
  static const FoldTables t;
  return t;
}

bool IsBlank(char c) { return c == ' '; }
// Counts control characters as well as the blank. Without the cast, bytes from 0x80 up would be
// negative where char is signed and would be trimmed as spaces.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

char UpperChar(char c) { return static_cast<char>(Tables().upper[static_cast<unsigned char>(c)]); }
char LowerChar(char c) { return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]); }

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperChar(c);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerChar(c);
  return r;
}

// Compares the capital forms, so '_' (95) sorts after every plain letter: 'a' counts as 65. Only
// the sign of the result matters; when one text begins the other, the shorter comes first.
int CompareText(std::string_view a, std::string_view b) {
  const auto& up = Tables().upper;
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int x = up[static_cast<unsigned char>(a[i])];
    const int y = up[static_cast<unsigned char>(b[i])];
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Folding maps one byte to one byte, so texts of different lengths can be rejected before any
// comparison.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// Compares unsigned byte values without folding, so 'Z' (90) comes before 'a' (97).
int CompareStr(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int x = static_cast<unsigned char>(a[i]);
    const int y = static_cast<unsigned char>(b[i]);
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string TrimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  while (n > i && IsBlank(s[n - 1])) --n;
  return std::string(s.substr(i, n - i));
}

std::string TrimSpace(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && IsSpace(s[i])) ++i;
  while (n > i && IsSpace(s[n - 1])) --n;
  return std::string(s.substr(i, n - i));
}

std::string CutText(std::string_view s, std::size_t max) { return std::string(CutView(s, max)); }

// Shortens the longest path in its middle, again and again, until the text fits or no path can
// give more. With a 50-byte text, max 45 and a 40-byte path, 8 bytes go and the 3 dots come in: 16
// are kept at each end and the text is 45 bytes long.
std::string FitMessageText(std::string_view s, std::size_t max) {
  std::string text(s);
  constexpr std::string_view kGap = "...";
  constexpr std::size_t kKeep = 8;  // at least this much of each end of a path stays
  while (text.size() > max) {
    // The longest path of the text.
    std::size_t best = 0, bestLength = 0;
    for (std::size_t i = 0; i < text.size();) {
      const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
      if (isBlank(text[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < text.size() && !isBlank(text[j])) ++j;
      const std::string_view word(text.data() + i, j - i);
      // A word counts as a path when it holds a slash; of equally long ones the first is taken.
      if (word.find('/') != std::string_view::npos && word.size() > bestLength) {
        best = i;
        bestLength = word.size();
      }
      i = j;
    }
    // A path of 19 bytes or fewer has nothing to give. Longer ones lose at least one byte per
    // round, so the loop ends.
    if (bestLength <= 2 * kKeep + kGap.size()) break;
    const std::size_t excess = text.size() - max;
    const std::size_t room = bestLength - 2 * kKeep - kGap.size();  // what this path can give
    const std::size_t drop = std::min(excess + kGap.size(), room + kGap.size());
    const std::size_t keep = bestLength - drop;
    const std::size_t head = (keep + 1) / 2;
    const std::size_t tail = keep - head;
    text = text.substr(0, best + head) + std::string(kGap) + text.substr(best + bestLength - tail);
  }
  return CutText(text, max);
}

std::string TrimCut(std::string_view s, std::size_t max) { return CutText(Trim(s), max); }

std::string IntToStr(long long v) { return std::to_string(v); }

// Reads the number at the start and ignores what follows: "12abc" gives 12. No digits, or a value
// too large for long long, gives the fallback and sets ok to false.
long long LeadingInt(std::string_view s, long long fallback, bool* ok) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  long long v = 0;
  if (i == digits) {
    if (ok) *ok = false;
    return fallback;
  }
  std::string_view num = s.substr(start, i - start);
  // from_chars accepts a minus sign but not a plus, so the plus is dropped first.
  if (!num.empty() && num[0] == '+') num.remove_prefix(1);
  auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
  (void)p;
  if (ec != std::errc()) {
    if (ok) *ok = false;
    return fallback;
  }
  if (ok) *ok = true;
  return v;
}
