/*
 * Keeps the import templates, which link each import field to columns of the source, and moves
 * them between memory and the template file. Loading runs from LoadImportTemplates through
 * ReadImportTemplateFile and TImportList::Load to the TImport stream constructor; saving takes the
 * matching Store methods. The free functions at the end share the single list behind Program(),
 * which LoadImportTemplates fills and FreeImportTemplates empties. The file has no field names, so
 * the reading and writing order must stay the same.
 */
#include "core/ImportTemplates.h"

#include "core/AtomicFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/TemplateFile.h"
#include "core/WinText.h"

namespace {

constexpr int kStrDefaultBookImport = 42;  // 43 "Default Diary Event Import"
// A template's smallest size in a file: name length, 21 link counts, four single bytes, the type.
constexpr std::size_t kMinTemplateBytes = 2 + 2 * kImportFieldCount + 4 + 2;

using TProgramList = TProgramTemplates<TImportList, TImport, &TImport::ImportType>;

TProgramList& Program() {
  static TProgramList list;
  return list;
}

}  // namespace

void TLinkedFieldList::AddColumn(int column) {
  // Columns are held as 16-bit values, the form in which Load and Store exchange them with the
  // stream.
  Add(std::make_unique<TLinkedField>(TLinkedField{static_cast<std::int16_t>(column)}));
}

int TLinkedFieldList::ColumnOf(int i) const {
  const TLinkedField* link = At(i);
  // -1 tells the caller that there is no link at this place.
  return link ? link->Column : -1;
}

void TLinkedFieldList::Load(TStream& s) {
  const std::size_t count = s.ReadCount(2);
  Reserve(count);
  // The count comes from the file, so the loop also ends as soon as the stream fails.
  for (std::size_t i = 0; i < count && !s.Failed(); ++i) AddColumn(s.ReadWord());
}

void TLinkedFieldList::Store(TStream& s) {
  // Packing comes before the count is written, so that the count agrees with the links that follow
  // it.
  Pack();
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& link : *this) s.WriteWord(link->Column);
}

TImport::TImport(std::string_view name, int importType) : type_(static_cast<std::int16_t>(importType)) {
  SetName(name);
}

// Reads in exactly the order in which Store writes: name, the links of every field, quote,
// separator, the two flags, type. A change to one needs the same change in the other and in
// kMinTemplateBytes.
TImport::TImport(TStream& s) {
  name_ = Trim(ReadStreamText(s));
  for (auto& list : links_) list.Load(s);
  quote_ = static_cast<char>(s.ReadByte());
  separator_ = static_cast<char>(s.ReadByte());
  firstLine_ = s.ReadFlag();
  useLabels_ = s.ReadFlag();
  type_ = s.ReadWord();
}

void TImport::Store(TStream& s) {
  WriteStreamPChar(name_, s);
  for (auto& list : links_) list.Store(s);
  s.WriteByte(static_cast<std::uint8_t>(quote_));
  s.WriteByte(static_cast<std::uint8_t>(separator_));
  s.WriteFlag(firstLine_);
  s.WriteFlag(useLabels_);
  s.WriteWord(type_);
}

void TImport::SetName(std::string_view name) { name_ = Trim(name); }

TLinkedFieldList& TImport::GetFieldLink(int f) {
  static TLinkedFieldList none;
  if (f < 0 || f >= kImportFieldCount) {
    // All templates share this stand-by list for a field number out of range. It is emptied at
    // each such call, so links added to it by a caller do not last.
    none.Clear();
    return none;
  }
  return links_[static_cast<std::size_t>(f)];
}

const TLinkedFieldList& TImport::GetFieldLink(int f) const {
  static const TLinkedFieldList none;
  return f >= 0 && f < kImportFieldCount ? links_[static_cast<std::size_t>(f)] : none;
}

void TImport::ClearLinks() {
  // The lists stay in their places, so a reference from GetFieldLink remains valid, while pointers
  // to single links do not.
  for (auto& list : links_) list = TLinkedFieldList();
}

int TImport::LinkCount() const {
  int n = 0;
  // Links are counted, not columns: a column linked to two fields counts twice.
  for (const auto& list : links_) n += list.Count();
  return n;
}

void TImportList::Load(TStream& s, std::size_t count) {
  Reserve(count);
  for (std::size_t i = 0; i < count && !s.Failed(); ++i) Add(std::make_unique<TImport>(s));
}

void TImportList::Store(TStream& s) {
  for (const auto& item : *this) item->Store(s);
}

std::unique_ptr<TImportList> DefaultImportTemplates() {
  auto list = std::make_unique<TImportList>();
  auto book = std::make_unique<TImport>(LoadStr(kStrDefaultBookImport), itBook);
  // Field f takes column f, so the default suits a source whose columns stand in field order,
  // counted from 0. The diary template links only its first kImportDiaryFields fields.
  for (int f = 0; f < kImportFieldCount; ++f) book->GetFieldLink(f).AddColumn(f);
  auto diary = std::make_unique<TImport>(LoadStr(kStrDefaultBookImport + 1), itDiary);
  for (int f = 0; f < kImportDiaryFields; ++f) diary->GetFieldLink(f).AddColumn(f);
  list->Add(std::move(book));
  list->Add(std::move(diary));
  return list;
}

std::string ImportTemplateFileBytes(TImportList& list) {
  // The count passed on must be that of the packed list, since Store dereferences every item.
  list.Pack();
  return TemplateFileBytes(static_cast<std::size_t>(list.Count()), [&](TStream& s) { list.Store(s); });
}

std::unique_ptr<TImportList> ReadImportTemplateFile(const std::string& bytes) {
  auto list = std::make_unique<TImportList>();
  // With 21 link counts the minimum is 2 + 42 + 4 + 2 = 50 bytes for a template without a name or
  // links.
  if (!ReadTemplateFile(bytes, kMinTemplateBytes,
                        [&](TStream& s, int /*version*/, std::size_t count) { list->Load(s, count); }))
    return nullptr;
  // A readable file without templates yields the defaults, whereas null is returned for one that
  // cannot be read as a template file.
  if (list->Empty()) return DefaultImportTemplates();
  return list;
}

// ---------------------------------------------------------------------------------------------

TImportList* ImportTemplates() { return Program().List(); }

// Built anew at each call, so a changed configuration directory applies from the next load or
// save.
std::string ImportTemplateFileName() { return TemplateFileName(Options().ConfigDirectory, kImportTemplateFileName); }

void LoadImportTemplates() {
  // The old list goes first, so pointers to its templates must not be used after this call.
  Program().Free();
  std::unique_ptr<TImportList> list;
  std::string bytes;
  if (ReadWholeFile(ImportTemplateFileName(), bytes)) list = ReadImportTemplateFile(bytes);
  // A missing file and an unreadable one both end in the defaults, so a list is handed over in
  // either case.
  Program().Set(list ? std::move(list) : DefaultImportTemplates());
}

bool SaveImportTemplates() {
  TImportList* list = ImportTemplates();
  // Without a list there is nothing to save; this counts as success and leaves the file untouched.
  if (!list) return true;
  list->Pack();
  return SaveTemplateFile(ImportTemplateFileName(), static_cast<std::size_t>(list->Count()),
                          [&](TStream& s) { list->Store(s); });
}

void FreeImportTemplates() { Program().Free(); }
std::unique_ptr<TImportList> CopyImportTemplates() { return Program().Copy(); }
void ApplyImportTemplates(std::unique_ptr<TImportList>& backup, bool keep) { Program().Apply(backup, keep); }
int ImportTemplateCount() { return Program().Count(); }
TImport* GetImportTemplate(int i) { return Program().At(i); }
std::string GetImportTemplateName(int i) { return Program().NameAt(i); }
int GetImportTemplateType(int i) { return Program().TypeAt(i); }
int IndexOfImportTemplate(std::string_view name) { return Program().IndexOf(name); }
TImport* FindImportTemplate(std::string_view name) { return Program().At(Program().IndexOf(name)); }

TImport* AddImportTemplate(std::string_view name, int importType) {
  return Program().Add(std::make_unique<TImport>(name, importType));
}

void DeleteImportTemplate(const TImport* item) { Program().Delete(item); }

std::string ImportTemplateLinkCount(std::string_view name) {
  const TImport* item = FindImportTemplate(name);
  // An unknown name gives "0", the same answer as a template without links.
  return IntToStr(item ? item->LinkCount() : 0);
}
