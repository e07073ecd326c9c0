// The program's date and time settings from the desktop's locale: the short and long date and
// time formats turned into the toolkit's format letters (the short date always with a
// four-digit year), the separators, the AM/PM texts and the month and day names, all as
// Windows-1252 texts.
#pragma once

#include <QLocale>

#include "core/DateFormat.h"

void FillFormatSettingsFromLocale(TFormatSettings& fs, const QLocale& locale);

// The toolkit format of a locale's date or time pattern (Qt's pattern letters); with
// fourDigitYear a two-digit year becomes four digits. A "/" or ":" of the pattern stays a
// separator letter when it is the given date or time separator, else it becomes quoted text.
std::string ToolkitFormatFromPattern(const QString& pattern, bool fourDigitYear, char dateSep = '/',
                                     char timeSep = ':');
