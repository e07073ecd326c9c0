// The calendar view (TCalView, "Calendar View"): at most one MDI child (CalView, with the flag
// CalendarOpen) that shows the events of every open book and diary window together, on a Day
// page (a month calendar and the selected day's events), a Month page (a large month calendar
// with small pictures of what each day holds) and a Year page (every day of the year in a grid).
//
// Its event list (core/CalendarEvents.h) holds references to the windows' events, keyed by day;
// book and diary windows ask it to list their events again after each change (RefreshEvents).
#pragma once

#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <array>

#include "core/CalendarEvents.h"
#include "diary/ToolCommands.h"
#include "frame/MdiChild.h"

class QLabel;
class TEPCalendar;
class TEventListBox;
class TSectionHeader;
class TKVHHelp;

class TCalView : public QWidget, public IMdiChild, public ICalendarToolCommands {
  Q_OBJECT

 public:
  TCalView();
  ~TCalView() override;

  // ---- IMdiChild
  TChildKind ChildKind() const override { return TChildKind::Calendar; }
  QWidget* ChildWidget() override { return this; }
  QList<QMenu*> ChildMenus() override { return Main; }
  bool CloseQuery() override;
  bool CloseChild() override;
  void ApplyScreenFont(const QFont& font) override;

  // With a window: its items removed and, with add, listed again; without one: every window.
  void RefreshEvents(IAlarmOwner* window, bool add) override;
  void RebuildAllEvents();
  void FillDayEvents();
  void DayCalChange();
  void FillYearGrid();
  void SelectYearGridDate(TDateTime date);
  void StepDate(int months, int days) override;
  void Today1Click() override;
  void GotoDate1Click();
  void GotoEvent1Click() override;
  void ViewEvent2Click() override;
  void ToggleShowAll();
  void ToggleShowRecurring();
  void ToggleShowNotes();
  void SetSortOrder(int order);
  void MenuPopup(QMenu* menu);  // a menu with the event items opens

  TDateTime SelectedDate() const override;
  // The date pop-up's choice: DayCal takes it.
  void SetCalendarDate(TDateTime day) override;
  const TAlarm* SelectedAlarm() const;
  bool ShowRecurring() const { return showRecurring_; }
  bool ShowAll() const { return showAll_; }
  int SortOrder() const { return sortOrder_; }
  TCalendarEventList& EventList() { return eventList_; }

  QList<QMenu*> Main;  // the window's menus, shown in the main window's menu bar
  QMenu* Reminders1;
  QMenu* PopupMenu1;
  QTabWidget* CalTabs;
  QLabel* Label_Day;
  QLabel* Label_DayName;
  QLabel* Label_Month;
  QLabel* Label3;
  QLabel* Label4;
  TEPCalendar* DayCal;
  TSectionHeader* Header;
  TEventListBox* Events;
  QLabel* Label8;
  TEPCalendar* MonthCal;
  QLabel* Label9;
  QTableWidget* YearGrid;
  QLabel* L_Temp;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void CreateControls();
  void BuildMenu(QMenu* menu, bool popup);
  void DrawLine(QPainter& p, const QRect& r, int line, bool selected);
  void DrawMonthDay(QPainter& p, const QRect& cell, TDateTime day);
  void WriteSettings();
  int Key(TDateTime day) const { return DayNumber(day); }

  bool showRecurring_ = false;
  bool showAll_ = true;
  bool showNotes_ = true;
  bool shown_ = false;
  int sortOrder_ = 1;
  int shownYear_ = -1;
  TCalendarEventList eventList_;
  // The alarms of the day list's lines (the list's objects point into it).
  std::vector<TAlarm> dayAlarms_;
};

// The calendar window while it exists (CalView); nullptr otherwise.
TCalView* CalView();
// CreateCalendarWindow and the calendar commands: creates the window when none is open,
// otherwise restores a minimised one and brings it to the front.
void CreateCalendarWindow();
void CalendarBtnClick();
// Fills the book and diary windows' calendar hook (at start-up).
void InstallCalendarView();
