// Plain routines on texts that many windows share: splitting and cutting texts, the dial string
// built from a telephone number and the dialling settings, the names of export fields and of
// recurrence kinds, the data-field names of the page designer, the hints of the quick-report link
// buttons, the colour table, conversions between inches or millimetres and screen pixels, and the
// shortening of a text to a width. Trim, TrimLeft and TrimRight are those of core/WinText.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TIniFile;

// ---------------------------------------------------------------------------------------------
// Texts

// Raised by LeadingNumber for a text that does not start with a number and a blank.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first n characters (none for n <= 0).
std::string LeftStr(std::string_view text, int n);
// Everything after the first blank; the whole text when there is none.
std::string TextAfterFirstBlank(std::string_view text);
// Every "&" removed.
std::string StripAccelerators(std::string_view text);
// The text before the first blank read as a decimal integer (list items "number blank name").
int LeadingNumber(std::string_view text);
// Every CR and LF becomes a blank.
void FlattenLines(std::string& text);
// When the text is present, appends it so that the target holds at most maxLength characters.
void AppendIfPresent(std::string& target, const std::optional<std::string>& text, std::size_t maxLength);
void AppendIfPresent(std::string& target, const std::string* text, std::size_t maxLength);
// The lines of a text: each runs up to the next CR, LF or the end of the text (or a zero byte)
// and is cut at 255 characters; CR, LF and CR LF each end one line, LF CR ends a line and adds an
// empty one; a final line break adds no empty line. The list is cleared first.
void SplitTextLines(std::vector<std::string>& list, std::string_view text);
// Line n (from 1) as SplitTextLines splits the first 32559 characters of the text; empty when the
// text has fewer lines.
std::string GetTextLine(std::string_view text, int n);
inline int MinInt(std::int16_t a, std::int16_t b) { return a < b ? a : b; }
inline int MaxInt(std::int16_t a, std::int16_t b) { return a > b ? a : b; }

// Measures texts for FitTextWithEllipsis (the Qt side measures with a font).
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  virtual int TextWidth(std::string_view text) const = 0;
};

// While the text is wider than width (below 0 counts as 0) and not empty, its last character is
// dropped; when anything was dropped, three more go and "..." is appended.
std::string FitTextWithEllipsis(const ITextMeasurer& canvas, int width, std::string_view text);

// ---------------------------------------------------------------------------------------------
// Telephone numbers

// Keeps the digits, blanks, ",", "-" and "."; then trimmed.
std::string PhoneDigitsOnly(std::string_view text);
// Removes the first occurrence of the word that has a blank right before and right after it (the
// blanks stay). An empty word changes nothing.
void RemoveWord(std::string& text, std::string_view word);

// The charge-dialling account number ("PIN" of section "Dial") is a secret of the user: it is
// read and written only through this accessor, which stores it protected. The program installs
// the platform's protected store at start-up; until then a plain value is read as it is and a
// protected one reads as empty, and nothing can be written.
class IPinAccessor {
 public:
  virtual ~IPinAccessor() = default;
  virtual std::string ReadPin(const TIniFile& ini) = 0;
  virtual bool WritePin(TIniFile& ini, std::string_view pin) = 0;
};
// Installs an accessor (nullptr restores the plain reader); answers the one it replaces.
IPinAccessor* SetPinAccessor(IPinAccessor* accessor);
IPinAccessor& PinAccessor();

// Overwrites a text that held a secret before it is dropped.
void WipeText(std::string& text);

// The dial string of a telephone number with the settings of section "Dial": the prefix (when
// usePrefix), then with charge dialling (and modem dialling) the provider code and the account
// number (revealPin) or "{pin}", then the number without the user's own country code as its first
// group and then without the area code as its next group. Empty when the number holds nothing to
// dial. The string built with revealPin goes to the modem only: the caller wipes it after the dial
// and never shows, logs or keeps it.
std::string BuildDialString(const TIniFile& ini, std::string_view number, std::string_view prefix, bool usePrefix,
                            bool chargeDialling, bool revealPin);

// ---------------------------------------------------------------------------------------------
// Names

std::string GetCallLogFieldName(int i);   // i 0-7: strings 18+i
std::string GetReminderFieldName(int i);  // i 0-10: strings 26+i
std::string GetDiaryFieldName(int i);     // i 0-9: strings 27+i
// 0 "Note", 1 "Once", 2-5 "Daily", "Weekly", "Monthly", "Yearly"; empty for other values.
std::string RecurrenceName(int frequency);
// The frequency whose name equals the text, letter case ignored; 1 when none does.
int RecurrenceTypeOfName(std::string_view text);

// Adds the names of the data fields 0-18 for the page designer: the captions of template 0 fields
// 0-2, template 1 fields 0-6 and template 0 fields 3-9 from the template list of the defaults file
// (the built-in list when the file is missing or does not read), then "Sort String" and
// "Sort Character".
void LoadFieldNameList(std::vector<std::string>& list, const std::string& defaultsFile);

// The hint of print-link button 1, 2 or 3 (strings 352, 354, 355) followed by the linked report's
// name; empty for other numbers.
std::string ReportLinkHint(int link, std::string_view reportName);
// A hint's tool tip (the part before "|") and status-line text (the part after it, or the part
// before when that is empty).
std::string HintToolTip(std::string_view hint);
std::string HintStatusText(std::string_view hint);

// ---------------------------------------------------------------------------------------------
// Colours

// A colour value as the program's files store it: 0x00BBGGRR.
using TColor = std::int32_t;
constexpr TColor RGBColour(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int ColourRed(TColor c) { return c & 0xFF; }
constexpr int ColourGreen(TColor c) { return (c >> 8) & 0xFF; }
constexpr int ColourBlue(TColor c) { return (c >> 16) & 0xFF; }

// The sixteen colours of the tag colour option and the colour pick lists.
inline constexpr std::array<TColor, 16> ColourTable = {
    RGBColour(0, 0, 0),       RGBColour(128, 0, 0),   RGBColour(0, 128, 0),   RGBColour(128, 128, 0),
    RGBColour(0, 0, 128),     RGBColour(128, 0, 128), RGBColour(0, 128, 128), RGBColour(128, 128, 128),
    RGBColour(192, 192, 192), RGBColour(255, 0, 0),   RGBColour(0, 255, 0),   RGBColour(255, 255, 0),
    RGBColour(0, 0, 255),     RGBColour(255, 0, 255), RGBColour(0, 255, 255), RGBColour(255, 255, 255),
};
// The index of the first table colour equal to c, -1 when none is.
int ColourTableIndex(TColor c);

// ---------------------------------------------------------------------------------------------
// Units: lengths in inches or millimetres (metric) and screen pixels.

// The screen's logical pixels per inch (96 until the platform sets them).
void SetScreenPixelsPerInch(int x, int y);
int ScreenPixelsPerInchX();
int ScreenPixelsPerInchY();

int UnitsToPixelsX(double length, bool metric);
int UnitsToPixelsY(double length, bool metric);
double PixelsToUnitsX(int pixels, bool metric);
double PixelsToUnitsY(int pixels, bool metric);
