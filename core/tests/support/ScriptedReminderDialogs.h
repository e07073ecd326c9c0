// A test double for the reminder dialogs: installs itself for its lifetime; the edit dialog runs
// the test's function (none set: cancelled), the acknowledge dialog completes the event, the
// delete dialog agrees; each call is counted.
#pragma once

#include <functional>
#include <string>

#include "core/ReminderDialogs.h"
#include "core/Reminders.h"

class TScriptedReminderDialogs : public IReminderDialogs {
  IReminderDialogs* previous_;  // the one it replaced, back when it goes

 public:
  TScriptedReminderDialogs() : previous_(SetReminderDialogs(this)) {}
  ~TScriptedReminderDialogs() override { SetReminderDialogs(previous_); }
  bool EditReminderDialog(IAlarmOwner*, const std::string&, bool, int, TReminders& event) override {
    ++edits;
    return edit && edit(event);
  }
  void ViewReminderDialog(IAlarmOwner*, const std::string&, TReminders&) override { ++views; }
  bool AcknowledgeReminderDialog(IAlarmOwner*, const std::string&, bool& deleteIt, bool, TReminders& event) override {
    deleteIt = false;
    event.SetFrequency(rfNoteOnly);
    event.SetCompleted(true);
    return true;
  }
  bool DeleteReminderDialog(IAlarmOwner*, const std::string&, bool forEntry, bool, TReminders&) override {
    lastForEntry = forEntry;
    return true;
  }
  std::function<bool(TReminders&)> edit;
  int edits = 0;
  int views = 0;
  bool lastForEntry = false;
};
