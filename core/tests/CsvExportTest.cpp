// The CSV exports: heading lines and rows of each export type, address choices and split, mail
// merge, the diary's date range, and a write failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookDefinitions.h"
#include "core/CsvExport.h"
#include "core/DataAccess.h"
#include "core/DiaryData.h"
#include "core/ExportTemplates.h"
#include "core/RecordSelection.h"
#include "core/tests/support/BookFixture.h"
#include "core/tests/support/RecordingMeter.h"

namespace {

// Puts codes[i] in column i, so the order of the list is the order of the fields in a row.
TExport Columns(int type, std::vector<int> codes) {
  TExport t("T", type);
  for (std::size_t i = 0; i < codes.size(); ++i) t.SetColumn(static_cast<int>(i), codes[i]);
  return t;
}

class CsvExportTest : public BookFixture {
 protected:
  // The write failure test ends with its selection still built, so it is dropped here, before the
  // base fixture takes its own things down.
  void TearDown() override {
    FreeRecordSelection();
    BookFixture::TearDown();
  }
  // A listed entry: title, first name, surname, company, a two-line address and notes.
  void AddEntry(const std::string& surname, const std::string& notes = "") {
    // The setters change the book's current entry; the list of entries gets nothing until
    // AddCurrentEntry stores it in the last step.
    NewCurrentEntry(Book());
    SetEntryField(Book(), efTitle, "Dr");
    SetEntryField(Book(), efFirstName, "Ann");
    SetEntryField(Book(), efSurname, surname);
    SetEntryAddressField(Book(), 0, 1, "Acme");
    SetEntryAddressText(Book(), 0, "1 High St\r\nTown");
    SetEntryNotes(Book(), notes);
    AddCurrentEntry(Book());
  }
  // Runs one export from selection to file and returns the raw bytes, so line ends can be compared
  // exactly. The selection must be built first, for the same kind as the export that follows.
  std::string ExportBook(const TExport& t, int kind = etEntries, int addressChoice = kExportFirstAddress) {
    const std::string file = dir_.File("out.csv");
    BuildRecordSelection(Book(), psAllEntries, kind, -1, nullptr);
    if (kind == etEntries) ExportEntries(Book(), psAllEntries, file, nullptr, t, &meter_, addressChoice);
    if (kind == etReminders) ExportReminders(Book(), psAllEntries, file, nullptr, t, &meter_);
    if (kind == etCallLogs) ExportCallLogs(Book(), psAllEntries, file, nullptr, t, &meter_);
    FreeRecordSelection();
    return ReadBytes(file);
  }
  TRecordingMeter meter_;
};

TEST_F(CsvExportTest, EntryHeadingsFollowTheBooksCaptions) {
  struct Case {
    const char* name;
    std::vector<int> codes;
    int split;
    bool mailMerge;
    std::vector<std::string> names;
  };
  // An empty caption gives "Field" and the code counted from one in two digits: code 1 becomes
  // "Field 02".
  SetTemplateFieldCaption(Book(), 0, efFirstName, "");
  const Case cases[] = {
      {"name fields and notes", {2, 0, 16}, 1, false, {"Surname", "Title", "Notes"}},
      {"empty caption", {1}, 1, false, {"Field 02"}},
      {"address fields", {4, 5, 3}, 1, false, {"Company", "Address", "Position"}},
      {"split address", {5}, 3, false, {"Address 1", "Address 2", "Address 3"}},
      {"mail merge", {5, 6}, 2, true, {"Address_1", "Address_2", "Home"}},
      {"codes above 16 give none", {17, 20}, 1, false, {}},
  };
  for (const auto& c : cases) {
    TExport t = Columns(etEntries, c.codes);
    t.SetAddressSplit(c.split);
    t.SetMailMerge(c.mailMerge);
    EXPECT_EQ(EntryHeadingNames(Book(), t, kExportFirstAddress), c.names) << c.name;
  }
}

TEST_F(CsvExportTest, EntriesAreWrittenOneRecordPerEntry) {
  AddEntry("Smith", "say \"hi\"\r\nbye");
  AddEntry("Jones");
  const std::string file = ExportBook(Columns(etEntries, {0, 2, 4, 16}));
  // Jones comes first although Smith was added first, so rows follow the sort order. Quotes in a
  // field are doubled, and the CR LF in the notes shrinks to CR, so CR LF stands at the end of a
  // row and nowhere else in this file.
  EXPECT_EQ(file,
            "\"Title\",\"Surname\",\"Company\",\"Notes\"\r\n"
            "\"Dr\",\"Jones\",\"Acme\",\"\"\r\n"
            "\"Dr\",\"Smith\",\"Acme\",\"say \"\"hi\"\"\rbye\"\r\n");
  EXPECT_EQ(meter_.values, (std::vector<int>{1, 2}));
}

TEST_F(CsvExportTest, MailMergeWritesFieldsRawAndSplitFillsMissingLines) {
  AddEntry("Smith", "say \"hi\"\r\nbye");
  TExport t = Columns(etEntries, {5, 16});
  t.SetMailMerge(true);
  t.SetHeadingLine(false);
  t.SetAddressSplit(3);
  // Quotes and CR LF go out as they are here, unlike the plain export. The address has two lines
  // and the split asks for three, so the third is written empty and the notes keep their column.
  EXPECT_EQ(ExportBook(t), "\"1 High St\",\"Town\",\"\",\"say \"hi\"\r\nbye\"\r\n");
}

TEST_F(CsvExportTest, EmptyTemplateWritesEmptyLines) {
  AddEntry("Smith");
  // One line end is the heading line without names, the other the row of the single entry.
  EXPECT_EQ(ExportBook(TExport("T", etEntries)), "\r\n\r\n");
}

TEST_F(CsvExportTest, RemindersAndCallsCarryTheEntrysDisplayText) {
  AddEntry("Smith");
  AddEntry("Jones");
  TRecord* smith = GetEntry(Book(), 0);
  smith->Reminders().Add(
      std::make_unique<TReminders>(DT(2024, 3, 1), DT(2024, 3, 1), "Call", "", false, rfOnceOnly, 1, 0, 5));
  // The call lasts one day, two hours, five minutes and three seconds; 3.0 / 86400 is three
  // seconds as part of a day. The duration counts hours past 24, giving 26:05:03.
  smith->Calls().Add(std::make_unique<TLog>(DT(2024, 3, 1, 10, 0), DT(2024, 3, 2, 12, 5) + 3.0 / 86400, "555", "ok"));
  TExport reminders = Columns(etReminders, {0, 1, 2, 4, 9});
  reminders.SetHeadingLine(false);
  EXPECT_EQ(ExportBook(reminders, etReminders), "\"Dr Ann Smith\",\"01/03/2024\",\"\",\"Call\",\"Outstanding\"\r\n");
  // The meter moves per entry, not per row: Jones has no reminder and writes nothing, yet counts
  // as step 2.
  EXPECT_EQ(meter_.values, (std::vector<int>{1, 2}));
  TExport calls = Columns(etCallLogs, {0, 1, 6});
  EXPECT_EQ(ExportBook(calls, etCallLogs),
            "\"Person Called\",\"Telephone Number\",\"Call Duration\"\r\n\"Dr Ann Smith\",\"555\",\"26:05:03\"\r\n");
}

TEST_F(CsvExportTest, DiaryEventsWithinTheDaysOfTheRange) {
  TDiaryData diary(dir_.File("D.VDY"));
  auto add = [&](TDateTime at, const char* text, bool completed) {
    auto e = std::make_unique<TReminders>(at, at, text, "", true, rfOnceOnly, 1, 0, 5);
    e->SetCompleted(completed);
    diary.Events().Add(std::move(e));
  };
  add(DT(2024, 3, 1, 23, 30), "late", false);
  add(DT(2024, 3, 2, 0, 0), "next day", false);
  add(DT(2024, 3, 1, 9, 0), "done", true);
  const TExport t = Columns(etDiaryEvents, {3});
  const std::string file = dir_.File("d.csv");
  struct Case {
    bool all, completed;
    const char* expected;
  };
  const Case cases[] = {
      {false, false, "\"Description\"\r\n\"late\"\r\n"},
      {false, true, "\"Description\"\r\n\"late\"\r\n\"done\"\r\n"},  // completed events sort last in their day,
      {true, false, "\"Description\"\r\n\"late\"\r\n\"next day\"\r\n"},
  };
  for (const auto& c : cases) {
    BuildRecordSelection(diary, pdDiaryEvents);
    // Both ends of the range are midnight of 1 March, yet 23:30 that day is in and 0:00 on 2 March
    // is out: the range covers whole days. With c.all the range is ignored, but completed events
    // still need their own flag.
    ExportDiaryEvents(diary, c.all, c.completed, DT(2024, 3, 1), DT(2024, 3, 1), file, t, nullptr);
    FreeRecordSelection();
    EXPECT_EQ(ReadBytes(file), c.expected);
  }
}

TEST_F(CsvExportTest, AFileThatCannotBeCreatedIsReported) {
  AddEntry("Smith");
  const std::string file = dir_.File("no/such/dir/out.csv");
  BuildRecordSelection(Book(), psAllEntries, etEntries, -1, nullptr);
  // The folders in the path do not exist, so creating the file fails. The call returns nothing to
  // check; the message and the restored cursor are the evidence.
  ExportEntries(Book(), psAllEntries, file, nullptr, Columns(etEntries, {2}), nullptr, kExportFirstAddress);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[0].text, "File: " + file + " \n\nUnable to Write File due to an Unknown Error");
  EXPECT_EQ(ui_.cursor, crDefault);
}

}  // namespace
