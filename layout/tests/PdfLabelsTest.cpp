// The sample labels printed into a PDF through Qt, read back with pdftotext -bbox: every entry's
// surname lies inside a label cell of its own, as text (not a picture of it). And a PDF job whose
// save dialog is cancelled writes nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <set>

#include "core/BookData.h"
#include "core/LayoutFields.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/Record.h"
#include "core/tests/support/PrintFixture.h"
#include "layout/ReportRun.h"
#include "platform/PrintDevice.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace fs = std::filesystem;

namespace {

// The repository's samples/ folder (layout/tests/data is three levels below the root).
std::string SamplesDir() {
  // Goes up three folders from the test data. A trailing slash in QDX_TEST_DATA would use up one
  // of the steps.
  return (fs::path(QDX_TEST_DATA).parent_path().parent_path().parent_path() / "samples").string();
}

// Runs the real print path on the sample book, its paper list and its layouts, with the PDF
// printer in place of a paper one.
class PdfLabelsTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // The sample files must be in the configuration folder before LoadPrintLists reads them.
    // copy_file throws if a file of that name is already there.
    for (const auto& f : fs::directory_iterator(SamplesDir() + "/config"))
      fs::copy_file(f.path(), fs::path(Options().ConfigDirectory) / f.path().filename());
    sample_ = LoadBook(SamplesDir() + "/SAMPLE.ADR", false);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use sample_
    // without checking it again.
    ASSERT_NE(sample_, nullptr);
    LoadPrintLists();
    // 112 papers in all; another count means that the sample paper file was not the one loaded.
    ASSERT_EQ(PaperList()->Count(), 18 + 17 + 77);  // the sample paper file holds the library's sizes
    TLayout* labels = FindLayoutByName("Address Labels (A4 3 x 7)");
    ASSERT_NE(labels, nullptr);
    labels->SetPrinterName(kPdfPrinterName);  // never a real printer from a test
  }

  std::unique_ptr<TBookData> sample_;
};

// Prints the labels, reads the position of each word back from the PDF and works out which label
// it fell on. A surname must end inside its label and share that label with no other entry.
TEST_F(PdfLabelsTest, TheSampleLabelsPutEachAddressOnItsOwnLabel) {
  const TQReport* report = FindQuickReport("Address Labels");
  ASSERT_NE(report, nullptr);
  const TPaper* paper = FindPaper(FindLayout(report->LayoutId)->PaperId);
  const QString pdf = QString::fromStdString(dir_.File("labels.pdf"));
  TScriptedFileDialogs dialogs;
  // The path has to be queued before Execute, which asks for the file name.
  dialogs.Answer(pdf);
  TQtPrintDevice device;
  TReportRun run(*report, sample_.get(), nullptr, nullptr, device, {});
  ASSERT_TRUE(run.Execute());
  ASSERT_TRUE(QFile::exists(pdf));

  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // Also false when pdftotext cannot be started, so the tool must be installed where the tests
  // run.
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
  // Captures the four edges of a word, then its text.
  const QRegularExpression word(QString::fromLatin1(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  struct Word {
    double x0, y0, x1, y1;
    QString text;
  };
  std::vector<Word> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    // The positions are in points of 1/72 inch and the paper sizes in millimetres: 72 points
    // become 25.4 mm.
    const double pt = 25.4 / 72;
    // A font may join letters, so that "fi" comes back as one character; this form splits it again
    // and lets the surname match.
    QString text = m.captured(5).normalized(QString::NormalizationForm_KC);  // ligatures as letters
    for (auto [entity, c] : {std::pair{"&amp;", "&"}, {"&apos;", "'"}, {"&#39;", "'"}, {"&quot;", "\""}})
      text.replace(QLatin1String(entity), QLatin1String(c));
    words.push_back({m.captured(1).toDouble() * pt, m.captured(2).toDouble() * pt, m.captured(3).toDouble() * pt,
                     m.captured(4).toDouble() * pt, text});
  }
  // The distance from the start of one label to the start of the next, gap included.
  const double pitchX = paper->LabelWidthMM() + paper->HorzGapMM();
  const double pitchY = paper->LabelHeightMM() + paper->VertGapMM();
  std::set<std::pair<int, int>> cells;
  int found = 0;
  for (const auto& entry : sample_->Entries()) {
    // The tool lists single words, so a surname of several words is looked up by its first one.
    const QString surname = FromAnsi(entry->GetField(efSurname)).split(QLatin1Char(' ')).front();
    if (surname.isEmpty()) continue;
    SCOPED_TRACE(surname.toStdString());
    // Takes the first match in the document. Two entries whose surnames start with the same word
    // would find the same spot and fail the cell check, so the sample's surnames must differ
    // there.
    auto w = std::find_if(words.begin(), words.end(), [&](const Word& x) { return x.text == surname; });
    ASSERT_NE(w, words.end());
    // The cast drops the fraction. With a margin of 7 and a pitch of 66, a word at 75 gives 68 /
    // 66 = 1.03, so column 1, the second label.
    const int column = static_cast<int>((w->x0 - paper->LeftMarginMM()) / pitchX);
    const int row = static_cast<int>((w->y0 - paper->TopMarginMM()) / pitchY);
    const double cellLeft = paper->LeftMarginMM() + column * pitchX;
    const double cellTop = paper->TopMarginMM() + row * pitchY;
    // The right and bottom edges are measured against the label without its gap, so text running
    // into the gap fails.
    EXPECT_LE(w->x1, cellLeft + paper->LabelWidthMM());
    EXPECT_LE(w->y1, cellTop + paper->LabelHeightMM());
    // insert reports false when the cell is already in the set, which means that another address
    // was printed there.
    EXPECT_TRUE(cells.insert({column, row}).second) << "a second address in cell " << column << "," << row;
    ++found;
  }
  // Entries without a surname are skipped, so this makes sure that the loop checked something.
  EXPECT_GE(found, 5);
}

TEST_F(PdfLabelsTest, CopiesOfAListingRepeatTheDocumentInThePdf) {
  FindLayoutByName("Entry Listing")->SetPrinterName(kPdfPrinterName);
  // A copy of the report, so that setting the count to 2 does not change the one in the shared
  // list.
  TQReport report = *FindQuickReport("Entry Listing");
  report.Count = 2;
  const QString pdf = QString::fromStdString(dir_.File("listing.pdf"));
  TScriptedFileDialogs dialogs;
  dialogs.Answer(pdf);
  TQtPrintDevice device;
  TReportRun run(report, sample_.get(), nullptr, nullptr, device, {});
  ASSERT_TRUE(run.Execute());
  // The run counts the pages of the document once; the second copy shows up only in the PDF, which
  // has two pages.
  EXPECT_EQ(run.PagesProduced(), 1);
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_EQ(html.count(QStringLiteral("<page ")), 2);
  EXPECT_EQ(html.count(QStringLiteral(">Listing</word>")), 2);  // the header of each copy
}

// A designer opened without a book shows the names the fields are stored under.
TEST_F(PdfLabelsTest, EveryEntryFieldOfTheSampleLayoutsIsStoredUnderItsName) {
  // Counts the fields looked at, as a test that found none would pass without proving anything.
  int fields = 0;
  for (int i = 0; i < LayoutCount(); ++i) {
    const TLayout* layout = LayoutAt(i);
    // Layouts with other data sources are left out.
    if (layout->DataSource != 1) continue;
    TLayoutSections sections;
    ASSERT_EQ(LoadLayoutObjects(layout->Id, nullptr, sections).State, TPrintFileState::Ok) << layout->GetName();
    for (const TLayoutSection& section : sections)
      for (const auto& object : section)
        for (int f = 0; f < object->Fields.Count(); ++f) {
          const TFields& field = *object->Fields.At(f);
          // Other kinds of field are passed over; the single-line and multi-line ones must carry a
          // stored text.
          if (field.Kind != fkSingleLine && field.Kind != fkMultiLine) continue;
          ++fields;
          EXPECT_FALSE(field.Text.empty()) << layout->GetName() << ": field code " << field.Code;
        }
  }
  EXPECT_GE(fields, 10);
}

// An empty path is how a file dialog reports Cancel. Execute must then return false and the device
// must hold no file name.
TEST_F(PdfLabelsTest, ACancelledSaveDialogPrintsNothing) {
  TScriptedFileDialogs dialogs;
  dialogs.Answer(QString());
  TQtPrintDevice device;
  TReportRun run(*FindQuickReport("Address Labels"), sample_.get(), nullptr, nullptr, device, {});
  EXPECT_FALSE(run.Execute());
  EXPECT_TRUE(device.PdfFileName().isEmpty());
}

}  // namespace
