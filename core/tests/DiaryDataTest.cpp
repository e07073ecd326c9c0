/*
 * Checks how a diary is turned into its file image, saved, backed up and read again. One sample
 * diary is built twice, as an object and as the bytes it must produce, and the damaged files are
 * made by altering those bytes. Loading reports bad content through a message and a null result,
 * while a missing file raises an exception. Saving must either replace the file completely and
 * clear the change state, or leave the old file and the change state alone. The fixture fixes the
 * clock, the date formats and the backup option for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonFiles.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/DiaryData.h"
#include "core/ProgramSettings.h"
#include "core/Stream.h"
#include "core/WinText.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FileSizeLimit.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A length byte of 5 and five letters, 6 bytes in all. It stands at both ends of the file, which
// is where the 6 in the offsets below comes from.
const std::string kSig = std::string("\x05") + "VD-V3";

// Format settings and options are global to the program, so the old values are kept and put back
// after each test; otherwise one test could change the outcome of the next.
class DiaryDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FormatSettings();
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    FormatSettings().ShortTimeFormat = "hh:nn";
    // A new diary takes its creation time from this clock, so the exact value can be compared.
    clock_.now = DT(2024, 3, 10, 12, 0);
    savedBackup_ = Options().Backup;
    Options().Backup = true;
  }
  void TearDown() override {
    Options().Backup = savedBackup_;
    FormatSettings() = saved_;
  }

  TFixedClock clock_;
  TFormatSettings saved_;
  bool savedBackup_ = true;
  TRecordingUI ui_;
  TTempDir dir_;
};

// A diary with settings other than the defaults and two events.
std::unique_ptr<TDiaryData> SampleDiary(const std::string& name) {
  auto d = NewDiary(name);
  d->SetWindowState(2);
  // The four bounds differ from one another, as do the column widths below, so two swapped fields
  // would change the file image.
  d->SetBounds({10, 20, 610, 420});
  d->SetShowCompleted(false);
  d->SetShowFutureRecurring(false);
  d->SetShowNotes(true);
  d->SetSortOrder(3);
  d->SetCreated(DT(2020, 1, 2, 3, 4));
  d->SetUpdated(DT(2024, 3, 9, 17, 30));
  d->SetColumnWidth(0, 30);
  d->SetColumnWidth(1, 55);
  d->SetColumnWidth(2, 140);
  // One event has times, notes and a repeat, the other has dates alone and empty notes, so both
  // full and empty fields get written.
  d->Events().Add(std::make_unique<TReminders>(DT(2024, 3, 12, 9, 30), DT(2024, 12, 31, 9, 30), "Standup", "Room 4",
                                               true, rfWeekly, 1, 2, 3));
  d->Events().Add(std::make_unique<TReminders>(D(2024, 4, 1), D(2024, 4, 1), "Taxes", "", false, rfOnceOnly, 1, 0, 9));
  return d;
}

// The same diary, byte by byte as the file holds it.
std::string SampleDiaryFile() {
  // Word takes 2 bytes, Double 8, Byte and Flag 1 each. From the version to the last column width
  // that makes 2 + 1 + 8 + 3 + 2 + 16 + 6 = 38 bytes, followed by the event count and the events.
  return TByteBuilder()
      .Raw(kSig)
      .Word(10)
      .Byte(2)
      .Word(10)
      .Word(20)
      .Word(610)
      .Word(420)
      .Flag(false)
      .Flag(false)
      .Flag(true)
      .Word(3)
      .Double(DT(2020, 1, 2, 3, 4))
      .Double(DT(2024, 3, 9, 17, 30))
      .Word(30)
      .Word(55)
      .Word(140)
      .Word(2)
      .Double(DT(2024, 3, 12, 9, 30))
      .Double(DT(2024, 12, 31, 9, 30))
      .Flag(false)
      .Word(rfWeekly)
      .Word(1)
      .Word(2)
      .Flag(true)
      .Text("Standup")
      .Text("Room 4")
      .Word(3)
      .Double(D(2024, 4, 1))
      .Double(D(2024, 4, 1))
      .Flag(false)
      .Word(rfOnceOnly)
      .Word(1)
      .Word(0)
      .Flag(false)
      .Text("Taxes")
      .Text("")
      .Word(9)
      .Raw(kSig)
      .Bytes();
}

TEST_F(DiaryDataTest, NewDiaryHasTheDefaults) {
  auto d = NewDiary("/tmp/x/Diary.vdy");
  EXPECT_EQ(d->Version(), 10);
  EXPECT_EQ(d->WindowState(), 0);
  EXPECT_EQ(d->Bounds().Left, 5);
  EXPECT_EQ(d->Bounds().Top, 5);
  EXPECT_EQ(d->Bounds().Right, 500);
  EXPECT_EQ(d->Bounds().Bottom, 450);
  EXPECT_EQ(GetDiaryEventCount(*d), 0);
  EXPECT_TRUE(d->ShowCompleted());
  EXPECT_TRUE(d->ShowFutureRecurring());
  EXPECT_TRUE(d->ShowNotes());
  EXPECT_EQ(d->SortOrder(), 1);
  EXPECT_EQ(d->ColumnWidth(0), 22);
  EXPECT_EQ(d->ColumnWidth(1), 40);
  EXPECT_EQ(d->ColumnWidth(2), 100);
  // There are three columns, 0 to 2. Reading outside them gives -1 and writing there has no
  // effect.
  EXPECT_EQ(d->ColumnWidth(3), -1);
  EXPECT_EQ(d->ColumnWidth(-1), -1);
  d->SetColumnWidth(3, 99);  // ignored
  EXPECT_EQ(d->FileName(), "/tmp/x/Diary.vdy");
  EXPECT_EQ(d->Created(), clock_.now);
  // Zero stands for a diary that has not been updated yet.
  EXPECT_EQ(d->Updated(), 0.0);
  EXPECT_FALSE(d->Modified());
  EXPECT_EQ(d->ChangesSinceSave(), 0);
}

TEST_F(DiaryDataTest, SaveWritesTheFileByteExactAndLoadReadsItBack) {
  const std::string name = dir_.File("Work.vdy");
  auto d = SampleDiary(name);
  // Two changes are noted first, so that the cleared flag and the zero count after saving mean
  // something.
  d->NoteChange();
  d->NoteChange();
  // The image is checked before a file is involved, which separates a wrong format from a failed
  // write.
  EXPECT_EQ(DiaryFileImage(*d), SampleDiaryFile());
  ASSERT_TRUE(SaveDiary(*d, false));
  EXPECT_EQ(ReadBytes(name), SampleDiaryFile());
  EXPECT_FALSE(d->Modified());
  EXPECT_EQ(d->ChangesSinceSave(), 0);
  EXPECT_TRUE(ui_.messages.empty());

  auto back = LoadDiary(name);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->FileName(), name);
  EXPECT_EQ(back->WindowState(), 2);
  EXPECT_EQ(back->Bounds().Right, 610);
  EXPECT_FALSE(back->ShowCompleted());
  EXPECT_FALSE(back->ShowFutureRecurring());
  EXPECT_TRUE(back->ShowNotes());
  EXPECT_EQ(back->SortOrder(), 3);
  EXPECT_EQ(back->ColumnWidth(2), 140);
  EXPECT_EQ(back->Created(), DT(2020, 1, 2, 3, 4));
  EXPECT_EQ(GetDiaryEventCount(*back), 2);
  EXPECT_EQ(back->Events().DescriptionOf(0), "Standup");
  EXPECT_EQ(back->Events().NotesOf(0), "Room 4");
  EXPECT_EQ(back->Events().PriorityOf(1), 9);
  EXPECT_FALSE(back->Modified());
  // Writing the loaded diary again must give the same bytes, which also covers the fields not
  // compared one by one above.
  EXPECT_EQ(DiaryFileImage(*back), SampleDiaryFile());
}

TEST_F(DiaryDataTest, AVersionZeroDiaryReadsWithoutNotesAndPriorityAndIsWrittenAsVersion10) {
  // In version 0 an event ends with its description; notes and priority do not exist.
  const std::string v0 = TByteBuilder()
                             .Raw(kSig)
                             .Word(0)
                             .Byte(0)
                             .Word(5)
                             .Word(5)
                             .Word(500)
                             .Word(450)
                             .Flag(true)
                             .Flag(true)
                             .Flag(false)
                             .Word(2)
                             .Double(D(1995, 6, 1))
                             .Double(0.0)
                             .Word(22)
                             .Word(40)
                             .Word(100)
                             .Word(1)
                             .Double(DT(1995, 6, 3, 8, 0))
                             .Double(DT(1995, 7, 3, 8, 0))
                             .Flag(false)
                             .Word(rfDaily)
                             .Word(7)
                             .Word(1)
                             .Flag(true)
                             .Text("Old event")
                             .Raw(kSig)
                             .Bytes();
  const std::string name = dir_.File("old.vdy");
  WriteBytes(name, v0);
  auto d = LoadDiary(name);
  ASSERT_NE(d, nullptr) << (ui_.messages.empty() ? "" : ui_.messages[0].text);
  // Loading keeps the version found in the file. Saving is what raises it to 10.
  EXPECT_EQ(d->Version(), 0);
  ASSERT_EQ(GetDiaryEventCount(*d), 1);
  // The fields missing from the old format come back as empty notes and priority 0.
  EXPECT_EQ(d->Events().NotesOf(0), "");
  EXPECT_EQ(d->Events().PriorityOf(0), 0);
  EXPECT_EQ(d->Events().DescriptionOf(0), "Old event");
  EXPECT_FALSE(d->ShowNotes());

  ASSERT_TRUE(SaveDiary(*d, false));
  EXPECT_EQ(d->Version(), 10);
  // The bytes from the window state to the event count are the same in both versions, so they are
  // copied from the old file: they start at 6 + 2 = 8 and are 38 long. The version and the two
  // extra event fields are what changes.
  const std::string expected = TByteBuilder()
                                   .Raw(kSig)
                                   .Word(10)
                                   .Raw(v0.substr(8, 1 + 8 + 3 + 2 + 16 + 6 + 2))
                                   .Double(DT(1995, 6, 3, 8, 0))
                                   .Double(DT(1995, 7, 3, 8, 0))
                                   .Flag(false)
                                   .Word(rfDaily)
                                   .Word(7)
                                   .Word(1)
                                   .Flag(true)
                                   .Text("Old event")
                                   .Text("")
                                   .Word(0)
                                   .Raw(kSig)
                                   .Bytes();
  EXPECT_EQ(ReadBytes(name), expected);
}

TEST_F(DiaryDataTest, TheChecksRunInOrderAndGiveTheirReasons) {
  const std::string good = SampleDiaryFile();
  std::string badTrailer = good;
  // Spoils the closing signature and leaves the opening one intact.
  badTrailer[badTrailer.size() - 1] = 'X';
  // Both signatures are wrong here. The expected reason is the one for the opening signature,
  // which shows that it is checked first.
  std::string bothBad = badTrailer;
  bothBad[1] = 'A';  // "VA-V3" in front
  std::string longer = good;
  // Inserted just before the closing 6 bytes, so both signatures are right and 4 bytes are left
  // over after the last event.
  longer.insert(longer.size() - 6, "JUNK");  // a body shorter than the file says
  std::string shorter = good;
  shorter.erase(shorter.size() - 6 - 2, 2);  // the last event's priority is missing
  std::string addressBook = good;
  // Index 0 is the length byte, so this turns "VD-V3" into "VA-V3".
  addressBook[2] = 'A';

  const std::string notDiary = "is not a Valid Velmo Address Version 3 Diary File";
  const std::string corrupt = "Diary File is Corrupt - Recover File from Backup Copy";
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty.vdy", "", notDiary},
      {"book.vdy", addressBook, notDiary},
      {"both.vdy", bothBad, notDiary},
      {"trailer.vdy", badTrailer, corrupt},
      {"longer.vdy", longer, corrupt},
      {"shorter.vdy", shorter, corrupt},
      {"Mixed Case.Vdy", TByteBuilder().Raw(kSig).Raw(kSig).Bytes(), corrupt},
  };
  for (const auto& c : cases) {
    // The recorder lives as long as the test, so it is emptied to count the messages of one case.
    ui_.messages.clear();
    const std::string name = dir_.File(c.name);
    WriteBytes(name, c.bytes);
    EXPECT_EQ(LoadDiary(name), nullptr) << c.name;
    ASSERT_EQ(ui_.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui_.messages[0].heading, 1001);
    EXPECT_EQ(ui_.messages[0].kind, mkError);
    EXPECT_EQ(ui_.messages[0].buttons, bsOK);
    // The message names the file without its directory and in capitals, which the mixed-case name
    // checks.
    EXPECT_EQ(ui_.messages[0].text, UpperCase(c.name) + " " + c.reason) << c.name;
  }
}

TEST_F(DiaryDataTest, AMissingFileRaisesTheFileOpenError) {
  // Failing to open is left to the caller as an exception; a message box is for files that open
  // but hold bad content.
  EXPECT_THROW(LoadDiary(dir_.File("none.vdy")), EFOpenError);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DiaryDataTest, EveryTruncationFailsCleanly) {
  const std::string good = SampleDiaryFile();
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::string reason;
    // Cuts the file after each possible number of bytes, from none to all but one.
    EXPECT_EQ(ReadDiaryImage(good.substr(0, n), reason), nullptr) << n;
    EXPECT_FALSE(reason.empty()) << n;
    // With the trailing signature put back after the cut body.
    if (n > 6 && n != good.size() - 6) {
      // Up to 6 bytes there is no body to cut, and at size - 6 the added signature would restore
      // the complete file, so those lengths are left out. With both signatures in place, the body
      // itself has to be found too short or too long.
      reason.clear();
      EXPECT_EQ(ReadDiaryImage(good.substr(0, n) + kSig, reason), nullptr) << n;
      EXPECT_EQ(reason, "Diary File is Corrupt - Recover File from Backup Copy") << n;
    }
  }
  std::string reason;
  EXPECT_NE(ReadDiaryImage(good, reason), nullptr);
}

TEST_F(DiaryDataTest, AHugeEventCountFailsWithoutAllocating) {
  std::string bytes = SampleDiaryFile();
  // The event count sits after the signature and 38 bytes of version and settings.
  bytes[6 + 38] = '\xFF';
  // The low byte comes first, so FF 7F reads as 32767 events, while the data holds two.
  bytes[6 + 39] = '\x7F';
  std::string reason;
  EXPECT_EQ(ReadDiaryImage(bytes, reason), nullptr);
  EXPECT_EQ(reason, "Diary File is Corrupt - Recover File from Backup Copy");
}

TEST_F(DiaryDataTest, AFailedWriteLeavesTheOldFileAndTheDiaryModified) {
  const std::string name = dir_.File("Work.vdy");
  auto d = SampleDiary(name);
  ASSERT_TRUE(SaveDiary(*d, false));
  const std::string old = ReadBytes(name);

  // 40 descriptions of 200 characters come to 8000 bytes, well beyond the limit set below.
  for (int i = 0; i < 40; ++i)
    d->Events().Add(std::make_unique<TReminders>(D(2024, 5, 1), D(2024, 5, 1), std::string(200, 'e'), "", false,
                                                 rfOnceOnly, 1, 0, 5));
  d->NoteChange();

  // Files may not grow beyond 512 bytes while saving.
  bool ok = false;
  {
    TFileSizeLimit limit(512);
    // The result is kept for later, so the checks run after the limit has gone with its block.
    ok = SaveDiary(*d, false);
  }

  EXPECT_FALSE(ok);
  // The old content is intact, so a failed save must not have written into the diary file itself.
  EXPECT_EQ(ReadBytes(name), old);
  EXPECT_TRUE(d->Modified());
  EXPECT_EQ(d->ChangesSinceSave(), 1);
  EXPECT_EQ(ui_.beeps, 1);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_NE(ui_.messages[0].text.find(name), std::string::npos);
  // Nothing but the diary is left in the directory.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_.Path())) {
    (void)e;
    // Counts whatever is there, so a temporary file left behind by the failed save would be
    // noticed.
    ++files;
  }
  EXPECT_EQ(files, 1);

  // The next save succeeds and clears the state.
  EXPECT_TRUE(SaveDiary(*d, false));
  EXPECT_FALSE(d->Modified());
  // The 2 sample events and the 40 added ones, which shows that the failure lost nothing in
  // memory.
  EXPECT_EQ(GetDiaryEventCount(*LoadDiary(name)), 42);
}

TEST_F(DiaryDataTest, ADiaryTooLargeForTheFormatIsNotSaved) {
  const std::string name = dir_.File("Big.vdy");
  auto d = SampleDiary(name);
  ASSERT_TRUE(SaveDiary(*d, false));
  const std::string old = ReadBytes(name);
  // With the two sample events this makes 32769, more than the 32767 that a signed 16-bit count
  // can hold.
  for (int i = 0; i < 32767; ++i)
    d->Events().Add(std::make_unique<TReminders>(D(2024, 5, 1), D(2024, 5, 1), "", "", false, rfOnceOnly, 1, 0, 5));
  d->NoteChange();
  EXPECT_FALSE(SaveDiary(*d, false));
  // The refusal must come before the existing file is touched.
  EXPECT_EQ(ReadBytes(name), old);
  EXPECT_TRUE(d->Modified());
  EXPECT_EQ(ui_.messages.size(), 1u);
}

// A copy needs both the caller's request and the option, and a diary whose own extension is BKD,
// in whatever case, gets none because the copy would bear its name.
TEST_F(DiaryDataTest, TheBackupCopyRule) {
  struct Case {
    const char* name;
    bool makeBackup;
    bool option;         // the "Backup" option
    const char* backup;  // nullptr: no copy made
  } cases[] = {
      {"Work.vdy", true, true, "Work.BKD"}, {"Work.vdy", false, true, nullptr}, {"Work.vdy", true, false, nullptr},
      {"Plain", true, true, "Plain.BKD"},   {"Saved.BKD", true, true, nullptr}, {"Saved.bkd", true, true, nullptr},
      {"Saved.BkD", true, true, nullptr},
  };
  for (const auto& c : cases) {
    Options().Backup = c.option;
    // A fresh directory for each case, so the listing holds nothing from the one before.
    TTempDir dir;
    const std::string name = dir.File(c.name);
    auto d = SampleDiary(name);
    ASSERT_TRUE(SaveDiary(*d, c.makeBackup)) << c.name;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    // Directory entries come in no fixed order, so both lists are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{c.name};
    if (c.backup) expected.push_back(c.backup);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << c.name;
    if (c.backup) {
      // The directory was empty before this save, so the copy has to be of the file just written.
      EXPECT_EQ(ReadBytes(dir.File(c.backup)), ReadBytes(name));
    }
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DiaryDataTest, TheBackupNeverCopiesOntoItsOwnFile) {
  // A backup name that leads to the diary file itself is left alone.
  const std::string name = dir_.File("Work.vdy");
  // Copying through this link would use the diary as source and target at once and could destroy
  // it. The link is made before the diary exists and leads to it once it is saved.
  fs::create_symlink(name, dir_.File("Work.BKD"));
  auto d = SampleDiary(name);
  ASSERT_TRUE(SaveDiary(*d, true));
  EXPECT_EQ(ReadBytes(name), SampleDiaryFile());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DiaryDataTest, AFailedBackupIsReportedButTheDiaryIsSaved) {
  const std::string name = dir_.File("Work.vdy");
  // A directory of that name cannot be overwritten by a file, which makes the copy fail without
  // affecting the diary.
  fs::create_directory(dir_.File("Work.BKD"));  // in the way of the copy
  auto d = SampleDiary(name);
  d->NoteChange();
  // The result tells whether the diary itself was saved; a failed copy shows up in the message
  // alone.
  EXPECT_TRUE(SaveDiary(*d, true));
  EXPECT_FALSE(d->Modified());
  EXPECT_EQ(ReadBytes(name), SampleDiaryFile());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_NE(ui_.messages[0].text.find("Work.BKD"), std::string::npos);
}

TEST_F(DiaryDataTest, BackupNames) {
  EXPECT_EQ(DiaryBackupName("/home/u/Work.vdy"), "/home/u/Work.BKD");
  // The dot belongs to the directory, so the file has no extension and BKD is added to the full
  // name.
  EXPECT_EQ(DiaryBackupName("/home/u.v/Work"), "/home/u.v/Work.BKD");
  // Just the last extension is replaced.
  EXPECT_EQ(DiaryBackupName("/home/u/a.b.VDY"), "/home/u/a.b.BKD");
  // An empty name means that no backup is to be made.
  EXPECT_EQ(DiaryBackupName("/home/u/Work.bkd"), "");
  EXPECT_EQ(DiaryBackupName("Work.BKD"), "");
  // The full path is kept, however long.
  const std::string deep = "/" + std::string(300, 'd') + "/" + std::string(200, 'n') + ".vdy";
  // The 4 is the length of ".vdy".
  EXPECT_EQ(DiaryBackupName(deep), deep.substr(0, deep.size() - 4) + ".BKD");
}

}  // namespace
