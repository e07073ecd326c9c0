/*
 * Holds the program's loaded layout list and gives access to it by index, id or name. The list
 * sits in one static pointer that may be null, so the free functions test it and fall back to a
 * neutral result. A caller reads the list file, installs the result with SetLayoutList, works
 * through the free functions and saves. Layout pointers handed out belong to the list and end when
 * it is replaced or the layout is removed.
 */
#include "core/LayoutList.h"

#include <unistd.h>

#include <utility>

#include "core/AtomicFile.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/PrintFiles.h"
#include "core/ProgramSettings.h"
#include "core/Stream.h"
#include "core/WinText.h"

namespace {

// The smallest stored layout: empty texts and every number.
constexpr std::size_t kMinLayoutBytes = 2 + 3 * 2 + 3 + 2 * 6 + 2 * 2 + 2;
// One more than the longest text kept, which is 31999 bytes.
constexpr std::size_t kReturnAddressBuffer = 32000;

// A static inside a function is built on first use, so it is ready whenever it is first asked for.
std::unique_ptr<TLayoutList>& Loaded() {
  static std::unique_ptr<TLayoutList> list;
  return list;
}

}  // namespace

TLayout::TLayout(std::string_view name, int id, int dataSource) : DataSource(dataSource), Id(id) { SetName(name); }

// The version is ignored: a layout record has one form for all versions. The order must match
// SaveToStream, and both names go through their setters so that stored names are trimmed too.
TLayout::TLayout(int, TStream& s) {
  SetName(ReadStreamText(s));
  Id = s.ReadWord();
  DataSource = s.ReadWord();
  PaperId = s.ReadWord();
  Portrait = s.ReadFlag();
  HeaderOn = s.ReadFlag();
  FooterOn = s.ReadFlag();
  HeaderHeight = s.ReadReal();
  FooterHeight = s.ReadReal();
  PageControl = s.ReadWord();
  Reserved = s.ReadWord();
  SetPrinterName(ReadStreamText(s));
}

void TLayout::SaveToStream(TStream& s) const {
  WriteStreamPChar(name_, s);
  s.WriteWord(Id);
  s.WriteWord(DataSource);
  s.WriteWord(PaperId);
  s.WriteFlag(Portrait);
  s.WriteFlag(HeaderOn);
  s.WriteFlag(FooterOn);
  s.WriteReal(HeaderHeight);
  s.WriteReal(FooterHeight);
  s.WriteWord(PageControl);
  s.WriteWord(Reserved);
  WriteStreamPChar(printer_, s);
}

void TLayout::SetName(std::string_view name) { name_ = TrimCut(name); }
void TLayout::SetPrinterName(std::string_view name) { printer_ = TrimCut(name); }

// Blank lines leave no gap: with only keys 1 and 3 set, to "A" and "B", the text is "A", CR LF,
// "B".
std::string ReturnAddressFromIni(const TIniFile& ini) {
  std::string text;
  for (int n = 1; n <= 6; ++n) {
    const std::string line = TrimCut(ini.ReadString("General", Format("Return Address %d", {n}), ""));
    if (line.empty()) continue;
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  if (text.size() > kReturnAddressBuffer - 1) text.resize(kReturnAddressBuffer - 1);
  return text;
}

TLayoutList::TLayoutList() {
  // The list is still empty here, which SetDefaults requires.
  SetDefaults();
  if (ProgramIniOpen()) ReturnAddress = ReturnAddressFromIni(ProgramIni());
}

TLayoutList::TLayoutList(int version, TStream& s) {
  NextId = s.ReadWord();
  ReturnAddress = ReadStreamText(s);
  RulersVisible = s.ReadFlag();
  ShowObjectBorders = s.ReadFlag();
  DefaultAlignment = s.ReadByte();
  PaletteWidth = s.ReadWord();
  RulerUnits = s.ReadByte();
  // Older files have no grid values; the members then keep their initial ones, grid on at 8 by 8.
  if (version >= 5) {
    GridOn = s.ReadFlag();
    GridX = s.ReadWord();
    GridY = s.ReadWord();
  }
  const std::size_t n = s.ReadCount(kMinLayoutBytes);
  Reserve(n);
  for (std::size_t i = 0; i < n && !s.Failed(); ++i) Add(std::make_unique<TLayout>(version, s));
}

// The grid values are written without a version test, so the result reads back only as version 5
// or later.
void TLayoutList::SaveToStream(TStream& s) const {
  s.WriteWord(NextId);
  WriteStreamPChar(ReturnAddress, s);
  s.WriteFlag(RulersVisible);
  s.WriteFlag(ShowObjectBorders);
  s.WriteByte(static_cast<std::uint8_t>(DefaultAlignment));
  s.WriteWord(PaletteWidth);
  s.WriteByte(static_cast<std::uint8_t>(RulerUnits));
  s.WriteFlag(GridOn);
  s.WriteWord(GridX);
  s.WriteWord(GridY);
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& l : *this) l->SaveToStream(s);
}

// The id is taken before the counter moves: with NextId 7 the layout gets 7 and the list keeps 8.
// Removing a layout does not lower the counter, so its id, which names its object file, is not
// handed straight out again.
TLayout* TLayoutList::AddLayout(std::string_view name, int dataSource) {
  auto layout = std::make_unique<TLayout>(name, NextId, dataSource);
  NextId = static_cast<std::int16_t>(NextId + 1);
  return At(Add(std::move(layout)));
}

int TLayoutList::IndexOfName(std::string_view name) const { return IndexOfItemName(*this, name); }

int TLayoutList::IndexOfId(int id) const {
  for (int i = 0; i < Count(); ++i)
    if (At(i)->Id == id) return i;
  return -1;
}

void TLayoutList::SetDefaults() {
  // Keeps the settings of a list in use from being overwritten. NextId and ReturnAddress are left
  // alone in either case.
  if (!Empty()) return;
  RulerUnits = 1;
  RulersVisible = true;
  PaletteWidth = 130;
  GridOn = true;
  GridX = 8;
  GridY = 8;
  ShowObjectBorders = true;
  DefaultAlignment = 0;
}

TLayoutList* LayoutList() { return Loaded().get(); }
void SetLayoutList(std::unique_ptr<TLayoutList> list) { Loaded() = std::move(list); }
// Moving out leaves the static pointer null, so LayoutList() reports no list until another is set.
std::unique_ptr<TLayoutList> TakeLayoutList() { return std::move(Loaded()); }

// Fills only the caller's pointer; the loaded list stays as it is until SetLayoutList.
TPrintFileResult ReadLayoutListFile(std::unique_ptr<TLayoutList>& list) {
  list.reset();
  TPrintFileResult result = ReadPrintFile(PrintConfigFileName(".TPL"), [&](TStream& s, int version) {
    list = std::make_unique<TLayoutList>(version, s);
    return true;
  });
  // Also drops a list built before the failure showed, so callers get defaults and not half a
  // list.
  if (result.State != TPrintFileState::Ok) list = std::make_unique<TLayoutList>();
  return result;
}

bool SaveLayoutList() {
  if (!LayoutList()) return false;
  return SavePrintFile(PrintConfigFileName(".TPL"), [](TStream& s) { LayoutList()->SaveToStream(s); });
}

void RemoveLayoutEntry(const TLayout* layout) {
  if (LayoutList() && layout) LayoutList()->Delete(LayoutList()->IndexOf(layout));
}

// The file goes first, because its name needs the id of the layout that the second step removes.
// The entry is removed even when the file could not be deleted.
void DeleteLayout(const TLayout* layout) {
  if (!layout) return;
  ::unlink(LayoutObjectFileName(layout->Id).c_str());
  RemoveLayoutEntry(layout);
}

int LayoutCount() { return LayoutList() ? LayoutList()->Count() : 0; }
TLayout* LayoutAt(int index) { return LayoutList() ? LayoutList()->At(index) : nullptr; }
std::string LayoutNameAt(int index) {
  const TLayout* l = LayoutAt(index);
  return l ? l->GetName() : std::string();
}
int LayoutSourceAt(int index) {
  const TLayout* l = LayoutAt(index);
  return l ? l->DataSource : -1;
}
int LayoutPaperIdAt(int index) {
  const TLayout* l = LayoutAt(index);
  return l ? l->PaperId : -1;
}
// An unknown id becomes index -1, for which At gives null; LayoutExists depends on that.
TLayout* FindLayout(int id) { return LayoutList() ? LayoutList()->At(LayoutList()->IndexOfId(id)) : nullptr; }
bool LayoutExists(int id) { return FindLayout(id) != nullptr; }
std::string LayoutNameOf(int id) {
  const TLayout* l = FindLayout(id);
  return l ? l->GetName() : std::string();
}
int LayoutSourceOf(int id) {
  const TLayout* l = FindLayout(id);
  return l ? l->DataSource : -1;
}
TLayout* FindLayoutByName(std::string_view name) { return LayoutAt(IndexOfLayoutName(name)); }
int IndexOfLayoutName(std::string_view name) { return LayoutList() ? LayoutList()->IndexOfName(name) : -1; }
int LayoutIdByName(std::string_view name) {
  // Without this, an empty name could match a layout that has no name.
  if (name.empty()) return -1;
  const TLayout* l = FindLayoutByName(name);
  return l ? l->Id : -1;
}
TLayout* AddLayout(std::string_view name, int dataSource) {
  return LayoutList() ? LayoutList()->AddLayout(name, dataSource) : nullptr;
}
// Assign copies the id as well, so the new one is saved and put back: copying layout 3 with NextId
// 9 would otherwise leave two layouts numbered 3. The copy keeps the source's name, and no object
// file is made for it here.
TLayout* CopyLayoutAsNew(const TLayout& layout) {
  // A copy by value, so the source may itself belong to the list being extended.
  const TLayout source = layout;
  TLayout* copy = AddLayout("", -1);
  if (!copy) return nullptr;
  const int id = copy->Id;
  copy->Assign(source);
  copy->Id = id;
  return copy;
}
// Never gives null: without a loaded list the caller gets a default one.
std::unique_ptr<TLayoutList> CopyLayoutList() {
  return LayoutList() ? std::make_unique<TLayoutList>(*LayoutList()) : std::make_unique<TLayoutList>();
}
// The loaded list becomes a copy, and the list passed in is destroyed on return. With discardOnly
// that destruction is the only effect.
void ReplaceLayoutList(std::unique_ptr<TLayoutList> list, bool discardOnly) {
  if (discardOnly || !list) return;
  Loaded() = std::make_unique<TLayoutList>(*list);
}
std::string GetReturnAddress() { return LayoutList() ? LayoutList()->ReturnAddress : std::string(); }
void SetReturnAddress(std::string_view text) {
  if (LayoutList()) LayoutList()->ReturnAddress = std::string(text);
}
