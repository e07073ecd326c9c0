// The export and import wizards and the template dialogs, worked through the modal seam: page
// flows, checks, the Export MRU section, the runs, and the template dialogs' store and Cancel.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/DiaryData.h"
#include "core/ExportMRU.h"
#include "core/ExportTemplates.h"
#include "core/ImportTemplates.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/SettingsHome.h"
#include "core/tests/support/TempDir.h"
#include "frame/DateBox.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"
#include "transfer/ExportTemplateDlg.h"
#include "transfer/ImportTemplateDlg.h"
#include "transfer/WizardExport.h"
#include "transfer/WizardImport.h"

namespace {

// Fixture with a book of two entries in a temporary directory and an open program ini, through
// which the tests read back what the wizards remember in Export MRU.
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFormats_ = FormatSettings();
    FormatSettings() = TFormatSettings();
    Options().ConfigDirectory = dir_.Path().string();
    OpenProgramIni();
    book_ = std::make_unique<TBookData>(dir_.File("BOOK.ADR"));
    // Added in reverse alphabetical order, so that an export with Jones before Smith can be told
    // from one that follows the order of entry. An entry is filled in as the current entry and
    // joins the book with AddCurrentEntry.
    for (const char* name : {"Smith", "Jones"}) {
      NewCurrentEntry(*book_);
      SetEntryField(*book_, efSurname, name);
      AddCurrentEntry(*book_);
    }
  }
  void TearDown() override { FormatSettings() = savedFormats_; }
  // Works the wizard with `work` and answers what it ended with.
  int Run(QDialog& wizard, std::function<void()> work) {
    // ExecModal returns only after the handler has run, which is why `work` and the test's locals
    // can be used by reference. The handler passes on d.result(), the value the dialog got when a
    // button in `work` closed it.
    TModalScript script;
    script.Answer([&](QDialog& d) {
      work();
      return d.result();
    });
    return ExecModal(wizard);
  }

  TSettingsHome home_;
  TTempDir dir_;
  TRecordingUI ui_;
  TFormatSettings savedFormats_;
  std::unique_ptr<TBookData> book_;
};

TEST_F(WizardTest, ExportOfEntriesRemembersTheFileAndTheTemplate) {
  const std::string file = dir_.File("out.csv");
  TWizardExport w;
  w.Book = book_.get();
  w.FileTitle = "BOOK.ADR";
  std::vector<int> pages;
  std::string entries, fields, type;
  const int result = Run(w, [&] {
    // Pages 0 and 1 are passed with their defaults, and the file is asked for on page 2. The
    // presses after that lead to pages 3, 4 and 5; on page 5 the Next button reads Export and does
    // the run.
    w.NextBtn->click();
    w.NextBtn->click();
    w.FUsed->setEditText(QString::fromStdString(file));
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    entries = w.LEntries->text().toStdString();
    fields = w.LFields->text().toStdString();
    type = w.LType->text().toStdString();
    EXPECT_EQ(w.NextBtn->text().toStdString(), "Export");
    w.NextBtn->click();
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(pages, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(entries, "2");
  EXPECT_EQ(fields, "17");
  EXPECT_EQ(type, "Address Book Entries");
  const std::string bytes = ReadBytes(file);
  EXPECT_NE(bytes.find("\"Jones\""), std::string::npos);
  EXPECT_LT(bytes.find("Jones"), bytes.find("Smith"));
  EXPECT_EQ(ReadExportMRUTemplate(ProgramIni(), etEntries), "Default Address Book Export");
  EXPECT_EQ(ReadExportMRULast(ProgramIni()), file);
  EXPECT_EQ(ReadExportMRUFiles(ProgramIni()), (std::vector<std::string>{file}));
}

TEST_F(WizardTest, ReminderExportSkipsTheAddressPageAndAnExistingFileAsks) {
  const std::string file = dir_.File("out.csv");
  WriteBytes(file, "old");
  // Put there to show that the remembered template changes with the type: after the reminder
  // export this one reads back empty and the one for reminders is set.
  WriteExportMRUTemplate(ProgramIni(), etEntries, "Default Address Book Export");
  TWizardExport w;
  w.Book = book_.get();
  std::vector<int> pages;
  Run(w, [&] {
    w.Type2->setChecked(true);
    w.NextBtn->click();
    w.NextBtn->click();
    w.FUsed->setEditText(QString::fromStdString(file));
    // The file exists, so this press stays on page 2 and shows Warning3. Once that is ticked, one
    // press leads to page 3 and the next straight to 5. Back from 5 has to skip page 4 as well and
    // land on 3.
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    // isHidden asks for the widget's own state; isVisible would also depend on its parents being
    // shown.
    EXPECT_FALSE(w.Warning3->isHidden());
    w.Warning3->setChecked(true);
    w.NextBtn->click();
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    w.BackBtn->click();
    pages.push_back(w.PageIndex());
    w.NextBtn->click();
    w.NextBtn->click();
  });
  EXPECT_EQ(pages, (std::vector<int>{2, 5, 3}));
  EXPECT_EQ(ReadExportMRUTemplate(ProgramIni(), etEntries), "");
  EXPECT_EQ(ReadExportMRUTemplate(ProgramIni(), etReminders), "Default Reminders Export");
  // Fourteen characters cover the first heading, its comma and the quote that opens the second, so
  // the old content was replaced and not added to.
  EXPECT_EQ(ReadBytes(file).substr(0, 14), "\"Entry Name\",\"");
}

TEST_F(WizardTest, DiaryDatesAreChecked) {
  TDiaryData diary(dir_.File("D.VDY"));
  TWizardExport w;
  w.Diary = &diary;
  w.IsBook = false;
  struct Case {
    const char* first;
    const char* second;
    int message;  // 0: accepted
  };
  // Dates are day first. The first pair sits on both outer limits and is accepted, while
  // 01/01/2101 is one day past the upper one. 02/01/2000 is 2 January, one day after its second
  // date, so that pair is out of order.
  const Case cases[] = {
      {"01/01/1900", "31/12/2100", 0},
      {"xx", "01/01/2000", 212},
      {"01/01/2000", "01/01/2101", 210},
      {"02/01/2000", "01/01/2000", 260},
  };
  std::vector<int> pages;
  Run(w, [&] {
    w.NextBtn->click();
    w.RangeDates->setChecked(true);
    for (const auto& c : cases) {
      w.DateBox->SetText(c.first);
      w.EDateBox->SetText(c.second);
      w.NextBtn->click();
      pages.push_back(w.PageIndex());
      // An accepted pair moves on to page 2, so the wizard is taken back to page 1 for the next
      // case; after a refused pair it is still there.
      if (w.PageIndex() == 2) w.BackBtn->click();
    }
  });
  EXPECT_EQ(pages, (std::vector<int>{2, 1, 1, 1}));
  // One message for each of the three refused pairs, in the order of the cases, and none for the
  // accepted one.
  ASSERT_EQ(ui_.messages.size(), 3u);
  EXPECT_EQ(ui_.messages[0].text, "Date Entered is Invalid \n\nPlease Re-specify in the Format dd/mm/yyyy");
  EXPECT_EQ(ui_.messages[1].heading, 1004);
  EXPECT_NE(ui_.messages[2].text.find("The Second Date may not be before the First Date"), std::string::npos);
}

TEST_F(WizardTest, ImportRefusesAFileWithoutRecordsAndImportsAnother) {
  const std::string headingOnly = dir_.File("h.csv");
  // The heading line does not count as a record: this file holds none and is refused, while the
  // two lines of the next file count as 1.
  WriteBytes(headingOnly, "Title,First,Surname\r\n");
  const std::string people = dir_.File("p.csv");
  WriteBytes(people, "Title,First,Surname\r\nDr,Ann,Brown\r\n");
  TWizardImport w;
  w.Book = book_.get();
  std::vector<int> pages;
  std::string warning;
  const int result = Run(w, [&] {
    w.NextBtn->click();
    w.FUsed->setEditText(QString::fromStdString(dir_.File("missing.csv")));
    // A file that does not exist keeps the wizard on page 1. The file with only a heading also
    // ends there after two presses, with the reason in Warning2, so another file can be chosen
    // without starting over.
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    w.FUsed->setEditText(QString::fromStdString(headingOnly));
    w.NextBtn->click();
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    warning = w.Warning2->text().toStdString();
    w.FUsed->setEditText(QString::fromStdString(people));
    w.NextBtn->click();
    w.NextBtn->click();
    pages.push_back(w.PageIndex());
    EXPECT_EQ(w.LEntries->text().toStdString(), "1");
    EXPECT_EQ(w.LFields->text().toStdString(), "21");
    w.NextBtn->click();
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(pages, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(warning, "Unable to validate file. Possible invalid file format");
  ASSERT_EQ(GetEntryCount(*book_), 3);
  // Brown is found at index 2, after the two entries of the fixture, although it would come first
  // by surname: GetEntry does not count in the order in which the export writes.
  EXPECT_EQ(GetEntry(*book_, 2)->GetField(efSurname), "Brown");
  EXPECT_EQ(ReadExportMRUTemplate(ProgramIni(), itBook), "Default Address Book Import");
}

TEST_F(WizardTest, DiaryImportOffersDiaryTemplatesOnly) {
  const std::string file = dir_.File("d.csv");
  WriteBytes(file, "Date,Alarm\r\n01/03/2024,09:30\r\n");
  TDiaryData diary(dir_.File("D.VDY"));
  TWizardImport w;
  w.Diary = &diary;
  w.IsBook = false;
  std::vector<std::string> offered;
  std::string range;
  Run(w, [&] {
    w.NextBtn->click();
    w.FUsed->setEditText(QString::fromStdString(file));
    // Leads to the template page, where the list is read. The next press shows the summary with
    // LRange, and the last one imports.
    w.NextBtn->click();
    for (int i = 0; i < w.TUsed->count(); ++i) offered.push_back(w.TUsed->itemText(i).toStdString());
    w.NextBtn->click();
    range = w.LRange->text().toStdString();
    w.NextBtn->click();
  });
  EXPECT_EQ(offered, (std::vector<std::string>{"Default Diary Event Import"}));
  EXPECT_EQ(range, "Diary Events");
  ASSERT_EQ(diary.Events().Count(), 1);
  // The time comes from the Alarm column, 09:30 in the file.
  EXPECT_TRUE(diary.Events().At(0)->HasTime());
}

TEST_F(WizardTest, ExportTemplateDialogStoresAndCancelRestores) {
  // The dialog is opened here without a wizard, so the test loads the templates itself and frees
  // them at the end.
  LoadExportTemplates();
  {
    TExportTemplateDlg dlg;
    dlg.Book = book_.get();
    dlg.Type = etEntries;
    dlg.FirstName = "Default Address Book Export";
    Run(dlg, [&] {
      EXPECT_EQ(dlg.Mapping->count(), 17);
      EXPECT_FALSE(dlg.DeleteBtn->isEnabled());
      // Emptying and refilling the list puts the fields in their own order, 0, 1, 2 and so on.
      // DownBtn then moves field 0 to the second row, which gives 1, 0, 2.
      dlg.DelAll->click();
      dlg.AddAll->click();
      dlg.Mapping->setCurrentRow(0);
      dlg.DownBtn->click();
      // Title dragged back to the fields, then dropped on the second export field: before it.
      const auto at = [&](int line) { return dlg.Mapping->visualItemRect(dlg.Mapping->item(line)).center(); };
      // DropAt takes the receiving list first, then the source list, the source row and the point.
      // From 1, 0, 2 this drop takes out field 0 and leaves 1, 2; the second puts it back before
      // 2, giving 1, 0, 2; the third moves field 1 down, giving 0, 1, 2, the order checked below.
      dlg.Lists->DropAt(TTwoListPicker::Available, TTwoListPicker::Chosen, 1, QPoint(5, 5));
      dlg.Lists->DropAt(TTwoListPicker::Chosen, TTwoListPicker::Available, 0, at(1));
      // A drag within the list moves the field to the place of the one under the mouse.
      dlg.Lists->DropAt(TTwoListPicker::Chosen, TTwoListPicker::Chosen, 0, at(1));
      dlg.F3->setChecked(true);
      dlg.F4->setText(";");
      dlg.Button1->click();
    });
  }
  const TExport& t = *FindExportTemplate("Default Address Book Export");
  EXPECT_EQ(t.GetColumn(0), 0);
  EXPECT_EQ(t.GetColumn(1), 1);
  EXPECT_EQ(t.GetColumn(2), 2);
  EXPECT_EQ(t.Separator(), ';');
  // Loading again shows that Button1 stored the template and did not just change it in memory. The
  // template is then looked up by name once more, and t is not used after this.
  LoadExportTemplates();
  EXPECT_EQ(FindExportTemplate("Default Address Book Export")->Separator(), ';');

  {
    TExportTemplateDlg dlg;
    dlg.Book = book_.get();
    dlg.Type = etReminders;
    Run(dlg, [&] {
      // Deletes a template while the dialog is open; Button2 has to bring it back, so the count
      // below is 4.
      DeleteExportTemplate(GetExportTemplate(0));
      dlg.F3->setChecked(true);
      dlg.Button2->click();
    });
  }
  EXPECT_EQ(ExportTemplateCount(), 4);
  FreeExportTemplates();
}

TEST_F(WizardTest, SaveAsUnderTheSameNameStoresIntoThatTemplate) {
  LoadExportTemplates();
  TExportTemplateDlg dlg;
  dlg.Book = book_.get();
  dlg.Type = etReminders;
  dlg.FirstName = "Default Reminders Export";
  TModalScript script;
  // Three dialogs are answered in the order in which they open: this one, then the two name
  // dialogs that Button4 opens from inside it. Their answers must be queued before ExecModal,
  // since this handler is still running when they are needed.
  script.Answer([&](QDialog&) {
    dlg.General1->setChecked(false);
    dlg.Button4->click();  // the name dialog below keeps the name it was given
    dlg.Button4->click();  // the second one is given a new name
    dlg.Button1->click();
    return dlg.result();
  });
  script.Answer(mrOK);
  script.Answer([](QDialog& d) {
    // The name dialog is created inside the template dialog and the test has no pointer to it, so
    // its widgets are found by object name. Renaming Edit1 or OKBtn would break this.
    d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Short reminders"));
    d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    return mrNone;
  });
  EXPECT_EQ(ExecModal(dlg), mrOK);
  // Four templates are loaded and only the second Save As adds one. The first kept the old name,
  // so it changed the existing template, whose heading line is now off.
  EXPECT_EQ(ExportTemplateCount(), 5);
  EXPECT_FALSE(FindExportTemplate("Default Reminders Export")->HeadingLine());
  ASSERT_TRUE(FindExportTemplate("Short reminders"));
  EXPECT_EQ(FindExportTemplate("Short reminders")->ExportType(), etReminders);
  EXPECT_EQ(dlg.SelectedName(), "Short reminders");
  FreeExportTemplates();
}

TEST_F(WizardTest, ImportTemplateDialogShowsLinksInOrderAndKeepsMissingColumns) {
  const std::string file = dir_.File("in.csv");
  WriteBytes(file, "A,B,C,D\r\n");
  LoadImportTemplates();
  TImport* t = AddImportTemplate("Mine", itBook);
  // Columns count from 0 in the template but from 1 on the screen, so column 2 is shown as "[03]
  // C". It is added before column 0 and therefore stands above "[01] A".
  t->GetFieldLink(0).AddColumn(2);
  t->GetFieldLink(0).AddColumn(0);
  t->GetFieldLink(1).AddColumn(2);  // taken by Title: dropped
  t->GetFieldLink(2).AddColumn(6);  // not in the file: kept
  std::vector<std::string> items;
  {
    TImportTemplateDlg dlg;
    dlg.Book = book_.get();
    dlg.Type = itBook;
    dlg.FileName = file;
    dlg.FirstName = "Mine";
    Run(dlg, [&] {
      for (int i = 0; i < 5; ++i) items.push_back(dlg.Mapping->item(i)->text().trimmed().toStdString());
      // The file has four columns; C and A are linked to Title, which leaves B and D to choose
      // from.
      EXPECT_EQ(dlg.Fields->count(), 2);
      // Column D dropped on First Name, then the link "[03] C" dropped on itself: one place down.
      dlg.Mapping->Dropped(dlg.Fields, 1, 3);
      // Row 1 is C and row 2 is A, so moving C one place down turns Title's columns from 2, 0 into
      // 0, 2.
      dlg.Mapping->Dropped(dlg.Mapping, 1, 1);
      dlg.Button1->click();
    });
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Title", "[03] C", "[01] A", "First Name", "Surname"}));
  // Looked up again by name, so that the test does not rely on the dialog having kept the same
  // object.
  t = FindImportTemplate("Mine");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetFieldLink(0).ColumnOf(0), 0);
  EXPECT_EQ(t->GetFieldLink(0).ColumnOf(1), 2);
  ASSERT_EQ(t->GetFieldLink(1).Count(), 1);
  EXPECT_EQ(t->GetFieldLink(1).ColumnOf(0), 3);
  EXPECT_EQ(t->GetFieldLink(2).ColumnOf(0), 6);
  FreeImportTemplates();
}

}  // namespace
