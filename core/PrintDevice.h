// The printer side of a print run, by role: the printer list and selection, orientation, paper
// size and copies as the printer is asked for them, the page it then offers (size and
// unprintable margins in millimetres), and the job that receives the finished pages. The
// program's device is the CUPS printers and a PDF file through Qt (platform/PrintDevice.h);
// tests use a fake one with pages and margins of their own.
#pragma once

#include <string>
#include <vector>

#include "core/ReportRecorder.h"

// The printer list's entry that writes a PDF file.
inline constexpr const char kPdfPrinterName[] = "Print to File (PDF)";

class IPrintDevice {
 public:
  virtual ~IPrintDevice() = default;

  // The printer names in list order.
  virtual std::vector<std::string> PrinterNames() const = 0;
  // Selects printer index (-1 the system's default printer).
  virtual void SelectPrinter(int index) = 0;
  virtual int PrinterIndex() const = 0;
  virtual void SetOrientation(bool portrait) = 0;
  // The printer's paper number; for 256 the width and length in millimetres (0: only the
  // number is set).
  virtual void SetPaper(int number, double width, double length) = 0;
  virtual void SetCopies(int copies) = 0;
  // The page as the printer now offers it (oriented).
  virtual TPageSetup PageSetup() const = 0;
  // Whether the printer offers the paper number, and its landscape rotation (90, 270 or 0).
  virtual bool SupportsPaper(int number, int& rotation) = 0;

  // Starts the job (a PDF asks where to write it); false when it does not start.
  virtual bool BeginJob(const std::string& title) = 0;
  virtual void EmitPage(const TRecordedPage& page) = 0;
  // Ends the job; false when it failed.
  virtual bool EndJob() = 0;
  virtual void AbortJob() = 0;
  // What the measurer of this device's text is (the recorded pages break lines with it).
  virtual const IReportMeasurer& Measurer() const = 0;
};
