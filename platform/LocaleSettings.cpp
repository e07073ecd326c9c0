#include "platform/LocaleSettings.h"

#include "platform/TextCodec.h"

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Narrow and no-break blanks become plain blanks, which the parser and the time edit look for.
QString PlainBlanks(QString s) {
  s.replace(QChar(0x202F), u' ');
  s.replace(QChar(0x2009), u' ');
  s.replace(QChar(0x00A0), u' ');
  return s;
}

// A literal text for the toolkit's formatter: runs of letters and of characters that the
// formatter reads go in quotes; "/" and ":" stay bare when they are the separators.
void AppendLiteral(QString& out, const QString& text, QChar dateSep, QChar timeSep) {
  auto special = [&](QChar c) {
    return IsAsciiLetter(c) || c == u'"' || c == u'\'' || (c == u'/' && dateSep != u'/') ||
           (c == u':' && timeSep != u':');
  };
  qsizetype i = 0;
  while (i < text.size()) {
    if (!special(text[i])) {
      out += text[i++];
      continue;
    }
    qsizetype j = i;
    while (j < text.size() && special(text[j])) ++j;
    QString run = text.mid(i, j - i);
    const QChar q = run.contains(u'"') ? u'\'' : u'"';
    run.remove(q);  // a text holding both quote characters loses one kind
    out += q + run + q;
    i = j;
  }
}

// The first character outside quotes that is neither a letter nor a blank.
QChar FirstSeparator(const QString& pattern, QChar fallback) {
  bool quoted = false;
  for (QChar c : pattern) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted || IsAsciiLetter(c) || c.isSpace()) continue;
    return c;
  }
  return fallback;
}

char AnsiChar(QChar c, char fallback) {
  const std::string s = ToAnsi(QString(c));
  return s.size() == 1 && s[0] != '?' ? s[0] : fallback;
}

}  // namespace

std::string ToolkitFormatFromPattern(const QString& patternIn, bool fourDigitYear, char dateSep, char timeSep) {
  const QString pattern = PlainBlanks(patternIn);
  QString out;
  QString literal;  // pending literal text
  auto flush = [&] {
    AppendLiteral(out, literal, QChar::fromLatin1(dateSep), QChar::fromLatin1(timeSep));
    literal.clear();
  };
  qsizetype i = 0;
  const qsizetype n = pattern.size();
  while (i < n) {
    const QChar c = pattern[i];
    if (c == u'\'') {
      // Quoted text; two quotes stand for one quote character.
      if (i + 1 < n && pattern[i + 1] == u'\'') {
        literal += u'\'';
        i += 2;
        continue;
      }
      ++i;
      while (i < n) {
        if (pattern[i] == u'\'') {
          if (i + 1 < n && pattern[i + 1] == u'\'') {
            literal += u'\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        literal += pattern[i++];
      }
      continue;
    }
    qsizetype run = 1;
    while (i + run < n && pattern[i + run] == c) ++run;
    QString token;
    switch (c.unicode()) {
      case u'd': token = QString(qMin<qsizetype>(run, 4), u'd'); break;
      case u'M': token = QString(qMin<qsizetype>(run, 4), u'm'); break;
      case u'y': token = (run == 2 && !fourDigitYear) ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
      case u'h':
      case u'H': token = run >= 2 ? QStringLiteral("hh") : QStringLiteral("h"); break;
      case u'm': token = run >= 2 ? QStringLiteral("nn") : QStringLiteral("n"); break;
      case u's': token = run >= 2 ? QStringLiteral("ss") : QStringLiteral("s"); break;
      case u'a':
      case u'A':
        token = QStringLiteral("ampm");
        if (i + 1 < n && (pattern[i + 1] == u'p' || pattern[i + 1] == u'P'))
          run = 2;
        else
          run = 1;
        break;
      case u'z':
      case u't': {
        // Milliseconds and the time zone are not shown: drop them with the blank or the
        // brackets that set them off.
        i += run;
        while (!literal.isEmpty() && literal.back().isSpace()) literal.chop(1);
        if (!literal.isEmpty() && literal.back() == u'(' && i < n && pattern[i] == u')') {
          literal.chop(1);
          ++i;
        } else if (c == u'z' && !literal.isEmpty() && (literal.back() == u'.' || literal.back() == u',')) {
          literal.chop(1);
        }
        while (!literal.isEmpty() && literal.back().isSpace()) literal.chop(1);
        continue;
      }
      default:
        literal += QString(run, c);
        i += run;
        continue;
    }
    flush();
    out += token;
    i += run;
  }
  // Blanks left at the end (before a dropped time zone) go.
  while (!literal.isEmpty() && literal.back().isSpace()) literal.chop(1);
  flush();
  return ToAnsi(out.trimmed());
}

// The short time shows hours and minutes (some locales, the C locale among them, give seconds).
static std::string WithoutSeconds(std::string format) {
  for (std::size_t i = 0; i + 1 < format.size(); ++i) {
    if ((format[i] == ':' || format[i] == '.') && (format[i + 1] == 's' || format[i + 1] == 'S')) {
      std::size_t end = i + 1;
      while (end < format.size() && (format[end] == 's' || format[end] == 'S')) ++end;
      format.erase(i, end - i);
      --i;
    }
  }
  return format;
}

void FillFormatSettingsFromLocale(TFormatSettings& fs, const QLocale& locale) {
  const QString shortDate = PlainBlanks(locale.dateFormat(QLocale::ShortFormat));
  const QString shortTime = PlainBlanks(locale.timeFormat(QLocale::ShortFormat));
  fs.DateSeparator = AnsiChar(FirstSeparator(shortDate, u'/'), '/');
  fs.TimeSeparator = AnsiChar(FirstSeparator(shortTime, u':'), ':');
  const char ds = fs.DateSeparator, ts = fs.TimeSeparator;
  fs.ShortDateFormat = ToolkitFormatFromPattern(shortDate, true, ds, ts);
  fs.LongDateFormat = ToolkitFormatFromPattern(locale.dateFormat(QLocale::LongFormat), false, ds, ts);
  fs.ShortTimeFormat = WithoutSeconds(ToolkitFormatFromPattern(shortTime, false, ds, ts));
  fs.LongTimeFormat = ToolkitFormatFromPattern(locale.timeFormat(QLocale::LongFormat), false, ds, ts);
  fs.TimeAMString = ToAnsi(PlainBlanks(locale.amText()));
  fs.TimePMString = ToAnsi(PlainBlanks(locale.pmText()));
  for (int m = 1; m <= 12; ++m) {
    fs.ShortMonthNames[static_cast<std::size_t>(m - 1)] =
        ToAnsi(PlainBlanks(locale.monthName(m, QLocale::ShortFormat)));
    fs.LongMonthNames[static_cast<std::size_t>(m - 1)] = ToAnsi(PlainBlanks(locale.monthName(m, QLocale::LongFormat)));
  }
  // The toolkit counts days from Sunday, Qt from Monday (1) to Sunday (7).
  for (int d = 0; d < 7; ++d) {
    const int qtDay = d == 0 ? 7 : d;
    fs.ShortDayNames[static_cast<std::size_t>(d)] = ToAnsi(PlainBlanks(locale.dayName(qtDay, QLocale::ShortFormat)));
    fs.LongDayNames[static_cast<std::size_t>(d)] = ToAnsi(PlainBlanks(locale.dayName(qtDay, QLocale::LongFormat)));
  }
}
