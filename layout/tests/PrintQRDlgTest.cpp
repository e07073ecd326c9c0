// The quick-report list: what it lists for a book and a diary, its buttons, the link marks and
// links, deleting with string 347, and ShowQuickReports' Cancel, Print and saving.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "core/tests/support/PrintFixture.h"
#include "frame/PrintCommands.h"
#include "layout/PrintQRDlg.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// SetUp saves three layouts and four quick reports, then frees the lists, so each test starts from
// the files. Tests that build the dialog directly hold a TPrintListsScope, while those going
// through ShowQuickReports leave the loading to it.
class PrintQRDlgTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    LoadPrintLists();  // the stock papers, saved
    TLayout* entries = AddLayout("Entries", 1);
    entries->PaperId = 0;
    TLayout* reminders = AddLayout("Reminders", 2);
    reminders->PaperId = 0;
    TLayout* diary = AddLayout("Diary", 4);
    diary->PaperId = 0;
    // LayoutId follows the order of adding: Labels and Cards use Entries (0), Alarms uses
    // Reminders (1) and Events uses Diary (2). The kind of that layout decides which list and
    // filter a report appears under.
    for (auto [name, layout] : {std::pair{"Labels", 0}, {"Alarms", 1}, {"Events", 2}, {"Cards", 0}})
      AddQuickReport(name)->LayoutId = layout;
    SaveLayoutList();
    SaveQuickReports();
    FreePrintLists();
    // The first two links serve the book and the third the diary, where Events carries mark 1.
    // String 353 fills a link that has no report.
    Options().ReportLinks = {"Cards", LoadStr(353), "Events"};
  }
  std::vector<std::string> Lines(const TPrintQRDlg& dlg) {
    std::vector<std::string> lines;
    for (int i = 0; i < dlg.SavedList->count(); ++i) lines.push_back(ToAnsi(dlg.SavedList->item(i)->text()));
    return lines;
  }
  // Returns the link number kept in the item's data: 0 for a listed report without a link, -1 for
  // a report that isn't listed.
  int Mark(const TPrintQRDlg& dlg, const std::string& name) {
    for (int i = 0; i < dlg.SavedList->count(); ++i)
      if (ToAnsi(dlg.SavedList->item(i)->text()) == name) return dlg.SavedList->item(i)->data(Qt::UserRole + 1).toInt();
    return -1;
  }
};

TEST_F(PrintQRDlgTest, TheListHoldsTheReportsOfThePrintTypeAndFilter) {
  TPrintListsScope lists;
  TPrintQRDlg book(nullptr);
  book.FormShow();
  EXPECT_EQ(ToAnsi(book.windowTitle()), LoadStr(417));
  // The reports were added as Labels, Alarms, Events, Cards, so this also checks the sorting.
  // Events is left out because its layout belongs to the diary.
  EXPECT_EQ(Lines(book), (std::vector<std::string>{"Alarms", "Cards", "Labels"}));
  EXPECT_EQ(Mark(book, "Cards"), 1);
  EXPECT_EQ(Mark(book, "Labels"), 0);
  EXPECT_TRUE(book.Button1->isEnabled());
  book.SavedFilter->setCurrentIndex(2);  // reminder reports
  book.SavedFilterChange();
  EXPECT_EQ(Lines(book), (std::vector<std::string>{"Alarms"}));

  TPrintQRDlg diary(nullptr);
  // PrintType has to be set before FormShow, which fills the list and the filter from it.
  diary.PrintType = 2;
  diary.FormShow();
  EXPECT_EQ(ToAnsi(diary.windowTitle()), LoadStr(418));
  EXPECT_EQ(diary.SavedFilter->count(), 1);
  EXPECT_EQ(Lines(diary), (std::vector<std::string>{"Events"}));
  EXPECT_EQ(Mark(diary, "Events"), 1);
}

TEST_F(PrintQRDlgTest, LinkingAndDeletingChangeTheLinks) {
  TPrintListsScope lists;
  TPrintQRDlg dlg(nullptr);
  dlg.FormShow();
  dlg.SavedList->setCurrentRow(1);  // Cards, the first link
  dlg.Link1Click(2);
  EXPECT_EQ(ReportLink(2), "Cards");
  EXPECT_EQ(ReportLink(1), LoadStr(353));  // the two exchanged
  EXPECT_EQ(Mark(dlg, "Cards"), 2);
  // The answer is queued first because Button5Click asks its question before it returns.
  ui_.Answer(mrYes);
  dlg.SavedList->setCurrentRow(1);
  dlg.Button5Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1006);
  EXPECT_EQ(ui_.messages[0].text, FmtLoadStr(347, {"Cards"}));
  // Deleting a linked report puts string 353 back in its link, so no link keeps the name of a
  // report that is gone.
  EXPECT_EQ(ReportLink(2), LoadStr(353));
  EXPECT_EQ(Lines(dlg), (std::vector<std::string>{"Alarms", "Labels"}));
  // Row 1 was deleted and Labels moved up into it, so the selection stays on the same row.
  EXPECT_EQ(dlg.SavedList->currentRow(), 1);
  EXPECT_TRUE(dlg.Changed);
}

TEST_F(PrintQRDlgTest, CancelPutsTheListBackAndPrintRunsTheSelectedReport) {
  // The file's bytes are kept to show that a deletion confirmed inside the dialog never reaches
  // the disk when the dialog is cancelled.
  const std::string before = ReadBytes(Config("QUILLDEX.TPQ"));
  {
    TModalScript script;
    // The handler runs in place of the user while the dialog is open, and its return value becomes
    // the dialog's result.
    script.Answer([&](QDialog& d) {
      auto& dlg = static_cast<TPrintQRDlg&>(d);
      ui_.Answer(mrYes);
      dlg.SavedList->setCurrentRow(0);
      dlg.Button5Click();
      return static_cast<int>(mrCancel);
    });
    ShowQuickReports(TPrintData{&Book(), nullptr, nullptr});
  }
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPQ")), before);
  // ShowQuickReports loads the lists for itself and has to free them again, on Cancel too.
  EXPECT_FALSE(PrintListsLoaded());

  {
    TModalScript script;
    script.Answer([&](QDialog& d) {
      // Row 2 is Labels, since the list reads Alarms, Cards, Labels after the cancelled deletion.
      static_cast<TPrintQRDlg&>(d).SavedList->setCurrentRow(2);
      return static_cast<int>(kQRPreviewResult);
    });
    // The dialog runs the report itself; what it runs shows in the Print Status dialog asked.
    script.Answer(mrCancel);
    ShowQuickReports(TPrintData{&Book(), nullptr, nullptr});
    ASSERT_EQ(script.asked.size(), 2u);
    EXPECT_EQ(script.asked[1].objectName, QStringLiteral("RunPrtDlg"));
    EXPECT_EQ(script.asked[1].title, FromAnsi(LoadStr(410)));  // a preview run
  }
}

TEST_F(PrintQRDlgTest, ADamagedReportFileIsNotOverwrittenByTheListsClosingSave) {
  std::string damaged = ReadBytes(Config("QUILLDEX.TPQ"));
  // Dropping the last two bytes leaves a file that ends too early to load whole.
  damaged.resize(damaged.size() - 2);
  WriteBytes(Config("QUILLDEX.TPQ"), damaged);
  TModalScript script;
  // OK is the answer that would lead to a save, so unchanged bytes show that a failed load blocks
  // it.
  script.Answer(mrOK);
  ShowQuickReports(TPrintData{&Book(), nullptr, nullptr});
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPQ")), damaged);
}

}  // namespace
