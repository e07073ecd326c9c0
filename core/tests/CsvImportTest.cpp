// The CSV imports: joins in link order, reminders from date columns, the index-key rule, caption
// renaming, the diary's defaults and clamps, files of other programs (LF line ends, UTF-8) and
// bad input, a read failure, and an export-import round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookDefinitions.h"
#include "core/CsvExport.h"
#include "core/CsvImport.h"
#include "core/DataAccess.h"
#include "core/DiaryData.h"
#include "core/EntryLists.h"
#include "core/ExportTemplates.h"
#include "core/ImportTemplates.h"
#include "core/ImportText.h"
#include "core/RecordSelection.h"
#include "core/tests/support/BookFixture.h"
#include "core/tests/support/RecordingMeter.h"

namespace {

// A book template without descriptions; links[f] are the columns of field f.
TImport BookTemplate(const std::vector<std::pair<int, std::vector<int>>>& links, bool firstLine = false) {
  TImport t("T", itBook);
  // Columns are added in the order given, and that order, not the order in the file, decides how
  // their texts are joined.
  for (const auto& [f, columns] : links)
    for (int c : columns) t.GetFieldLink(f).AddColumn(c);
  t.SetFirstLineDescriptions(firstLine);
  return t;
}

class CsvImportTest : public BookFixture {
 protected:
  std::string File(const std::string& bytes) {
    const std::string name = dir_.File("in.csv");
    WriteBytes(name, bytes);
    return name;
  }
  void Import(const std::string& bytes, const TImport& t) { ImportIntoBook(Book(), File(bytes), t, &meter_); }
  TRecord& Entry(int i) { return *GetEntry(Book(), i); }
  TRecordingMeter meter_;
};

TEST_F(CsvImportTest, FieldsJoinInLinkOrder) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<int> columns;
    int field;
    std::string expected;
  };
  // Column texts are joined with a blank: {2, 0} on "Smith,Dr,John" takes John, then Smith. An
  // empty column adds no blank at the front but leaves one after earlier text, so ",Ann" gives
  // "Ann" and "Ann,,x" gives "Ann ".
  const Case cases[] = {
      {"link order, not column order", "Smith,Dr,John\r\n", {2, 0}, dfTitle, "John Smith"},
      {"an empty first column adds nothing", ",Ann\r\n", {0, 1}, dfFirstName, "Ann"},
      {"an empty later column leaves a blank", "Ann,,x\r\n", {0, 1}, dfFirstName, "Ann "},
      {"a missing column is skipped", "Ann\r\n", {3, 0}, dfFirstName, "Ann"},
      {"further entry fields", "x,Sir\r\n", {1}, dfUser1, "Sir"},
      {"cut at 255", std::string(300, 'a') + "\r\n", {0}, dfSurname, std::string(255, 'a')},
  };
  for (const auto& c : cases) {
    Book().Entries().Clear();
    Import(c.line, BookTemplate({{c.field, c.columns}}));
    ASSERT_EQ(GetEntryCount(Book()), 1) << c.name;
    // From dfUser1 on, the template's field number is 7 above the number the entry keeps the field
    // under, so 7 is taken off before reading it.
    const int textField = c.field >= dfUser1 ? c.field - 7 : c.field;
    EXPECT_EQ(Entry(0).GetField(textField), c.expected) << c.name;
  }
}

TEST_F(CsvImportTest, AddressAndNotesJoinByLinesAndAddressFieldsGoToTheFirstAddress) {
  // The address joins columns 0 to 2 by CR LF and keeps the empty middle one as an empty line. The
  // notes link column 5 before column 0, so the long note comes first, its doubled quotes made
  // single, and "a" second.
  Import("a,,c,Acme,555,\"long \"\"note\"\"\"\r\n",
         BookTemplate({{dfAddress, {0, 1, 2}}, {dfCompany, {3}}, {dfTelephone1, {4}}, {dfNotes, {5, 0}}}));
  const TRecord& e = Entry(0);
  ASSERT_GE(e.Addresses().Count(), 1);
  const TAddress& a = *e.Addresses().At(0);
  EXPECT_EQ(a.GetField(2), "a\r\n\r\nc");
  EXPECT_EQ(a.GetField(1), "Acme");
  EXPECT_EQ(a.GetField(3), "555");
  EXPECT_EQ(e.GetNotes(), "long \"note\"\r\na");
}

TEST_F(CsvImportTest, DateColumnsGiveOnceOnlyRemindersNamedByTheirHeading) {
  Options().AdvanceWarning = 4;
  TImport t = BookTemplate({{dfSurname, {0}}, {kImportReminderField, {1, 2, 3}}}, true);
  // Column 1 is read day first, as 5 June 2024. Column 2 holds no date and gives no reminder,
  // which leaves two. Column 3 lies past the three headings, so its reminder is named "Unknown".
  Import("Name,Birthday,Other\r\nSmith,05/06/2024,not a date,07/08/2025\r\n", t);
  ASSERT_EQ(GetEntryCount(Book()), 1);
  const TRemindersList& r = Entry(0).Reminders();
  ASSERT_EQ(r.Count(), 2);
  EXPECT_EQ(r.At(0)->Event(), EncodeDate(2024, 6, 5));
  EXPECT_EQ(r.At(0)->Until(), EncodeDate(2024, 6, 5));
  EXPECT_EQ(r.At(0)->GetDescription(), "Birthday");
  EXPECT_EQ(r.At(0)->GetNotes(), "Imported");
  EXPECT_EQ(r.At(0)->Frequency(), rfOnceOnly);
  EXPECT_FALSE(r.At(0)->HasTime());
  EXPECT_EQ(r.At(0)->AdvanceDays(), 4);
  EXPECT_EQ(r.At(0)->Priority(), 5);
  EXPECT_EQ(r.At(1)->GetDescription(), "Unknown");  // beyond the last heading
}

TEST_F(CsvImportTest, AnEntryWithoutIndexTextTakesItsOwnKey) {
  // The surname is linked but empty, so the entry has no text to be listed under; the import then
  // gives it a key of its own in place of the book's.
  Import(",\r\n", BookTemplate({{dfSurname, {0}}}));
  const TRecord& e = Entry(0);
  EXPECT_FALSE(e.UsesDefaultKeys());
  ASSERT_EQ(e.IndexKeys().Count(), 1);
  // The book's default keys include Surname, so the entry's own key is Company.
  EXPECT_EQ(e.IndexKeys().At(0)->Field(), 21);
  EXPECT_TRUE(e.IndexKeys().At(0)->SortBy());
}

TEST_F(CsvImportTest, HeadingsRenameTheCaptionsOfLinkedFields) {
  TImport t = BookTemplate({{dfSurname, {1}}, {dfCompany, {2}}, {dfUser1, {0}}}, true);
  t.SetUseLabels(true);
  // Headings lose their outer blanks before they become captions, so " Extra " gives "Extra". The
  // heading line is not an entry, and the meter sees one step for the one line of data.
  Import(" Extra ,Family,Firm\r\nx,Smith,Acme\r\n", t);
  EXPECT_EQ(GetTemplateFieldCaption(Book(), 0, efSurname), "Family");
  EXPECT_EQ(GetTemplateFieldCaption(Book(), 1, 1), "Firm");
  EXPECT_EQ(GetTemplateFieldCaption(Book(), 0, 3), "Extra");
  EXPECT_EQ(meter_.values, (std::vector<int>{1}));
}

TEST_F(CsvImportTest, FilesOfOtherPrograms) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> surnames;
  };
  // A line feed kept inside a field is stored as CR LF. A quote in the middle of a field keeps the
  // comma after it as text, so Sm"ith,x is one field. An empty line still gives an entry, with an
  // empty surname. The text with a zero byte states its length, 8, as it would otherwise end at
  // that byte.
  const Case cases[] = {
      {"LF line ends", "Smith\nJones\n", {"Smith", "Jones"}},
      {"LF inside a quoted field", "\"Smi\nth\",x\nJones", {"Smi\r\nth", "Jones"}},
      {"lone LF in a CR LF file stays", "Smi\nth\r\nJones\r\n", {"Smi\r\nth", "Jones"}},
      {"UTF-8 with a mark", "\xEF\xBB\xBFM\xC3\xBCller\r\n", {"M\xFCller"}},
      {"UTF-8 without a mark", "Ren\xC3\xA9\r\n", {"Ren\xE9"}},
      {"Windows-1252 bytes", "Ren\xE9\r\n", {"Ren\xE9"}},
      {"zero bytes dropped", std::string("Sm\0ith\r\n", 8), {"Smith"}},
      {"stray quote", "Sm\"ith,x\r\n", {"Sm\"ith,x"}},
      {"missing columns", "\r\nA\r\n", {"", "A"}},
  };
  // The program's conversion module, as far as these cases need it.
  const auto previous = SetUtf8Converter([](std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto b = static_cast<unsigned char>(s[i]);
      // The byte 0xC3 and the one after it become a single byte, 0x40 above the second: C3 BC
      // turns into FC and C3 A9 into E9. Other bytes pass through unchanged.
      if (b == 0xC3 && i + 1 < s.size()) {
        out += static_cast<char>(static_cast<unsigned char>(s[++i]) + 0x40);
      } else {
        out += s[i];
      }
    }
    return out;
  });
  for (const auto& c : cases) {
    Book().Entries().Clear();
    Import(c.bytes, BookTemplate({{dfSurname, {0}}}));
    std::vector<std::string> names;
    for (const auto& e : Book().Entries()) names.push_back(e->GetField(efSurname));
    EXPECT_EQ(names, c.surnames) << c.name;
    int count = 0;
    // Counting needs no field links and must agree with the import on the number of records; it
    // answers true when there is at least one.
    EXPECT_EQ(CountCsvRecords(File(c.bytes), BookTemplate({}), count), !c.surnames.empty()) << c.name;
    EXPECT_EQ(count, static_cast<int>(c.surnames.size())) << c.name;
  }
  // The converter outlives this test, so the one found at the start is put back for the tests that
  // follow.
  SetUtf8Converter(previous);
}

TEST_F(CsvImportTest, ALineOfMegabytesImportsBounded) {
  std::string line(3 << 20, 'x');
  // Commas at 0, 10, 20 and so on leave column 0 empty and put nine letters in column 1; the line
  // is 3 << 20, or 3,145,728, characters long.
  for (std::size_t i = 0; i < line.size(); i += 10) line[i] = ',';
  Import(line + "\r\n", BookTemplate({{dfSurname, {1}}, {dfNotes, {2}}}));
  ASSERT_EQ(GetEntryCount(Book()), 1);
  EXPECT_EQ(Entry(0).GetField(efSurname), "xxxxxxxxx");
}

TEST_F(CsvImportTest, CountingAndReadFailures) {
  int count = -1;
  TImport headed = BookTemplate({}, true);
  // A file with nothing but its heading line answers false, and so does a missing one. In the
  // third file A and B count as 2, though the last line has no line end.
  EXPECT_FALSE(CountCsvRecords(File("Name\r\n"), headed, count));
  EXPECT_FALSE(CountCsvRecords(dir_.File("missing.csv"), headed, count));
  EXPECT_TRUE(CountCsvRecords(File("Name\r\nA\r\nB"), headed, count));
  EXPECT_EQ(count, 2);

  // This import succeeds and leaves one entry, so the count of 1 at the end shows that the failed
  // import added and removed nothing.
  Import("A\r\n", BookTemplate({{dfSurname, {0}}}));
  ImportIntoBook(Book(), dir_.File("missing.csv"), BookTemplate({{dfSurname, {0}}}), nullptr);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[0].text,
            "File: " + dir_.File("missing.csv") + " \n\nUnable to Process File due to an Unknown Error");
  EXPECT_EQ(GetEntryCount(Book()), 1);
  EXPECT_EQ(ui_.cursor, crDefault);
}

TEST_F(CsvImportTest, DiaryLinesWithDefaultsAndClamps) {
  Options().AdvanceWarning = 3;
  TDiaryData diary(dir_.File("D.VDY"));
  TImport t("D", itDiary);
  for (int f = 0; f < kImportDiaryFields; ++f) t.GetFieldLink(f).AddColumn(f);
  const std::string file = File(
      "Date,Alarm,Priority,Description,Frequency,Period,Until,Advance,State,Notes\r\n"
      "01/03/2024,09:30,12,Meet,Weekly,0,01/06/2024,200,completed,Bring it\r\n"
      "no date,09:30\r\n"
      "02/03/2024\r\n");
  TRecordingMeter meter;
  ImportIntoDiary(diary, file, t, &meter);
  // The line without a date gives no event but still moves the meter, so three steps lead to two
  // events.
  EXPECT_EQ(meter.values, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(diary.Events().Count(), 2);
  const TReminders& a = *diary.Events().At(0);
  EXPECT_DOUBLE_EQ(a.Event(), DT(2024, 3, 1, 9, 30));
  EXPECT_DOUBLE_EQ(a.Until(), DT(2024, 6, 1, 9, 30));
  EXPECT_TRUE(a.HasTime());
  // Values outside their range are brought to its edge and the line is kept: priority 12 becomes
  // 9, a period of 0 becomes 1 and 200 advance days become 99.
  EXPECT_EQ(a.Priority(), 9);
  EXPECT_EQ(a.GetDescription(), "Meet");
  EXPECT_EQ(a.Frequency(), rfWeekly);
  EXPECT_EQ(a.Interval(), 1);
  EXPECT_EQ(a.AdvanceDays(), 99);
  EXPECT_TRUE(a.Completed());
  EXPECT_EQ(a.GetNotes(), "Bring it");
  // This line ends after its date, so the remaining values are defaults; the 3 advance days come
  // from the option set at the start of the test.
  const TReminders& b = *diary.Events().At(1);
  EXPECT_DOUBLE_EQ(b.Event(), DT(2024, 3, 2));
  EXPECT_DOUBLE_EQ(b.Until(), DT(2024, 3, 2));
  EXPECT_FALSE(b.HasTime());
  EXPECT_EQ(b.Priority(), 5);
  EXPECT_EQ(b.GetDescription(), "Imported");
  EXPECT_EQ(b.Frequency(), rfDaily);
  EXPECT_EQ(b.Interval(), 1);
  EXPECT_EQ(b.AdvanceDays(), 3);
  EXPECT_FALSE(b.Completed());
}

TEST_F(CsvImportTest, ExportThenImportKeepsEveryField) {
  NewCurrentEntry(Book());
  for (int f = 0; f < efNotes; ++f) SetEntryField(Book(), f, "text " + std::to_string(f));
  for (int f = 0; f <= 6; ++f)
    if (f != 2) SetEntryAddressField(Book(), 0, f, "addr " + std::to_string(f));
  // Field 2 is the address itself, left out of the loop above and set here with quotes and a line
  // break, which the file must carry without ending the field or the row.
  SetEntryAddressText(Book(), 0, "1 \"High\" St\r\nTown");
  SetEntryNotes(Book(), "first\r\nsecond, \"quoted\"");
  AddCurrentEntry(Book());
  const TRecord original = Entry(0);

  auto exports = DefaultExportTemplates();
  const std::string file = dir_.File("round.csv");
  BuildRecordSelection(Book(), psAllEntries, etEntries, -1, nullptr);
  ExportEntries(Book(), psAllEntries, file, nullptr, *exports->At(0), nullptr, kExportFirstAddress);
  FreeRecordSelection();
  auto imports = DefaultImportTemplates();
  ImportIntoBook(Book(), file, *imports->At(0), nullptr);
  // The two entries are the original and one import, so the exported heading line was not taken
  // for an entry.
  ASSERT_EQ(GetEntryCount(Book()), 2);
  const TRecord& back = Entry(1);
  for (int f = 0; f <= efNotes; ++f) EXPECT_EQ(back.GetField(f), original.GetField(f)) << f;
  for (int f = 0; f <= 6; ++f)
    EXPECT_EQ(back.Addresses().At(0)->GetField(f), original.Addresses().At(0)->GetField(f)) << f;
}

}  // namespace
