// The quick-report editor: what it shows for entry, reminder, label and diary reports (sort,
// scope, labels mode and dates as tables), the name checks, the date checks, OK saving the file,
// Cancel changing nothing, a report on a missing layout, and records of any values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <cmath>
#include <limits>

#include "core/DiaryData.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "core/tests/support/PrintFixture.h"
#include "frame/DateBox.h"
#include "layout/QReportDlg.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Opens the quick-report editor on reports from the print lists and reads back what it shows and
// stores. SetUp loads the lists and adds four layouts with a quick report on each. A test changes
// a report's fields, gets a dialog from Editor and calls the dialog's handlers directly, so no
// window has to be shown. The dialog works on the very report it is given, so results are read
// from that same object. Messages collect in ui_ of the base fixture; the Cancel test goes through
// EditQuickReport and a modal script instead.
class QReportDlgTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    LoadPrintLists();
    // The loop runs on after a hit, so the last label sheet in the list is used. Stickers needs a
    // real one for its labels-mode cases.
    int labels = -1;
    for (int i = 0; i < PaperCount(); ++i)
      if (PaperTypeAt(i) == ptLabelSheet) labels = PaperAt(i)->Id;
    for (auto [name, source, paper] :
         {std::tuple{"Listing", 1, 0}, {"Address Labels", 1, labels}, {"Alarms", 2, 0}, {"Days", 4, 0}})
      AddLayout(name, source)->PaperId = paper;
    AddQuickReport("Everyone")->LayoutId = LayoutIdByName("Listing");
    AddQuickReport("Stickers")->LayoutId = LayoutIdByName("Address Labels");
    AddQuickReport("Due")->LayoutId = LayoutIdByName("Alarms");
    AddQuickReport("Week")->LayoutId = LayoutIdByName("Days");
  }
  // Source 4 gives print type 2 and the other sources give 1, so Week opens with 2 while Due, with
  // source 2, opens with 1.
  int PrintType(const TQReport& r) const { return LayoutSourceOf(r.LayoutId) == 4 ? 2 : 1; }
  // FormShow is called by hand because the dialog is never shown. The dialog keeps hold of r, so r
  // must outlive the returned pointer.
  std::unique_ptr<TQReportDlg> Editor(TQReport& r) {
    auto dlg = std::make_unique<TQReportDlg>(nullptr, r, PrintType(r), &Book());
    dlg->FormShow();
    return dlg;
  }
};

TEST_F(QReportDlgTest, WhatTheEditorShowsAndStoresBack) {
  struct Case {
    const char* report;
    int scope, sortField, labelsMode;
    int selection, sortLine, copyPage, optionPage;
    int storedScope, storedSort;
  };
  const Case cases[] = {
      {"Everyone", 2, -1, lmCount, 1, 0, qpCopies, qpAddress, 2, -1},
      {"Everyone", 4, 4, lmCount, 3, 5, qpCopies, qpAddress, 4, 4},
      {"Everyone", 1, 16, lmCount, 0, 16, qpCopies, qpAddress, 1, 16},
      {"Everyone", 9, 500, lmCount, 3, 0, qpCopies, qpAddress, 4, -1},
      {"Everyone", -5, 5, lmCount, 0, 0, qpCopies, qpAddress, 1, -1},
      {"Stickers", 3, 6, lmOneRow, 2, 6, qpLabels, qpAddress, 3, 6},
      {"Stickers", 3, 6, 7, 2, 6, qpLabels, qpAddress, 3, 6},
      {"Due", 4, 0, lmCount, 3, 1, qpCopies, qpDates, 4, 0},
      {"Week", 0, 3, lmCount, 0, 0, qpCopies, qpDates, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.report << " scope " << c.scope << " sort " << c.sortField);
    // A copy, so a case leaves the list's report as it was for the next one. It is declared before
    // the dialog and therefore destroyed after it.
    TQReport r = *FindQuickReport(c.report);
    r.Scope = c.scope;
    r.SortField = c.sortField;
    r.LabelsMode = c.labelsMode;
    auto dlg = Editor(r);
    EXPECT_EQ(dlg->PrtSelection->currentIndex(), c.selection);
    EXPECT_EQ(dlg->SortField->currentIndex(), c.sortLine);
    EXPECT_EQ(ToAnsi(dlg->SortField->itemText(0)), LoadStr(442));
    EXPECT_EQ(dlg->CopySheets->currentIndex(), c.copyPage);
    EXPECT_EQ(dlg->Sheets->currentIndex(), c.optionPage);
    EXPECT_EQ(ToAnsi(dlg->OptionBox->title()), LoadStr(c.optionPage == qpAddress ? 425 : 424));
    if (c.copyPage == qpLabels) {
      EXPECT_EQ(dlg->LabelsRow->isChecked(), c.labelsMode == lmOneRow);
      // A labels mode that is not known, such as 7, shows as copies.
      EXPECT_EQ(dlg->LabelsCopies->isChecked(), c.labelsMode != lmOneRow);
    }
    EXPECT_EQ(ToAnsi(dlg->TUsed->currentText()), LayoutNameOf(r.LayoutId));
    // No widget was touched, so a value out of range comes back as the line it was shown on.
    dlg->StoreQuickReport();
    EXPECT_EQ(r.Scope, c.storedScope);
    EXPECT_EQ(r.SortField, c.storedSort);
  }
}

TEST_F(QReportDlgTest, NamesAreUniqueIgnoringLetterCase) {
  TQReport& r = *FindQuickReport("Everyone");
  auto dlg = Editor(r);
  // The blanks around the name are dropped before it is compared, so this clashes with Stickers
  // and the message quotes it trimmed.
  dlg->QRName->setText(QStringLiteral(" stickers "));
  dlg->Button1Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, FmtLoadStr(340, {"stickers"}));
  EXPECT_EQ(ui_.messages[0].heading, 1004);
  dlg->QRName->setText(QString());
  dlg->Button1Click();
  // The list of messages is not cleared in between, so 2 means one more than before.
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].text, LoadStr(350));
  EXPECT_EQ(r.GetName(), "Everyone");
  // The report's own name in other letters is no clash: the check has to leave out the report
  // being edited.
  dlg->QRName->setText(QStringLiteral("EVERYONE"));
  dlg->Button1Click();
  EXPECT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(r.GetName(), "EVERYONE");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  // saved at once
  auto list = std::unique_ptr<TQReportList>();
  // Reads the file into a list of its own, so the name found below comes from disk and not from
  // the lists in memory. The pointer starts null, which shows that the read filled it.
  ReadQuickReportFile(list);
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->IndexOfName("EVERYONE"), 0);
}

TEST_F(QReportDlgTest, DateRangesAreCheckedAndStored) {
  TQReport& r = *FindQuickReport("Due");
  r.AllDates = false;
  // NaN compares false with everything, so a plain range test on the stored value could let it
  // through.
  r.FirstDate = std::numeric_limits<double>::quiet_NaN();
  r.LastDate = -5;
  auto dlg = Editor(r);
  EXPECT_TRUE(dlg->RangeDates->isChecked());
  EXPECT_EQ(dlg->DateBox->Text(), "10/03/2024");  // today for a stored value that is no day
  struct Case {
    const char* first;
    const char* last;
    int message;
  };
  // In turn: text that is no date, a last day one day past the limit, and a first day after the
  // last. Dates are day first, so 02/01 is 2 January and follows 1 January.
  for (Case c : {Case{"aa", "01/01/2000", 212}, {"01/01/2000", "01/01/2101", 210}, {"02/01/2000", "01/01/2000", 260}}) {
    ui_.messages.clear();
    dlg->DateBox->SetText(c.first);
    dlg->EDateBox->SetText(c.last);
    dlg->Button1Click();
    ASSERT_EQ(ui_.messages.size(), 1u) << c.first;
    EXPECT_EQ(ui_.messages[0].heading, 1004);
    // Compares just the first 20 characters, so text filled in further along the message does not
    // matter.
    EXPECT_EQ(ui_.messages[0].text.substr(0, 20), LoadStr(c.message).substr(0, 20));
  }
  ui_.messages.clear();
  // Both limits belong to the range: 31/12/2100 passes where 01/01/2101 was refused above.
  dlg->DateBox->SetText("01/01/1900");
  dlg->EDateBox->SetText("31/12/2100");
  dlg->Button1Click();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_DOUBLE_EQ(r.FirstDate, EncodeDate(1900, 1, 1));
  EXPECT_DOUBLE_EQ(r.LastDate, EncodeDate(2100, 12, 31));
}

TEST_F(QReportDlgTest, CancelChangesNothingAndAMissingLayoutOpensNoEditor) {
  TQReport& r = *FindQuickReport("Everyone");
  {
    TModalScript script;
    // Runs in place of the user while the dialog is modal. The widgets are found by object name,
    // so renaming one in the dialog breaks this lookup.
    script.Answer([](QDialog& d) {
      d.findChild<QLineEdit*>(QStringLiteral("QRName"))->setText(QStringLiteral("Other"));
      d.findChild<QComboBox*>(QStringLiteral("PrtSelection"))->setCurrentIndex(0);
      return static_cast<int>(mrCancel);
    });
    EXPECT_FALSE(EditQuickReport(r, TPrintData{&Book(), nullptr, nullptr}));
    EXPECT_EQ(script.asked.size(), 1u);
  }
  EXPECT_EQ(r.GetName(), "Everyone");
  EXPECT_EQ(r.Scope, 1);

  // No layout has this id. The report must keep it, since a refused edit changes nothing.
  r.LayoutId = 99;
  TModalScript script;
  EXPECT_FALSE(EditQuickReport(r, TPrintData{&Book(), nullptr, nullptr}));
  EXPECT_TRUE(script.asked.empty());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(372));
  EXPECT_EQ(ui_.messages[0].heading, 1004);
  EXPECT_EQ(r.LayoutId, 99);
}

}  // namespace
