// Fonts of the program's forms, given by family and pixel size. The forms were drawn for
// "MS Sans Serif"; that family maps to the system's sans-serif font at the same pixel size, so
// that the forms keep their geometry.
#pragma once

#include <QFont>
#include <QString>

QFont FormFont(const QString& family, int pixelSize, bool bold = false);
