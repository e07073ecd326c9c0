// One print run of a quick report: the preparation before the first page (printer, orientation,
// paper, copies, envelope position, the layout's objects, the record selection), the record
// loops that print the layout's body for every record, copy, address or item, stepping through
// label cells or breaking pages by the layout's page control, and the header and footer of every
// page. Positions are millimetres on the page.
//
// The run is the engine without a window: the "Print Status" dialog (layout/RunPrtDlg.h) drives
// it, lets pending events in before every record and stops it on Cancel; tests and benchmarks
// drive it directly. Pages are recorded (core/ReportRecorder.h) and handed, one by one as each
// is finished, to the printer (IPrintDevice) or to the preview file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/LayoutFields.h"
#include "core/LayoutFile.h"
#include "core/PrintDevice.h"
#include "core/ReportRecorder.h"

class TBookData;
class TDiaryData;
class TIndexListModel;
class TLayout;
class TPaper;
class TPreviewFileWriter;
class TQReport;

// The document name of every job.
inline constexpr const char kReportTitle[] = "Velmo Address Print";

struct TReportRunHooks {
  // Before every record: lets pending events in; true stops the run (Cancel).
  std::function<bool()> ShouldStop;
  // The starting label of a sheet of count labels (0 when the dialog was closed otherwise).
  std::function<int(int count)> AskStartLabel;
  // Progress: the maximum, then the records done.
  std::function<void(int maximum)> ProgressMaximum;
  std::function<void(int done)> ProgressValue;
  // The status text of the page being produced ("Printing page 3").
  std::function<void(const std::string& text)> PageStatus;
};

class TReportRun {
 public:
  // The data is a book (scopes 1..4; the index list for scopes 1 and 2) or a diary (scope 0).
  TReportRun(const TQReport& report, TBookData* book, TDiaryData* diary, const TIndexListModel* indexList,
             IPrintDevice& device, TReportRunHooks hooks);
  ~TReportRun();
  TReportRun(const TReportRun&) = delete;
  TReportRun& operator=(const TReportRun&) = delete;

  // Runs the job: into the preview file when a name is given (the file is written whole), else
  // to the device. Answers whether it completed (false: no layout, the job did not start, the
  // file could not be written, or the run was aborted).
  bool Execute(const std::string& previewFileName = {});
  // Aborts the job (Cancel): the record loop stops before the next record.
  void Abort() { aborted_ = true; }
  bool Aborted() const { return aborted_; }
  bool LayoutFound() const { return layout_ != nullptr; }
  int PagesProduced() const { return pages_; }

  // ---- The events of the job (public for the tests of the preparation)
  void PrinterUnitBeforePrint();
  void PrinterUnitPrint();
  void PrinterUnitNewPage();
  void PrinterUnitPrintHeader();
  void PrinterUnitPrintFooter();
  void PrinterUnitAfterPrint();

  // ---- Run state (Part of the dialog's state in the original design)
  double CellLeft = 0, CellTop = 0;
  int Column = 0, Row = 0;
  double BodyTop = 0, BodyHeight = 0;
  bool PageUsed = false;
  // The envelope's offset when its paper number is not offered (from the feed position).
  double EnvelopeLeft = 0, EnvelopeTop = 0;

 private:
  bool IsLabelSheet() const;
  void StartPage();
  void FinishPage();
  void BreakPage();
  void AdvancePosition();
  void CheckPageOverflow();
  void PrintBody();
  void PrintSection(const TLayoutSection& objects, const TPrintRecord& record, double originTop, bool bodyPlacement);
  void RunEntryLoop();
  void RunEventLoop();
  void PlaceLabelCell();
  TPrintRecord RecordOf(const void* record, const void* item, int addressIndex) const;
  int Across() const;
  int Down() const;

  const TQReport& report_;
  TBookData* book_;
  TDiaryData* diary_;
  const TIndexListModel* indexList_;
  IPrintDevice& device_;
  TReportRunHooks hooks_;

  const TLayout* layout_ = nullptr;
  const TPaper* paper_ = nullptr;
  TLayoutSections objects_;
  std::unique_ptr<TRecordingCanvas> canvas_;
  std::unique_ptr<TPreviewFileWriter> previewFile_;
  bool aborted_ = false;
  bool pageOpen_ = false;
  int pages_ = 0;

  // Current and previous record (entry or diary event) and item (the entry for entry reports,
  // the reminder or call, the event for diaries).
  const void* currentRecord_ = nullptr;
  const void* previousRecord_ = nullptr;
  const void* currentItem_ = nullptr;
  const void* previousItem_ = nullptr;
  int addressIndex_ = 0;
  int previousAddressIndex_ = -1;
  bool bodySinceStep_ = false;
  int copies_ = 1;
};
