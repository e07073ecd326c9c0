// The main window's date pop-up (ToolbarCal): opened by the Go to Date commands and buttons of
// the diary and calendar windows with a start date. The chosen day goes to the active child at
// the moment of the choice: a diary window's month calendar (Calendar2) or the calendar window's
// day calendar (DayCal), whose own date change then runs; any other child gets nothing.
#pragma once

#include <QPoint>

#include "core/DateTime.h"

class QWidget;
class TEPCalendarPopup;

TEPCalendarPopup& ToolbarCal();
// Opens the pop-up at the screen point with the start date.
void OpenToolbarCal(const QPoint& screenPos, TDateTime start);
// The point of the Go to Date buttons: the button's lower-left corner, one pixel above its
// bottom edge, on the screen.
QPoint BelowButton(const QWidget& button);
// The point of the Go to Date menu commands: the mouse position, moved 100 pixels left or up
// when within 100 pixels of the screen's right or bottom edge.
QPoint GoToDatePoint();
