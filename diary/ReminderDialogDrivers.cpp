/*
 * Shows reminder events in modal dialogs and hands the user's answer back to the caller. An edit
 * copies the event into the controls and writes it back only after OK and readable dates. An
 * acknowledgement is planned first, shown if asked for, then applied, while viewing and deleting
 * call no setter on the event. One shared dialogs object, registered through SetReminderDialogs,
 * serves these requests.
 */
#include "diary/ReminderDialogDrivers.h"

#include <QWidget>
#include <memory>

#include "book/Book.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/ReminderAcknowledge.h"
#include "core/Reminders.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "diary/DiaryDlg.h"
#include "diary/ReminderDlg.h"
#include "frame/DateBox.h"
#include "frame/MainForm.h"
#include "frame/TimeEdit.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

// String ids: 47, 57 and 58 are loaded as they stand, the others are formatted with the title.
constexpr int kStrAddReminder = 44;
constexpr int kStrEditReminder = 45;
constexpr int kStrViewReminder = 46;
constexpr int kStrCompleted = 47;
constexpr int kStrAcknowledge = 51;
constexpr int kStrDeleteReminder = 56;
constexpr int kStrDeleteFromEntry = 57;
constexpr int kStrDeleteFromDiary = 58;

// Cross-casts from the interface to its widget side; an owner that is null or not a widget gives
// nullptr.
QWidget* OwnerWidget(IAlarmOwner* owner) { return dynamic_cast<QWidget*>(owner); }

QString Caption(int id, const std::string& title) { return FromAnsi(FmtLoadStr(id, {title})); }

void FillInfo(TReminderInfoDlg& dlg, const TReminders& event) {
  dlg.LDate->setText(FromAnsi(ReminderDateText(event)));
  dlg.LComment->setText(FromAnsi(event.GetDescription()));
}

// The date-time of a date box's text and the time edit's text, read as one.
bool ReadDateTime(const std::string& date, const std::string& time, TDateTime& out) {
  // Unreadable time text does not fail the read, because the date alone is then tried; only an
  // unreadable date gives false.
  return TryStrToDateTime(date + " " + time, out) || TryStrToDate(date, out);
}

}  // namespace

// Returns false both on Cancel and when a needed date cannot be read, and in either case no setter
// has run on the event.
bool TQtReminderDialogs::EditReminderDialog(IAlarmOwner* owner, const std::string& title, bool adding,
                                            int defaultAdvanceDays, TReminders& event) {
  auto dlg = std::make_unique<TReminderDlg>(OwnerWidget(owner));
  dlg->CollectDescriptions = CollectOpenEventDescriptions;
  dlg->setWindowTitle(Caption(adding ? kStrAddReminder : kStrEditReminder, title));
  dlg->DateBox->SetDate(event.Event());
  dlg->SetFrequency(event.Frequency());
  dlg->Rec->setValue(event.Interval());
  dlg->Adv1->setChecked(event.AdvanceDays() != 0);
  // With 0 advance days stored and a default of 3, the box offers 3 while Adv1 stays unticked;
  // unless the user ticks it, 0 is written back.
  dlg->Adv2->setValue(event.AdvanceDays() != 0 ? event.AdvanceDays() : defaultAdvanceDays);
  dlg->CommentBox->setEditText(FromAnsi(event.GetDescription()));
  dlg->ACheck->setChecked(event.HasTime());
  dlg->ETime->SetTime(TimePart(event.Event()));
  dlg->EDateBox->SetDate(event.Until());
  dlg->Prty->setValue(event.Priority());
  dlg->Desc->setPlainText(FromAnsi(event.GetNotes()));
  if (ExecModal(*dlg) != mrOK) return false;

  // Every value is read before any is written, so the event never ends up half changed.
  const std::string timeText = ToAnsi(dlg->ETime->text());
  TDateTime when = 0.0;
  if (!ReadDateTime(dlg->DateBox->Text(), timeText, when)) return false;
  const int frequency = dlg->Frequency();
  TDateTime until = 0.0;
  // The end date is read with the same time text as the start. An unreadable one is refused for a
  // recurring event and otherwise replaced by the event's own date.
  if (!ReadDateTime(dlg->EDateBox->Text(), timeText, until)) {
    if (IsRecurringFrequency(frequency)) return false;
    until = when;
  }
  event.SetFrequency(frequency);
  event.SetEvent(when);
  event.SetHasTime(dlg->ACheck->isChecked());
  event.SetDescription(ToAnsi(dlg->CommentBox->currentText()));
  event.SetInterval(dlg->Rec->value());
  event.SetPriority(dlg->Prty->value());
  event.SetNotes(ToAnsi(dlg->Desc->toPlainText()));
  event.SetAdvanceDays(dlg->Adv1->isChecked() ? dlg->Adv2->value() : 0);
  event.SetUntil(until);
  return true;
}

void TQtReminderDialogs::ViewReminderDialog(IAlarmOwner* owner, const std::string& title, TReminders& event) {
  auto dlg = std::make_unique<TViewEventDlg>(OwnerWidget(owner));
  dlg->setWindowTitle(Caption(kStrViewReminder, title));
  FillInfo(*dlg, event);
  dlg->LFrequency->setText(FromAnsi(event.RecurrenceText()));
  dlg->Status->setText(FromAnsi(ReminderStatusText(event)));
  dlg->Prty->setText(FromAnsi(event.PriorityText()));
  dlg->Memo1->setPlainText(FromAnsi(event.GetNotes()));
  ExecModal(*dlg);
}

// False means refused or cancelled, with deleteIt left false. With ask off, the plan is applied at
// once as if the delete box were unticked.
bool TQtReminderDialogs::AcknowledgeReminderDialog(IAlarmOwner* owner, const std::string& title, bool& deleteIt,
                                                   bool ask, TReminders& event) {
  deleteIt = false;
  const TAcknowledgePlan plan = PlanAcknowledgement(event);
  if (plan.Refused) {
    MessageBeep();
    return false;
  }
  bool ticked = false;
  if (ask) {
    auto dlg = std::make_unique<TAcknowledgeDlg>(OwnerWidget(owner));
    dlg->setWindowTitle(Caption(kStrAcknowledge, title));
    FillInfo(*dlg, event);
    dlg->LFrequency->setText(FromAnsi(event.RecurrenceText()));
    dlg->LNext->setText(FromAnsi(plan.NextText));
    dlg->LAction->setText(FromAnsi(plan.ActionText));
    dlg->DeleteIt->setEnabled(plan.MayDelete);
    if (ExecModal(*dlg) != mrOK) return false;
    // A box the plan disabled counts as unticked, even if it is checked.
    ticked = dlg->DeleteIt->isEnabled() && dlg->DeleteIt->isChecked();
  }
  deleteIt = ApplyAcknowledgement(plan, ticked, event);
  return true;
}

// Deletes nothing itself: true is the go-ahead, given at once when ask is off. forEntry only picks
// the wording.
bool TQtReminderDialogs::DeleteReminderDialog(IAlarmOwner* owner, const std::string& title, bool forEntry, bool ask,
                                              TReminders& event) {
  if (!ask) return true;
  auto dlg = std::make_unique<TDeleteReminderDlg>(OwnerWidget(owner));
  dlg->setWindowTitle(Caption(kStrDeleteReminder, title));
  FillInfo(*dlg, event);
  dlg->LAction->setText(FromAnsi(LoadStr(forEntry ? kStrDeleteFromEntry : kStrDeleteFromDiary)));
  dlg->LFrequency->setText(FromAnsi(event.Completed() ? LoadStr(kStrCompleted) : event.RecurrenceText()));
  return ExecModal(*dlg) == mrOK;
}

// The object is static because only its address is handed over; it must outlive this call, and a
// repeated call passes the same one.
void InstallReminderDialogs() {
  static TQtReminderDialogs dialogs;
  SetReminderDialogs(&dialogs);
}

// Passes one list through every open book and diary that has data; without a main window the list
// stays as it came.
void CollectOpenEventDescriptions(std::vector<std::string>& items) {
  if (!MainForm) return;
  for (IMdiChild* child : MainForm->MdiChildren()) {
    if (auto* book = dynamic_cast<TBook*>(child); book && book->BookData()) {
      FillEventDescriptions(*book->BookData(), items);
    } else if (auto* diary = dynamic_cast<TDiaryDlg*>(child); diary && diary->DiaryData()) {
      FillEventDescriptions(*diary->DiaryData(), items);
    }
  }
}
