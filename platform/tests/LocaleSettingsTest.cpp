/*
 * Checks the conversion of Qt locale data into TFormatSettings, whose patterns write n for minutes
 * and m for months where Qt has m and M. Most tests fill the settings from a named locale, then
 * pass dates through FormatDateTime, and some back through the parser, with the same settings. One
 * test compares the output with Qt's own for nine locales, and another feeds single patterns to
 * the converter. Names in the settings are Windows-1252 bytes, so results go through FromAnsi
 * before they are compared with a QString.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QTime>

#include "core/DateFormat.h"
#include "core/tests/support/Dates.h"
#include "platform/LocaleSettings.h"
#include "platform/TextCodec.h"

namespace {

TFormatSettings FromLocale(const char* name) {
  TFormatSettings fs;
  FillFormatSettingsFromLocale(fs, QLocale(QString::fromLatin1(name)));
  return fs;
}

TEST(LocaleSettings, BritishEnglish) {
  const TFormatSettings fs = FromLocale("en_GB");
  EXPECT_EQ(fs.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(fs.LongDateFormat, "dddd, d mmmm yyyy");
  EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
  EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(fs.DateSeparator, '/');
  EXPECT_EQ(fs.TimeSeparator, ':');
  EXPECT_EQ(fs.LongMonthNames[0], "January");
  EXPECT_EQ(fs.ShortMonthNames[11], "Dec");
  // The day names begin with Sunday at index 0, so Saturday is 6, whereas Qt counts from Monday as
  // 1 to Sunday as 7.
  EXPECT_EQ(fs.LongDayNames[0], "Sunday");
  EXPECT_EQ(fs.ShortDayNames[6], "Sat");
  const TDateTime dt = DT(2004, 3, 2, 14, 5, 9);
  EXPECT_EQ(FormatDateTime("ddddd", dt, fs), "02/03/2004");
  EXPECT_EQ(FormatDateTime("dddddd \"at\" t", dt, fs), "Tuesday, 2 March 2004 at 14:05");
}

TEST(LocaleSettings, AmericanEnglishHasAFourDigitYearAndTheTwelveHourClock) {
  const TFormatSettings fs = FromLocale("en_US");
  EXPECT_EQ(fs.ShortDateFormat, "m/d/yyyy");
  EXPECT_EQ(fs.LongDateFormat, "dddd, mmmm d, yyyy");
  EXPECT_EQ(fs.ShortTimeFormat, "h:nn ampm");
  EXPECT_EQ(fs.LongTimeFormat, "h:nn:ss ampm");
  EXPECT_EQ(fs.TimeAMString, "AM");
  EXPECT_EQ(fs.TimePMString, "PM");
  const TDateTime dt = DT(1998, 12, 21, 10, 30, 0);
  EXPECT_EQ(FormatDateTime("t \"on\" dddddd", dt, fs), "10:30 AM on Monday, December 21, 1998");
  // "c" prints the short date followed by the long time, so the seconds appear here although "t"
  // leaves them out.
  EXPECT_EQ(FormatDateTime("c", DT(1998, 12, 21, 22, 30, 5), fs), "12/21/1998 10:30:05 PM");
  TDateTime out = 0;
  ASSERT_TRUE(TryStrToDateTime("12/21/1998 10:30 PM", out, fs));
  // The time is a fraction of a day in floating point, so it is compared with a tolerance; 1e-9 of
  // a day is less than a tenth of a millisecond.
  EXPECT_NEAR(out, DT(1998, 12, 21, 22, 30, 0), 1e-9);
}

TEST(LocaleSettings, GermanSeparatorsAndNamesInWindows1252) {
  const TFormatSettings fs = FromLocale("de_DE");
  EXPECT_EQ(fs.ShortDateFormat, "dd.mm.yyyy");
  EXPECT_EQ(fs.LongDateFormat, "dddd, d. mmmm yyyy");
  EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
  EXPECT_EQ(fs.DateSeparator, '.');
  EXPECT_EQ(fs.TimeSeparator, ':');
  // The a-umlaut is the single byte E4 in Windows-1252; in UTF-8 it would take two. The escape
  // ends before the r, which is not a hexadecimal digit.
  EXPECT_EQ(fs.LongMonthNames[2], "M\xE4rz");
  EXPECT_EQ(fs.LongDayNames[0], "Sonntag");
  EXPECT_EQ(fs.LongDayNames[2], "Dienstag");
  const TDateTime dt = DT(2004, 3, 2, 14, 5, 9);
  EXPECT_EQ(FormatDateTime("dddddd", dt, fs), "Dienstag, 2. M\xE4rz 2004");
  TDateTime out = 0;
  ASSERT_TRUE(TryStrToDate(FormatDateTime("ddddd", dt, fs), out, fs));
  EXPECT_EQ(out, EncodeDate(2004, 3, 2));
}

// Whatever the locale, the long formats print what Qt prints, and the short ones too but for
// the four-digit year.
TEST(LocaleSettings, FormatsPrintWhatTheLocalePrints) {
  for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "es_ES", "nl_NL", "fi_FI", "it_IT", "sv_SE"}) {
    SCOPED_TRACE(name);
    const QLocale locale{QString::fromLatin1(name)};
    const TFormatSettings fs = FromLocale(name);
    // The first has a one-digit day and month and an afternoon hour, the second a two-digit day
    // and month and a morning hour, so both padding and the twelve-hour clock are tried.
    for (const QDateTime& q :
         {QDateTime(QDate(2004, 3, 2), QTime(14, 5, 9)), QDateTime(QDate(1998, 12, 27), QTime(9, 30, 0))}) {
      const TDateTime dt =
          DT(q.date().year(), q.date().month(), q.date().day(), q.time().hour(), q.time().minute(), q.time().second());
      EXPECT_EQ(FromAnsi(FormatDateTime("dddddd", dt, fs)), locale.toString(q.date(), QLocale::LongFormat));
      // Newer locale data puts a narrow no-break space before AM and PM. Windows-1252 has no such
      // character, so a plain blank is expected.
      EXPECT_EQ(FromAnsi(FormatDateTime("t", dt, fs)),
                locale.toString(q.time(), QLocale::ShortFormat).replace(QChar(0x202F), u' '));
      QString shortPattern = locale.dateFormat(QLocale::ShortFormat);
      // A pattern that already has four must be left alone, because each "yy" in it would be
      // doubled and "yyyy" would grow to eight letters.
      if (!shortPattern.contains(QStringLiteral("yyyy")))
        shortPattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
      EXPECT_EQ(FromAnsi(FormatDateTime("ddddd", dt, fs)), locale.toString(q.date(), shortPattern));
      TDateTime out = 0;
      EXPECT_TRUE(TryStrToDate(FormatDateTime("ddddd", dt, fs), out, fs));
      // Only the date was printed, so the time of day is cut off before the comparison.
      EXPECT_EQ(out, DatePart(dt));
    }
  }
}

// A two-digit year is widened only when asked for, and "yyyy" stays as it is. Time zone and
// milliseconds are dropped together with what introduces them: "H:mm:ss (t)" leaves "h:nn:ss", and
// ".zzz" goes with its dot. Quoted text changes from single to double quotes, and a doubled single
// quote inside it stands for one, so 'o''clock' becomes "o'clock".
TEST(LocaleSettings, PatternConversion) {
  struct Case {
    const char* pattern;
    bool fourDigitYear;
    const char* expected;
  } cases[] = {
      {"d/M/yy", true, "d/m/yyyy"},
      {"d/M/yy", false, "d/m/yy"},
      {"dddd, d 'de' MMMM 'de' yyyy", false, "dddd, d \"de\" mmmm \"de\" yyyy"},
      {"H:mm:ss (t)", false, "h:nn:ss"},
      {"HH:mm:ss t", false, "hh:nn:ss"},
      {"HH:mm:ss.zzz", false, "hh:nn:ss"},
      {"h:mm ap", false, "h:nn ampm"},
      {"'o''clock' h", false, "\"o'clock\" h"},
      {"yyyy-MM-dd", true, "yyyy-mm-dd"},
      {"d MMM yyyy", true, "d mmm yyyy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToolkitFormatFromPattern(QString::fromLatin1(c.pattern), c.fourDigitYear), c.expected) << c.pattern;
}

}  // namespace

// Qt's C locale has seconds in its short time pattern as well, so they must be removed for the
// short format and kept for the long one.
TEST(LocaleSettings, TheShortTimeShowsHoursAndMinutesOnly) {
  TFormatSettings fs;
  FillFormatSettingsFromLocale(fs, QLocale::c());
  EXPECT_EQ(fs.ShortTimeFormat.find('s'), std::string::npos) << fs.ShortTimeFormat;
  EXPECT_NE(fs.ShortTimeFormat.find("nn"), std::string::npos) << fs.ShortTimeFormat;
  EXPECT_NE(fs.LongTimeFormat.find("ss"), std::string::npos) << fs.LongTimeFormat;
}
