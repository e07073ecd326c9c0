#include "core/ReminderDialogs.h"

namespace {
IReminderDialogs* gDialogs = nullptr;
}

IReminderDialogs* ReminderDialogs() { return gDialogs; }

void SetReminderDialogs(IReminderDialogs* dialogs) { gDialogs = dialogs; }
