// The export- and import-template files: byte layouts both ways, older versions, the defaults
// for missing, empty and damaged files, and the program-wide list routines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ExportTemplates.h"
#include "core/ImportTemplates.h"
#include "core/ProgramSettings.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"

namespace {

// The start shared by both kinds of file: signature with its length byte, version, number of
// templates. The count must agree with what the caller appends.
TByteBuilder Envelope(int version, int count) {
  TByteBuilder b;
  b.Byte(5).Raw("VA-V3").Word(version).Word(count);
  return b;
}

// One export template as the file holds it: slots 0 and 1 hold codes 2 and 0.
void AppendExport(TByteBuilder& b, const std::string& name, int type, int reserved, bool withSplit, int split) {
  b.Text(name).Word(2).Word(0);
  // The file holds all 21 column slots, used or not; -1 marks an empty one.
  for (int i = 2; i < 21; ++i) b.Word(-1);
  // The order is fixed: quote, separator, heading line, mail merge, type, then one reserved byte
  // that is carried through unchanged.
  b.Byte(';').Byte('\t').Flag(false).Flag(true).Word(type).Byte(reserved);
  // Version 10 files end each template with the address split, version 7 files do not have it.
  if (withSplit) b.Word(split);
}

// The version and withSplit are set separately, so the caller has to pair them: 10 with a split, 7
// without.
std::string ExportFile(int version, bool withSplit, int split = 3) {
  TByteBuilder b = Envelope(version, 1);
  AppendExport(b, "Mine", etReminders, 7, withSplit, split);
  b.Byte(5).Raw("VA-V3");
  return b.Bytes();
}

// One import template: Title from columns 2 and 0, Notes from column 4 twice.
std::string ImportFile() {
  TByteBuilder b = Envelope(10, 1);
  b.Text("People");
  // Each of the 21 fields is a count followed by that many column numbers, so an unlinked field is
  // a single 0. Field 0 is written as 2, 2, 0: two links, to columns 2 and 0.
  for (int f = 0; f < 21; ++f) {
    if (f == 0)
      b.Word(2).Word(2).Word(0);
    else if (f == 16)
      b.Word(2).Word(4).Word(4);
    else
      b.Word(0);
  }
  b.Byte('\'').Byte(';').Flag(false).Flag(true).Word(itBook);
  b.Byte(5).Raw("VA-V3");
  return b.Bytes();
}

// Gives each test an empty configuration directory of its own and a user interface that records
// messages instead of showing them.
class TemplateFiles : public ::testing::Test {
 protected:
  void SetUp() override { Options().ConfigDirectory = dir_.Path().string(); }
  // The template lists belong to the program, not to the fixture, so they are freed here or the
  // next test would start with them.
  void TearDown() override {
    FreeExportTemplates();
    FreeImportTemplates();
  }
  TTempDir dir_;
  TRecordingUI ui_;
  TScopedOptions saved_;
};

// The type numbers run from 1 to 4 in list order. An ASSERT that fails here leaves only this
// helper; the calling test carries on.
void ExpectExportDefaults() {
  ASSERT_EQ(ExportTemplateCount(), 4);
  const char* names[] = {"Default Address Book Export", "Default Reminders Export", "Default Telephone Log Export",
                         "Default Diary Export"};
  // Column counts come back as text, hence the strings.
  const char* columns[] = {"17", "11", "8", "10"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(GetExportTemplateName(i), names[i]);
    EXPECT_EQ(GetExportTemplateType(i), i + 1);
    EXPECT_EQ(ExportTemplateColumnCount(names[i]), columns[i]);
    const TExport& t = *GetExportTemplate(i);
    EXPECT_EQ(t.Quote(), '"');
    EXPECT_EQ(t.Separator(), ',');
    EXPECT_TRUE(t.HeadingLine());
    EXPECT_FALSE(t.MailMerge());
    EXPECT_EQ(t.GetAddressSplit(), 1);
    // The shortest default has 8 columns, so slot 3 is filled in all four, each time with its own
    // number.
    EXPECT_EQ(t.GetColumn(3), 3);
  }
}

void ExpectImportDefaults() {
  ASSERT_EQ(ImportTemplateCount(), 2);
  EXPECT_EQ(GetImportTemplateName(0), "Default Address Book Import");
  EXPECT_EQ(GetImportTemplateType(0), itBook);
  EXPECT_EQ(ImportTemplateLinkCount("Default Address Book Import"), "21");
  EXPECT_EQ(GetImportTemplateName(1), "Default Diary Event Import");
  // Names are found without regard to capitals.
  EXPECT_EQ(ImportTemplateLinkCount("default diary event import"), "10");
  EXPECT_EQ(GetImportTemplate(0)->GetFieldLink(20).ColumnOf(0), 20);
}

TEST_F(TemplateFiles, NoFileGivesTheDefaults) {
  LoadExportTemplates();
  ExpectExportDefaults();
  LoadImportTemplates();
  ExpectImportDefaults();
  // A missing file is the normal first start and must not bring up a message.
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(TemplateFiles, ExportTemplateReadsAndWritesByteForByte) {
  const std::string file = ExportFile(10, true);
  auto list = ReadExportTemplateFile(file);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 1);
  const TExport& t = *list->At(0);
  EXPECT_EQ(t.GetName(), "Mine");
  EXPECT_EQ(t.GetColumn(0), 2);
  EXPECT_EQ(t.GetColumn(1), 0);
  EXPECT_EQ(t.GetColumn(2), -1);
  EXPECT_EQ(t.Quote(), ';');
  EXPECT_EQ(t.Separator(), '\t');
  EXPECT_FALSE(t.HeadingLine());
  EXPECT_TRUE(t.MailMerge());
  EXPECT_EQ(t.ExportType(), etReminders);
  EXPECT_EQ(t.Reserved(), 7);
  EXPECT_EQ(t.GetAddressSplit(), 3);
  // Writing the list just read must give the same bytes, the reserved byte 7 included.
  EXPECT_EQ(ExportTemplateFileBytes(*list), file);
}

TEST_F(TemplateFiles, OlderExportFileHasNoSplitAndIsWrittenAsVersion10) {
  auto list = ReadExportTemplateFile(ExportFile(7, false));
  ASSERT_TRUE(list);
  // Without a stored split the template gets 1, the same value the defaults use.
  EXPECT_EQ(list->At(0)->GetAddressSplit(), 1);
  // Saving always brings the file to the current layout, so version 7 comes out as 10 with the
  // split added.
  EXPECT_EQ(ExportTemplateFileBytes(*list), ExportFile(10, true, 1));
}

// The split runs from 1 to 9; 40 becomes 9 and -3 becomes 1, and the template itself is kept.
TEST_F(TemplateFiles, SplitOutsideItsRangeIsClampedOnLoad) {
  EXPECT_EQ(ReadExportTemplateFile(ExportFile(10, true, 40))->At(0)->GetAddressSplit(), 9);
  EXPECT_EQ(ReadExportTemplateFile(ExportFile(10, true, -3))->At(0)->GetAddressSplit(), 1);
}

TEST_F(TemplateFiles, ImportTemplateReadsAndWritesByteForByte) {
  const std::string file = ImportFile();
  auto list = ReadImportTemplateFile(file);
  ASSERT_TRUE(list);
  const TImport& t = *list->At(0);
  EXPECT_EQ(t.GetName(), "People");
  ASSERT_EQ(t.GetFieldLink(0).Count(), 2);
  EXPECT_EQ(t.GetFieldLink(0).ColumnOf(0), 2);
  EXPECT_EQ(t.GetFieldLink(0).ColumnOf(1), 0);
  EXPECT_EQ(t.GetFieldLink(16).ColumnOf(1), 4);
  EXPECT_EQ(t.GetFieldLink(1).Count(), 0);
  // Asking for a link that does not exist gives -1 rather than failing.
  EXPECT_EQ(t.GetFieldLink(1).ColumnOf(0), -1);
  EXPECT_EQ(t.Quote(), '\'');
  EXPECT_EQ(t.Separator(), ';');
  EXPECT_FALSE(t.FirstLineDescriptions());
  EXPECT_TRUE(t.UseLabels());
  // Links are counted, not distinct columns: two for field 0 and two for field 16, although both
  // of the latter are column 4.
  EXPECT_EQ(t.LinkCount(), 4);
  EXPECT_EQ(ImportTemplateFileBytes(*list), file);
}

// The file is well formed but has a count of 0, and an empty list is replaced by the defaults just
// like a missing file.
TEST_F(TemplateFiles, AFileWithNoTemplateGivesTheDefaults) {
  TByteBuilder e = Envelope(10, 0);
  e.Byte(5).Raw("VA-V3");
  WriteBytes(ExportTemplateFileName(), e.Bytes());
  WriteBytes(ImportTemplateFileName(), e.Bytes());
  LoadExportTemplates();
  ExpectExportDefaults();
  LoadImportTemplates();
  ExpectImportDefaults();
}

TEST_F(TemplateFiles, AWrongTrailingSignatureDiscardsWhatWasRead) {
  std::string file = ExportFile(10, true);
  // Only the last letter of the closing signature changes. The template before it is intact, yet
  // it is dropped, because the signature is checked after the templates have been read.
  file[file.size() - 1] = 'X';
  WriteBytes(ExportTemplateFileName(), file);
  LoadExportTemplates();
  ExpectExportDefaults();
}

// Every cut and every damaged byte gives either a list or the defaults, never a crash.
TEST_F(TemplateFiles, DamagedAndTruncatedFilesGiveTheDefaults) {
  for (const std::string& file : {ExportFile(10, true), ImportFile()}) {
    // n stays below the full length, so the complete file is never among the cuts.
    for (std::size_t n = 0; n < file.size(); ++n) {
      EXPECT_FALSE(ReadExportTemplateFile(file.substr(0, n)) && ReadImportTemplateFile(file.substr(0, n)));
      // A 0x7F in either byte of the template count turns 1 into 127 or more, far beyond what the
      // file holds. The results are ignored because a changed byte may still leave a readable
      // file.
      for (int v : {0x00, 0xFF, 0x7F}) {
        std::string damaged = file;
        damaged[n] = static_cast<char>(v);
        (void)ReadExportTemplateFile(damaged);
        (void)ReadImportTemplateFile(damaged);
      }
    }
  }
  EXPECT_FALSE(ReadExportTemplateFile(""));
  EXPECT_FALSE(ReadImportTemplateFile("VA-V3 not a template file"));
}

TEST_F(TemplateFiles, SavedListLoadsAgainAndAnEmptyListReturnsTheDefaults) {
  LoadExportTemplates();
  TExport* mine = AddExportTemplate("  Mine  ", etCallLogs);
  // Blanks around the name are removed when the template is added.
  EXPECT_EQ(mine->GetName(), "Mine");
  mine->SetColumn(0, 7);
  ASSERT_TRUE(SaveExportTemplates());
  LoadExportTemplates();
  // Loading replaces the list instead of adding to it: four defaults and the new one make 5. The
  // new template is looked up by name from here on, not through the earlier pointer.
  ASSERT_EQ(ExportTemplateCount(), 5);
  EXPECT_EQ(ExportTemplateColumnCount("MINE"), "1");
  while (ExportTemplateCount() > 0) DeleteExportTemplate(GetExportTemplate(0));
  ASSERT_TRUE(SaveExportTemplates());
  LoadExportTemplates();
  ExpectExportDefaults();
}

TEST_F(TemplateFiles, FailedSaveIsReportedAndLeavesTheOldFile) {
  LoadImportTemplates();
  ASSERT_TRUE(SaveImportTemplates());
  const std::string before = ReadBytes(ImportTemplateFileName());
  AddImportTemplate("More", itDiary);
  // This directory does not exist, so the file cannot be created.
  Options().ConfigDirectory = dir_.File("missing/dir");
  EXPECT_FALSE(SaveImportTemplates());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  // The file name follows the configuration directory, so it has to point back before the old file
  // can be read.
  Options().ConfigDirectory = dir_.Path().string();
  // The saved file still lacks "More", although the list in memory has it.
  EXPECT_EQ(ReadBytes(ImportTemplateFileName()), before);
}

TEST_F(TemplateFiles, ListRoutines) {
  LoadExportTemplates();
  EXPECT_EQ(FindExportTemplate("default reminders export"), GetExportTemplate(1));
  EXPECT_EQ(IndexOfExportTemplate("none"), -1);
  EXPECT_EQ(ExportTemplateColumnCount("none"), "0");
  EXPECT_EQ(GetExportTemplateName(9), "");
  // An index outside the list gives type 0, which none of the default templates has.
  EXPECT_EQ(GetExportTemplateType(-1), 0);

  TExport& t = *GetExportTemplate(0);
  // Slots take columns 0 to 20. Both 21 and -1 are refused and the slot keeps its 0; slots are
  // emptied with ClearColumns, not by setting -1.
  t.SetColumn(0, 21);
  t.SetColumn(0, -1);
  EXPECT_EQ(t.GetColumn(0), 0);
  t.ClearColumns();
  EXPECT_EQ(t.ColumnCount(), 0);

  auto backup = CopyExportTemplates();
  DeleteExportTemplate(GetExportTemplate(1));
  // After the deletion index 1 is the telephone log template, so both a missing and a renamed
  // entry have to be undone.
  GetExportTemplate(1)->SetName("Renamed");
  // False means the changes are cancelled: the copy becomes the list again and the caller's backup
  // is left empty.
  ApplyExportTemplates(backup, false);
  EXPECT_FALSE(backup);
  ASSERT_EQ(ExportTemplateCount(), 4);
  EXPECT_EQ(GetExportTemplateName(1), "Default Reminders Export");
  EXPECT_EQ(GetExportTemplateName(2), "Default Telephone Log Export");

  LoadImportTemplates();
  auto importBackup = CopyImportTemplates();
  GetImportTemplate(0)->ClearLinks();
  // True keeps the changes, so the cleared links remain and the count is 0.
  ApplyImportTemplates(importBackup, true);
  EXPECT_EQ(ImportTemplateLinkCount("Default Address Book Import"), "0");
}

}  // namespace
