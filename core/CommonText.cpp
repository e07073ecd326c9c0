/*
 * Cuts and splits texts, builds dial strings, looks up names and converts lengths to pixels. Most
 * routines depend only on their arguments; the shared state is the installed account-number
 * accessor and the two pixels-per-inch values, which later calls read without a lock.
 * SplitTextLines and GetTextLine both walk a text through ForEachLine, so they agree on where a
 * line ends. BuildDialString filters the number and the user's codes through PhoneDigitsOnly, asks
 * PinAccessor for the account number and strips the codes with RemoveFirstGroup. The unit
 * functions hand their axis value to ToPixels or ToUnits.
 */
#include "core/CommonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/Address.h"
#include "core/AtomicFile.h"
#include "core/IniFile.h"
#include "core/Stream.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

// The longest text GetTextLine looks at.
constexpr std::size_t kMaxLineText = 32559;

// The plain reader used until the platform installs its protected store: a value that is not in
// one of the protected forms is taken as it is, a protected one cannot be read here.
class TPlainPinReader : public IPinAccessor {
 public:
  std::string ReadPin(const TIniFile& ini) override {
    std::string v = ini.ReadString("Dial", "PIN", "");
    // Tests the start of the value only. A protected value reads as empty, so BuildDialString
    // leaves the account number out instead of dialling the stored form.
    if (v.rfind("$QDX-", 0) == 0) {
      WipeText(v);
      return std::string();
    }
    return v;
  }
  bool WritePin(TIniFile&, std::string_view) override { return false; }
};

// SetPinAccessor swaps this pointer and PinAccessor reads it. It is not owned or deleted here, so
// an installed accessor must outlive its use.
IPinAccessor*& InstalledPinAccessor() {
  static IPinAccessor* accessor = nullptr;
  return accessor;
}

// Calls f(begin, end) for each line of the text, in order, until f answers false.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  const std::size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  std::size_t p = 0;
  const std::size_t n = text.size();
  while (p < n) {
    const std::size_t start = p;
    while (p < n && text[p] != '\r' && text[p] != '\n') ++p;
    if (!f(text.substr(start, p - start))) return;
    // Testing CR before LF takes CR LF as one break. In "a\n\rb" the LF ends "a" and the CR then
    // ends an empty line, giving "a", "" and "b".
    if (p < n && text[p] == '\r') ++p;
    if (p < n && text[p] == '\n') ++p;
  }
}

// Removes the first blank-delimited group of a working number (" 44 123 456") when it equals
// the word; the blanks around it stay.
void RemoveFirstGroup(std::string& number, std::string_view word) {
  if (word.empty()) return;
  const std::size_t start = number.find_first_not_of(' ');
  if (start == std::string::npos || start == 0) return;  // the group must follow a blank
  const std::size_t end = start + word.size();
  // A blank must follow the group, so " 44123" keeps its digits for the word "44", and so does "
  // 44", which would otherwise leave nothing to dial.
  if (end < number.size() && number[end] == ' ' && std::string_view(number).substr(start, word.size()) == word)
    number.erase(start, word.size());
}

int g_pixelsPerInchX = 96;
int g_pixelsPerInchY = 96;

// Far beyond any paper, yet two of them still add up within an int.
constexpr double kMostPixels = 16777216.0;

int ToPixels(double length, bool metric, int ppi) {
  const double v = metric ? length * ppi / 25.4 : length * ppi;
  if (!(v == v)) return 0;  // not a number
  // The clamp comes before the cast because converting a double outside the int range is
  // undefined.
  return static_cast<int>(std::nearbyint(std::clamp(v, -kMostPixels, kMostPixels)));
}

double ToUnits(int pixels, bool metric, int ppi) {
  if (ppi <= 0) return 0.0;
  // Without the cast, 48 pixels at 96 per inch would divide as integers and give 0 instead of 0.5.
  return metric ? pixels / (ppi / 25.4) : static_cast<double>(pixels) / ppi;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Texts

std::string LeftStr(std::string_view text, int n) {
  // Tested before the cast to an unsigned size, where -1 would become huge and return the whole
  // text.
  if (n <= 0) return std::string();
  return std::string(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(n))));
}

std::string TextAfterFirstBlank(std::string_view text) {
  const std::size_t blank = text.find(' ');
  return std::string(blank == std::string_view::npos ? text : text.substr(blank + 1));
}

std::string StripAccelerators(std::string_view text) {
  std::string r;
  r.reserve(text.size());
  for (char c : text)
    if (c != '&') r += c;
  return r;
}

int LeadingNumber(std::string_view text) {
  const std::size_t blank = text.find(' ');
  std::string_view num = blank == std::string_view::npos ? std::string_view() : text.substr(0, blank);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!num.empty() && num[0] == '+') num.remove_prefix(1);
  int v = 0;
  const auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
  // The whole group must be a number that fits an int: "12 Main" gives 12, while "12a Main", "12"
  // without a blank and a text starting with a blank all throw.
  if (num.empty() || ec != std::errc() || p != num.data() + num.size())
    throw EConvertError("'" + std::string(blank == std::string_view::npos ? text : text.substr(0, blank)) +
                        "' is not a valid integer value");
  return v;
}

void FlattenLines(std::string& text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
}

void AppendIfPresent(std::string& target, const std::optional<std::string>& text, std::size_t maxLength) {
  AppendIfPresent(target, text ? &*text : nullptr, maxLength);
}

void AppendIfPresent(std::string& target, const std::string* text, std::size_t maxLength) {
  // The size test also keeps the unsigned subtraction below from wrapping. A target already over
  // the limit is left uncut.
  if (!text || target.size() >= maxLength) return;
  target.append(*text, 0, maxLength - target.size());
}

void SplitTextLines(std::vector<std::string>& list, std::string_view text) {
  // The text must not point into the list's own strings, since they are destroyed here before it
  // is read.
  list.clear();
  ForEachLine(text, [&](std::string_view line) {
    list.push_back(CutText(line));
    return true;
  });
}

std::string GetTextLine(std::string_view text, int n) {
  if (n < 1) return std::string();
  std::string result;
  int i = 0;
  ForEachLine(text.substr(0, std::min(text.size(), kMaxLineText)), [&](std::string_view line) {
    if (++i < n) return true;
    result = CutText(line);
    return false;
  });
  return result;
}

std::string FitTextWithEllipsis(const ITextMeasurer& canvas, int width, std::string_view text) {
  if (width < 0) width = 0;
  std::string_view fit = text;
  while (!fit.empty() && canvas.TextWidth(fit) > width) fit.remove_suffix(1);
  if (fit.size() == text.size()) return std::string(text);
  // If "Teleph" is what fits of "Telephone", the result is "Tel...". With three characters or
  // fewer left, only the dots remain.
  fit.remove_suffix(std::min<std::size_t>(3, fit.size()));
  return std::string(fit) + "...";
}

// ---------------------------------------------------------------------------------------------
// Telephone numbers

std::string PhoneDigitsOnly(std::string_view text) {
  std::string r;
  r.reserve(text.size());
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '-' || c == '.') r += c;
  return Trim(r);
}

void RemoveWord(std::string& text, std::string_view word) {
  if (word.empty()) return;
  const std::string pattern = " " + std::string(word) + " ";
  const std::size_t at = text.find(pattern);
  // Both blanks stay, so "1 44 2" becomes "1", two blanks, "2". A word at the very start or end
  // does not match unless the caller pads the text.
  if (at != std::string::npos) text.erase(at + 1, word.size());
}

IPinAccessor* SetPinAccessor(IPinAccessor* accessor) { return std::exchange(InstalledPinAccessor(), accessor); }

IPinAccessor& PinAccessor() {
  static TPlainPinReader plain;
  IPinAccessor* a = InstalledPinAccessor();
  return a ? *a : plain;
}

void WipeText(std::string& text) {
  // Writing through volatile keeps the compiler from dropping stores to a text that is cleared
  // right after. Copies of the text are not reached.
  volatile char* p = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

std::string BuildDialString(const TIniFile& ini, std::string_view number, std::string_view prefix, bool usePrefix,
                            bool chargeDialling, bool revealPin) {
  // 1. The working number: a blank, then the dialable characters.
  std::string working = " " + PhoneDigitsOnly(number);
  // The added blank is what RemoveFirstGroup requires before a group; alone, it means that nothing
  // dialable was left.
  if (working == " ") return std::string();
  // 2. The user's own codes.
  const std::string country = PhoneDigitsOnly(ini.ReadString("Dial", "Country-Code", ""));
  const std::string area = PhoneDigitsOnly(ini.ReadString("Dial", "Local-Code", ""));
  // 3. The lead-in.
  std::string lead = usePrefix ? std::string(prefix) + " " : std::string();
  // 4. Charge dialling: provider code and account number.
  if (chargeDialling && ini.ReadBool("Dial", "Use Modem", true)) {
    // Read even when it is not to be revealed, because "{pin}" appears only if an account number
    // exists.
    std::string pin = Trim(PinAccessor().ReadPin(ini));
    lead += ini.ReadString("Dial", "Provider", "");
    lead += ' ';
    if (!pin.empty()) lead += revealPin ? pin + " " : std::string("{pin} ");
    WipeText(pin);
  }
  // 5. The country code only as the first group, then the area code only as the next one.
  RemoveFirstGroup(working, country);
  // With codes 44 and 20, "+44 (20) 7946" becomes " 44 20 7946", loses 44, then 20, and ends as
  // "7946". If the country code did not match, the area code is tried on the first group instead.
  RemoveFirstGroup(working, area);
  // 6.
  return lead + Trim(working);
}

// ---------------------------------------------------------------------------------------------
// Names

std::string GetCallLogFieldName(int i) { return i >= 0 && i <= 7 ? LoadStr(18 + i) : std::string(); }
std::string GetReminderFieldName(int i) { return i >= 0 && i <= 10 ? LoadStr(26 + i) : std::string(); }
// These are the reminder strings from the second on: diary field i has the name of reminder field
// i + 1.
std::string GetDiaryFieldName(int i) { return i >= 0 && i <= 9 ? LoadStr(27 + i) : std::string(); }

std::string RecurrenceName(int frequency) {
  switch (frequency) {
    case 0: return LoadStr(326);
    case 1: return LoadStr(327);
    case 2:
    case 3:
    case 4:
    // Kinds 2 to 5 map to strings 245 to 248.
    case 5: return LoadStr(243 + frequency);
    default: return std::string();
  }
}

int RecurrenceTypeOfName(std::string_view text) {
  for (int f = 0; f <= 5; ++f) {
    const std::string name = RecurrenceName(f);
    // An empty name is skipped, or an empty text would match it.
    if (!name.empty() && SameText(name, text)) return f;
  }
  return 1;
}

void LoadFieldNameList(std::vector<std::string>& list, const std::string& defaultsFile) {
  TTemplateList templates;
  bool loaded = false;
  std::string bytes;
  if (ReadWholeFile(defaultsFile, bytes)) {
    TStream s(std::move(bytes));
    std::string reason;
    int status = 0;
    if (CheckBookSignature(s, reason, false, status)) {
      // The defaults file is always written in the layout of file version 10.
      TTemplateList read(s, 10);
      // The list is taken over only after the whole read succeeded, so a damaged file leads to the
      // built-in captions, not to a partial list.
      if (!s.Failed()) {
        templates = std::move(read);
        loaded = true;
      }
    }
  }
  if (!loaded) templates = TTemplateList::CreateDefault();
  // The order of these additions sets the field numbers: 0-2, 3-9, 10-16, then 17 and 18. The list
  // is not cleared, so they match positions only if it arrives empty.
  for (int f = 0; f <= 2; ++f) list.push_back(templates.CaptionOf(0, f));
  for (int f = 0; f <= 6; ++f) list.push_back(templates.CaptionOf(1, f));
  for (int f = 3; f <= 9; ++f) list.push_back(templates.CaptionOf(0, f));
  list.push_back(LoadStr(3004));
  list.push_back(LoadStr(3005));
}

std::string ReportLinkHint(int link, std::string_view reportName) {
  static constexpr int kStrings[] = {352, 354, 355};
  if (link < 1 || link > 3) return std::string();
  return LoadStr(kStrings[link - 1]) + std::string(reportName);
}

std::string HintToolTip(std::string_view hint) {
  // Without a bar, find answers npos and the smaller value, the hint's size, keeps the whole hint.
  return std::string(hint.substr(0, std::min(hint.size(), hint.find('|'))));
}

std::string HintStatusText(std::string_view hint) {
  const std::size_t bar = hint.find('|');
  if (bar == std::string_view::npos) return std::string(hint);
  const std::string_view after = hint.substr(bar + 1);
  // "Open|Opens a file" gives "Opens a file", and "Open|" falls back to "Open".
  return std::string(after.empty() ? hint.substr(0, bar) : after);
}

// ---------------------------------------------------------------------------------------------
// Colours

int ColourTableIndex(TColor c) {
  // The comparison is exact, so a value with bits set above the low 24 finds no entry.
  for (std::size_t i = 0; i < ColourTable.size(); ++i)
    if (ColourTable[i] == c) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Units

void SetScreenPixelsPerInch(int x, int y) {
  // A value of zero or below leaves that axis unchanged, which keeps the divisor in ToUnits
  // positive.
  if (x > 0) g_pixelsPerInchX = x;
  if (y > 0) g_pixelsPerInchY = y;
}
int ScreenPixelsPerInchX() { return g_pixelsPerInchX; }
int ScreenPixelsPerInchY() { return g_pixelsPerInchY; }

int UnitsToPixelsX(double length, bool metric) { return ToPixels(length, metric, g_pixelsPerInchX); }
int UnitsToPixelsY(double length, bool metric) { return ToPixels(length, metric, g_pixelsPerInchY); }
// A round trip need not return the same length, since pixels are whole: at 96 per inch, 0.1 inch
// becomes 10 pixels, which is about 0.104 inch.
double PixelsToUnitsX(int pixels, bool metric) { return ToUnits(pixels, metric, g_pixelsPerInchX); }
double PixelsToUnitsY(int pixels, bool metric) { return ToUnits(pixels, metric, g_pixelsPerInchY); }
