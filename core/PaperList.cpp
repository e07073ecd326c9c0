/*
 * Keeps the single list of papers (sheets, envelopes, label sheets) that the free functions work
 * on, and moves it between memory and the .TPP file. The list starts out absent; until
 * SetPaperList or ReplacePaperList installs one, lookups answer null, -1, 0 or an empty string.
 * ReadPaperListFile and LoadStockPapers fill the list they are handed and install nothing. Papers
 * are found again by id, drawn from the list's NextId counter, because an index shifts when an
 * earlier paper is deleted.
 */
#include "core/PaperList.h"

#include <utility>

#include "core/AtomicFile.h"
#include "core/PrintFiles.h"
#include "core/ProgramSettings.h"
#include "core/StockPapers.h"
#include "core/Stream.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kStrStockLibMissing = 437;
constexpr int kHeadingAccessError = 1001;
// The smallest stored paper: an empty name and every number (rotate left out).
constexpr std::size_t kMinPaperBytes = 2 + 3 * 2 + 4 * 6 + 2 * 2 + 4 * 6 + 1 + 2 * 2 + 1;

std::unique_ptr<TPaperList>& Loaded() {
  static std::unique_ptr<TPaperList> list;
  return list;
}

}  // namespace

TPaper::TPaper(std::string_view name, int id, int type) : Type(type), Id(id) {
  SetName(name);
  Units = CountryCode() == 1 ? puInches : puMillimetres;
}

TPaper::TPaper(const TStockPaperRecord& r, int id, int type) : Type(type), Id(id) {
  SetName(r.Name);
  WinPaper = r.PaperId;
  Units = r.Units;
  SheetWidth = r.Width;
  SheetHeight = r.Height;
  LabelWidth = r.LabelWidth;
  LabelHeight = r.LabelHeight;
  LabelsAcross = r.Across;
  LabelsDown = r.Down;
  TopMargin = r.TopMargin;
  LeftMargin = r.LeftMargin;
  HorzGap = r.HorzGap;
  VertGap = r.VertGap;
}

// The order of reads is the record layout and must stay in step with SaveToStream.
TPaper::TPaper(int version, TStream& s) {
  SetName(ReadStreamText(s));
  Id = s.ReadWord();
  Type = s.ReadWord();
  WinPaper = s.ReadWord();
  SheetWidth = s.ReadReal();
  SheetHeight = s.ReadReal();
  LabelWidth = s.ReadReal();
  LabelHeight = s.ReadReal();
  LabelsAcross = s.ReadWord();
  LabelsDown = s.ReadWord();
  TopMargin = s.ReadReal();
  LeftMargin = s.ReadReal();
  HorzGap = s.ReadReal();
  VertGap = s.ReadReal();
  EnvelopePortrait = s.ReadFlag();
  EnvelopeFeed = s.ReadWord();
  Units = s.ReadWord();
  FaceUp = s.ReadFlag();
  // Records before version 6 end at FaceUp; reading a flag there would take the first byte of the
  // next paper.
  Rotate = version >= 6 ? s.ReadFlag() : false;
}

void TPaper::SaveToStream(TStream& s) const {
  WriteStreamPChar(name_, s);
  s.WriteWord(Id);
  s.WriteWord(Type);
  s.WriteWord(WinPaper);
  s.WriteReal(SheetWidth);
  s.WriteReal(SheetHeight);
  s.WriteReal(LabelWidth);
  s.WriteReal(LabelHeight);
  s.WriteWord(LabelsAcross);
  s.WriteWord(LabelsDown);
  s.WriteReal(TopMargin);
  s.WriteReal(LeftMargin);
  s.WriteReal(HorzGap);
  s.WriteReal(VertGap);
  s.WriteFlag(EnvelopePortrait);
  s.WriteWord(EnvelopeFeed);
  s.WriteWord(Units);
  s.WriteFlag(FaceUp);
  // Written without a condition, so the record reads back correctly only as version 6 or later.
  s.WriteFlag(Rotate);
}

void TPaper::SetName(std::string_view name) { name_ = TrimCut(name); }

TPaperList::TPaperList(int version, TStream& s) {
  NextId = s.ReadWord();
  // The smallest record passed here is 2+6+24+4+24+1+4+1 = 66 bytes.
  const std::size_t n = s.ReadCount(kMinPaperBytes);
  Reserve(n);
  for (std::size_t i = 0; i < n && !s.Failed(); ++i) Add(std::make_unique<TPaper>(version, s));
}

void TPaperList::SaveToStream(TStream& s) const {
  s.WriteWord(NextId);
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& p : *this) p->SaveToStream(s);
}

TPaper* TPaperList::AddPaper(std::string_view name, int type) {
  auto paper = std::make_unique<TPaper>(name, NextId, type);
  // The counter is kept within a signed 16-bit word, as it is stored: 32767 is followed by -32768.
  NextId = static_cast<std::int16_t>(NextId + 1);
  return At(Add(std::move(paper)));
}

int TPaperList::IndexOfName(std::string_view name) const { return IndexOfItemName(*this, name); }

// The first match wins; the -1 for no match may go straight into At, which turns it into null.
int TPaperList::IndexOfId(int id) const {
  for (int i = 0; i < Count(); ++i)
    if (At(i)->Id == id) return i;
  return -1;
}

void LoadStockPapers(TPaperList& list) {
  if (!list.Empty()) return;
  auto library = OpenStockLibrary();
  if (!library) {
    UI().SetScreenCursor(crDefault);
    ShowMessageDlg(kHeadingAccessError, LoadStr(kStrStockLibMissing), mkError, bsOK);
    return;
  }
  // The library's kinds in the order of the list, with the paper type each becomes.
  static constexpr std::pair<int, int> kKinds[] = {
      {skSheetPapers, ptListing}, {skEnvelopes, ptEnvelope}, {skLabelSheets, ptLabelSheet}};
  for (const auto& [kind, type] : kKinds) {
    // The answer is used as the highest index, not as a count: 2 asks for papers 0, 1 and 2, and
    // -1 for none.
    const int last = library->NumberOfPapers(kind);
    for (int i = 0; i <= last; ++i) {
      TStockPaperRecord record;
      // A paper that cannot be fetched is skipped without using up an id.
      if (!library->GetPaper(kind, i, record)) continue;
      list.Add(std::make_unique<TPaper>(record, list.NextId, type));
      list.NextId = static_cast<std::int16_t>(list.NextId + 1);
    }
  }
}

TPrintFileResult ReadPaperListFile(std::unique_ptr<TPaperList>& list) {
  list.reset();
  const std::string fileName = PrintConfigFileName(".TPP");
  std::string bytes;
  // An existing file of zero bytes counts as no papers, not as a damaged file, and gets the
  // default result.
  if (ReadWholeFile(fileName, bytes) && bytes.empty()) return {};
  bool empty = false;
  TPrintFileResult result = ReadPrintFile(fileName, [&](TStream& s, int version) {
    list = std::make_unique<TPaperList>(version, s);
    // Tells a list that was read properly but holds no papers from a failed read; both make the
    // callback answer false, but only the first has its result reset to the default below.
    empty = list->Empty() && !s.Failed();
    return !list->Empty();
  });
  // The callback may already have stored a partly read list, which must not reach the caller.
  if (result.State != TPrintFileState::Ok) list.reset();
  if (empty) result = {};
  return result;
}

// The pointer is only lent: installing another list frees this one and its papers, so neither it
// nor a TPaper from it may be kept across that.
TPaperList* PaperList() { return Loaded().get(); }
void SetPaperList(std::unique_ptr<TPaperList> list) { Loaded() = std::move(list); }
std::unique_ptr<TPaperList> TakePaperList() { return std::move(Loaded()); }

// \xBD is the one-half sign in Windows-1252; the space after it ends the hex escape.
std::string DefaultPaperName() { return CountryCode() == 1 ? "Letter, 8\xBD x 11 in." : "A4, 210 x 297 mm"; }

int PaperCount() { return PaperList() ? PaperList()->Count() : 0; }
TPaper* PaperAt(int index) { return PaperList() ? PaperList()->At(index) : nullptr; }
int PaperTypeAt(int index) {
  const TPaper* p = PaperAt(index);
  return p ? p->Type : -1;
}
std::string PaperNameAt(int index) {
  const TPaper* p = PaperAt(index);
  return p ? p->GetName() : std::string();
}
TPaper* FindPaper(int id) { return PaperList() ? PaperList()->At(PaperList()->IndexOfId(id)) : nullptr; }
bool PaperExists(int id) { return FindPaper(id) != nullptr; }
int PaperTypeOf(int id) {
  const TPaper* p = FindPaper(id);
  return p ? p->Type : -1;
}
std::string PaperNameOf(int id) {
  const TPaper* p = FindPaper(id);
  return p ? p->GetName() : std::string();
}
int PaperUnitsOf(int id) {
  const TPaper* p = FindPaper(id);
  return p ? p->Units : -1;
}
TPaper* FindPaperByName(std::string_view name) {
  return PaperList() ? PaperList()->At(PaperList()->IndexOfName(name)) : nullptr;
}
int PaperIdByName(std::string_view name) {
  // An empty name finds nothing, even if the list holds a paper without a name.
  if (name.empty()) return -1;
  const TPaper* p = FindPaperByName(name);
  return p ? p->Id : -1;
}
TPaper* AddPaper(std::string_view name, int type) { return PaperList() ? PaperList()->AddPaper(name, type) : nullptr; }

TPaper* CopyPaperAsCustom(const TPaper& paper) {
  const TPaper source = paper;  // paper may move when the list grows
  TPaper* copy = AddPaper("", ptEnvelope);
  if (!copy) return nullptr;
  const int id = copy->Id;
  copy->Assign(source);
  // Restores the id AddPaper gave, so that lookups by id tell the copy from its source: copying
  // paper 7 while NextId is 12 yields paper 12.
  copy->Id = id;
  copy->WinPaper = kCustomPaperNumber;
  return copy;
}

void DeletePaper(const TPaper* paper) {
  // Matched by address, so the paper must come from the installed list; one from a CopyPaperList
  // copy gives -1 and nothing is deleted.
  if (PaperList()) PaperList()->Delete(PaperList()->IndexOf(paper));
}

std::unique_ptr<TPaperList> CopyPaperList() {
  return PaperList() ? std::make_unique<TPaperList>(*PaperList()) : std::make_unique<TPaperList>();
}

void ReplacePaperList(std::unique_ptr<TPaperList> list, bool discardOnly) {
  if (discardOnly || !list) return;
  // Installs a deep copy; the list passed in is freed on return in every case, along with pointers
  // into it.
  Loaded() = std::make_unique<TPaperList>(*list);
}

bool SavePaperList() {
  if (!PaperList()) return false;
  return SavePrintFile(PrintConfigFileName(".TPP"), [](TStream& s) { PaperList()->SaveToStream(s); });
}
