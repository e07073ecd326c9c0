// The main window's date pop-up (ToolbarCal): opened by the Go to Date commands and buttons of
// the diary and calendar windows with a start date; the chosen day goes to the window that
// opened it (the diary's month calendar or the calendar view's day calendar), whose own date
// change then runs.
#pragma once

#include <QPoint>
#include <functional>

#include "core/DateTime.h"

class TEPCalendarPopup;

TEPCalendarPopup& ToolbarCal();
// Opens the pop-up at the screen point with the start date; choose receives the chosen day.
void OpenToolbarCal(const QPoint& screenPos, TDateTime start, std::function<void(TDateTime)> choose);
// The point of the Go to Date menu commands: the mouse position, moved 100 pixels left or up
// when within 100 pixels of the screen's right or bottom edge.
QPoint GoToDatePoint();
