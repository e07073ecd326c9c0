// What acknowledging a reminder event does, without any dialog: the acknowledge dialog shows
// the plan (next date or none, the action text, whether the event may be deleted) and, when the
// user agrees, the driver applies it.
//
// A once-only event and a recurring event whose next occurrence lies after its repeat-until
// day become completed note-only events, or are deleted when the user ticks the box; any other
// recurring event moves on by one step from its own date. Completed and note-only events cannot
// be acknowledged.
#pragma once

#include <string>

#include "core/DateTime.h"

class TReminders;

struct TAcknowledgePlan {
  bool Refused = false;     // completed or note-only (or a frequency outside 0..5): beep, no dialog
  bool Reschedule = false;  // the event moves on to Next
  TDateTime Next = 0.0;
  bool MayDelete = false;  // the delete box is enabled
  std::string NextText;    // the next date ("dddddd") or string 53
  std::string ActionText;  // string 52, 54 or 55
};

TAcknowledgePlan PlanAcknowledgement(const TReminders& event);

// Applies an agreed plan; answers true when the caller is to remove and free the event (it is
// then left as it was). deleteTicked counts only where the plan allows deleting.
bool ApplyAcknowledgement(const TAcknowledgePlan& plan, bool deleteTicked, TReminders& event);

// The texts the view, acknowledge and delete dialogs show of an event: its date ('dddddd "at" t'
// with an alarm, else 'dddddd') and its status text (strings 47 to 50: completed; overdue when
// its day has passed or its alarm time has; due today; pending).
std::string ReminderDateText(const TReminders& event);
std::string ReminderStatusText(const TReminders& event);
