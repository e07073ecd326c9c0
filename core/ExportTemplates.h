// Export templates: how one kind of data (entries, reminders, call logs, diary events) is written
// to a delimited text file — the field code of each column, separator and quote characters, the
// heading line, mail merge and the address split. The program keeps one list for all books and
// diaries in QUILLDEX.TPE of the configuration directory: the export wizard loads it when it opens
// and frees it when it closes; the template dialog edits it in place with a backup copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ExportColumns.h"
#include "core/MyList.h"
#include "core/Stream.h"

// Export types.
enum : int { etEntries = 1, etReminders = 2, etCallLogs = 3, etDiaryEvents = 4 };

inline constexpr std::string_view kExportTemplateFileName = "QUILLDEX.TPE";
// The highest address split.
inline constexpr int kMaxAddressSplit = 9;

class TExport : public IExportColumns {
 public:
  // A new template: quote '"', separator ',', heading line on, reserved 1, mail merge off,
  // address split 1, every slot empty.
  TExport(std::string_view name, int exportType);
  // Reads a template of the given file version (files before version 8 have no address split,
  // which then is 1; a split outside 1-9 is brought into it).
  TExport(TStream& s, int fileVersion);
  TExport(const TExport&) = default;
  TExport& operator=(const TExport&) = default;

  // Writes every field, the address split always. Raises TStreamError for a name over 65534 bytes.
  void Store(TStream& s) const;

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);  // trimmed

  // Slot i (-1 empty, and -1 outside 0..20).
  int GetColumn(int slot) const override;
  // Stores code 0..20 in slot i; any other code, or a slot outside 0..20, changes nothing.
  void SetColumn(int slot, int code);
  void ClearColumns();
  // The number of slots that hold a code.
  int ColumnCount() const;

  int GetAddressSplit() const override { return split_; }
  void SetAddressSplit(int n);  // brought into 1..9

  char Quote() const { return quote_; }
  void SetQuote(char c) { quote_ = c; }
  char Separator() const { return separator_; }
  void SetSeparator(char c) { separator_ = c; }
  bool HeadingLine() const { return heading_; }
  void SetHeadingLine(bool v) { heading_ = v; }
  bool MailMerge() const { return mailMerge_; }
  void SetMailMerge(bool v) { mailMerge_ = v; }
  int ExportType() const { return type_; }
  void SetExportType(int t) { type_ = static_cast<std::int16_t>(t); }
  std::uint8_t Reserved() const { return reserved_; }

 private:
  std::string name_;
  char quote_ = '"';
  char separator_ = ',';
  bool heading_ = true;
  std::uint8_t reserved_ = 1;
  bool mailMerge_ = false;
  std::int16_t type_ = etEntries;
  std::int16_t split_ = 1;
  std::array<std::int16_t, kExportColumnSlots> columns_{};
};

class TExportList : public TMyList<TExport> {
 public:
  // Reads count templates of the file version.
  void Load(TStream& s, int fileVersion, std::size_t count);
  void Store(TStream& s);
};

// The four defaults, in order: entries (17 columns), reminders (11), call logs (8), diary
// events (10); slot i holds code i.
std::unique_ptr<TExportList> DefaultExportTemplates();
// The file contents of a list. May raise TStreamError.
std::string ExportTemplateFileBytes(TExportList& list);
// The list in file contents; none when the envelope or a template is damaged. A file with no
// template answers the defaults.
std::unique_ptr<TExportList> ReadExportTemplateFile(const std::string& bytes);

// ---------------------------------------------------------------------------------------------
// The program's list (from the creation of an export wizard to its close). Names are compared
// with letter case ignored; the first match wins.

TExportList* ExportTemplates();
std::string ExportTemplateFileName();  // in the Config Directory
// Reads the file; a missing, empty, damaged or foreign file gives the four defaults (silently).
void LoadExportTemplates();
// Writes the list atomically; a failure is reported and answers false (the old file intact).
bool SaveExportTemplates();
void FreeExportTemplates();
// A deep copy (the template dialog's backup); none without a list.
std::unique_ptr<TExportList> CopyExportTemplates();
// keep: frees the backup. Otherwise the program's list becomes a copy of the backup (Cancel),
// and the backup is freed.
void ApplyExportTemplates(std::unique_ptr<TExportList>& backup, bool keep);
int ExportTemplateCount();
TExport* GetExportTemplate(int i);         // none out of range
std::string GetExportTemplateName(int i);  // "" out of range
int GetExportTemplateType(int i);          // 0 out of range
TExport* FindExportTemplate(std::string_view name);
int IndexOfExportTemplate(std::string_view name);  // -1 when absent
// Appends a new template (the values of a new one) and answers it.
TExport* AddExportTemplate(std::string_view name, int exportType);
// Removes and frees the template; nothing when it is not in the list.
void DeleteExportTemplate(const TExport* item);
// The number of slots holding a code, as decimal text; "0" when no template has that name.
std::string ExportTemplateColumnCount(std::string_view name);
