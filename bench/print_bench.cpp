// Printing: labels of the tagged entries of a 100,000-entry book through a 3 x 7 label layout,
// 1,000 and 10,000 of them, into the recorded pages (BM_LabelRun) and into a PDF file through Qt
// (BM_PdfRun): ten times the labels should take at most about twelve times as long. And one page
// of a preview file painted at 100 % (BM_PreviewPage), from a file of 50 and of 500 pages: the
// same time whatever the file's length. BM_WizardReport runs the print wizard's report of all
// entries as labels over books of 10,000 and 100,000 entries.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/BenchWorkDir.h"
#include "core/BookData.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PreviewFile.h"
#include "core/ProgramSettings.h"
#include "core/QuickReports.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/Strings.h"
#include "core/tests/support/SampleBook.h"
#include "layout/ReportRun.h"
#include "layout/WizardPrint.h"
#include "platform/FileDialogs.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintDevice.h"

namespace {

constexpr int kBookEntries = 100000;

// A printer that keeps nothing: the run records its pages and drops them.
class TNullDevice : public IPrintDevice {
 public:
  std::vector<std::string> PrinterNames() const override { return {kPdfPrinterName}; }
  void SelectPrinter(int) override {}
  int PrinterIndex() const override { return 0; }
  void SetOrientation(bool) override {}
  void SetPaper(int, double, double) override {}
  void SetCopies(int) override {}
  TPageSetup PageSetup() const override { return {}; }
  bool SupportsPaper(int, int& rotation) override {
    rotation = 0;
    return true;
  }
  bool BeginJob(const std::string&) override { return true; }
  void EmitPage(const TRecordedPage& page) override { benchmark::DoNotOptimize(page.Calls.data()); }
  bool EndJob() override { return true; }
  void AbortJob() override {}
  const IReportMeasurer& Measurer() const override { return ReportMeasurer(); }
};

TBookData& Book() {
  static std::unique_ptr<TBookData> book = sample_book::MakeBook(WorkDir() + "/print.adr", kBookEntries);
  return *book;
}

void TagFirst(int n) {
  int i = 0;
  for (auto& e : Book().Entries()) e->SetTagged(i++ < n);
}

// The print lists of the run: an A4 3 x 7 label sheet and a layout with a name and an address box.
const TQReport& LabelReport() {
  static TQReport report = [] {
    Options().ConfigDirectory = WorkDir();
    SetPaperList(std::make_unique<TPaperList>());
    TPaper* paper = PaperList()->AddPaper("A4 3 x 7", ptLabelSheet);
    paper->Units = puMillimetres;
    paper->WinPaper = 9;
    paper->SheetWidth = 210, paper->SheetHeight = 297;
    paper->LabelWidth = 63.5, paper->LabelHeight = 38.1;
    paper->LabelsAcross = 3, paper->LabelsDown = 7;
    paper->TopMargin = 15.1, paper->LeftMargin = 7.2, paper->HorzGap = 2.5;
    SetLayoutList(std::make_unique<TLayoutList>());
    TLayout* layout = AddLayout("Labels", 1);
    layout->PaperId = paper->Id;
    layout->SetPrinterName(kPdfPrinterName);
    TLayoutSections sections;
    auto name = CreateLayoutObject(okDataField, 1, "Name", 19, false, 0);
    name->Left = 4, name->Top = 3, name->Width = 55, name->Height = 6, name->Font.Size = 10;
    auto address = CreateLayoutObject(okMultiLineField, 1, "Address", 5, false, 0);
    address->Left = 4, address->Top = 9, address->Width = 55, address->Height = 26, address->Font.Size = 9;
    sections[lsBody].push_back(std::move(name));
    sections[lsBody].push_back(std::move(address));
    if (!SaveLayoutObjects(layout->Id, sections)) std::abort();
    TQReport r("Labels");
    r.LayoutId = layout->Id;
    r.Scope = 3;
    return r;
  }();
  return report;
}

void BM_LabelRun(benchmark::State& state) {
  const TQReport& report = LabelReport();
  TagFirst(static_cast<int>(state.range(0)));
  TNullDevice device;
  for (auto _ : state) {
    TReportRun run(report, &Book(), nullptr, nullptr, device, {});
    if (!run.Execute()) state.SkipWithError("the run did not complete");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Answers the PDF's save dialog.
class TPdfAnswer : public IFileDialogs {
 public:
  std::optional<TFileChoice> OpenFile(const TFileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> SaveFile(const TFileDialogRequest&) override {
    return QString::fromStdString(WorkDir() + "/labels.pdf");
  }
  std::optional<QString> ChooseDirectory(const QString&, const QString&) override { return std::nullopt; }
};

void BM_PdfRun(benchmark::State& state) {
  const TQReport& report = LabelReport();
  TagFirst(static_cast<int>(state.range(0)));
  TPdfAnswer answer;
  IFileDialogs* previous = SetFileDialogs(&answer);
  for (auto _ : state) {
    TQtPrintDevice device;
    TReportRun run(report, &Book(), nullptr, nullptr, device, {});
    if (!run.Execute()) state.SkipWithError("the run did not complete");
  }
  SetFileDialogs(previous);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A preview file of n pages of 21 labels, made once.
const std::string& PreviewFile(int pages) {
  static std::map<int, std::string> files;
  auto& name = files[pages];
  if (!name.empty()) return name;
  name = WorkDir() + "/preview-" + std::to_string(pages) + ".tmp";
  const TQReport& report = LabelReport();
  TagFirst(pages * 21);
  TNullDevice device;
  TReportRun run(report, &Book(), nullptr, nullptr, device, {});
  if (!run.Execute(name)) std::abort();
  return name;
}

void BM_PreviewPage(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string& name = PreviewFile(pages);
  TPreviewFile file;
  if (!file.Open(name) || file.PageCount() != pages) std::abort();
  const double scale = 96 / 25.4;
  QImage image(static_cast<int>(file.PageWidth() * scale), static_cast<int>(file.PageHeight() * scale),
               QImage::Format_RGB32);
  TPageSetup setup;
  setup.Width = file.PageWidth(), setup.Height = file.PageHeight();
  int page = 0;
  for (auto _ : state) {
    TRecordedPage recorded;
    file.ReadPage(page, recorded);
    QPainter painter(&image);
    PaintRecordedPage(painter, scale, setup, recorded, page + 1);
    page = (page + 37) % pages;
  }
}

// The report the print wizard stores for all entries of a book through the 3 x 7 label layout,
// one label each, run over books of 10,000 and 100,000 entries: ten times the entries should take
// at most about twelve times as long.
void BM_WizardReport(benchmark::State& state) {
  LabelReport();  // the print lists
  const int entries = static_cast<int>(state.range(0));
  static std::map<int, std::unique_ptr<TBookData>> books;
  auto& book = books[entries];
  if (!book) book = sample_book::MakeBook(WorkDir() + "/wizard" + std::to_string(entries) + ".adr", entries);
  TWizardPrint wizard(nullptr, TPrintData{book.get(), nullptr, nullptr});
  wizard.FormShow();
  wizard.FillWizardLayouts("Labels");
  wizard.Sheets->setCurrentIndex(wpReady);
  TQReport report(LoadStr(408));
  wizard.StoreWizardReport(report);
  if (report.Scope != 4 || report.LabelsMode != lmCount || report.Count != 1) state.SkipWithError("not the report");
  TNullDevice device;
  for (auto _ : state) {
    TReportRun run(report, book.get(), nullptr, nullptr, device, {});
    if (!run.Execute()) state.SkipWithError("the run did not complete");
  }
  state.SetItemsProcessed(state.iterations() * entries);
}

}  // namespace

BENCHMARK(BM_WizardReport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PreviewPage)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("XDG_CONFIG_HOME", WorkDir().c_str(), 1);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RunBenchmarksInWorkDir(argc, argv);
}
