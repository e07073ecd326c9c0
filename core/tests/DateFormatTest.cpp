/*
 * Checks that dates and times turn into text, and text back into dates and times, under format
 * settings fixed by the tests rather than by the machine. Most tests walk a table of inputs and
 * expected results, passing their own settings object to the call. One test works on the
 * program-wide settings instead and has to put them back. The parsing tests share a fixture with a
 * fixed current date, since a date typed without a year takes the year from the clock. The last
 * test joins both directions: it formats a value, parses the text and compares.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DateFormat.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FixedClock.h"

namespace {

// The pinned settings: dd/mm/yyyy and hh:nn (the struct's defaults).
TFormatSettings Pinned() {
  // The day and month names and the AM/PM texts are not set here, so expectations such as "Tue",
  // "March" and "PM" rest on the struct's own defaults.
  TFormatSettings fs;
  fs.ShortDateFormat = "dd/mm/yyyy";
  fs.LongDateFormat = "dddd, d mmmm yyyy";
  fs.ShortTimeFormat = "hh:nn";
  fs.LongTimeFormat = "hh:nn:ss";
  fs.DateSeparator = '/';
  fs.TimeSeparator = ':';
  return fs;
}

struct FormatCase {
  const char* format;
  TDateTime dt;
  const char* expected;
};

TEST(DateFormat, FormatLetters) {
  const TDateTime tue = DT(2004, 3, 2, 14, 5, 9);  // a Tuesday afternoon
  const TDateTime morning = DT(2004, 3, 2, 9, 7, 0);
  const TDateTime midnight = DT(2004, 3, 2);
  // An empty format acts like "c", and "c" leaves out the time at exactly midnight. An "m" is the
  // minute only when an hour came before it: in "yymmddhhmm" the first "mm" gives 03 and the last
  // gives 05. A quoted literal in between keeps that link ("h \"h\" mm" gives 14 h 05), but an
  // unquoted x breaks it (14 x 03). A quoted 'am/pm' is plain text and does not switch to the
  // 12-hour clock. An unclosed quote runs to the end.
  const FormatCase cases[] = {
      {"c", tue, "02/03/2004 14:05:09"},
      {"c", midnight, "02/03/2004"},
      {"", tue, "02/03/2004 14:05:09"},
      {"d", tue, "2"},
      {"dd", tue, "02"},
      {"ddd", tue, "Tue"},
      {"dddd", tue, "Tuesday"},
      {"ddddd", tue, "02/03/2004"},
      {"dddddd", tue, "Tuesday, 2 March 2004"},
      {"m", tue, "3"},
      {"mm", tue, "03"},
      {"mmm", tue, "Mar"},
      {"mmmm", tue, "March"},
      {"MMMM", tue, "March"},
      {"yy", tue, "04"},
      {"yyyy", tue, "2004"},
      {"yyyy", DT(999, 12, 31), "0999"},
      {"h", morning, "9"},
      {"hh", morning, "09"},
      {"h", tue, "14"},
      {"n", morning, "7"},
      {"nn", morning, "07"},
      {"s", tue, "9"},
      {"ss", tue, "09"},
      {"t", tue, "14:05"},
      {"tt", tue, "14:05:09"},
      // 12-hour clock
      {"h:nn am/pm", tue, "2:05 pm"},
      {"h:nn AM/PM", tue, "2:05 PM"},
      {"h:nn am/pm", morning, "9:07 am"},
      {"h:nn a/p", tue, "2:05 p"},
      {"h:nn A/P", morning, "9:07 A"},
      {"hh:nn ampm", tue, "02:05 PM"},
      {"h:nn am/pm", DT(2004, 3, 2, 0, 30), "12:30 am"},
      {"h:nn am/pm", DT(2004, 3, 2, 12, 0), "12:00 pm"},
      {"hh 'am/pm'", tue, "14 am/pm"},
      // "m" after an hour is the minute
      {"hh:mm:ss", tue, "14:05:09"},
      {"hh:mm:ss", 0.0, "00:00:00"},
      {"hh:mm:ss", -1e-7, "00:00:00"},  // an elapsed time a hair below zero
      {"yymmddhhmm", tue, "0403021405"},
      {"yyyymmdd", tue, "20040302"},
      {"h \"h\" mm", tue, "14 h 05"},
      {"h x mm", tue, "14 x 03"},
      // the formats of the program
      {"mmmm yyyy", tue, "March 2004"},
      {" \"until\" ddddd", tue, " until 02/03/2004"},
      {"dddddd \"at\" t", tue, "Tuesday, 2 March 2004 at 14:05"},
      {"t \"on\" dddddd", tue, "14:05 on Tuesday, 2 March 2004"},
      {"ddd ddddd", tue, "Tue 02/03/2004"},
      // literals
      {"'d m y'", tue, "d m y"},
      {"[d]-(m)", tue, "[2]-(3)"},
      {"'open", tue, "open"},
      {"dd.mm.yyyy", tue, "02.03.2004"},
      {"zq", tue, "zq"},
  };
  const TFormatSettings fs = Pinned();
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.format, c.dt, fs), c.expected) << "format '" << c.format << "'";
  }
}

TEST(DateFormat, SeparatorsComeFromTheSettings) {
  // "/" and ":" in a format stand for the configured separators, and this also holds inside the
  // formats that "c" expands to. A "." in a format is a plain literal.
  TFormatSettings fs = Pinned();
  fs.DateSeparator = '.';
  fs.TimeSeparator = '.';
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", DT(2004, 3, 2, 14, 5), fs), "02.03.2004 14.05");
  EXPECT_EQ(FormatDateTime("c", DT(2004, 3, 2, 14, 5), fs), "02.03.2004 14.05.00");
}

TEST(DateFormat, NamesAndNestedFormatsComeFromTheSettings) {
  TFormatSettings fs = Pinned();
  // "t" expands to this format, whose "ampm" takes its text from the two settings below; "am/pm"
  // and "a/p" are written as spelled in the format.
  fs.ShortTimeFormat = "h:nn ampm";
  fs.TimeAMString = "vorm.";
  fs.TimePMString = "nachm.";
  // Both name arrays count from zero, with January and Sunday first, so index 2 is March here and
  // Tuesday below. The text is single-byte: \xE4 is one character, and the escape ends at "r"
  // because that is no hex digit.
  fs.LongMonthNames[2] = "M\xE4rz";
  fs.LongDayNames[2] = "Dienstag";
  EXPECT_EQ(FormatDateTime("t", DT(2004, 3, 2, 14, 5), fs), "2:05 nachm.");
  EXPECT_EQ(FormatDateTime("t", DT(2004, 3, 2, 9, 5), fs), "9:05 vorm.");
  EXPECT_EQ(FormatDateTime("dddd d mmmm", DT(2004, 3, 2), fs), "Dienstag 2 M\xE4rz");
}

TEST(DateFormat, NoDateAndSelfNamingFormatsAreHarmless) {
  TFormatSettings fs = Pinned();
  // The value 0.0 counts as having no date: numeric parts become zeros and names become empty. The
  // two trailing blanks are the literal ones from the format.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy mmmm dddd", 0.0, fs), "00/00/0000  ");
  // Each format now refers to itself, directly or through "c", so expansion has to stop by itself.
  // The time is 1:00 because at midnight "c" would skip the time format. Only the return without
  // an exception is checked, not the text.
  fs.ShortDateFormat = "ddddd c";
  fs.LongTimeFormat = "tt";
  EXPECT_NO_THROW(FormatDateTime("c", DT(2004, 3, 2, 1, 0), fs));
}

TEST(DateFormat, ProgramWideSettings) {
  // A copy, because the next line overwrites the shared object that other tests may read. The
  // checks use EXPECT, not ASSERT, so a mismatch still reaches the restore at the end.
  const TFormatSettings saved = FormatSettings();
  FormatSettings() = Pinned();
  EXPECT_EQ(DateToStr(DT(2004, 3, 2, 14, 5)), "02/03/2004");
  EXPECT_EQ(TimeToStr(DT(2004, 3, 2, 14, 5, 9)), "14:05:09");
  EXPECT_EQ(DateTimeToStr(DT(2004, 3, 2, 14, 5, 9)), "02/03/2004 14:05:09");
  EXPECT_EQ(DateTimeToStr(DT(2004, 3, 2)), "02/03/2004");
  EXPECT_EQ(FormatDateTime("t", DT(2004, 3, 2, 14, 5)), "14:05");
  FormatSettings().ShortDateFormat = "yyyy-mm-dd";
  EXPECT_EQ(DateToStr(DT(2004, 3, 2)), "2004-03-02");
  FormatSettings() = saved;
}

// Pins the current date to 15 June 2010 before each test, so "2/3" reads as 2 March 2010 in
// whatever year the tests run.
class DateParse : public ::testing::Test {
 protected:
  void SetUp() override { clock_.now = DT(2010, 6, 15, 8, 0); }
  TFixedClock clock_;
};

// For rows with ok false, expected is only a filler and is not compared.
struct ParseCase {
  const char* text;
  bool ok;
  TDateTime expected;
};

TEST_F(DateParse, Dates) {
  // Slash, dash, dot and blank all separate, even though the setting is "/". One trailing
  // separator is accepted, a doubled one is not. Two-digit years up to 49 fall in the 2000s and
  // from 50 in the 1900s, while "0004" with four digits means the year 4. A time after the date is
  // refused here.
  const ParseCase cases[] = {
      {"02/03/2004", true, DT(2004, 3, 2)},
      {"2/3/2004", true, DT(2004, 3, 2)},
      {"2-3-2004", true, DT(2004, 3, 2)},
      {"2.3.2004", true, DT(2004, 3, 2)},
      {"2 3 2004", true, DT(2004, 3, 2)},
      {"  02 / 03 / 2004  ", true, DT(2004, 3, 2)},
      {"29/02/2000", true, DT(2000, 2, 29)},
      {"2/3/04", true, DT(2004, 3, 2)},
      {"2/3/49", true, DT(2049, 3, 2)},
      {"2/3/50", true, DT(1950, 3, 2)},
      {"2/3/99", true, DT(1999, 3, 2)},
      {"2/3/0004", true, DT(4, 3, 2)},
      {"2/3", true, DT(2010, 3, 2)},
      {"2/3/2004/", true, DT(2004, 3, 2)},
      {"31/12/9999", true, DT(9999, 12, 31)},
      {"29/02/2001", false, 0},
      {"31/04/2004", false, 0},
      {"13/13/2004", false, 0},
      {"0/1/2004", false, 0},
      {"1/1/10000", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"abc", false, 0},
      {"2", false, 0},
      {"2/3/2004x", false, 0},
      {"2/3/2004 10:30", false, 0},
      {"1/2/3/4", false, 0},
      {"2//3/2004", false, 0},
      {"+2/3/2004", false, 0},
      {"0000000002/3/2004", false, 0},
  };
  const TFormatSettings fs = Pinned();
  for (const auto& c : cases) {
    // A marker that no row expects: a failed parse must leave the output untouched, and zero would
    // not show an overwrite by 0.
    TDateTime out = -5.0;
    EXPECT_EQ(TryStrToDate(c.text, out, fs), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(out, c.ok ? c.expected : -5.0) << "'" << c.text << "'";
  }
}

TEST_F(DateParse, DateOrderFollowsTheShortDateFormat) {
  TFormatSettings fs = Pinned();
  TDateTime out = 0;
  fs.ShortDateFormat = "m/d/yyyy";
  ASSERT_TRUE(TryStrToDate("3/2/2004", out, fs));
  EXPECT_EQ(out, DT(2004, 3, 2));
  ASSERT_TRUE(TryStrToDate("12/31", out, fs));
  EXPECT_EQ(out, DT(2010, 12, 31));
  // With month first, 31 is no month, and the parser must not fall back to day first.
  EXPECT_FALSE(TryStrToDate("31/12/2004", out, fs));
  fs.ShortDateFormat = "yyyy-mm-dd";
  fs.DateSeparator = '-';
  ASSERT_TRUE(TryStrToDate("2004-03-02", out, fs));
  EXPECT_EQ(out, DT(2004, 3, 2));
  ASSERT_TRUE(TryStrToDate("04-03-02", out, fs));
  EXPECT_EQ(out, DT(2004, 3, 2));
  fs.ShortDateFormat = "'Day' dd.mm.yyyy";  // a quoted literal does not decide the order
  fs.DateSeparator = '.';
  ASSERT_TRUE(TryStrToDate("2.3.2004.", out, fs));
  EXPECT_EQ(out, DT(2004, 3, 2));
}

TEST_F(DateParse, Times) {
  // An hour alone is enough, but a dangling colon is not. With AM or PM the hour must lie in 1 to
  // 12: 12:00 AM becomes 0.0, 12:30 PM stays 12:30, and 13:00 PM and 0:30 AM fail. The marker may
  // come first, but only one is allowed.
  const ParseCase cases[] = {
      {"14:05", true, EncodeTime(14, 5, 0)},
      {"14:05:09", true, EncodeTime(14, 5, 9)},
      {" 9 ", true, EncodeTime(9, 0, 0)},
      {"0:00", true, 0.0},
      {"23:59:59", true, EncodeTime(23, 59, 59)},
      {"2:05 PM", true, EncodeTime(14, 5, 0)},
      {"2:05 pm", true, EncodeTime(14, 5, 0)},
      {"2:05PM", true, EncodeTime(14, 5, 0)},
      {"9:15 AM", true, EncodeTime(9, 15, 0)},
      {"AM 9:15", true, EncodeTime(9, 15, 0)},
      {"12:00 AM", true, 0.0},
      {"12:30 PM", true, EncodeTime(12, 30, 0)},
      {"11:15 PM", true, EncodeTime(23, 15, 0)},
      {"13:00 PM", false, 0},
      {"0:30 AM", false, 0},
      {"25:99", false, 0},
      {"24:00", false, 0},
      {"14:60", false, 0},
      {"14:05:60", false, 0},
      {"", false, 0},
      {"14:", false, 0},
      {":05", false, 0},
      {"14:05 xyz", false, 0},
      {"x", false, 0},
      {"14:05 AM PM", false, 0},
  };
  const TFormatSettings fs = Pinned();
  for (const auto& c : cases) {
    TDateTime out = -5.0;
    EXPECT_EQ(TryStrToTime(c.text, out, fs), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      // Times are fractions of a day, so they are compared with a tolerance, unlike the whole-day
      // values in the date test.
      EXPECT_NEAR(out, c.expected, 1e-12) << "'" << c.text << "'";
    } else {
      EXPECT_EQ(out, -5.0) << "'" << c.text << "'";
    }
  }
}

TEST_F(DateParse, LocaleTimeTexts) {
  TFormatSettings fs = Pinned();
  fs.TimeSeparator = '.';
  fs.TimeAMString = "vorm.";
  fs.TimePMString = "nachm.";
  TDateTime out = 0;
  // The dot in "nachm." is also the time separator here and must not be read as one. The colon and
  // the English AM still work beside the configured texts.
  ASSERT_TRUE(TryStrToTime("2.05 nachm.", out, fs));
  EXPECT_NEAR(out, EncodeTime(14, 5, 0), 1e-12);
  ASSERT_TRUE(TryStrToTime("14:05", out, fs));
  EXPECT_NEAR(out, EncodeTime(14, 5, 0), 1e-12);
  ASSERT_TRUE(TryStrToTime("9.05 AM", out, fs));
  EXPECT_NEAR(out, EncodeTime(9, 5, 0), 1e-12);
}

TEST_F(DateParse, DateTimes) {
  // The date is required and the time optional, so "14:05" alone fails. An error in either half
  // fails the whole text and leaves the output as it was.
  const ParseCase cases[] = {
      {"02/03/2004 14:05", true, DT(2004, 3, 2, 14, 5)},
      {"02/03/2004 ", true, DT(2004, 3, 2)},  // a date, a blank and an empty time text
      {"02/03/2004", true, DT(2004, 3, 2)},
      {"2/3/2004 2:05 PM", true, DT(2004, 3, 2, 14, 5)},
      {"2/3/04 00:00", true, DT(2004, 3, 2)},
      {"2/3 14:05", true, DT(2010, 3, 2, 14, 5)},
      {"2.3.2004. 14:05", true, DT(2004, 3, 2, 14, 5)},
      {"02/03/2004 25:00", false, 0},
      {"02/03/2004 14:05 x", false, 0},
      {"31/02/2004 14:05", false, 0},
      {"14:05", false, 0},
      {"", false, 0},
  };
  const TFormatSettings fs = Pinned();
  for (const auto& c : cases) {
    TDateTime out = -5.0;
    EXPECT_EQ(TryStrToDateTime(c.text, out, fs), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      // Wider than for pure times: near day 38000 neighbouring doubles are already about 7e-12
      // apart, so 1e-12 would be finer than the type can hold.
      EXPECT_NEAR(out, c.expected, 1e-9) << "'" << c.text << "'";
    } else {
      EXPECT_EQ(out, -5.0) << "'" << c.text << "'";
    }
  }
}

TEST_F(DateParse, FormattedDatesAndTimesReadBack) {
  struct Settings {
    const char* shortDate;
    char dateSep;
    // The last settings row uses a blank as date separator, so in "29 2 2004 23:59" the parser
    // must find which blank ends the date.
    const char* shortTime;
  } settings[] = {
      {"dd/mm/yyyy", '/', "hh:nn"}, {"m/d/yyyy", '/', "h:nn ampm"}, {"dd.mm.yyyy", '.', "hh:nn"},
      {"yyyy-mm-dd", '-', "hh:nn"}, {"d m yyyy", ' ', "hh:nn"},
  };
  for (const auto& s : settings) {
    TFormatSettings fs = Pinned();
    fs.ShortDateFormat = s.shortDate;
    fs.DateSeparator = s.dateSep;
    fs.ShortTimeFormat = s.shortTime;
    // Whole minutes only, because the short time formats drop seconds. The values include the
    // minute after midnight and noon, which the 12-hour row writes as 12:01 AM and 12:00 PM.
    for (TDateTime dt :
         {DT(1900, 1, 1, 0, 1), DT(1999, 12, 31, 12, 0), DT(2004, 2, 29, 23, 59), DT(2100, 12, 31, 9, 30)}) {
      const std::string text = FormatDateTime("ddddd", dt, fs) + " " + FormatDateTime("t", dt, fs);
      TDateTime out = 0;
      ASSERT_TRUE(TryStrToDateTime(text, out, fs)) << text;
      EXPECT_NEAR(out, dt, 1e-9) << text;
    }
  }
}

}  // namespace
