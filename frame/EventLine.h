// One line of an event list, as the book's Reminders page, the diary window and the calendar
// view draw it: the status picture in the first column, the column texts, the notes under the
// description, the alarm picture after it and a line along the bottom. Also the small pictures
// ("ActedBMP", "NoteBMP", "Alert1".."Alert3", "RecurBMP", "AlarmBMP", "Alert") and the line
// height rule.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

class QFont;
class QPainter;
class TReminders;

// One of the event pictures by name (16 x 16, transparent background); an unknown name gives an
// empty picture.
QPixmap EventPicture(const char* name);

// The picture of the first column: "ActedBMP" completed, "NoteBMP" note only, "RecurBMP" for a
// line that shows an occurrence on another day, else by status "Alert1" overdue, "Alert3" within
// the advance warning, "Alert2" due today, and none when nothing is due or the column is 20
// pixels wide or less.
const char* EventStatusPicture(const TReminders& event, bool occurrence, int iconColumnWidth);

// The height of "W" plus 4, twice that plus 4 with notes; at least 16.
int EventLineHeight(const QFont& font, bool showNotes);

struct TEventText {
  QString text;
  int left = 0;
  int right = 0;
};

struct TEventLineLook {
  QRect rect;
  QColor text;
  QColor background;
  int iconColumnWidth = 0;
  bool occurrence = false;
  std::vector<TEventText> columns;  // single-line texts from left to right (x relative to rect)
  int descriptionColumn = -1;       // the notes go under this column (with showNotes)
  bool showNotes = false;
  int alarmLeft = -1;  // "AlarmBMP" here for an event not completed with an alarm
};

void DrawEventLine(QPainter& painter, const TReminders& event, const TEventLineLook& look);
