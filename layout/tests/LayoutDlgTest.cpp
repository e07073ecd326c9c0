// The layout chooser and the layout details dialog: the layout open in the designer, Delete that
// takes only the list entry until OK, Cancel, the filter after reactivation; the details' page
// controls, papers, printers (one that is gone: string 378), names and what OK applies.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <filesystem>

#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/PrintLists.h"
#include "core/Strings.h"
#include "core/tests/support/PrintFixture.h"
#include "layout/LayoutODlg.h"
#include "layout/LayoutPDlg.h"
#include "layout/tests/FakePrintDevice.h"
#include "platform/ModalSeam.h"
#include "platform/PrintDevice.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Names reported by the fake devices. It sits at file scope because the factory lambda captures
// nothing, and a test may change it between two reads of the printer list.
std::vector<std::string> g_printers;

// Sets up three saved layouts with data sources 1, 2 and 4 and a fake printer list. Tests address
// the layouts by name, so renaming one here breaks the lookups below.
class LayoutDlgTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    g_printers = {"Office", "Label Printer"};
    // The names are copied whenever a device is made, so a change to g_printers reaches the
    // devices made after it. The returned factory is kept for TearDown, as the replacement would
    // otherwise outlast the test.
    previousFactory_ = SetPrintDeviceFactory([] {
      auto device = std::make_unique<TFakePrintDevice>();
      device->names = g_printers;
      return device;
    });
    LoadPrintLists();
    // The first element fixes the type as a pair of const char* and int; the bare braces after it
    // are converted to that type.
    for (auto [name, source] : {std::pair{"Listing", 1}, {"Alarms", 2}, {"Days", 4}}) {
      TLayout* l = AddLayout(name, source);
      l->PaperId = 0;
      // Even an empty set of sections is saved, so that a layout has an object file whose presence
      // FileOf can check after a delete.
      SaveLayoutObjects(l->Id, TLayoutSections{});
    }
    SaveLayoutList();
  }
  void TearDown() override {
    SetPrintDeviceFactory(previousFactory_);
    PrintFixture::TearDown();
  }
  // Returns the row whose text equals the name exactly, or -1 if there is none. Tests use the -1
  // as proof that a layout has left the list box.
  static int Row(const TLayoutODlg& dlg, const std::string& name) {
    for (int i = 0; i < dlg.ListBox2->count(); ++i)
      if (ToAnsi(dlg.ListBox2->item(i)->text()) == name) return i;
    return -1;
  }
  // Asks the disk and not the layout list, so a test can tell a removed list entry from a removed
  // file.
  static bool FileOf(int id) { return std::filesystem::exists(LayoutObjectFileName(id)); }
  TPrintDeviceFactory previousFactory_;
};

// The last constructor argument picks the form: true gives the chooser for opening, with title 431
// and no Edit button, false the one for maintenance, with title 432. The current layout stays
// listed in both, but its buttons are disabled.
TEST_F(LayoutDlgTest, TheOpenLayoutCanBeNeitherOpenedNorEditedNorDeleted) {
  const TLayout* current = FindLayoutByName("Listing");
  TLayoutODlg open(nullptr, current, true);
  open.FormActivate();
  EXPECT_EQ(ToAnsi(open.windowTitle()), LoadStr(431));
  // The dialog is never shown, so isVisible would be false for every child; isVisibleTo tells
  // whether the button itself was hidden.
  EXPECT_FALSE(open.EditBtn->isVisibleTo(&open));
  open.ListBox2->setCurrentRow(Row(open, "Listing"));
  EXPECT_FALSE(open.OpenBtn->isEnabled());
  EXPECT_TRUE(open.NewBtn->isEnabled());
  // Calling the handler directly goes round the disabled button, so this proves that the handler
  // refuses the open layout by itself.
  open.OpenBtnClick();
  EXPECT_EQ(open.Chosen(), nullptr);
  open.ListBox2->setCurrentRow(Row(open, "Days"));
  EXPECT_TRUE(open.OpenBtn->isEnabled());
  open.OpenBtnClick();
  EXPECT_EQ(open.Chosen(), FindLayoutByName("Days"));

  TLayoutODlg maintain(nullptr, current, false);
  maintain.FormActivate();
  EXPECT_EQ(ToAnsi(maintain.windowTitle()), LoadStr(432));
  maintain.ListBox2->setCurrentRow(Row(maintain, "Listing"));
  EXPECT_FALSE(maintain.EditBtn->isEnabled());
  EXPECT_FALSE(maintain.DeleteBtn->isEnabled());
  maintain.FilterBox->setCurrentIndex(4);
  maintain.FillLayoutChooser(0);
  maintain.FormActivate();  // again, as after a dialog of its own closed
  // A second activation must neither append the filter lines again, which would give more than 5,
  // nor put the choice back to the first line.
  EXPECT_EQ(maintain.FilterBox->count(), 5);
  EXPECT_EQ(maintain.FilterBox->currentIndex(), 4);
  EXPECT_EQ(maintain.ListBox2->count(), 1);
}

// Runs the same deletion twice, first ended by Cancel and then by OK. The second round can only
// work if the first left the entry in place.
TEST_F(LayoutDlgTest, DeleteTakesTheFileOnlyAfterOkAndCancelKeepsEverything) {
  // The id is read before anything is deleted, because the name cannot be looked up once the entry
  // is gone.
  const int alarms = LayoutIdByName("Alarms");
  {
    TLayoutODlg dlg(nullptr, nullptr, false);
    dlg.FormActivate();
    dlg.ListBox2->setCurrentRow(Row(dlg, "Alarms"));
    // The answer has to be queued before the click, as the handler asks its question while it
    // runs.
    ui_.Answer(mrYes);
    dlg.DeleteBtnClick();
    EXPECT_EQ(ui_.messages.at(0).text, FmtLoadStr(379, {"Alarms"}));
    // At this point the row has gone while the file still exists: the deletion is pending until
    // the dialog is closed.
    EXPECT_EQ(Row(dlg, "Alarms"), -1);
    EXPECT_TRUE(FileOf(alarms));
    dlg.Button2->click();
  }
  EXPECT_TRUE(LayoutExists(alarms));
  EXPECT_TRUE(FileOf(alarms));

  TLayoutODlg dlg(nullptr, nullptr, false);
  dlg.FormActivate();
  dlg.ListBox2->setCurrentRow(Row(dlg, "Alarms"));
  ui_.Answer(mrYes);
  dlg.DeleteBtnClick();
  dlg.Button1Click();
  EXPECT_FALSE(LayoutExists(alarms));
  EXPECT_FALSE(FileOf(alarms));
  // Dropping the lists and reading them again shows that the deletion reached the disk and that
  // the other layouts were kept.
  FreePrintLists();
  LoadPrintLists();
  EXPECT_FALSE(LayoutExists(alarms));
  EXPECT_TRUE(LayoutExists(LayoutIdByName("Days")));
}

// Takes a new layout through the dialog once per case and checks the options page shown, then the
// values that OK writes into the layout.
TEST_F(LayoutDlgTest, WhatOkAppliesByPaperTypeAndDataSource) {
  // Used at the end to show that the paper list holds a label sheet and an envelope; without them
  // the paper types expected in the loop could not be met.
  int labels = -1, envelope = -1;
  for (int i = 0; i < PaperCount(); ++i) {
    if (PaperTypeAt(i) == ptLabelSheet) labels = i;
    if (PaperTypeAt(i) == ptEnvelope) envelope = i;
  }
  // One row of choices with the expected outcome. Here sections stands for the header and the
  // footer alike, which are expected on for listings, reminders, call logs and diaries and off for
  // envelopes and labels.
  struct Case {
    const char* name;
    int source;     // Owner line + 1
    int paperType;  // PaperType line + 1 as chosen (forced to listings for other sources)
    const char* option;
    int page, control;
    bool sections;
  };
  const Case cases[] = {
      {"envelope", 1, ptEnvelope, "EnvelopeOption1", lpEnvelopes, pcAutomatic, false},
      {"labels", 1, ptLabelSheet, "LabelOption1", lpLabels, pcAutomatic, false},
      {"listing by index", 1, ptListing, "ListingOption3", lpListings, pcIndexCharChange, true},
      {"reminders", 2, ptEnvelope, "RemindersOption2", lpReminders, pcEntryChange, true},
      {"call logs", 3, ptLabelSheet, "RemindersOption1", lpReminders, pcAutomatic, true},
      {"diary", 4, ptEnvelope, "DiaryOption2", lpDiarys, pcEventDateChange, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh layout with no name and with -1 as id and source, so nothing carries over from the
    // case before.
    TLayout layout("", -1, -1);
    TLayoutPDlg dlg(nullptr, layout, ldNew);
    dlg.FormShow();
    EXPECT_EQ(ToAnsi(dlg.windowTitle()), LoadStr(433));
    EXPECT_EQ(dlg.PrtList->currentIndex(), 0);
    EXPECT_EQ(ToAnsi(dlg.PrtList->itemText(0)), LoadStr(448));
    dlg.Owner->setCurrentIndex(c.source - 1);
    dlg.OwnerChange();
    dlg.PaperType->setCurrentIndex(c.paperType - 1);
    dlg.PaperTypeChange();
    EXPECT_EQ(dlg.Sheets->currentIndex(), c.page);
    // The radio button is found by its object name, so renaming one in the dialog makes findChild
    // return null here.
    dlg.findChild<QRadioButton*>(QLatin1String(c.option))->setChecked(true);
    dlg.Edit1->setText(QString::fromLatin1(c.name));
    dlg.Button1Click();
    // The checks that follow read what OK applied, so they mean nothing unless the dialog was
    // accepted.
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(layout.DataSource, c.source);
    EXPECT_EQ(layout.PageControl, c.control);
    EXPECT_EQ(layout.HeaderOn, c.sections);
    EXPECT_EQ(layout.FooterOn, c.sections);
    // The chosen paper type counts for source 1 alone: call logs, source 3, with a label sheet
    // chosen still end up on listing paper.
    const int expectedType = c.source == 1 ? c.paperType : ptListing;
    EXPECT_EQ(PaperTypeOf(layout.PaperId), expectedType);
    EXPECT_EQ(layout.GetPrinterName(), LoadStr(448));
  }
  EXPECT_GE(labels, 0);
  EXPECT_GE(envelope, 0);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(LayoutDlgTest, PrintersNamesAndCancel) {
  TLayout* layout = FindLayoutByName("Listing");
  // Written in lower case on purpose: the dialog must match it to "Office" regardless of case.
  layout->SetPrinterName("office");
  {
    TLayoutPDlg dlg(nullptr, *layout, ldProperties);
    dlg.FormShow();
    EXPECT_EQ(dlg.PrtList->currentText(), QStringLiteral("Office"));
    EXPECT_FALSE(dlg.Owner->isEnabled());
    EXPECT_FALSE(dlg.TUsed->isEnabled());
    // the printer vanishes; the set-up dialog closes and the list is read again
    g_printers = {"Label Printer"};
    // Catches the modal dialog that Button5Click opens; without it the test would wait for a user.
    TModalScript script;
    dlg.Button5Click();
    EXPECT_EQ(script.asked.size(), 1u);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, LoadStr(378));
    // With its printer gone, the dialog reports string 378 and falls back to the first line, the
    // default printer.
    EXPECT_EQ(dlg.PrtList->currentIndex(), 0);
    // The blanks are trimmed and case is ignored, so this clashes with the layout "Days", and the
    // message quotes the trimmed "days".
    dlg.Edit1->setText(QStringLiteral(" days "));
    dlg.Button1Click();
    EXPECT_EQ(ui_.messages.at(1).text, FmtLoadStr(359, {"days"}));
    EXPECT_EQ(ui_.messages[1].heading, 1010);
    // A pending change of name for Cancel to discard, along with the printer line that has already
    // moved to the default.
    dlg.Edit1->setText(QStringLiteral("LISTING"));
    dlg.Button2->click();
  }
  EXPECT_EQ(layout->GetName(), "Listing");
  EXPECT_EQ(layout->GetPrinterName(), "office");
  EXPECT_EQ(layout->PaperId, 0);

  g_printers.clear();  // no printer at all: the default line still stands
  ui_.messages.clear();
  TLayoutPDlg saveAs(nullptr, *layout, ldSaveAs);
  saveAs.FormShow();
  EXPECT_EQ(saveAs.PrtList->count(), 1);
  saveAs.Button1Click();
  // Message 378 comes because "office" is no longer found. The unchanged name is then refused,
  // since Save As needs a name that no layout has, its source included.
  ASSERT_EQ(ui_.messages.size(), 2u);  // 378, then the own name refused in Save As
  EXPECT_EQ(ui_.messages[1].text, FmtLoadStr(359, {"Listing"}));
  saveAs.Edit1->setText(QString());
  saveAs.Button1Click();
  EXPECT_EQ(ui_.messages.at(2).text, LoadStr(358));
}

// Values out of range, as a damaged file might hold, must still give a valid line in each combo
// and a valid page. The printer name mixes a control byte, markup and a byte above 127, and the
// dialog mode is out of range too.
TEST_F(LayoutDlgTest, LayoutsOfAnyValuesShowTheNearestChoice) {
  for (int source : {0, 9, -7}) {
    SCOPED_TRACE(source);
    TLayout layout("Odd", 50, source);
    layout.PageControl = 9;
    layout.PaperId = 999;
    layout.SetPrinterName("\x01<b>\xff</b>");
    ui_.messages.clear();
    TLayoutPDlg dlg(nullptr, layout, 9);
    dlg.FormShow();
    EXPECT_GE(dlg.Owner->currentIndex(), 0);
    EXPECT_GE(dlg.PaperType->currentIndex(), 0);
    EXPECT_GE(dlg.Sheets->currentIndex(), 0);
    EXPECT_EQ(dlg.PrtList->currentIndex(), 0);
    // The unknown printer is reported once; the other odd values are corrected without a message.
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, LoadStr(378));
  }
}

}  // namespace
