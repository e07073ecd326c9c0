/*
 * Holds one non-owned pointer; installing swaps it and hands back the previous one for restoring.
 */
#include "core/ReminderDialogs.h"

#include <utility>

namespace {
IReminderDialogs* g_dialogs = nullptr;
}

IReminderDialogs* ReminderDialogs() { return g_dialogs; }

IReminderDialogs* SetReminderDialogs(IReminderDialogs* dialogs) { return std::exchange(g_dialogs, dialogs); }
