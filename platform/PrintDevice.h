// The program's printer side: the CUPS printers of QPrinterInfo and a PDF file, through QPrinter.
// The printer list is the CUPS queues followed by "Print to File (PDF)"; the default printer is
// the CUPS default, or the PDF entry on a machine without printers. A PDF job asks where to
// write the file (Cancel prints nothing) and writes nowhere else. Paper numbers are the
// printer's Windows numbers as QPageSize knows them; 256 is a custom size in millimetres.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PrintDevice.h"

// The printer list's names (CUPS queues and the PDF entry), as the layout details list them.
std::vector<std::string> SystemPrinterNames();

class TQtPrintDevice : public IPrintDevice {
 public:
  TQtPrintDevice();
  ~TQtPrintDevice() override;

  std::vector<std::string> PrinterNames() const override { return names_; }
  void SelectPrinter(int index) override;
  int PrinterIndex() const override { return index_; }
  void SetOrientation(bool portrait) override;
  void SetPaper(int number, double width, double length) override;
  void SetCopies(int copies) override;
  TPageSetup PageSetup() const override;
  bool SupportsPaper(int number, int& rotation) override;
  bool BeginJob(const std::string& title) override;
  void EmitPage(const TRecordedPage& page) override;
  bool EndJob() override;
  void AbortJob() override;
  // Paints one page (a new sheet after the first).
  void PaintPage(const TRecordedPage& page);
  const IReportMeasurer& Measurer() const override;

  // The PDF file a PDF job wrote (empty before).
  const QString& PdfFileName() const { return pdfFile_; }

 private:
  bool IsPdf() const;
  std::vector<std::string> names_;
  int index_ = -1;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
  int copies_ = 1;
  // The job's pages, kept to print the further copies where the output cannot (a PDF).
  std::vector<TRecordedPage> kept_;
  QString pdfFile_;
};

// The device print runs use: the Qt one unless a test installed its own (which the caller
// keeps). Answers the previous factory.
using TPrintDeviceFactory = std::function<std::unique_ptr<IPrintDevice>()>;
TPrintDeviceFactory SetPrintDeviceFactory(TPrintDeviceFactory factory);
std::unique_ptr<IPrintDevice> CreatePrintDevice();
