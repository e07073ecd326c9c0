/*
 * Acknowledges a reminder in two steps: a plan is worked out from the event without changing it,
 * and applying that plan then moves the event to its next date, turns it into a completed note, or
 * tells the caller to delete it. The other functions word an event's date and status.
 */
#include "core/ReminderAcknowledge.h"

#include "core/DateFormat.h"
#include "core/Reminders.h"
#include "core/Strings.h"

namespace {

constexpr int kStrCompleted = 47;
constexpr int kStrDueToday = 48;
constexpr int kStrPending = 49;
constexpr int kStrOverdue = 50;
constexpr int kStrSetToNoteOnly = 52;
constexpr int kStrNoFutureReminders = 53;
constexpr int kStrPassedUntil = 54;
constexpr int kStrRescheduled = 55;

}  // namespace

TAcknowledgePlan PlanAcknowledgement(const TReminders& event) {
  TAcknowledgePlan plan;
  const int f = event.Frequency();
  if (event.Completed() || f < rfOnceOnly || f > rfYearly) {
    plan.Refused = true;
    return plan;
  }
  TDateTime next = 0.0;
  // The next date is sought from the event's own date, not from the clock.
  if (f != rfOnceOnly && event.NextOccurrenceAfter(event.Event(), next)) {
    plan.Reschedule = true;
    plan.Next = next;
    plan.NextText = FormatDateTime("dddddd", next);
    plan.ActionText = LoadStr(kStrRescheduled);
    return plan;
  }
  // Once only, or a recurrence that has run out (or can never step: an interval below 1).
  plan.MayDelete = true;
  plan.NextText = LoadStr(kStrNoFutureReminders);
  plan.ActionText = LoadStr(f == rfOnceOnly ? kStrSetToNoteOnly : kStrPassedUntil);
  return plan;
}

// True means only that the caller has to delete the event, which is left unchanged here.
bool ApplyAcknowledgement(const TAcknowledgePlan& plan, bool deleteTicked, TReminders& event) {
  if (plan.Refused) return false;
  if (plan.Reschedule) {
    event.SetEvent(plan.Next);
    return false;
  }
  if (deleteTicked && plan.MayDelete) return true;
  event.SetFrequency(rfNoteOnly);
  event.SetCompleted(true);
  return false;
}

std::string ReminderDateText(const TReminders& event) {
  return FormatDateTime(event.HasTime() ? "dddddd \"at\" t" : "dddddd", event.Event());
}

std::string ReminderStatusText(const TReminders& event) {
  if (event.Completed()) return LoadStr(kStrCompleted);
  const TDateTime now = Now();
  const double today = DatePart(now);
  const double day = DatePart(event.Event());
  // An event today at 09:00 is overdue at 10:00, while one without a time stays due all day.
  if (day < today || (event.HasTime() && now > event.Event())) return LoadStr(kStrOverdue);
  if (day == today) return LoadStr(kStrDueToday);
  return LoadStr(kStrPending);
}
