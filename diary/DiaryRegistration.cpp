#include "diary/DiaryRegistration.h"

#include "diary/ReminderDialogDrivers.h"

void RegisterDiaryParts() { InstallReminderDialogs(); }
