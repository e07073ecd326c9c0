/*
 * Writes a ready-made set of papers, print layouts and quick reports into a directory. The paper
 * list is filled from the linked library, three papers are picked from it by name, and four
 * layouts are built box by box, each with a quick report that refers to it by number. The work
 * goes through program-wide lists, which must be installed before the first lookup or new layout
 * and are removed after the last save. Each layout's boxes are saved as soon as they are complete,
 * the lists themselves at the end.
 */
#include "samples/PrintSamples.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonText.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/ProgramSettings.h"
#include "core/QuickReports.h"
#include "core/StockPapers.h"
#include "core/Strings.h"
#include "platform/StockRecord.h"

namespace {

constexpr int kStrEntryName = 3050;

// The name an entry field is stored under, so that the designer shows it as the palette names it
// (a designer opened without a book shows stored names): the built-in captions, and for the
// entry's display text, which the palette does not offer, "Entry Name".
std::string EntryFieldName(int code) {
  // The list is loaded on the first call and kept for later ones; a field's code is its index in
  // it.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    LoadFieldNameList(list, std::string());
    return list;
  }();
  // A code inside the list always takes the listed name. Code 19 gets its own text only when the
  // list has fewer than 20 names, and any other code outside it gives an empty name.
  if (code >= 0 && code < static_cast<int>(names.size())) return names[static_cast<std::size_t>(code)];
  return code == 19 ? LoadStr(kStrEntryName) : std::string();
}

// The library linked into the tool, as the data core's stock source.
class TLinkedStockLib : public IStockPaperLibrary {
 public:
  int NumberOfPapers(int kind) override { return PS_NUMBER_OF_PAPERS(static_cast<std::int16_t>(kind)); }
  bool GetPaper(int kind, int index, TStockPaperRecord& record) override {
    // The library fills a zeroed record of its own format, and the caller's record is written only
    // on success, so it is unchanged when the paper cannot be read.
    TStockPaper raw{};
    if (!PS_GET_PAPER(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index), &raw)) return false;
    record = StockRecordOf(raw);
    return true;
  }
};

// Each pair in fields is a field code and a field kind; together they replace whatever fields the
// new object came with. The returned reference lets the caller adjust the box after the section
// has taken it over.
TLayoutBox& Add(TLayoutSection& section, int kind, int dataSource, std::initializer_list<std::pair<int, int>> fields,
                double left, double top, double width, double height, int size, bool bold = false) {
  auto object = CreateLayoutObject(kind, dataSource, "", 0, false, 0);
  object->Fields.Clear();
  for (auto [code, fieldKind] : fields) {
    // Only entry fields of data source 1 are stored with a name. The pair {2, 0} gets the name at
    // index 2 there, but an empty one for data source 4, the diary.
    const bool entryField = dataSource == 1 && (fieldKind == 0 || fieldKind == 1);
    AddField(entryField ? EntryFieldName(code) : std::string(), code, fieldKind, true, object->Fields);
  }
  NormalizeFieldJoin(object->Fields);
  object->Left = left, object->Top = top, object->Width = width, object->Height = height;
  object->Font.Size = size;
  object->Font.Style = bold ? fsBold : 0;
  object->BorderWidth = 0;
  object->BackgroundStyle = bsClearBrush;
  // The reference is taken before the move, which leaves object empty. The section holds pointers,
  // so the box stays where it is when more are added.
  TLayoutBox& ref = *object;
  section.push_back(std::move(object));
  return ref;
}

TLayoutBox& AddText(TLayoutSection& section, const char* text, double left, double top, double width, double height,
                    int size, bool bold = false, int alignment = 0) {
  TLayoutBox& box = Add(section, okStaticText, 1, {{0, fkStaticText}}, left, top, width, height, size, bold);
  // Exactly one field was passed to Add, so index 0 exists.
  box.Fields.At(0)->Text = text;
  box.Alignment = alignment;
  return box;
}

TLayoutBox& AddPageNumber(TLayoutSection& section, int dataSource) {
  TLayoutBox& page = Add(section, okPageNumber, dataSource, {{0, okPageNumber}}, 80, 6, 50, 5, 8);
  // The cast relies on CreateLayoutObject making a TPageNumber for the kind okPageNumber; the kind
  // and the cast must be changed together.
  static_cast<TPageNumber&>(page).Format = "Page %d";
  page.Alignment = 2;
  TLayoutBox& line = Add(section, okHorzLine, dataSource, {{0, okHorzLine}}, 0, 2, 190, 1, 8);
  // Add gives every box a border width of 0, so the line above the page number needs its own.
  line.BorderWidth = 1;
  return page;
}

TLayout* NewLayout(const char* name, int dataSource, const TPaper* paper, bool listing) {
  TLayout* layout = AddLayout(name, dataSource);
  // The layout keeps the paper's number, not the pointer; -1 stands for no paper.
  layout->PaperId = paper ? paper->Id : -1;
  layout->SetPrinterName("<Default Printer>");
  layout->HeaderOn = layout->FooterOn = listing;
  layout->HeaderHeight = 20;
  layout->FooterHeight = 15;
  return layout;
}

}  // namespace

bool WritePrintSamples(const std::string& dir) {
  // The save calls below take no path, so the directory has to be set before the first of them.
  Options().ConfigDirectory = dir;
  auto previous = SetStockLibraryOpener([] { return std::make_unique<TLinkedStockLib>(); });
  SetPaperList(std::make_unique<TPaperList>());
  LoadStockPapers(*PaperList());
  // The linked library is needed only while the list is filled, so the earlier opener returns at
  // once.
  SetStockLibraryOpener(previous);
  SetLayoutList(std::make_unique<TLayoutList>());
  SetQuickReportList(std::make_unique<TQReportList>());
  const TPaper* labels = FindPaperByName("Avery L7160 Address Label");
  const TPaper* envelope = FindPaperByName("Envelope DL, 110 x 220 mm");
  const TPaper* a4 = FindPaperByName("A4, 210 x 297 mm");
  // NewLayout would accept a null paper and store -1, so a missing size is caught here, before any
  // layout is made.
  if (!labels || !envelope || !a4) {
    std::fprintf(stderr, "quilldex_samples: the paper-size library lacks a sample paper\n");
    return false;
  }
  bool ok = true;

  // Address labels: the name in bold, then the company and the address on their lines.
  TLayout* labelLayout = NewLayout("Address Labels (A4 3 x 7)", 1, labels, false);
  TLayoutSections labelObjects;
  Add(labelObjects[lsBody], okDataField, 1, {{0, 0}, {1, 0}, {2, 0}}, 5, 4, 54, 5, 10, true);
  Add(labelObjects[lsBody], okMultiLineField, 1, {{4, 0}, {5, 1}}, 5, 9.5, 54, 26, 9);
  // The call stands before "&& ok" so that this layout is saved even when an earlier one failed,
  // while ok still remembers the failure.
  ok = SaveLayoutObjects(labelLayout->Id, labelObjects) && ok;

  // A DL envelope: the return address top left, the address in the middle.
  TLayout* envelopeLayout = NewLayout("Envelope (DL)", 1, envelope, false);
  envelopeLayout->PageControl = pcAutomatic;
  TLayoutSections envelopeObjects;
  Add(envelopeObjects[lsBody], okReturnAddress, 1, {{0, okReturnAddress}}, 10, 8, 80, 25, 8);
  Add(envelopeObjects[lsBody], okDataField, 1, {{0, 0}, {1, 0}, {2, 0}}, 95, 45, 110, 6, 12, true);
  // The name box starts at 45 and is 6 high, so the address begins right below it at 51.
  Add(envelopeObjects[lsBody], okMultiLineField, 1, {{4, 0}, {5, 1}}, 95, 51, 110, 40, 11);
  ok = SaveLayoutObjects(envelopeLayout->Id, envelopeObjects) && ok;

  // A listing of the entries: name, first telephone and company, a line each.
  TLayout* entryLayout = NewLayout("Entry Listing", 1, a4, true);
  TLayoutSections entryObjects;
  AddText(entryObjects[lsHeader], "Address Book Listing", 0, 5, 120, 8, 14, true);
  Add(entryObjects[lsHeader], okDatePrinted, 1, {{0, okDatePrinted}}, 140, 7, 50, 5, 8).Alignment = 1;
  Add(entryObjects[lsBody], okDataField, 1, {{19, 0}}, 0, 1, 70, 5, 9, true);
  // The columns leave a gap of 2: the name ends at 70 and this one starts at 72, it ends at 112
  // and the next starts at 114. That one ends at 190, the width of the footer line.
  Add(entryObjects[lsBody], okDataField, 1, {{6, 0}}, 72, 1, 40, 5, 9);
  Add(entryObjects[lsBody], okDataField, 1, {{4, 0}}, 114, 1, 76, 5, 9);
  AddPageNumber(entryObjects[lsFooter], 1);
  ok = SaveLayoutObjects(entryLayout->Id, entryObjects) && ok;

  // A listing of the diary's events by date.
  TLayout* diaryLayout = NewLayout("Diary Listing", 4, a4, true);
  diaryLayout->PageControl = pcAutomatic;
  TLayoutSections diaryObjects;
  AddText(diaryObjects[lsHeader], "Diary Events", 0, 5, 120, 8, 14, true);
  TLayoutBox& date = Add(diaryObjects[lsBody], okDate, 4, {{0, okDate}}, 0, 1, 35, 5, 9, true);
  static_cast<TDateTimeBox&>(date).Format = "ddd dd/mm/yyyy";
  TLayoutBox& time = Add(diaryObjects[lsBody], okTime, 4, {{1, okTime}}, 36, 1, 14, 5, 9);
  // In the date format mm is the month, so the minutes are written nn.
  static_cast<TDateTimeBox&>(time).Format = "hh:nn";
  Add(diaryObjects[lsBody], okDataField, 4, {{2, 0}}, 52, 1, 60, 5, 9);
  Add(diaryObjects[lsBody], okDataField, 4, {{8, 0}}, 114, 1, 76, 5, 9);
  AddPageNumber(diaryObjects[lsFooter], 4);
  ok = SaveLayoutObjects(diaryLayout->Id, diaryObjects) && ok;

  // A report stores the layout's number, so the layout must exist before its report is added.
  auto report = [](const char* name, const TLayout* layout, int scope) {
    TQReport* r = AddQuickReport(name);
    r->LayoutId = layout->Id;
    r->Scope = scope;
    return r;
  };
  report("Address Labels", labelLayout, 4);
  report("Envelope for the Selected Entry", envelopeLayout, 1);
  report("Entry Listing", entryLayout, 4);
  report("Diary Listing", diaryLayout, 0);

  // The lists are written even if a layout failed, because ok is tested last, but the first list
  // that cannot be saved stops the ones after it.
  ok = SavePaperList() && SaveLayoutList() && SaveQuickReports() && ok;
  // The paper and layout pointers used above point into these lists and must not be used from here
  // on.
  SetPaperList(nullptr);
  SetLayoutList(nullptr);
  SetQuickReportList(nullptr);
  return ok;
}
