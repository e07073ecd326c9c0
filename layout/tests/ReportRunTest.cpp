// The print run against a fake printer: label cells and the starting label, the labels modes,
// page controls, header and footer records, envelopes by feed position, copies and paper
// requests, Cancel, and the preview file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Address.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PreviewFile.h"
#include "core/QuickReports.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/tests/support/PrintFixture.h"
#include "layout/ReportRun.h"
#include "layout/tests/FakePrintDevice.h"

namespace {

// Prints reports to a fake device that records the texts of each page with their positions in
// millimetres. SetUp replaces the shared paper, layout and quick-report lists, and TearDown clears
// them again. A test calls MakeLayout, which saves a layout and points report_ at it, adds people,
// and calls Run, which builds a fresh TReportRun over the same device_. That device lives through
// the whole test, so a test that runs more than once empties device_.pages before it looks at the
// next result.
class ReportRunTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    SetPaperList(std::make_unique<TPaperList>());
    SetLayoutList(std::make_unique<TLayoutList>());
    SetQuickReportList(std::make_unique<TQReportList>());
    // The list owns the papers; labels_, listing_ and envelope_ are plain pointers into it and are
    // valid until TearDown replaces the list.
    labels_ = PaperList()->AddPaper("Labels", ptLabelSheet);
    labels_->Units = puMillimetres;
    // Three labels of 70 mm fill the 210 mm width. A row takes 40 + 1 mm, so the rows start at 8,
    // 49, 90 and so on, and a sheet holds 21 labels.
    labels_->SheetWidth = 210, labels_->SheetHeight = 297;
    labels_->LabelWidth = 70, labels_->LabelHeight = 40;
    labels_->LabelsAcross = 3, labels_->LabelsDown = 7;
    labels_->TopMargin = 8, labels_->LeftMargin = 0;
    labels_->HorzGap = 0, labels_->VertGap = 1;
    labels_->WinPaper = 9;
    listing_ = PaperList()->AddPaper("Listing", ptListing);
    listing_->Units = puMillimetres;
    // An odd size with no WinPaper number set, which makes the run ask for a sheet by its
    // measurements.
    listing_->SheetWidth = 100, listing_->SheetHeight = 150;
    envelope_ = PaperList()->AddPaper("DL", ptEnvelope);
    envelope_->Units = puMillimetres;
    envelope_->SheetWidth = 110, envelope_->SheetHeight = 220;
    envelope_->WinPaper = 27;
    report_.Scope = 4;
  }
  void TearDown() override {
    // Drops a selection that a failed test may have left, before the lists and the base fixture
    // go.
    FreeRecordSelection();
    SetPaperList(nullptr);
    SetLayoutList(nullptr);
    SetQuickReportList(nullptr);
    PrintFixture::TearDown();
  }

  // A layout on the paper with one surname box in the body (and header and footer boxes when
  // asked), saved to its file.
  TLayout* MakeLayout(const TPaper* paper, int pageControl = 3, bool headerAndFooter = false) {
    // NextId makes the name different for each layout in the list.
    TLayout* layout = LayoutList()->AddLayout("L" + std::to_string(LayoutList()->NextId), 1);
    layout->PaperId = paper->Id;
    layout->PageControl = pageControl;
    layout->HeaderOn = layout->FooterOn = headerAndFooter;
    layout->HeaderHeight = layout->FooterHeight = 20;
    TLayoutSections sections;
    auto box = CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0);
    box->Font.Size = 10;  // 5 mm lines
    // The box ends 15 mm down, at 5 + 10, which gives the body height that the listing test counts
    // with.
    box->Left = 5, box->Top = 5, box->Width = 60, box->Height = 10;
    sections[lsBody].push_back(std::move(box));
    if (headerAndFooter) {
      auto head = CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0);
      head->Font.Size = 10;
      head->Left = 0, head->Top = 0, head->Width = 60, head->Height = 10;
      TFieldsList fields;
      AddField("Title", 0, 0, true, fields);
      auto foot = CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0);
      // The font must be copied here, because head is moved into its section further down and is
      // null afterwards.
      foot->Font = head->Font;
      foot->Left = 0, foot->Top = 0, foot->Width = 60, foot->Height = 10;
      // The field's own text is not what prints: the listing test finds a record's surname in the
      // footer.
      foot->Fields.At(0)->Text = "Foot";
      sections[lsHeader].push_back(std::move(head));
      sections[lsFooter].push_back(std::move(foot));
    }
    // The run gets just the report with its layout id, so the boxes must be in the file before Run
    // is called.
    EXPECT_TRUE(SaveLayoutObjects(layout->Id, sections));
    report_.LayoutId = layout->Id;
    return layout;
  }

  // Pads the number to three digits, so 7 becomes P007 and name order equals number order up to
  // 999. The min keeps the unsigned subtraction from wrapping for longer numbers. The entries have
  // no addresses.
  void AddPeople(int n) {
    for (int i = 0; i < n; ++i) {
      const std::string number = std::to_string(i);
      AddNamed("P" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number);
    }
  }

  // An empty preview name prints to device_; any other name writes the pages to that file.
  bool Run(TReportRunHooks hooks = {}, const std::string& preview = {}) {
    TReportRun run(report_, &Book(), nullptr, nullptr, device_, std::move(hooks));
    return run.Execute(preview);
  }

  TQReport report_{"R"};
  TFakePrintDevice device_;
  TPaper* labels_ = nullptr;
  TPaper* listing_ = nullptr;
  TPaper* envelope_ = nullptr;
};

// The first text is at the label margins plus the box offset, 0 + 5 and 8 + 5. The second is one
// label width on, 5 + 70, and the fourth starts the next row, 13 + 41.
TEST_F(ReportRunTest, LabelsFillTheCellsRowByRowAndTheTwentySecondStartsAPage) {
  MakeLayout(labels_);
  AddPeople(22);
  ASSERT_TRUE(Run());
  ASSERT_EQ(device_.pages.size(), 2u);
  const auto first = TFakePrintDevice::Texts(device_.pages[0]);
  ASSERT_EQ(first.size(), 21u);
  EXPECT_EQ(first[0].first, "P000");
  EXPECT_EQ(first[0].second, std::make_pair(5.0, 13.0));  // no unprintable margin on labels
  EXPECT_EQ(first[1].second, std::make_pair(75.0, 13.0));
  EXPECT_EQ(first[3].second, std::make_pair(5.0, 13.0 + 41));
  const auto second = TFakePrintDevice::Texts(device_.pages[1]);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].second, std::make_pair(5.0, 13.0));
  EXPECT_EQ(device_.copies, 1);
  EXPECT_TRUE(device_.ended);
  // The selection made for the run must not outlive it.
  EXPECT_FALSE(HasRecordSelection());
}

// Label 5 is the middle one of the second row: 5 + 70 = 75 across and 13 + 41 = 54 down. In the
// two cases that print several labels per entry, the fourth text shows where the second row
// begins. A start of 0, from a closed prompt, begins at label 1.
TEST_F(ReportRunTest, StartingLabelAndLabelsModes) {
  MakeLayout(labels_);
  AddPeople(2);
  struct Case {
    const char* name;
    int mode, count, start;
    std::vector<std::pair<double, double>> cells;  // the first texts' positions
  };
  const Case cases[] = {
      {"starting label 5", lmCount, 1, 5, {{75, 54}, {145, 54}}},
      {"closed prompt", lmCount, 1, 0, {{5, 13}, {75, 13}}},
      {"one row each", lmOneRow, 1, 1, {{5, 13}, {75, 13}, {145, 13}, {5, 54}}},
      {"two each", lmCount, 2, 1, {{5, 13}, {75, 13}, {145, 13}, {5, 54}}},
      {"count 0 counts as 1", lmCount, 0, 1, {{5, 13}, {75, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report_.LabelsMode = c.mode;
    report_.Count = c.count;
    // Makes the run call AskStartLabel; the hook receives the number of labels on a sheet, 3 x 7 =
    // 21.
    report_.StartingLabelPrompt = true;
    device_.pages.clear();
    int asked = 0;
    TReportRunHooks hooks;
    hooks.AskStartLabel = [&](int count) {
      asked = count;
      return c.start;
    };
    ASSERT_TRUE(Run(hooks));
    EXPECT_EQ(asked, 21);
    const auto texts = TFakePrintDevice::Texts(device_.pages.at(0));
    ASSERT_GE(texts.size(), c.cells.size());
    for (std::size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(texts[i].second, c.cells[i]) << i;
  }
  report_.LabelsMode = lmFullSheet;
  report_.StartingLabelPrompt = false;
  device_.pages.clear();
  ASSERT_TRUE(Run());
  EXPECT_EQ(device_.pages.size(), 2u);  // a full sheet per entry

  // Counts from a damaged paper file: below 1 one label, above 99 as 99.
  labels_->LabelsAcross = 0;
  labels_->LabelsDown = 30000;
  device_.pages.clear();
  ASSERT_TRUE(Run());
  // The full-sheet mode is still on, so two people give two sheets, now of 1 x 99 labels.
  ASSERT_EQ(device_.pages.size(), 2u);
  EXPECT_EQ(TFakePrintDevice::Texts(device_.pages[0]).size(), 99u);
}

// The first body text is at 4 + 5 across and 5 + 20 + 5 down: margin, header height and box
// offset. Of 30 people 16 fit on page one, so the next page opens with P016 in its header.
TEST_F(ReportRunTest, ListingsBreakByPageControlAndCarryHeaderAndFooterRecords) {
  listing_->SheetHeight = 297;
  listing_->SheetWidth = 210;
  listing_->WinPaper = 9;
  MakeLayout(listing_, pcAutomatic, true);
  AddPeople(30);
  ASSERT_TRUE(Run());
  // Bodies of 15 mm from 5 + 20 down to 297 - 6 - 20: 16 a page.
  ASSERT_EQ(device_.pages.size(), 2u);
  const auto first = TFakePrintDevice::Texts(device_.pages[0]);
  ASSERT_EQ(first.size(), 1u + 16 + 1);
  EXPECT_EQ(first[0].first, "P000");                      // header: the first record of the page
  EXPECT_EQ(first[0].second, std::make_pair(4.0, 5.0));   // at the unprintable margins
  EXPECT_EQ(first[1].second, std::make_pair(9.0, 30.0));  // body below the header
  EXPECT_EQ(first.back().first, "P015");                  // footer: the last record printed
  EXPECT_EQ(first.back().second, std::make_pair(4.0, 271.0));
  EXPECT_EQ(TFakePrintDevice::Texts(device_.pages[1])[0].first, "P016");

  // Changed in the list and not saved again: the run takes page control from there and the boxes
  // from the file.
  LayoutList()->At(0)->PageControl = pcEntryChange;
  device_.pages.clear();
  // Each address now counts as a record, so 30 entries make 60 records, two to a page.
  report_.FirstAddressOnly = false;
  for (auto& e : Book().Entries()) {
    e->Addresses().Add(std::make_unique<TAddress>(1));
    e->Addresses().Add(std::make_unique<TAddress>(1));
  }
  ASSERT_TRUE(Run());
  EXPECT_EQ(device_.pages.size(), 30u);  // each entry (both addresses) on a page of its own
  EXPECT_EQ(TFakePrintDevice::Texts(device_.pages[3]).size(), 1u + 2 + 1);
}

// With the setting left at its default, entries without an address do print, as the other label
// tests show. Here they must be skipped before a label is used up, so P001 gets the first label.
TEST_F(ReportRunTest, AnEntryWithoutAddressesPrintsNothingWhenEveryAddressIsAsked) {
  MakeLayout(labels_);
  AddPeople(3);
  Book().Entries().Get(1)->Addresses().Add(std::make_unique<TAddress>(1));
  report_.FirstAddressOnly = false;
  ASSERT_TRUE(Run());
  const auto texts = TFakePrintDevice::Texts(device_.pages.at(0));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].first, "P001");
  EXPECT_EQ(texts[0].second, std::make_pair(5.0, 13.0));  // no blank label before it
}

TEST_F(ReportRunTest, PaperRequestsCopiesAndOrientation) {
  MakeLayout(listing_);
  AddPeople(1);
  report_.Count = 3;
  ASSERT_TRUE(Run());
  ASSERT_GE(device_.papers.size(), 2u);
  EXPECT_EQ(device_.papers[0].number, 9);  // the country's default first
  // The last request carries the paper's own measurements, because the listing has no number to
  // ask for.
  EXPECT_EQ(device_.papers.back().number, 256);
  EXPECT_DOUBLE_EQ(device_.papers.back().width, 100);
  EXPECT_DOUBLE_EQ(device_.papers.back().length, 150);
  // On a listing, Count goes to the printer as copies; on labels it repeats the label instead. A
  // count below 1 prints one copy.
  EXPECT_EQ(device_.copies, 3);
  report_.Count = -2;
  ASSERT_TRUE(Run());
  EXPECT_EQ(device_.copies, 1);
}

// The expected position is the box offset of 5, plus the margin of 4 across or 5 down, plus the
// feed's offset. Feed 1 face down gives 5 + 4 - 10 = -1, so a text may lie left of the sheet.
TEST_F(ReportRunTest, EnvelopesThePrinterDoesNotOfferArePlacedByTheirFeed) {
  TLayout* layout = MakeLayout(envelope_);
  (void)layout;
  AddPeople(2);
  struct Case {
    int feed;
    bool faceUp;
    double left, top;
  };
  // PW 210, PH 297 (A4), w 220 and h 110 after the landscape exchange, rotation 90.
  const Case cases[] = {{1, false, 210 - 220, 0}, {1, true, 0, 0},           {2, false, 105 - 110, 0},
                        {4, false, 297 - 110, 0}, {5, false, 297 - 110, -5}, {6, true, 297 - 110, 0}};
  // Leaves out the envelope's number, 27, so the run has to place the envelope on another sheet.
  device_.offered = {1, 9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed * 10 + c.faceUp);
    envelope_->EnvelopeFeed = c.feed;
    envelope_->FaceUp = c.faceUp;
    device_.pages.clear();
    ASSERT_TRUE(Run());
    ASSERT_EQ(device_.pages.size(), 2u);  // one record a page
    const auto texts = TFakePrintDevice::Texts(device_.pages[0]);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_DOUBLE_EQ(texts[0].second.first, 5 + 4 + c.left);
    EXPECT_DOUBLE_EQ(texts[0].second.second, 5 + 5 + c.top);
  }
  device_.offered = {27};
  device_.pages.clear();
  ASSERT_TRUE(Run());
  EXPECT_DOUBLE_EQ(TFakePrintDevice::Texts(device_.pages[0])[0].second.first, 9);  // no offset
  EXPECT_FALSE(device_.portrait);
}

TEST_F(ReportRunTest, CancelStopsBeforeTheNextRecordAndAbortsTheJob) {
  MakeLayout(labels_);
  AddPeople(5);
  int asked = 0;
  TReportRunHooks hooks;
  // The hook is asked once before each record: calls 1 and 2 let two labels through and call 3
  // stops the run.
  hooks.ShouldStop = [&] { return ++asked > 2; };
  EXPECT_FALSE(Run(hooks));
  EXPECT_TRUE(device_.aborted);
  EXPECT_FALSE(device_.ended);
  // The page already begun stays in the fake device, which is how the two printed labels can be
  // counted.
  EXPECT_EQ(TFakePrintDevice::Texts(device_.pages.at(0)).size(), 2u);
  EXPECT_FALSE(HasRecordSelection());
}

TEST_F(ReportRunTest, AMissingLayoutStartsNoJob) {
  report_.LayoutId = 77;
  AddPeople(1);
  EXPECT_FALSE(Run());
  EXPECT_FALSE(device_.began);
  EXPECT_TRUE(device_.pages.empty());
}

TEST_F(ReportRunTest, APreviewRunWritesEveryPageToItsFile) {
  MakeLayout(labels_);
  AddPeople(22);
  const std::string file = dir_.File("preview.tmp");
  ASSERT_TRUE(Run({}, file));
  // The device is passed in here too, but a preview run must not start a job on it.
  EXPECT_FALSE(device_.began);
  TPreviewFile preview;
  ASSERT_TRUE(preview.Open(file));
  EXPECT_EQ(preview.PageCount(), 2);
  EXPECT_EQ(preview.Copies(), 1);
  TRecordedPage page;
  // Pages count from 0, so this is the second one, with the 22nd person on it.
  ASSERT_TRUE(preview.ReadPage(1, page));
  EXPECT_EQ(TFakePrintDevice::Texts(page).at(0).first, "P021");
}

}  // namespace
