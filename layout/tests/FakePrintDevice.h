// A printer side for tests: a few named printers, pages of the requested paper from a table of
// paper numbers (or a custom size), fixed unprintable margins, and a record of every request
// and every page emitted.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/PrintDevice.h"
#include "core/ReportRecorder.h"

class TFakePrintDevice : public IPrintDevice {
 public:
  struct PaperRequest {
    int number;
    double width, length;
  };

  std::vector<std::string> names{"Office", "Label Printer", kPdfPrinterName};
  int defaultIndex = 0;
  std::vector<int> offered{1, 9, 256};  // paper numbers the printers offer
  int rotation = 90;
  double leftWaste = 4, topWaste = 5, bottomWaste = 6;
  bool startJob = true;

  int index = -1;
  bool portrait = true;
  int copies = 0;
  std::vector<PaperRequest> papers;
  std::vector<TRecordedPage> pages;
  bool began = false, ended = false, aborted = false;

  std::vector<std::string> PrinterNames() const override { return names; }
  void SelectPrinter(int i) override { index = i < 0 ? defaultIndex : i; }
  int PrinterIndex() const override { return index; }
  void SetOrientation(bool p) override { portrait = p; }
  void SetPaper(int number, double width, double length) override {
    papers.push_back({number, width, length});
    if (number == 256 && width > 0 && length > 0) {
      w_ = width, h_ = length;
    } else if (number == 1) {
      w_ = 215.9, h_ = 279.4;
    } else if (number == 9) {
      w_ = 210, h_ = 297;
    } else if (number == 27) {
      w_ = 110, h_ = 220;
    }
  }
  void SetCopies(int c) override { copies = c; }
  TPageSetup PageSetup() const override {
    const double shortSide = std::min(w_, h_), longSide = std::max(w_, h_);
    TPageSetup s;
    s.Width = portrait ? shortSide : longSide;
    s.Height = portrait ? longSide : shortSide;
    s.LeftWaste = leftWaste, s.TopWaste = topWaste, s.BottomWaste = bottomWaste;
    return s;
  }
  bool SupportsPaper(int number, int& r) override {
    r = rotation;
    return std::find(offered.begin(), offered.end(), number) != offered.end();
  }
  bool BeginJob(const std::string&) override { return began = startJob; }
  void EmitPage(const TRecordedPage& page) override { pages.push_back(page); }
  bool EndJob() override { return ended = true; }
  void AbortJob() override { aborted = true; }
  const IReportMeasurer& Measurer() const override { return measurer_; }

  // The texts of a page in order, with their positions.
  static std::vector<std::pair<std::string, std::pair<double, double>>> Texts(const TRecordedPage& page) {
    std::vector<std::pair<std::string, std::pair<double, double>>> texts;
    for (const auto& c : page.Calls)
      if (c.Op == TDrawOp::Text) texts.push_back({c.Text, {c.X1, c.Y1}});
    return texts;
  }

 private:
  TFixedMeasurer measurer_;
  double w_ = 210, h_ = 297;
};
