#include "diary/DiaryRegistration.h"

#include "diary/AlarmDlg.h"
#include "diary/ReminderDialogDrivers.h"
#include "diary/TimerDriver.h"

void RegisterDiaryParts() {
  InstallReminderDialogs();
  InstallAlarmWindow();
  InstallTimerDriver();
}
