/*
 * Prints recorded pages through QPrinter, to a system printer or into a PDF file. Printer, paper,
 * orientation and copies are set first; then BeginJob opens a painter, EmitPage paints a page at a
 * time and EndJob or AbortJob closes it. A non-null painter_ marks an open job, and without one
 * the calls that emit, end or abort do nothing. The PDF entry is the last name in the list, which
 * SelectPrinter relies on for its fallback. CreatePrintDevice asks an installed factory first.
 */
#include "platform/PrintDevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <utility>

#include "platform/FileDialogs.h"
#include "platform/PainterCanvas.h"
#include "platform/TextCodec.h"

namespace {

TPrintDeviceFactory& Factory() {
  static TPrintDeviceFactory factory;
  return factory;
}

// Answers an invalid size for an unknown number, or for 256 without a positive width and length;
// SetPaper then keeps the current paper.
QPageSize PageSizeOf(int number, double width, double length) {
  if (number == 256) {
    if (width > 0 && length > 0)
      return QPageSize(QSizeF(width, length), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageSize();
  }
  const QPageSize::PageSizeId id = QPageSize::id(number);
  return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
}

}  // namespace

std::vector<std::string> SystemPrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(ToAnsi(name));
  names.emplace_back(kPdfPrinterName);
  return names;
}

TQtPrintDevice::TQtPrintDevice()
    : names_(SystemPrinterNames()), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // Puts the origin at the corner of the sheet instead of the printable area, as the canvas counts
  // its millimetres from there.
  printer_->setFullPage(true);
  SelectPrinter(-1);
}

TQtPrintDevice::~TQtPrintDevice() { AbortJob(); }

bool TQtPrintDevice::IsPdf() const { return index_ < 0 || names_[static_cast<std::size_t>(index_)] == kPdfPrinterName; }

// Any index outside the list means the default printer. With two queues and the PDF entry, -1
// gives 1 if the second queue is the default, and 2 (the PDF) if no queue matches.
void TQtPrintDevice::SelectPrinter(int index) {
  if (index < 0 || index >= static_cast<int>(names_.size())) {
    const std::string name = ToAnsi(QPrinterInfo::defaultPrinterName());
    index = static_cast<int>(names_.size()) - 1;
    for (std::size_t i = 0; i + 1 < names_.size(); ++i)
      if (!name.empty() && names_[i] == name) index = static_cast<int>(i);
  }
  index_ = index;
  if (IsPdf()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(FromAnsi(names_[static_cast<std::size_t>(index_)]));
  }
  printer_->setFullPage(true);
}

void TQtPrintDevice::SetOrientation(bool portrait) {
  printer_->setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void TQtPrintDevice::SetPaper(int number, double width, double length) {
  const QPageSize size = PageSizeOf(number, width, length);
  if (size.isValid()) printer_->setPageSize(size);
}

void TQtPrintDevice::SetCopies(int copies) {
  copies_ = copies < 1 ? 1 : copies;
  printer_->setCopyCount(copies_);
}

TPageSetup TQtPrintDevice::PageSetup() const {
  const QPageLayout layout = printer_->pageLayout();
  const QRectF full = layout.fullRect(QPageLayout::Millimeter);
  // The factor turns points into millimetres: a margin of 18 points becomes 6.35. A PDF has no
  // unprintable edge.
  const QMarginsF waste = IsPdf() ? QMarginsF() : layout.minimumMargins() * (25.4 / 72.0);
  TPageSetup setup;
  setup.Width = full.width();
  setup.Height = full.height();
  setup.LeftWaste = waste.left();
  setup.TopWaste = waste.top();
  setup.BottomWaste = waste.bottom();
  return setup;
}

bool TQtPrintDevice::SupportsPaper(int number, int& rotation) {
  if (IsPdf()) {
    rotation = 0;
    return number == 256 || QPageSize::id(number) != QPageSize::Custom;
  }
  rotation = 90;
  const QPrinterInfo info = QPrinterInfo::printerInfo(FromAnsi(names_[static_cast<std::size_t>(index_)]));
  // Paper is matched by its Windows number, and rotation is set to 90 even when the answer is
  // false.
  for (const QPageSize& size : info.supportedPageSizes())
    if (size.windowsId() == number) return true;
  return false;
}

bool TQtPrintDevice::BeginJob(const std::string& title) {
  printer_->setDocName(FromAnsi(title));
  if (IsPdf()) {
    TFileDialogRequest request;
    request.title = QStringLiteral("Print to File");
    request.filter = QStringLiteral("PDF Files (*.PDF)|*.PDF");
    request.defaultExt = QStringLiteral("PDF");
    request.fileName = QStringLiteral("*.PDF");
    request.fileMustExist = false;
    request.overwritePrompt = true;
    request.refuseReadOnly = true;
    const auto chosen = FileDialogs().SaveFile(request);
    // Cancel leaves before a painter exists, so no job is open.
    if (!chosen) return false;
    pdfFile_ = *chosen;
    // The file name has to be set before the painter begins, since begin opens the output.
    printer_->setOutputFileName(pdfFile_);
  }
  painter_ = std::make_unique<QPainter>();
  pages_ = 0;
  if (!painter_->begin(printer_.get())) {
    // A painter left here after a failed begin would pass for an open job.
    painter_.reset();
    return false;
  }
  return true;
}

void TQtPrintDevice::EmitPage(const TRecordedPage& page) {
  if (!painter_) return;
  // Pages are kept just when EndJob has to repeat them; otherwise the output makes the copies
  // itself.
  if (copies_ > 1 && !printer_->supportsMultipleCopies()) kept_.push_back(page);
  PaintPage(page);
}

void TQtPrintDevice::PaintPage(const TRecordedPage& page) {
  // begin has already opened the first sheet, so a new one is asked for from the second page on.
  // After the increment pages_ is the page number, counted from 1.
  if (pages_++ > 0) printer_->newPage();
  const double pixelsPerMM = printer_->resolution() / 25.4;
  TPainterCanvas canvas(*painter_, pixelsPerMM, PageSetup(), pages_);
  ReplayPage(page, canvas);
}

bool TQtPrintDevice::EndJob() {
  if (!painter_) return false;
  // The further copies, collated, where the output does not make them itself.
  for (int copy = 1; copy < copies_ && !kept_.empty(); ++copy)
    for (const TRecordedPage& page : kept_) PaintPage(page);
  // For 3 copies of pages 1 and 2 the loop above has run twice, giving 1 2 1 2 1 2 with the pages
  // already emitted. The pages must go before the next job, which would print them again.
  kept_.clear();
  const bool ok = painter_->end();
  painter_.reset();
  return ok;
}

void TQtPrintDevice::AbortJob() {
  if (!painter_) return;
  kept_.clear();
  // abort must come before end, which would otherwise finish the job as a normal one. The
  // destructor calls this too, for a job still open.
  printer_->abort();
  painter_->end();
  painter_.reset();
}

const IReportMeasurer& TQtPrintDevice::Measurer() const { return ReportMeasurer(); }

TPrintDeviceFactory SetPrintDeviceFactory(TPrintDeviceFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

std::unique_ptr<IPrintDevice> CreatePrintDevice() {
  // An empty factory, the initial state, means the Qt device.
  if (Factory()) return Factory()();
  return std::make_unique<TQtPrintDevice>();
}
