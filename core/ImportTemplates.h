// Import templates: how the columns of a delimited text file become the fields of an entry or a
// diary event — the file columns joined into each field in link order, the separator and quote
// characters, whether the first line holds column descriptions and whether those replace the
// book's field captions. The program keeps one list in QUILLDEX.TPI of the configuration
// directory (the frame of core/TemplateFile.h): the import wizard loads it when it opens and frees
// it when it closes; the template dialog edits it in place with a backup copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyList.h"
#include "core/Stream.h"

// Import types.
enum : int { itBook = 5, itDiary = 6 };
// Import fields of a template (book: 0..16 the data-field codes, 17 reminder events; diary: 0..9
// the diary fields); the rest carry links but are not imported.
inline constexpr int kImportFieldCount = 21;
inline constexpr int kImportReminderField = 17;
inline constexpr int kImportDiaryFields = 10;

inline constexpr std::string_view kImportTemplateFileName = "QUILLDEX.TPI";

// One link: a column number (0 = the first column of a line).
struct TLinkedField {
  std::int16_t Column = 0;
};

// The columns linked to one import field, in link order (the order they are joined in).
class TLinkedFieldList : public TMyList<TLinkedField> {
 public:
  void AddColumn(int column);
  int ColumnOf(int i) const;  // -1 out of range
  // Reads the count and the columns (a count the stream cannot hold reads no links).
  void Load(TStream& s);
  // Empty slots dropped, then the count and the columns.
  void Store(TStream& s);
};

class TImport {
 public:
  // A new template: quote '"', separator ',', first line holds descriptions, labels not used,
  // 21 empty link lists.
  TImport(std::string_view name, int importType);
  explicit TImport(TStream& s);
  TImport(const TImport&) = default;
  TImport& operator=(const TImport&) = default;

  // Raises TStreamError for a name over 65534 bytes or more than 32767 links of one field.
  void Store(TStream& s);

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);  // trimmed
  // The link list of field f (0..20); an empty list outside.
  TLinkedFieldList& GetFieldLink(int f);
  const TLinkedFieldList& GetFieldLink(int f) const;
  void ClearLinks();
  // Links over all 21 fields.
  int LinkCount() const;

  char Quote() const { return quote_; }
  void SetQuote(char c) { quote_ = c; }
  char Separator() const { return separator_; }
  void SetSeparator(char c) { separator_ = c; }
  bool FirstLineDescriptions() const { return firstLine_; }
  void SetFirstLineDescriptions(bool v) { firstLine_ = v; }
  bool UseLabels() const { return useLabels_; }
  void SetUseLabels(bool v) { useLabels_ = v; }
  int ImportType() const { return type_; }
  void SetImportType(int t) { type_ = static_cast<std::int16_t>(t); }

 private:
  std::string name_;
  char quote_ = '"';
  char separator_ = ',';
  bool firstLine_ = true;
  bool useLabels_ = false;
  std::int16_t type_ = itBook;
  std::array<TLinkedFieldList, kImportFieldCount> links_;
};

class TImportList : public TMyList<TImport> {
 public:
  void Load(TStream& s, std::size_t count);
  void Store(TStream& s);
};

// The two defaults: the book import (field f from column f, 0..20) and the diary import (0..9).
std::unique_ptr<TImportList> DefaultImportTemplates();
std::string ImportTemplateFileBytes(TImportList& list);  // may raise TStreamError
// None when the envelope or a template is damaged; a file with no template answers the defaults.
std::unique_ptr<TImportList> ReadImportTemplateFile(const std::string& bytes);

// ---------------------------------------------------------------------------------------------
// The program's list (from the creation of an import wizard to its close). Names are compared
// with letter case ignored; the first match wins.

TImportList* ImportTemplates();
std::string ImportTemplateFileName();  // in the Config Directory
// A missing, empty, damaged or foreign file gives the two defaults (silently).
void LoadImportTemplates();
// Atomic; a failure is reported and answers false (the old file intact).
bool SaveImportTemplates();
void FreeImportTemplates();
std::unique_ptr<TImportList> CopyImportTemplates();
// keep: frees the backup; otherwise the list becomes a copy of the backup, which is freed.
void ApplyImportTemplates(std::unique_ptr<TImportList>& backup, bool keep);
int ImportTemplateCount();
TImport* GetImportTemplate(int i);
std::string GetImportTemplateName(int i);  // "" out of range
int GetImportTemplateType(int i);          // 0 out of range
TImport* FindImportTemplate(std::string_view name);
int IndexOfImportTemplate(std::string_view name);
TImport* AddImportTemplate(std::string_view name, int importType);
void DeleteImportTemplate(const TImport* item);
// The links over all 21 fields as decimal text; "0" when no template has that name.
std::string ImportTemplateLinkCount(std::string_view name);
