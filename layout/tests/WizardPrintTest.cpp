// The print wizard: its pages for each print kind with and without saving (Next and Back), the
// error page without layouts, the checks of the dates, layout and report-name pages, and a print
// of tagged entries through a stored listing to the recording target, kept as a quick report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "core/DataAccess.h"
#include "core/DiaryData.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "core/PaperList.h"
#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "core/tests/support/PrintFixture.h"
#include "frame/DateBox.h"
#include "frame/PrintCommands.h"
#include "layout/RunPrtDlg.h"
#include "layout/WizardPrint.h"
#include "layout/tests/FakePrintDevice.h"
#include "platform/ModalSeam.h"
#include "platform/PrintDevice.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// What the devices of the runs printed, kept after each device is gone.
struct TPrinted {
  // Grows over the whole test: each device appends its pages when it is destroyed, while copies
  // keeps just the value of the last device to go.
  std::vector<TRecordedPage> pages;
  int copies = 0;
};

// A device belongs to whoever called the factory and is gone by the time a test checks its
// results, so the recording is carried over to the fixture at destruction.
class TKeptDevice : public TFakePrintDevice {
 public:
  explicit TKeptDevice(TPrinted& printed) : printed_(printed) {}
  // The base part is still alive while this body runs, so pages and copies can be read here.
  ~TKeptDevice() override {
    printed_.pages.insert(printed_.pages.end(), pages.begin(), pages.end());
    printed_.copies = copies;
  }

 private:
  TPrinted& printed_;
};

// Every test starts from four stored layouts, one for each data source 1 to 4, and one stored
// quick report. The lists are freed again after saving, so a test has to open them itself, through
// TPrintListsScope or by running the wizard.
class WizardPrintTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // The lambda captures the fixture, which is why TearDown has to put the previous factory back.
    previousFactory_ = SetPrintDeviceFactory([this] { return std::make_unique<TKeptDevice>(printed_); });
    LoadPrintLists();
    for (auto [name, source] : {std::pair{"Listing", 1}, {"Alarms", 2}, {"Calls", 3}, {"Days", 4}})
      AddLayout(name, source)->PaperId = 0;  // A4 from the fake library
    // Only "Listing" receives an object, a single surname field in the body section, so a printed
    // page carries one text for each entry.
    TLayoutSections sections;
    sections[lsBody].push_back(CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0));
    sections[lsBody][0]->Height = 10;
    sections[lsBody][0]->Width = 80;
    SaveLayoutObjects(LayoutIdByName("Listing"), sections);
    // This report is the baseline for the later counts (one without saving, two after saving) and
    // the taken name in the duplicate check.
    AddQuickReport("Old Report")->LayoutId = LayoutIdByName("Listing");
    SaveLayoutList();
    SaveQuickReports();
    FreePrintLists();
  }
  void TearDown() override {
    SetPrintDeviceFactory(previousFactory_);
    PrintFixture::TearDown();
  }

  TPrinted printed_;
  TPrintDeviceFactory previousFactory_;
  // Built from the base fixture's dir_, which exists by then because base members are constructed
  // before those of the derived class.
  TDiaryData diary_{dir_.File("TEST.DRY")};
};

// The result is compared both with the wp constants and with the plain page numbers in the test
// tables.
int Page(const TWizardPrint& w) { return w.Sheets->currentIndex(); }

// Page 5 (dates) is absent for entries, pages 2 to 4 are absent for a diary, and page 9 (details)
// appears only when saving. The walk back must show the same pages in reverse.
TEST_F(WizardPrintTest, PagesOfEachPrintKindWithAndWithoutSaving) {
  struct Case {
    const char* name;
    int kind;  // 1 entries, 2 reminders, 3 call logs, 4 diary events
    bool save;
    std::vector<int> pages;
    int scope;
  };
  const std::vector<Case> cases{
      {"entries", 1, false, {1, 2, 3, 4, 6, 7, 8, 10}, 4},
      {"entries saved", 1, true, {1, 2, 3, 4, 6, 7, 8, 9, 10}, 4},
      {"reminders", 2, false, {1, 2, 3, 4, 5, 6, 7, 8, 10}, 4},
      {"call logs saved", 3, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4},
      {"diary", 4, false, {1, 5, 6, 7, 8, 10}, 0},
      {"diary saved", 4, true, {1, 5, 6, 7, 8, 9, 10}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPrintListsScope lists;
    // The data alone decides between book and diary: kind 4 passes only a diary, and no type
    // button is pressed for it.
    const TPrintData data = c.kind == 4 ? TPrintData{nullptr, &diary_, nullptr} : TPrintData{&Book(), nullptr, nullptr};
    TWizardPrint w(nullptr, data);
    w.FormShow();
    if (c.kind == 2) w.Type2->setChecked(true);
    if (c.kind == 3) w.Type3->setChecked(true);
    std::vector<int> forward{Page(w)};
    // No case has more than ten pages, so the limit of 12 ends the loop with a failed comparison
    // if Next refuses to move on.
    while (Page(w) != wpReady && forward.size() < 12) {
      // The choice has to be made before the click, because it decides whether page 8 leads to
      // page 9 or straight to 10.
      if (Page(w) == wpSave) w.QRSave->setChecked(c.save);
      // The details page refuses a blank or existing name, so a new one is entered to get past it.
      if (Page(w) == wpDetails) w.QRName->setEditText(QStringLiteral("New"));
      w.NextBtn->click();
      forward.push_back(Page(w));
    }
    EXPECT_EQ(forward, c.pages);
    EXPECT_EQ(w.DataSource, c.kind);
    EXPECT_EQ(w.Scope, c.scope);
    EXPECT_EQ(w.NextBtn->text(), QStringLiteral("Print"));
    if (c.kind == 2) {
      EXPECT_EQ(ToAnsi(w.RangeAll->text()), LoadStr(335));
    }
    if (c.kind == 3) {
      EXPECT_EQ(ToAnsi(w.RangeAll->text()), LoadStr(334));
    }
    // isHidden reports an explicit hide. isVisible would be false for every control here, as the
    // wizard window itself is not shown.
    EXPECT_EQ(w.IncludeAll->isHidden(), c.kind == 3);
    // SetUp adds the layouts in the order of their sources, so kind 3 is found at index 2,
    // "Calls". The box must offer just that one of the four.
    const std::string source = LayoutNameAt(c.kind - 1);
    EXPECT_EQ(ToAnsi(w.TUsed->currentText()), source);
    EXPECT_EQ(w.TUsed->count(), 1);
    std::vector<int> back{Page(w)};
    while (Page(w) != wpWelcome && back.size() < 12) {
      w.BackBtn->click();
      back.push_back(Page(w));
    }
    EXPECT_EQ(back, std::vector<int>(c.pages.rbegin(), c.pages.rend()));
    EXPECT_FALSE(w.BackBtn->isEnabled());
    EXPECT_EQ(w.NextBtn->text(), QStringLiteral("Next >"));
  }
}

TEST_F(WizardPrintTest, WithoutLayoutsTheErrorPageOffersTheDesigner) {
  {
    // The inner block ends the scope before the wizard runs, so the wizard works from the emptied
    // list that was saved.
    TPrintListsScope lists;
    while (LayoutCount() > 0) RemoveLayoutEntry(LayoutAt(0));
    SaveLayoutList();
  }
  // The command table is shared by the whole program. The copy is put back below, before the local
  // vector captured by the lambda goes out of scope.
  TPrintCommands saved = PrintCommands();
  std::vector<TBookData*> designed;
  PrintCommands().OpenPageDesigner = [&designed](TBookData* book) { designed.push_back(book); };
  // A book's data goes with the designer; a diary's does not.
  for (const TPrintData& data : {TPrintData{&Book(), nullptr, nullptr}, TPrintData{nullptr, &diary_, nullptr}}) {
    TModalScript script;
    script.Answer([](QDialog& d) {
      auto& w = static_cast<TWizardPrint&>(d);
      EXPECT_EQ(Page(w), wpError);
      EXPECT_EQ(w.NextBtn->text(), QStringLiteral("Layouts"));
      w.NextBtn->click();
      // The click on "Layouts" has already set the dialog's result. Returning mrNone leaves it
      // standing, as the check of the recorded result shows.
      return static_cast<int>(mrNone);
    });
    RunPrintWizard(data);
    EXPECT_EQ(script.asked.at(0).result, kWizardDesignerResult);
  }
  PrintCommands() = saved;
  EXPECT_EQ(designed, (std::vector<TBookData*>{&Book(), nullptr}));
}

// Messages and beeps add up over the test, so each refusal is checked by its position or by the
// running total.
TEST_F(WizardPrintTest, DatesLayoutAndNameAreCheckedBeforeTheNextPage) {
  TPrintListsScope lists;
  TWizardPrint w(nullptr, TPrintData{&Book(), nullptr, nullptr});
  w.FormShow();
  w.Type2->setChecked(true);
  // Reminders have a dates page, and four clicks lead from page 1 over 2, 3 and 4 to page 5.
  for (int i = 0; i < 4; ++i) w.NextBtn->click();
  ASSERT_EQ(Page(w), wpDates);
  w.RangeDates->setChecked(true);
  // The first date lies after the last one, so Next must show a message and stay on the page.
  w.DateBox->SetText("31/12/2100");
  w.EDateBox->SetText("01/01/1900");
  w.NextBtn->click();
  EXPECT_EQ(Page(w), wpDates);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(260));
  EXPECT_EQ(ui_.messages[0].heading, 1004);
  w.DateBox->SetText("01/01/1900");
  w.EDateBox->SetText("31/12/2100");
  w.NextBtn->click();
  ASSERT_EQ(Page(w), wpLayout);
  // With no layout selected the wizard only beeps. The message count stays at one until the name
  // check.
  w.TUsed->setCurrentIndex(-1);
  w.NextBtn->click();
  EXPECT_EQ(Page(w), wpLayout);
  EXPECT_EQ(ui_.beeps, 1);
  w.TUsed->setCurrentIndex(0);
  w.NextBtn->click();
  w.NextBtn->click();
  w.QRSave->setChecked(true);
  w.NextBtn->click();
  ASSERT_EQ(Page(w), wpDetails);
  // Differs from the stored "Old Report" only in case and outer blanks. The name must be trimmed,
  // written back to the box and still be recognised as taken.
  w.QRName->setEditText(QStringLiteral("  old REPORT "));
  w.NextBtn->click();
  EXPECT_EQ(Page(w), wpDetails);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].text, FmtLoadStr(340, {"old REPORT"}));
  EXPECT_EQ(w.QRName->currentText(), QStringLiteral("old REPORT"));
  w.QRName->setEditText(QStringLiteral("   "));
  w.NextBtn->click();
  EXPECT_EQ(Page(w), wpDetails);
  EXPECT_EQ(ui_.beeps, 2);

  TQReport report;
  w.NextBtn->setText(QStringLiteral("Next >"));
  // Scope and data source are set directly, without going back through the pages, to test only how
  // the wizard's state is copied into a report.
  w.Scope = 3;
  w.DataSource = 2;
  w.SpecifyOrder->setChecked(true);
  // The stored sort field is one more than the box index: index 5 gives 6. Without a chosen order
  // it is -1, as the printing test below shows.
  w.SortField->setCurrentIndex(5);
  w.StoreWizardReport(report);
  EXPECT_EQ(report.SortField, 6);
  EXPECT_FALSE(report.AllDates);
  EXPECT_DOUBLE_EQ(report.FirstDate, EncodeDate(1900, 1, 1));
  EXPECT_DOUBLE_EQ(report.LastDate, EncodeDate(2100, 12, 31));
  EXPECT_EQ(report.Scope, 3);
}

TEST_F(WizardPrintTest, PrintsTheTaggedEntriesAndKeepsTheReport) {
  AddNamed("Adams");
  // Adams stays untagged, so the name would turn up on the page if the scope were ignored.
  ToggleEntryTag(*AddNamed("Brown"));
  ToggleEntryTag(*AddNamed("Clark"));
  // The answers are used in the order the dialogs open: first the wizard, then the run dialog that
  // its last click leads to.
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& w = static_cast<TWizardPrint&>(d);
    w.NextBtn->click();  // type
    w.NextBtn->click();  // scope
    w.Scope3->setChecked(true);
    w.NextBtn->click();  // sort
    w.NextBtn->click();  // layout
    w.NextBtn->click();  // copies
    w.Copies->setValue(2);
    w.NextBtn->click();  // save
    w.QRSave->setChecked(true);
    w.NextBtn->click();  // details
    w.QRName->setEditText(QStringLiteral("Tagged"));
    w.LinkBox1->setChecked(true);
    w.NextBtn->click();  // ready
    EXPECT_EQ(Page(w), wpReady);
    w.NextBtn->click();  // the print
    return static_cast<int>(mrNone);
  });
  script.Answer([](QDialog& d) {
    // The script stands in for showing the dialog, so the activation that starts the run is called
    // by hand.
    static_cast<TRunPrtDlg&>(d).FormActivate();
    return static_cast<int>(mrNone);
  });
  RunPrintWizard(TPrintData{&Book(), nullptr, nullptr});
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[0].result, mrOK);
  ASSERT_EQ(printed_.pages.size(), 1u);
  std::vector<std::string> names;
  for (const auto& t : TFakePrintDevice::Texts(printed_.pages[0])) names.push_back(t.first);
  EXPECT_EQ(names, (std::vector<std::string>{"Brown", "Clark"}));
  // The number of copies reaches the device as a setting. The page itself is recorded once, not
  // twice.
  EXPECT_EQ(printed_.copies, 2);
  EXPECT_EQ(ReportLink(1), "Tagged");

  // Opened only after the wizard has finished, so the report is looked up in what was stored.
  TPrintListsScope lists;
  const TQReport* stored = FindQuickReport("Tagged");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Scope, 3);
  EXPECT_EQ(stored->Count, 2);
  EXPECT_EQ(stored->LayoutId, LayoutIdByName("Listing"));
  EXPECT_EQ(stored->SortField, -1);
  EXPECT_TRUE(stored->FirstAddressOnly);
  EXPECT_EQ(QuickReportCount(), 2);
}

TEST_F(WizardPrintTest, APrintWithoutSavingLeavesNoReportBehind) {
  AddNamed("Adams");
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& w = static_cast<TWizardPrint&>(d);
    while (Page(w) != wpReady) w.NextBtn->click();
    w.NextBtn->click();
    return static_cast<int>(mrNone);
  });
  script.Answer([](QDialog& d) {
    auto& run = static_cast<TRunPrtDlg&>(d);
    // A print that is not saved still runs from a report, which carries a standard name from the
    // string table.
    EXPECT_EQ(run.Report->GetName(), LoadStr(408));
    run.FormActivate();
    return static_cast<int>(mrNone);
  });
  RunPrintWizard(TPrintData{&Book(), nullptr, nullptr});
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(printed_.pages.size(), 1u);
  EXPECT_EQ(ReportLink(1), LoadStr(353));
  TPrintListsScope lists;
  // Only the "Old Report" from SetUp is left.
  EXPECT_EQ(QuickReportCount(), 1);
}

}  // namespace
