// The reminder dialogs as the data core asks for them (core/ReminderDialogs.h): each driver
// creates its dialog over the calling book or diary window, fills it from the event, shows it
// through ExecModal and, after OK, writes the controls back into the event.
#pragma once

#include <string>
#include <vector>

#include "core/ReminderDialogs.h"

class TQtReminderDialogs : public IReminderDialogs {
 public:
  bool EditReminderDialog(IAlarmOwner* owner, const std::string& title, bool adding, int defaultAdvanceDays,
                          TReminders& event) override;
  void ViewReminderDialog(IAlarmOwner* owner, const std::string& title, TReminders& event) override;
  bool AcknowledgeReminderDialog(IAlarmOwner* owner, const std::string& title, bool& deleteIt, bool ask,
                                 TReminders& event) override;
  bool DeleteReminderDialog(IAlarmOwner* owner, const std::string& title, bool forEntry, bool ask,
                            TReminders& event) override;
};

// Installs the Qt dialogs for the data core (at start-up).
void InstallReminderDialogs();

// The descriptions of every reminder of the open book and diary windows (the reminder dialog's
// suggestions), added to items.
void CollectOpenEventDescriptions(std::vector<std::string>& items);
