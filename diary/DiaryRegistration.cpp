/*
 * Runs the diary folder's install steps in one fixed sequence, with the reminder dialogs first and
 * the toolbar buttons last.
 */
#include "diary/DiaryRegistration.h"

#include "diary/AlarmDlg.h"
#include "diary/CalView.h"
#include "diary/DiaryDlg.h"
#include "diary/ReminderDialogDrivers.h"
#include "diary/TimerDriver.h"
#include "diary/ToolbarButtons.h"

void RegisterDiaryParts() {
  InstallReminderDialogs();
  RegisterDiaryWindow();
  InstallAlarmWindow();
  InstallCalendarView();
  InstallTimerDriver();
  InstallToolbarButtons();
}
