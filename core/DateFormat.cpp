/*
 * Turns a day number with a time fraction into text by walking a format string, and reads such
 * text back by scanning it. Formatting splits the value once into numbers; AppendFormat then takes
 * the format token by token and calls itself for tokens that stand for a format in the settings.
 * Parsing puts a TScanner on the text, ScanDate and ScanTime move its position in turn, and the
 * public functions accept the result only when the scanner has reached the end. Overloads without
 * a settings argument use the one shared FormatSettings object, so a change to it affects both
 * directions.
 */
#include "core/DateFormat.h"

#include <cstdio>

#include "core/WinText.h"

namespace {

struct TParts {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, msec = 0;
  int dayOfWeek = 0;  // 1 = Sunday .. 7 = Saturday, 0 for no date
};

TParts Split(TDateTime dt) {
  TParts p;
  DecodeDate(dt, p.year, p.month, p.day);
  DecodeTime(dt, p.hour, p.minute, p.second, p.msec);
  // A value below day 1 decodes to year 0; its weekday is then not asked for and stays 0.
  if (p.year != 0) p.dayOfWeek = DayOfWeek(dt);
  return p;
}

// digits is a minimum width filled with zeros, not a limit: 7 with 2 digits gives "07", 12 with 1
// digit gives "12".
void AppendNumber(std::string& out, int value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", digits, value);
  out += buf;
}

template <std::size_t N>
const std::string& Name(const std::array<std::string, N>& names, int oneBased) {
  static const std::string empty;
  // Month and weekday 0 of a missing date end up here, so this is a normal case. The static empty
  // string keeps the returned reference valid.
  if (oneBased < 1 || oneBased > static_cast<int>(N)) return empty;
  return names[static_cast<std::size_t>(oneBased - 1)];
}

bool StartsWithText(std::string_view s, std::size_t pos, std::string_view word) {
  if (pos + word.size() > s.size()) return false;
  return SameText(s.substr(pos, word.size()), word);
}

// Changes ASCII letters only, whatever the locale, so the bytes of other characters pass through
// the formatter as they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether an hour at pos (the character after its run of h's) shows on the 12-hour clock: the
// first "a" after it outside quotes decides, an "h" before it ends the search.
bool Uses12HourClock(std::string_view f, std::size_t pos) {
  char quote = 0;
  for (std::size_t i = pos; i < f.size(); ++i) {
    const char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == 'h' || c == 'H') {
      return false;
    } else if (c == 'a' || c == 'A') {
      return StartsWithText(f, i, "am/pm") || StartsWithText(f, i, "a/p") || StartsWithText(f, i, "ampm");
    }
  }
  return false;
}

void AppendFormat(std::string& out, std::string_view f, const TParts& p, const TFormatSettings& fs, int level) {
  // Level 0 is the caller's format, and formats from the settings may nest two levels below it. A
  // ShortDateFormat of "c" would otherwise call itself without end; at level 3 it adds nothing.
  if (level > 2) return;  // formats that name each other
  char lastToken = ' ';
  bool use12 = false;
  std::size_t i = 0;
  while (i < f.size()) {
    const char starter = f[i];
    char token = Upper(starter);
    if (IsAsciiLetter(starter)) {
      // Only letters update lastToken, so the colon in "hh:mm" does not part the m from the h, and
      // it means minutes. The token kept is then N, so a later m means the month again.
      if (token == 'M' && lastToken == 'H') token = 'N';
      lastToken = token;
    }
    std::size_t count = 1;
    // The run is compared with the letter in the format, not with the token, because an m read as
    // minutes has the token N.
    auto takeRun = [&] {
      while (i + count < f.size() && Upper(f[i + count]) == Upper(starter)) ++count;
    };
    switch (token) {
      case 'Y':
        takeRun();
        // Year 2005 gives "05" for one or two letters and "2005" for three or more.
        if (count <= 2)
          AppendNumber(out, p.year % 100, 2);
        else
          AppendNumber(out, p.year, 4);
        break;
      case 'M':
        takeRun();
        if (count <= 2)
          AppendNumber(out, p.month, static_cast<int>(count));
        else if (count == 3)
          out += Name(fs.ShortMonthNames, p.month);
        else
          out += Name(fs.LongMonthNames, p.month);
        break;
      case 'D':
        takeRun();
        if (count <= 2)
          AppendNumber(out, p.day, static_cast<int>(count));
        else if (count == 3)
          out += Name(fs.ShortDayNames, p.dayOfWeek);
        else if (count == 4)
          out += Name(fs.LongDayNames, p.dayOfWeek);
        else if (count == 5)
          AppendFormat(out, fs.ShortDateFormat, p, fs, level + 1);
        else
          AppendFormat(out, fs.LongDateFormat, p, fs, level + 1);
        break;
      case 'H': {
        takeRun();
        int h = p.hour;
        // use12 covers a marker already passed, the search covers one still ahead, so "am/pm h"
        // and "h am/pm" both use the 12-hour clock. Hour 0 then shows as 12 and hour 15 as 3.
        if (use12 || Uses12HourClock(f, i + count)) {
          if (h == 0)
            h = 12;
          else if (h > 12)
            h -= 12;
        }
        AppendNumber(out, h, count > 2 ? 2 : static_cast<int>(count));
        break;
      }
      case 'N':
        takeRun();
        AppendNumber(out, p.minute, count > 2 ? 2 : static_cast<int>(count));
        break;
      case 'S':
        takeRun();
        AppendNumber(out, p.second, count > 2 ? 2 : static_cast<int>(count));
        break;
      case 'T':
        takeRun();
        AppendFormat(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, level + 1);
        break;
      case 'C':
        takeRun();
        AppendFormat(out, fs.ShortDateFormat, p, fs, level + 1);
        // The test is on the decoded parts, so a time that rounds to 0 milliseconds counts as
        // midnight and is left out.
        if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0) {
          out += ' ';
          AppendFormat(out, fs.LongTimeFormat, p, fs, level + 1);
        }
        break;
      case 'A':
        if (StartsWithText(f, i, "am/pm")) {
          // Written in the letter case of the format: "am/pm" gives "am", "AM/PM" gives "AM".
          out.append(f.substr(p.hour >= 12 ? i + 3 : i, 2));
          count = 5;
          use12 = true;
        } else if (StartsWithText(f, i, "a/p")) {
          out += f[p.hour >= 12 ? i + 2 : i];
          count = 3;
          use12 = true;
        } else if (StartsWithText(f, i, "ampm")) {
          out += p.hour < 12 ? fs.TimeAMString : fs.TimePMString;
          count = 4;
          use12 = true;
        } else {
          // An a that starts none of the markers is copied, and the letters after it are read as
          // tokens again.
          out += starter;
        }
        break;
      case '/': out += fs.DateSeparator; break;
      case ':': out += fs.TimeSeparator; break;
      case '"':
      case '\'': {
        std::size_t j = i + 1;
        while (j < f.size() && f[j] != starter) ++j;
        out.append(f.substr(i + 1, j - i - 1));
        // Steps over the closing quote if there is one; an unclosed quote takes the rest of the
        // format as literal text. For 'at' the closing quote is at i + 3, so count is 4.
        count = (j < f.size() ? j + 1 : j) - i;
        break;
      }
      default: out += starter; break;
    }
    i += count;
  }
}

// ---- parsing ----

enum class TDateOrder { MDY, DMY, YMD };

// The first y, m or d outside quotes decides, so "dd/mm/yyyy" gives DMY. A format with none of
// them gives MDY.
TDateOrder DateOrderOf(std::string_view format) {
  char quote = 0;
  for (char c : format) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    switch (Upper(c)) {
      case 'Y': return TDateOrder::YMD;
      case 'M': return TDateOrder::MDY;
      case 'D': return TDateOrder::DMY;
      default: break;
    }
  }
  return TDateOrder::MDY;
}

// Reads from left to right over a view it does not own, so the text must outlive it. Copying one
// is cheap, which ScanDate uses to look ahead. Char and Word put the position back when they fail;
// Number does not, so a caller that goes on after a failed Number must restore it.
class TScanner {
 public:
  explicit TScanner(std::string_view s) : s_(s) {}

  bool AtEnd() const { return pos_ >= s_.size(); }
  std::size_t Pos() const { return pos_; }
  void SetPos(std::size_t p) { pos_ = p; }
  char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
  void SkipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  // Blanks, then a decimal number of up to nine digits; len is its digit count.
  bool Number(int& value, int& len) {
    SkipBlanks();
    std::size_t start = pos_;
    long v = 0;
    // Nine digits fit an int. A tenth makes the number fail below instead of being left over as
    // the start of another number.
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9' && pos_ - start < 9) {
      v = v * 10 + (s_[pos_] - '0');
      ++pos_;
    }
    len = static_cast<int>(pos_ - start);
    if (len == 0) return false;
    if (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') return false;  // too long
    value = static_cast<int>(v);
    return true;
  }
  // Blanks, then one of the characters (a blank in the set matches the skipped blanks).
  bool Char(std::string_view set) {
    const std::size_t before = pos_;
    SkipBlanks();
    // A visible separator wins over the blanks before it: in "1 / 2" the slash is taken, while in
    // "1 2" the skipped blank is itself the match.
    if (pos_ < s_.size() && set.find(s_[pos_]) != std::string_view::npos && s_[pos_] != ' ') {
      ++pos_;
      return true;
    }
    if (pos_ > before && set.find(' ') != std::string_view::npos) return true;
    pos_ = before;
    return false;
  }
  // Blanks, then a word, letter case ignored.
  bool Word(std::string_view word) {
    const std::size_t before = pos_;
    SkipBlanks();
    // An empty word would match anywhere, so it is refused; with an empty TimeAMString, ScanAmPm
    // goes on to try "AM".
    if (!word.empty() && StartsWithText(s_, pos_, word)) {
      pos_ += word.size();
      return true;
    }
    pos_ = before;
    return false;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

std::string DateSeparators(const TFormatSettings& fs) {
  std::string set = "/-. ";
  if (set.find(fs.DateSeparator) == std::string::npos) set += fs.DateSeparator;
  return set;
}

std::string TimeSeparators(const TFormatSettings& fs) {
  std::string set = ":";
  // A blank must stay out of this set: ScanDate takes a number followed by a time separator for an
  // hour, so the year in "1/2/2000 10:30" would be lost.
  if (fs.TimeSeparator != ':' && fs.TimeSeparator != ' ') set += fs.TimeSeparator;
  return set;
}

int ExpandYear(int year, int digits) {
  // The digit count decides, not the value: "49" gives 2049 and "50" gives 1950, but "050" stays
  // year 50.
  if (digits > 2) return year;
  return year < 50 ? 2000 + year : 1900 + year;
}

bool ScanDate(TScanner& sc, const TFormatSettings& fs, TDateTime& out) {
  const std::string seps = DateSeparators(fs);
  const std::string timeSeps = TimeSeparators(fs);
  int n1, n2, n3, l1, l2, l3;
  if (!sc.Number(n1, l1) || !sc.Char(seps) || !sc.Number(n2, l2)) return false;
  const TDateOrder order = DateOrderOf(fs.ShortDateFormat);
  int y, m, d;
  bool haveYear = false;
  // The place to return to when no year follows. In "1/2 10:30" the 10 is read as a third number,
  // the colon after it shows that it is an hour, and the scan goes back to just after the 2.
  const std::size_t afterTwo = sc.Pos();
  if (sc.Char(seps) && sc.Number(n3, l3)) {
    // A number followed by a time separator starts the time, not the year.
    TScanner look = sc;
    if (look.Char(timeSeps))
      sc.SetPos(afterTwo);
    else
      haveYear = true;
  } else {
    sc.SetPos(afterTwo);
  }
  if (haveYear) {
    switch (order) {
      case TDateOrder::MDY:
        m = n1;
        d = n2;
        y = ExpandYear(n3, l3);
        break;
      case TDateOrder::DMY:
        d = n1;
        m = n2;
        y = ExpandYear(n3, l3);
        break;
      default:
        y = ExpandYear(n1, l1);
        m = n2;
        d = n3;
        break;
    }
  } else {
    int cy, cm, cd;
    // Date() asks the clock in force, so 29 February without a year is accepted only when that
    // clock is in a leap year. Two numbers are month and day in year-first order too.
    DecodeDate(Date(), cy, cm, cd);
    y = cy;
    if (order == TDateOrder::DMY) {
      d = n1;
      m = n2;
    } else {
      m = n1;
      d = n2;
    }
  }
  // A separator may close the date ("1.2.2000.").
  sc.SkipBlanks();
  // In "1.2." the last dot was tried as the lead-in to a year and given back, so it is taken here.
  // Blanks go as well, because the callers test AtEnd next.
  if (!sc.AtEnd() && sc.Peek() != ' ' && seps.find(sc.Peek()) != std::string::npos) {
    sc.SetPos(sc.Pos() + 1);
    sc.SkipBlanks();
  }
  return TryEncodeDate(y, m, d, out);
}

bool ScanAmPm(TScanner& sc, const TFormatSettings& fs, int& baseHour) {
  // The word from the settings is tried before the fixed one. baseHour keeps its value when
  // neither marker matches.
  if (sc.Word(fs.TimeAMString) || sc.Word("AM")) {
    baseHour = 0;
    return true;
  }
  if (sc.Word(fs.TimePMString) || sc.Word("PM")) {
    baseHour = 12;
    return true;
  }
  return false;
}

bool ScanTime(TScanner& sc, const TFormatSettings& fs, TDateTime& out) {
  const std::string seps = TimeSeparators(fs);
  // -1 means that no marker was seen. One may stand before the hour or after the time; when it is
  // found in front, none is looked for at the end.
  int baseHour = -1;
  ScanAmPm(sc, fs, baseHour);
  int hour, minute = 0, second = 0, len;
  if (!sc.Number(hour, len)) return false;
  if (sc.Char(seps)) {
    // A separator demands a number after it: "10" is ten o'clock, but "10:" fails.
    if (!sc.Number(minute, len)) return false;
    if (sc.Char(seps) && !sc.Number(second, len)) return false;
  }
  if (baseHour < 0) ScanAmPm(sc, fs, baseHour);
  if (baseHour >= 0) {
    // With a marker only hours 1 to 12 are accepted. 12 becomes 0 before the half day is added, so
    // 12 am gives 0, 12 pm gives 12 and 3 pm gives 15.
    if (hour == 0 || hour > 12) return false;
    if (hour == 12) hour = 0;
    hour += baseHour;
  }
  sc.SkipBlanks();
  return TryEncodeTime(hour, minute, second, 0, out);
}

}  // namespace

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

std::string FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& fs) {
  std::string out;
  AppendFormat(out, format.empty() ? std::string_view("c") : format, Split(dt), fs, 0);
  return out;
}

std::string FormatDateTime(std::string_view format, TDateTime dt) {
  return FormatDateTime(format, dt, FormatSettings());
}
std::string DateToStr(TDateTime dt) { return FormatDateTime("ddddd", dt); }
std::string TimeToStr(TDateTime dt) { return FormatDateTime("tt", dt); }
std::string DateTimeToStr(TDateTime dt) { return FormatDateTime("c", dt); }

bool TryStrToDate(std::string_view text, TDateTime& out, const TFormatSettings& fs) {
  TScanner sc(text);
  TDateTime d = 0.0;
  // out is written only after the whole text has been taken, so a failed parse leaves the caller's
  // value as it was.
  if (!ScanDate(sc, fs, d) || !sc.AtEnd()) return false;
  out = d;
  return true;
}

bool TryStrToDate(std::string_view text, TDateTime& out) { return TryStrToDate(text, out, FormatSettings()); }

bool TryStrToTime(std::string_view text, TDateTime& out, const TFormatSettings& fs) {
  TScanner sc(text);
  TDateTime t = 0.0;
  if (!ScanTime(sc, fs, t) || !sc.AtEnd()) return false;
  out = t;
  return true;
}

bool TryStrToTime(std::string_view text, TDateTime& out) { return TryStrToTime(text, out, FormatSettings()); }

bool TryStrToDateTime(std::string_view text, TDateTime& out, const TFormatSettings& fs) {
  TScanner sc(text);
  TDateTime d = 0.0, t = 0.0;
  if (!ScanDate(sc, fs, d)) return false;
  if (!sc.AtEnd() && (!ScanTime(sc, fs, t) || !sc.AtEnd())) return false;
  // d is a whole day number and t a fraction below 1, so the sum holds both. Without a time t
  // stays 0, which is midnight.
  out = d + t;
  return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& out) { return TryStrToDateTime(text, out, FormatSettings()); }
