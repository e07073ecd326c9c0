/*
 * Picks the base font first, then applies pixel size and weight, so these override whatever size
 * the system font brought.
 */
#include "platform/FormFont.h"

#include <QFontDatabase>

QFont FormFont(const QString& family, int pixelSize, bool bold) {
  QFont font;
  if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
  } else {
    font.setFamily(family);
  }
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}
