/*
 * Builds, reads and writes export templates and holds the program's one list of them. Loading
 * turns the file's bytes into a list and falls back on built-in defaults; saving packs the list
 * and streams each template in the field order the reading constructor expects. The free functions
 * that look up, add, delete, copy or restore templates pass on to one shared holder, which loading
 * refills.
 */
#include "core/ExportTemplates.h"

#include <algorithm>

#include "core/AtomicFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/TemplateFile.h"
#include "core/WinText.h"

namespace {

constexpr int kStrDefaultEntries = 37;  // "Default Address Book Export" .. 40 "Default Diary Export"
// Files from this version on carry the address split.
constexpr int kSplitVersion = 8;
// A template's smallest size in a file: name length, slots, five single bytes, the type.
constexpr std::size_t kMinTemplateBytes = 2 + 2 * kExportColumnSlots + 5 + 2;
constexpr int kDefaultColumns[] = {17, 11, 8, 10};

using TProgramList = TProgramTemplates<TExportList, TExport, &TExport::ExportType>;

// Built on first use, so it does not depend on the order in which static objects of different
// source files are initialised.
TProgramList& Program() {
  static TProgramList list;
  return list;
}

}  // namespace

TExport::TExport(std::string_view name, int exportType) : type_(static_cast<std::int16_t>(exportType)) {
  SetName(name);
  // The array starts as zeros, which would read as field code 0 in each slot; -1 marks a slot as
  // empty.
  columns_.fill(-1);
}

// The reads must follow the order of Store exactly, since the fields carry no tags. A template of
// version 7 ends with the reserved byte, so reading a split there would swallow the first two
// bytes of whatever follows.
TExport::TExport(TStream& s, int fileVersion) {
  name_ = Trim(ReadStreamText(s));
  for (auto& slot : columns_) slot = s.ReadWord();
  quote_ = static_cast<char>(s.ReadByte());
  separator_ = static_cast<char>(s.ReadByte());
  heading_ = s.ReadFlag();
  mailMerge_ = s.ReadFlag();
  type_ = s.ReadWord();
  reserved_ = s.ReadByte();
  SetAddressSplit(fileVersion >= kSplitVersion ? s.ReadWord() : 1);
}

void TExport::Store(TStream& s) const {
  WriteStreamPChar(name_, s);
  for (auto slot : columns_) s.WriteWord(slot);
  s.WriteByte(static_cast<std::uint8_t>(quote_));
  s.WriteByte(static_cast<std::uint8_t>(separator_));
  s.WriteFlag(heading_);
  s.WriteFlag(mailMerge_);
  s.WriteWord(type_);
  s.WriteByte(reserved_);
  s.WriteWord(split_);
}

void TExport::SetName(std::string_view name) { name_ = Trim(name); }

int TExport::GetColumn(int slot) const {
  return slot >= 0 && slot < kExportColumnSlots ? columns_[static_cast<std::size_t>(slot)] : -1;
}

void TExport::SetColumn(int slot, int code) {
  // A single slot cannot be emptied here, because -1 is refused like other codes out of range;
  // ClearColumns empties them all at once.
  if (slot < 0 || slot >= kExportColumnSlots || code < 0 || code >= kExportColumnSlots) return;
  columns_[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(code);
}

void TExport::ClearColumns() { columns_.fill(-1); }

int TExport::ColumnCount() const {
  // Counts filled slots wherever they stand: codes in slots 0 and 5 alone give 2, not 6.
  return static_cast<int>(std::count_if(columns_.begin(), columns_.end(), [](std::int16_t c) { return c >= 0; }));
}

void TExport::SetAddressSplit(int n) { split_ = static_cast<std::int16_t>(std::clamp(n, 1, kMaxAddressSplit)); }

void TExportList::Load(TStream& s, int fileVersion, std::size_t count) {
  Reserve(count);
  // The stream is checked before each template, so a failed read ends the loop instead of letting
  // it run on to count.
  for (std::size_t i = 0; i < count && !s.Failed(); ++i) Add(std::make_unique<TExport>(s, fileVersion));
}

void TExportList::Store(TStream& s) {
  for (const auto& item : *this) item->Store(s);
}

std::unique_ptr<TExportList> DefaultExportTemplates() {
  auto list = std::make_unique<TExportList>();
  for (int t = etEntries; t <= etDiaryEvents; ++t) {
    // For diary events t is 4, which gives string 37 + 4 - 1 = 40 and a column count from index 3,
    // so slots 0 to 9 are filled.
    auto item = std::make_unique<TExport>(LoadStr(kStrDefaultEntries + t - 1), t);
    for (int i = 0; i < kDefaultColumns[t - 1]; ++i) item->SetColumn(i, i);
    list->Add(std::move(item));
  }
  return list;
}

std::string ExportTemplateFileBytes(TExportList& list) {
  // Packing comes before the count is taken, because the count handed on must match the number of
  // templates that Store writes.
  list.Pack();
  return TemplateFileBytes(static_cast<std::size_t>(list.Count()), [&](TStream& s) { list.Store(s); });
}

std::unique_ptr<TExportList> ReadExportTemplateFile(const std::string& bytes) {
  auto list = std::make_unique<TExportList>();
  // Null stands for damaged contents and is left to the caller; readable contents without a
  // template get the defaults below.
  if (!ReadTemplateFile(bytes, kMinTemplateBytes,
                        [&](TStream& s, int version, std::size_t count) { list->Load(s, version, count); }))
    return nullptr;
  if (list->Empty()) return DefaultExportTemplates();
  return list;
}

// ---------------------------------------------------------------------------------------------

TExportList* ExportTemplates() { return Program().List(); }

std::string ExportTemplateFileName() { return TemplateFileName(Options().ConfigDirectory, kExportTemplateFileName); }

void LoadExportTemplates() {
  Program().Free();
  std::unique_ptr<TExportList> list;
  std::string bytes;
  // An unreadable file leaves list null just as damaged contents do, so one test below covers both
  // cases.
  if (ReadWholeFile(ExportTemplateFileName(), bytes)) list = ReadExportTemplateFile(bytes);
  Program().Set(list ? std::move(list) : DefaultExportTemplates());
}

bool SaveExportTemplates() {
  TExportList* list = ExportTemplates();
  // Without a list there is nothing to write: this counts as success and the file stays untouched.
  if (!list) return true;
  list->Pack();
  return SaveTemplateFile(ExportTemplateFileName(), static_cast<std::size_t>(list->Count()),
                          [&](TStream& s) { list->Store(s); });
}

void FreeExportTemplates() { Program().Free(); }
std::unique_ptr<TExportList> CopyExportTemplates() { return Program().Copy(); }
void ApplyExportTemplates(std::unique_ptr<TExportList>& backup, bool keep) { Program().Apply(backup, keep); }
int ExportTemplateCount() { return Program().Count(); }
TExport* GetExportTemplate(int i) { return Program().At(i); }
std::string GetExportTemplateName(int i) { return Program().NameAt(i); }
int GetExportTemplateType(int i) { return Program().TypeAt(i); }
int IndexOfExportTemplate(std::string_view name) { return Program().IndexOf(name); }
// An unknown name gives index -1, which is out of range and so answers none.
TExport* FindExportTemplate(std::string_view name) { return Program().At(Program().IndexOf(name)); }

TExport* AddExportTemplate(std::string_view name, int exportType) {
  return Program().Add(std::make_unique<TExport>(name, exportType));
}

void DeleteExportTemplate(const TExport* item) { Program().Delete(item); }

std::string ExportTemplateColumnCount(std::string_view name) {
  const TExport* item = FindExportTemplate(name);
  return IntToStr(item ? item->ColumnCount() : 0);
}
