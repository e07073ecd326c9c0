/*
 * Tests the reminder dialog on its own, then the drivers that run the reminder, acknowledge and
 * delete dialogs for a caller. The dialog tests set controls from code and call the matching
 * handler themselves, as with F4Click after a change of frequency. The driver tests queue an
 * answer in a modal script before the call; it works on the open dialog, and the event is compared
 * after the driver returns.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "core/DateFormat.h"
#include "core/Reminders.h"
#include "core/Strings.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "diary/ReminderDialogDrivers.h"
#include "diary/ReminderDlg.h"
#include "frame/DateBox.h"
#include "frame/EPCalendarPopup.h"
#include "frame/TimeEdit.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

TEST(ReminderDlg, FrequencyReactionShowsTheRecurrenceGroup) {
  TReminderDlg dlg(nullptr);
  // Ticked beforehand, so the check below shows that choice 0 clears the time box as well as
  // disabling it.
  dlg.ACheck->setChecked(true);
  dlg.F[0]->setChecked(true);
  dlg.F4Click();
  EXPECT_FALSE(dlg.ACheck->isEnabled());
  EXPECT_FALSE(dlg.ACheck->isChecked());
  EXPECT_FALSE(dlg.Adv1->isEnabled());
  EXPECT_FALSE(dlg.Prty->isEnabled());
  EXPECT_FALSE(dlg.ETime->isEnabled());
  EXPECT_TRUE(dlg.GroupBox4->isHidden());
  dlg.F[4]->setChecked(true);
  dlg.F4Click();
  EXPECT_FALSE(dlg.GroupBox4->isHidden());
  EXPECT_EQ(dlg.GroupBox4->title(), QStringLiteral("Monthly"));
  EXPECT_EQ(dlg.RecPeriod->text(), QStringLiteral("Month(s)"));
  EXPECT_TRUE(dlg.EDateBox->isEnabled());
}

// One press of OK: the entries, the string numbers of the messages expected, and whether the
// dialog accepts. An empty texts list means that no message appears.
struct CheckCase {
  const char* name;
  const char* description;
  int frequency;
  const char* date;
  const char* until;
  std::vector<int> texts;  // the messages in order
  bool accepted;
};

TEST(ReminderDlg, OkChecksInOrder) {
  // Dates are day first, so 04/03/2024 is one day before 05/03/2024. The until date counts only
  // for a recurring event, which is why frequency 1 passes with garbage in it. The checks do not
  // stop at the first failure: a date in 2101 gives 210, and an until in 2100 then gives 237 as
  // well.
  const CheckCase cases[] = {
      {"blank description", "   ", 1, "01/01/2024", "01/01/2024", {236}, false},
      {"plain once", "Dentist", 1, "01/01/2024", "garbage", {}, true},
      {"last day in range", "x", 1, "31/12/2100", "", {}, true},
      {"first day past range", "x", 1, "01/01/2101", "", {210}, false},
      {"invalid date", "x", 1, "abc", "", {212}, false},
      {"until equal", "x", 2, "05/03/2024", "05/03/2024", {}, true},
      {"until a day earlier", "x", 2, "05/03/2024", "04/03/2024", {237}, false},
      {"range then until earlier", "x", 2, "01/01/2101", "01/01/2100", {210, 237}, false},
      {"until invalid", "x", 3, "05/03/2024", "zz", {212}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder and dialog for each case keep the messages of one out of the count of the
    // next.
    TRecordingUI ui;
    TReminderDlg dlg(nullptr);
    dlg.CommentBox->setEditText(QString::fromLatin1(c.description));
    dlg.SetFrequency(c.frequency);
    dlg.F4Click();
    dlg.DateBox->SetText(c.date);
    dlg.EDateBox->SetText(c.until);
    EXPECT_EQ(dlg.Button1Click(), c.accepted);
    ASSERT_EQ(ui.messages.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      // String 212 has the short date format filled in; the other strings are used as they stand.
      const std::string expected =
          c.texts[i] == 212 ? FmtLoadStr(212, {FormatSettings().ShortDateFormat}) : LoadStr(c.texts[i]);
      EXPECT_EQ(ui.messages[i].text, expected.substr(0, 255));
    }
    // The refused blank text stays in the box as typed and is not trimmed.
    if (std::string(c.description) == "   ") {
      EXPECT_EQ(dlg.CommentBox->currentText(), QStringLiteral("   "));
    }
  }
}

TEST(ReminderDlg, DropDownOfABadTextBeepsAndStartsToday) {
  // Fixes today, so that the start date used for an unreadable text does not depend on when the
  // test runs.
  TFixedClock clock(D(2024, 4, 2));
  TRecordingUI ui;
  TReminderDlg dlg(nullptr);
  dlg.DateBox->SetText("abc");
  dlg.DateBox->showPopup();
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(dlg.DateBox->Popup()->IsOpen());
  // The choice replaces the unreadable text, with 9 April written day first.
  dlg.DateBox->Popup()->ChooseDate(D(2024, 4, 9));
  EXPECT_EQ(dlg.DateBox->Text(), "09/04/2024");
}

TEST(ReminderDlg, SecondActivationKeepsTheListAndTime) {
  TReminderDlg dlg(nullptr);
  int asked = 0;
  // Counts the requests for descriptions. A second one would add the same entries again, so the
  // count must stay at 1.
  dlg.CollectDescriptions = [&](std::vector<std::string>& items) {
    ++asked;
    items.push_back("Annual check");
  };
  dlg.FormActivate();
  const int count = dlg.CommentBox->count();
  // One entry is the collected description, and the other three are there without it.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(dlg.CommentBox->itemText(1), QStringLiteral("Annual check"));  // after "Anniversary"
  dlg.ETime->setText(QStringLiteral("07:15"));
  dlg.FormActivate();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(dlg.ETime->text(), QStringLiteral("07:15"));
}

TEST(ReminderDialogDrivers, CancelLeavesTheEventAndOkWritesEveryField) {
  TQtReminderDialogs drivers;
  TReminders r(D(2024, 3, 5), D(2024, 3, 12), "Old", "n", false, rfOnceOnly, 1, 0, 5);
  {
    // The script ends with this block, so nothing of the cancelled run is left when the next
    // script is set up.
    TModalScript script;
    script.Answer(mrCancel);
    EXPECT_FALSE(drivers.EditReminderDialog(nullptr, "X.ADR", false, 2, r));
    EXPECT_EQ(r.GetDescription(), "Old");
  }
  TModalScript script;
  // Runs inside the modal call. It clicks OK itself, and returning mrNone leaves the result to
  // that click, so the dialog's own checks run too.
  script.Answer([](QDialog& d) {
    auto& dlg = static_cast<TReminderDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Edit Reminder in X.ADR"));
    EXPECT_EQ(dlg.Adv2->value(), 2);  // the default advance days
    dlg.CommentBox->setEditText(QStringLiteral("Dentist"));
    dlg.F[3]->setChecked(true);
    dlg.F4Click();
    dlg.Rec->setValue(2);
    dlg.ACheck->setChecked(true);
    dlg.ACheckClick();
    dlg.ETime->setText(QStringLiteral("09:30"));
    dlg.EDateBox->SetText("30/04/2024");
    dlg.Adv1->setChecked(true);
    dlg.Adv2->setValue(4);
    dlg.Button1->click();
    return mrNone;
  });
  EXPECT_TRUE(drivers.EditReminderDialog(nullptr, "X.ADR", false, 2, r));
  EXPECT_EQ(r.GetDescription(), "Dentist");
  EXPECT_EQ(r.Frequency(), rfWeekly);
  EXPECT_EQ(r.Interval(), 2);
  EXPECT_TRUE(r.HasTime());
  // The time of 09:30 is added to both dates. The start day itself was not touched in the dialog
  // and stays 5 March.
  EXPECT_EQ(r.Event(), D(2024, 3, 5) + EncodeTime(9, 30, 0));
  EXPECT_EQ(r.Until(), D(2024, 4, 30) + EncodeTime(9, 30, 0));
  EXPECT_EQ(r.AdvanceDays(), 4);
}

TEST(ReminderDialogDrivers, AcknowledgeAndDeleteWithoutAskingShowNothing) {
  TQtReminderDialogs drivers;
  TModalScript script;
  TRecordingUI ui;
  TReminders once(D(2024, 3, 5), D(2024, 3, 5), "x", "", false, rfOnceOnly, 1, 0, 5);
  // Starts as true, so that finding it false afterwards proves that the driver wrote it.
  bool deleteIt = true;
  // The fourth argument says whether to ask. With false the event is completed at once and no
  // dialog opens.
  EXPECT_TRUE(drivers.AcknowledgeReminderDialog(nullptr, "D.VDY", deleteIt, false, once));
  EXPECT_FALSE(deleteIt);
  EXPECT_TRUE(once.Completed());
  EXPECT_FALSE(drivers.AcknowledgeReminderDialog(nullptr, "D.VDY", deleteIt, true, once));  // completed: beep
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(drivers.DeleteReminderDialog(nullptr, "D.VDY", false, false, once));
  // Covers all three calls above, including the refused one that was told to ask.
  EXPECT_TRUE(script.asked.empty());

  script.Answer([](QDialog& d) {
    EXPECT_EQ(static_cast<TDeleteReminderDlg&>(d).LAction->text().toStdString(), LoadStr(58));
    return mrOK;
  });
  EXPECT_TRUE(drivers.DeleteReminderDialog(nullptr, "D.VDY", false, true, once));
  script.Answer([](QDialog& d) {
    // The tick made here comes back to the caller through deleteIt once the dialog is accepted.
    auto& dlg = static_cast<TAcknowledgeDlg&>(d);
    EXPECT_TRUE(dlg.DeleteIt->isEnabled());
    dlg.DeleteIt->setChecked(true);
    return mrOK;
  });
  // The first event is already completed and would only beep, so the dialog needs a new one.
  TReminders again(D(2024, 3, 5), D(2024, 3, 5), "x", "", false, rfOnceOnly, 1, 0, 5);
  EXPECT_TRUE(drivers.AcknowledgeReminderDialog(nullptr, "D.VDY", deleteIt, true, again));
  EXPECT_TRUE(deleteIt);
}

}  // namespace
