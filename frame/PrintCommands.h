// The print commands that the book and diary windows and the main window call, filled at
// start-up by the printing folder (layout/), which the frame and the book windows cannot link
// against: the quick-report list, a run of a stored quick report, the print wizard and the
// quick-report editor. An empty command is not available: its caller beeps.
#pragma once

#include <functional>
#include <string>

class TBookData;
class TDiaryData;
class TIndexListModel;
class TQReport;

// The data of a print action: a book (with its window's index list) or a diary.
struct TPrintData {
  TBookData* Book = nullptr;
  TDiaryData* Diary = nullptr;
  const TIndexListModel* IndexList = nullptr;
  // 1 address book, 2 diary.
  int Kind() const { return Diary ? 2 : 1; }
};

struct TPrintCommands {
  // The quick-report list dialog (loads and frees the print lists itself).
  std::function<void(const TPrintData& data)> ShowQuickReports;
  // Runs the stored quick report of that name on the data (the print lists loaded by the
  // caller); a name no report has does nothing.
  std::function<void(const std::string& name, const TPrintData& data, bool preview)> RunQuickReport;
  // The print wizard.
  std::function<void(const TPrintData& data)> RunPrintWizard;
  // The quick-report editor on a stored report; true after OK.
  std::function<bool(TQReport& report, const TPrintData& data)> EditQuickReport;
  // The page designer, for a book's data or without one (nullptr): File > Page Designer of the
  // main window and of the book and diary windows, and the print wizard while no layout exists.
  std::function<void(TBookData* book)> OpenPageDesigner;
};
TPrintCommands& PrintCommands();

// The print link n (1, 2 for books, 3 for diaries): the linked quick report, as a preview when
// asked; a link naming no report opens the print wizard.
void PrintLinkedQuickReport(int link, const TPrintData& data, bool preview);
