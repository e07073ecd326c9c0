/*
 * Turns a quick report and its layout into recorded pages. Execute prepares printer, paper and
 * selection, opens the first page and runs one of two loops: diary events for scope 0, book
 * entries otherwise. The loops print bodies and call AdvancePosition between them, which moves on
 * to the next label cell, checks the room left or breaks the page. A page break draws the footer
 * from the previous record and item and the next header from the current ones, so the loops set
 * the current ones before they advance and the previous ones afterwards.
 */
#include "layout/ReportRun.h"

#include <algorithm>
#include <cmath>

#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/DiaryData.h"
#include "core/EntryLists.h"
#include "core/Format.h"
#include "core/IndexListModel.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PreviewFile.h"
#include "core/PrintFiles.h"
#include "core/ProgramSettings.h"
#include "core/QuickReports.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/Reminders.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

constexpr int kStrDefaultPrinter = 448;

// Labels across and down as the paper dialog allows them: 1 to 99.
int LabelCount(int v) { return v < 1 ? 1 : v > 99 ? 99 : v; }

}  // namespace

TReportRun::TReportRun(const TQReport& report, TBookData* book, TDiaryData* diary, const TIndexListModel* indexList,
                       IPrintDevice& device, TReportRunHooks hooks)
    : report_(report), book_(book), diary_(diary), indexList_(indexList), device_(device), hooks_(std::move(hooks)) {}

// Covers a run that ends without PrinterUnitAfterPrint. A selection built on other data than this
// run's book or diary is left alone.
TReportRun::~TReportRun() {
  if (HasRecordSelection() && ((book_ && RecordSelectionUses(*book_)) || (diary_ && RecordSelectionUses(*diary_))))
    FreeRecordSelection();
}

bool TReportRun::IsLabelSheet() const { return paper_ && paper_->Type == ptLabelSheet; }
int TReportRun::Across() const { return paper_ ? LabelCount(paper_->LabelsAcross) : 1; }
int TReportRun::Down() const { return paper_ ? LabelCount(paper_->LabelsDown) : 1; }

// The untyped pointers are read by the layout's data source: for 4 the record itself is a
// TReminders, otherwise it is a TRecord, with the item a reminder for 2 and a call for 3. A
// pointer that does not match the source would be cast to the wrong type.
TPrintRecord TReportRun::RecordOf(const void* record, const void* item, int addressIndex) const {
  TPrintRecord r;
  r.Book = book_;
  r.AddressIndex = addressIndex;
  r.SortCode = report_.SortField;
  const int source = layout_ ? layout_->DataSource : 1;
  if (source == 4) {
    r.Event = static_cast<const TReminders*>(record);
    return r;
  }
  r.Entry = static_cast<const TRecord*>(record);
  if (source == 2) r.Event = static_cast<const TReminders*>(item);
  if (source == 3) r.Call = static_cast<const TLog*>(item);
  return r;
}

bool TReportRun::Execute(const std::string& previewFileName) {
  layout_ = FindLayout(report_.LayoutId);
  if (!layout_) return false;
  PrinterUnitBeforePrint();
  // Created after the preparation, because the page setup depends on the printer, paper and
  // orientation chosen there.
  canvas_ = std::make_unique<TRecordingCanvas>(device_.Measurer(), device_.PageSetup());
  bool started;
  if (!previewFileName.empty()) {
    previewFile_ =
        std::make_unique<TPreviewFileWriter>(previewFileName, copies_, canvas_->PageWidth(), canvas_->PageHeight());
    started = previewFile_->Ok();
  } else {
    started = device_.BeginJob(kReportTitle);
  }
  if (!started) {
    PrinterUnitAfterPrint();
    return false;
  }
  // The page is opened before any record is looped over, so a run that selects nothing still
  // produces one page.
  StartPage();
  PrinterUnitPrint();
  FinishPage();
  PrinterUnitAfterPrint();
  bool ok = !aborted_;
  if (previewFile_) {
    // Finish stands first in the condition so that it is called for an aborted run too.
    ok = previewFile_->Finish() && ok;
    previewFile_.reset();
  } else if (aborted_) {
    device_.AbortJob();
  } else {
    ok = device_.EndJob();
  }
  return ok;
}

// ---- Preparation

void TReportRun::PrinterUnitBeforePrint() {
  for (auto& section : objects_) section.clear();
  paper_ = FindPaper(layout_->PaperId);

  // The printer: the layout's by name, else the default one.
  const std::vector<std::string> names = device_.PrinterNames();
  // Stays -1 when the layout names the default printer or one that is not in the list.
  int chosen = -1;
  if (layout_->GetPrinterName() != LoadStr(kStrDefaultPrinter))
    for (std::size_t i = 0; i < names.size(); ++i)
      if (SameText(names[i], layout_->GetPrinterName())) chosen = static_cast<int>(i);
  device_.SelectPrinter(chosen);

  Column = Row = 0;
  CellLeft = CellTop = 0;
  EnvelopeLeft = EnvelopeTop = 0;
  double w = paper_ ? paper_->SheetWidthMM() : 0;
  double h = paper_ ? paper_->SheetHeightMM() : 0;

  // The country's default paper first.
  const int defaultPaper = (CountryCode() == 1 || CountryCode() == 2) ? 1 : 9;
  device_.SetPaper(defaultPaper, 0, 0);
  device_.SetOrientation(true);
  // Measured upright on the default paper before the real one is set; the envelope offsets below
  // are worked out from this size.
  const TPageSetup countryPage = device_.PageSetup();
  const double pw = countryPage.Width, ph = countryPage.Height;

  int rotation = 0;
  const int number = paper_ ? paper_->WinPaper : defaultPaper;
  const bool offered = paper_ && device_.SupportsPaper(number, rotation);

  const int type = paper_ ? paper_->Type : ptListing;
  bool portrait = layout_->Portrait;
  // An envelope takes its orientation from the paper, not from the layout. Lying across, its width
  // and height are swapped, so the offsets below use the sides as they lie.
  if (type == ptEnvelope) {
    portrait = paper_->EnvelopePortrait;
    if (!portrait) std::swap(w, h);
  }
  device_.SetOrientation(portrait);
  // Sizes are passed for the custom number alone, short side first: 220 x 110 is given as 110,
  // 220. With a side missing, zeros are passed instead.
  auto setPaper = [&] {
    if (number == kCustomPaperNumber && (w == 0 || h == 0))
      device_.SetPaper(number, 0, 0);
    else
      device_.SetPaper(number, number == kCustomPaperNumber ? std::min(w, h) : 0,
                       number == kCustomPaperNumber ? std::max(w, h) : 0);
  };
  if (offered) setPaper();

  // A printer that gives much less than the paper: back to the default number, same orientation
  // (short side against short side).
  if (paper_) {
    const TPageSetup now = device_.PageSetup();
    const double paperShort = std::min(paper_->SheetWidthMM(), paper_->SheetHeightMM());
    const double paperLong = std::max(paper_->SheetWidthMM(), paper_->SheetHeightMM());
    // For a 210 x 297 paper the test is met when the page's short side is under 189 or its long
    // side under 267.3.
    if (std::min(now.Width, now.Height) < 0.9 * paperShort || std::max(now.Width, now.Height) < 0.9 * paperLong)
      device_.SetPaper(defaultPaper, 0, 0);
  }

  if (type == ptEnvelope) {
    // An envelope the printer does not offer is printed on the default paper, shifted to where the
    // feed position holds it.
    if (!offered) {
      device_.SetPaper(defaultPaper, 0, 0);
      int feed = paper_->EnvelopeFeed;
      if (paper_->FaceUp) {
        // Face up mirrors the feed position: 1 and 3 change places, as do 4 and 6, while 2 and 5
        // stay in the middle.
        if (feed == 1 || feed == 3)
          feed = 4 - feed;
        else if (feed == 4 || feed == 6)
          feed = 10 - feed;
      }
      const double byRotation = rotation == 90 ? ph - h : 0;
      // With a page 210 wide and an envelope 110 wide, feed 1 gives a left offset of 100, feed 2
      // gives 50 and feed 3 keeps 0.
      switch (feed) {
        case 1: EnvelopeLeft = pw - w; break;
        case 2: EnvelopeLeft = pw / 2 - w / 2; break;
        case 4: EnvelopeLeft = byRotation; break;
        case 5: EnvelopeLeft = byRotation, EnvelopeTop = pw / 2 - w / 2; break;
        case 6: EnvelopeLeft = byRotation, EnvelopeTop = pw - w; break;
        default: break;
      }
    }
  } else if (paper_) {
    setPaper();
  }

  // A label sheet is sent once, since for lmCount RunEntryLoop already repeats the label by the
  // same count; passing it on here would multiply the two.
  copies_ = type == ptLabelSheet ? 1 : report_.EffectiveCount();
  device_.SetCopies(copies_);

  LoadLayoutObjects(layout_->Id, nullptr, objects_);
  for (auto& section : objects_)
    for (auto& object : section)
      if (auto* ret = dynamic_cast<TReturnAddress*>(object.get())) ret->ReturnAddress = GetReturnAddress();
  BodyHeight = 0;
  // The height reaches to the lowest edge of the body's objects: tops 5 and 12 with heights 10 and
  // 8 give 20. An empty body has height 0.
  for (const auto& object : objects_[lsBody]) BodyHeight = std::max(BodyHeight, object->Top + object->Height);

  if (report_.Scope == 0 && diary_) {
    BuildRecordSelection(*diary_, layout_->DataSource);
  } else if (book_) {
    BuildRecordSelection(*book_, report_.Scope, layout_->DataSource, report_.SortField, indexList_);
  }
  // Fetches the first record ahead of the loop, because StartPage prints the first header before
  // the loop runs. The position is local, so the loop starts again from the first record.
  int position = -1;
  if (report_.Scope == 0)
    currentRecord_ = diary_ ? NextEventInRange(*diary_, report_, position) : nullptr;
  else
    currentRecord_ = book_ ? NextSelectedRecord(*book_, report_.Scope, indexList_, position) : nullptr;
}

// ---- Pages

void TReportRun::StartPage() {
  ++pages_;
  canvas_->StartPage(pages_);
  pageOpen_ = true;
  if (hooks_.PageStatus) hooks_.PageStatus(Format(previewFile_ ? "Formatting page %d" : "Printing page %d", {pages_}));
  PrinterUnitNewPage();
  PrinterUnitPrintHeader();
}

void TReportRun::FinishPage() {
  if (!pageOpen_) return;
  PrinterUnitPrintFooter();
  if (previewFile_)
    previewFile_->WritePage(canvas_->Page());
  else
    device_.EmitPage(canvas_->Page());
  pageOpen_ = false;
}

void TReportRun::BreakPage() {
  // A page without a body is kept, so two breaks in a row leave no empty page between them.
  if (!PageUsed) return;
  FinishPage();
  StartPage();
}

void TReportRun::PrinterUnitNewPage() {
  // Label bodies are placed by their cell and start from 0; others start below the unprintable top
  // and the header, so a header of 20 and a waste of 5 give 25.
  BodyTop = IsLabelSheet() ? 0 : (layout_->HeaderOn ? layout_->HeaderHeight : 0) + canvas_->TopWaste();
  PageUsed = false;
}

void TReportRun::PrintSection(const TLayoutSection& objects, const TPrintRecord& record, double originTop,
                              bool bodyPlacement) {
  TPrintPlacement place;
  place.OriginTop = originTop;
  // Headers and footers are placed without cell or envelope offset.
  if (bodyPlacement) {
    place.CellLeft = CellLeft + EnvelopeLeft;
    place.CellTop = CellTop + EnvelopeTop;
    place.AddUnprintableMargin = !IsLabelSheet();
  }
  for (const auto& object : objects) object->PrintOnReport(*canvas_, record, place);
}

void TReportRun::PrinterUnitPrintHeader() {
  if (!layout_->HeaderOn || !currentRecord_) return;
  PrintSection(objects_[lsHeader], RecordOf(currentRecord_, currentItem_, addressIndex_), canvas_->TopWaste(), false);
}

void TReportRun::PrinterUnitPrintFooter() {
  // Both stay null until a body has been printed, so a page finished before that gets no footer.
  if (!layout_->FooterOn || !previousRecord_ || !previousItem_) return;
  const double top = canvas_->PageHeight() - (canvas_->BottomWaste() + layout_->FooterHeight);
  PrintSection(objects_[lsFooter], RecordOf(previousRecord_, previousItem_, previousAddressIndex_), top, false);
}

void TReportRun::PrinterUnitAfterPrint() {
  FreeRecordSelection();
  for (auto& section : objects_) section.clear();
}

// ---- Bodies

void TReportRun::PrintBody() {
  PrintSection(objects_[lsBody], RecordOf(currentRecord_, currentItem_, addressIndex_), BodyTop, true);
  PageUsed = true;
  bodySinceStep_ = true;
  previousRecord_ = currentRecord_;
  // On label sheets PlaceLabelCell does the moving instead.
  if (!IsLabelSheet()) BodyTop += BodyHeight;
}

// Needs a paper. With a top margin of 10, labels 30 high and a gap of 2, row 2 starts at 10 + 2 *
// 32 = 74.
void TReportRun::PlaceLabelCell() {
  CellTop = paper_->TopMarginMM() + Row * (paper_->LabelHeightMM() + paper_->VertGapMM());
  CellLeft = paper_->LeftMarginMM() + Column * (paper_->LabelWidthMM() + paper_->HorzGapMM());
}

void TReportRun::CheckPageOverflow() {
  double bottom = canvas_->PageHeight() - canvas_->BottomWaste();
  if (layout_->FooterOn) bottom -= layout_->FooterHeight;
  // The small tolerance lets a body that ends exactly at the limit stay on the page despite
  // rounding. With the limit at 272 and a body of 30, a top of 242 fits and 243 breaks.
  if (BodyTop + BodyHeight > bottom + 1e-9) BreakPage();
}

// Expects the current record and item to be the next to print and the previous ones the last
// printed; the page control compares the two.
void TReportRun::AdvancePosition() {
  bodySinceStep_ = false;
  const int type = paper_ ? paper_->Type : ptListing;
  if (type == ptEnvelope) {
    BreakPage();
    return;
  }
  if (type == ptLabelSheet) {
    // Cells fill from left to right, then downwards. On a sheet of 3 by 8 the step after column 2
    // of row 7 breaks the page and returns to the first cell.
    if (++Column > Across() - 1) {
      Column = 0;
      if (++Row > Down() - 1) {
        BreakPage();
        Row = 0;
      }
    }
    PlaceLabelCell();
    return;
  }
  switch (layout_->PageControl) {
    case pcEntryChange:
      if (currentRecord_ != previousRecord_)
        BreakPage();
      else
        CheckPageOverflow();
      break;
    // Case is ignored: "adams" and "Avery" share a page, "Baker" starts a new one. Empty texts
    // count as one common character, so such entries stay together.
    case pcIndexCharChange: {
      auto firstChar = [&](const void* record) -> char {
        if (!record || !book_) return '\0';
        const std::string text =
            GetEntryFieldText(*book_, const_cast<TRecord*>(static_cast<const TRecord*>(record)), report_.SortField);
        return text.empty() ? '\0' : UpperChar(text[0]);
      };
      if (firstChar(currentRecord_) != firstChar(previousRecord_))
        BreakPage();
      else
        CheckPageOverflow();
      break;
    }
    case pcEventDateChange: {
      if (!currentItem_ || !previousItem_) break;
      const auto* a = static_cast<const TReminders*>(currentItem_);
      const auto* b = static_cast<const TReminders*>(previousItem_);
      // The whole part of the value is the day: 45000.25 and 45000.75 stay together, 45001.0
      // breaks.
      if (std::floor(a->Event()) != std::floor(b->Event()))
        BreakPage();
      else
        CheckPageOverflow();
      break;
    }
    default: CheckPageOverflow(); break;
  }
}

// ---- The loops

void TReportRun::PrinterUnitPrint() {
  BodyTop = IsLabelSheet() ? 0 : (layout_->HeaderOn ? layout_->HeaderHeight : 0) + canvas_->TopWaste();
  // Null items and the index -1 mark that nothing has been printed yet, for the loops as well as
  // for the footer.
  currentItem_ = previousItem_ = nullptr;
  addressIndex_ = 0;
  previousAddressIndex_ = -1;
  if (report_.Scope == 0) {
    if (hooks_.ProgressMaximum && diary_)
      hooks_.ProgressMaximum(CountDiaryEventsInRange(*diary_, report_.AllDates, report_.IncludeCompleted,
                                                     report_.AllDates ? 0.0 : report_.FirstDate,
                                                     report_.AllDates ? 0.0 : report_.LastDate));
    RunEventLoop();
    return;
  }
  if (hooks_.ProgressMaximum && book_) {
    // Scope 1 keeps this maximum of 1.
    int maximum = 1;
    if (report_.Scope == 2) maximum = indexList_ ? indexList_->Count() : 0;
    if (report_.Scope == 3) maximum = GetTaggedCount(*book_);
    if (report_.Scope == 4) maximum = GetEntryCount(*book_);
    hooks_.ProgressMaximum(maximum);
  }
  RunEntryLoop();
}

void TReportRun::RunEntryLoop() {
  if (!book_) return;
  if (IsLabelSheet()) {
    CellLeft = paper_->LeftMarginMM();
    CellTop = paper_->TopMarginMM();
    if (report_.StartingLabelPrompt) {
      const int n = hooks_.AskStartLabel ? hooks_.AskStartLabel(Across() * Down()) : 0;
      // The answer counts from 1, so 0 and 1 both keep the first cell. On a sheet of 3 by 8 the
      // answer 8 gives k = 7, which is row 2, column 1.
      const int k = n - 1;
      if (k > 0) {
        Row = (k / Across()) % Down();
        Column = k % Across();
        PlaceLabelCell();
      }
    }
  }
  // Counts the extra prints after the first: a full sheet of 3 by 8 has 23 of them, 24 labels in
  // all. Only entry reports, source 1, use it.
  int repeats = 0;
  if (IsLabelSheet()) {
    switch (report_.LabelsMode) {
      case lmFullSheet: repeats = Across() * Down() - 1; break;
      case lmOneRow: repeats = Across() - 1; break;
      case lmCount: repeats = report_.EffectiveCount() - 1; break;
      default: repeats = 0; break;
    }
  }
  const int source = layout_->DataSource;
  int position = -1;
  const TRecord* record = NextSelectedRecord(*book_, report_.Scope, indexList_, position);
  int done = 0;
  while (record) {
    currentRecord_ = record;
    addressIndex_ = 0;
    previousAddressIndex_ = 0;
    if (hooks_.ShouldStop && hooks_.ShouldStop()) aborted_ = true;
    // Leaves the page open; Execute finishes it and then aborts the job.
    if (aborted_) return;
    if (source == 1) {
      // A record without addresses gives -1 here and prints nothing, unless FirstAddressOnly is
      // set.
      const int last = report_.FirstAddressOnly ? 0 : record->Addresses().Count() - 1;
      // Suppresses the step before the record's first body, since the step from the previous
      // record was made at the end of the loop.
      previousAddressIndex_ = -1;
      for (int j = 0; j <= last; ++j) {
        addressIndex_ = j;
        for (int copy = 0; copy <= repeats; ++copy) {
          if (previousAddressIndex_ >= 0) AdvancePosition();
          previousItem_ = currentRecord_;
          PrintBody();
          previousAddressIndex_ = j;
        }
      }
    } else if (source == 2) {
      for (const auto& reminder : record->Reminders()) {
        if (!reminder->InDateRange(report_.AllDates, report_.IncludeCompleted, report_.FirstDate, report_.LastDate))
          continue;
        // Set before advancing, so that the header of a new page shows this item, while
        // previousItem_ still gives the footer the one last printed.
        currentItem_ = reminder.get();
        if (previousItem_) AdvancePosition();
        PrintBody();
        previousItem_ = currentItem_;
      }
    } else if (source == 3) {
      for (const auto& call : record->Calls()) {
        if (!call->InDateRange(report_.AllDates, report_.FirstDate, report_.LastDate)) continue;
        currentItem_ = call.get();
        if (previousItem_) AdvancePosition();
        PrintBody();
        previousItem_ = currentItem_;
      }
    }
    record = NextSelectedRecord(*book_, report_.Scope, indexList_, position);
    currentRecord_ = record;
    // Here currentRecord_ is already the next record and previousRecord_ the one last printed,
    // which lets the page control see the change. A record that printed nothing causes no step.
    if (record && bodySinceStep_) AdvancePosition();
    if (hooks_.ProgressValue) hooks_.ProgressValue(++done);
  }
}

void TReportRun::RunEventLoop() {
  if (!diary_) return;
  int position = -1;
  const TReminders* event = NextEventInRange(*diary_, report_, position);
  int done = 0;
  while (event) {
    // A diary event serves as record and item at once.
    currentRecord_ = previousRecord_ = previousItem_ = event;
    currentItem_ = event;
    addressIndex_ = 0;
    previousAddressIndex_ = -1;
    if (hooks_.ShouldStop && hooks_.ShouldStop()) aborted_ = true;
    if (aborted_) return;
    PrintBody();
    event = NextEventInRange(*diary_, report_, position);
    // Only the current pointers move on; the previous ones keep the printed event for the footer
    // and for the comparison of days.
    currentRecord_ = currentItem_ = event;
    if (event) AdvancePosition();
    if (hooks_.ProgressValue) hooks_.ProgressValue(++done);
  }
}
