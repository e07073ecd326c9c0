// The four reminder dialogs as the data core reaches them: add or edit, view, acknowledge and
// delete one reminder event for the book or diary window that asks. The program installs the
// implementation that shows the dialogs; until then (and in tests that install nothing) no
// dialog is shown and every question answers as if it had been cancelled.
#pragma once

#include <string>

class IAlarmOwner;
class TReminders;

class IReminderDialogs {
 public:
  virtual ~IReminderDialogs() = default;
  // owner: the calling book or diary window (the dialog stays above it); title: its file title.
  // Answers whether the event was confirmed and changed.
  virtual bool EditReminderDialog(IAlarmOwner* owner, const std::string& title, bool adding, int defaultAdvanceDays,
                                  TReminders& event) = 0;
  virtual void ViewReminderDialog(IAlarmOwner* owner, const std::string& title, TReminders& event) = 0;
  // Answers whether the event was acknowledged; deleteIt is set when the caller is to remove it.
  virtual bool AcknowledgeReminderDialog(IAlarmOwner* owner, const std::string& title, bool& deleteIt, bool ask,
                                         TReminders& event) = 0;
  // Answers whether the deletion was confirmed (the caller removes and frees the event).
  virtual bool DeleteReminderDialog(IAlarmOwner* owner, const std::string& title, bool forEntry, bool ask,
                                    TReminders& event) = 0;
};

// The installed dialogs; none until the program or a test installs them.
IReminderDialogs* ReminderDialogs();
// Installs the dialogs (nullptr removes them). The caller keeps ownership. Answers the dialogs it
// replaces.
IReminderDialogs* SetReminderDialogs(IReminderDialogs* dialogs);
