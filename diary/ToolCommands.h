// The commands of the calendar and diary windows that the main window's calendar page (2) and
// diary page (3) call on the active child when it is of the page's kind. TCalView and TDiaryDlg
// implement them.
#pragma once

#include "core/DateTime.h"

class IAlarmOwner;

// What both pages ask of their window: its date, the step and today buttons, and the date
// pop-up's choice, which goes to the window's month calendar (the calendar's DayCal, the
// diary's Calendar2) so that its own date change runs.
class IDateToolCommands {
 public:
  virtual ~IDateToolCommands() = default;
  virtual TDateTime SelectedDate() const = 0;
  virtual void StepDate(int months, int days) = 0;
  virtual void Today1Click() = 0;
  virtual void SetCalendarDate(TDateTime day) = 0;
};

class ICalendarToolCommands : public IDateToolCommands {
 public:
  // Without a window: the events of every window listed again.
  virtual void RefreshEvents(IAlarmOwner* window, bool add) = 0;
  virtual void GotoEvent1Click() = 0;
  virtual void ViewEvent2Click() = 0;
};

class IDiaryToolCommands : public IDateToolCommands {
 public:
  virtual void AddEvent1Click() = 0;
  virtual void EditEvent1Click() = 0;
  virtual void AcknowledgeEvent1Click() = 0;
  virtual void DeleteEvent1Click() = 0;
  virtual void ViewEvent1Click() = 0;
  virtual void PrintLinkedQuickReport(bool preview) = 0;
  // The unsaved-changes indicator's double click.
  virtual void Save1Click() = 0;
};
