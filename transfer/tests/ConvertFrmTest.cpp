// The conversion of old books through LoadBook, the wizard and the real reader library: back-up
// names, page skips, split options, reminders, documents, the library missing and a failed save.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/DosDateTime.h"
#include "core/FileNames.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/tests/support/FileSizeLimit.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"
#include "legacyrd/tests/OldBookBuilder.h"
#include "platform/LibraryLoader.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"
#include "transfer/ConvertFrm.h"

namespace {

const std::uint32_t kMarch1 = dosdatetime::Pack(2024, 3, 1);

// The address has two of its lines filled and the notes hold "~~", so the tests can see how blank
// lines and old line breaks come through: "one~~two" is read back as "one\r\ntwo". The name goes
// in whole; whether it is divided is up to the conversion.
oldbook::TEntrySpec Person(const std::string& name) {
  oldbook::TEntrySpec e;
  e.name = name;
  e.lines[0] = "1 High St";
  e.lines[1] = "Town";
  e.phones[0] = "555";
  e.company = "Acme";
  e.category = "Friends";
  e.notes = "one~~two";
  return e;
}

// Fixture that gives LoadBook a TWizardBookConverter, so that loading an old file opens the wizard
// and script_ answers it. Date formats, converter and library directory are program-wide state:
// SetUp replaces them and TearDown sets them again, since a test that left one changed would alter
// the tests after it.
class ConvertFrmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFormats_ = FormatSettings();
    FormatSettings() = TFormatSettings();
    Options() = DefaultOptions();
    Options().ConfigDirectory = dir_.Path().string();
    // The conversion loads a real LEGACYRD.DLL from this directory.
    // AMissingLibraryLeavesTheOldFile points it at an empty directory to make that fail.
    SetLibraryDirectory(QString::fromUtf8(QDX_BIN_DIR));
    previousConverter_ = SetBookConverter(&converter_);
  }
  void TearDown() override {
    SetBookConverter(previousConverter_);
    SetLibraryDirectory(QString());
    FormatSettings() = savedFormats_;
  }
  std::string WriteOld(const std::string& name, const oldbook::TBookSpec& spec) {
    const std::string path = dir_.File(name);
    WriteBytes(path, oldbook::BuildBook(spec));
    return path;
  }
  // Answers the wizard by pressing Next until it ends, after choosing with `choose`.
  void PressThrough(std::function<void(TConvertFrm&)> choose = {}, std::vector<int>* pages = nullptr) {
    // The answer is only queued here and runs when LoadBook opens the wizard, so PressThrough has
    // to be called before LoadBook. `choose` and `pages` are captured by value because this call
    // has returned by then; the vector behind `pages` must still exist.
    script_.Answer([choose, pages](QDialog& d) {
      auto& f = dynamic_cast<TConvertFrm&>(d);
      if (choose) choose(f);
      // Ten presses are the limit, so a page that refuses to go on ends the loop instead of
      // hanging the test. The page is noted before the press, which puts the page whose Next
      // closes the wizard in the list too.
      for (int i = 0; i < 10 && f.isVisible(); ++i) {
        if (pages) pages->push_back(f.PageIndex());
        f.NextBtn->click();
      }
      return f.result();
    });
  }

  TTempDir dir_;
  TRecordingUI ui_;
  TModalScript script_;
  TWizardBookConverter converter_;
  TScopedOptions options_;
  TFormatSettings savedFormats_;
  IBookConverter* previousConverter_ = nullptr;
};

TEST_F(ConvertFrmTest, AVersion20BookIsConvertedInPlaceWithABackup) {
  oldbook::TBookSpec spec;
  spec.rev = 6;
  spec.date1 = kMarch1;
  spec.value = 3;
  spec.defaultIndex = "0";
  spec.text61 = "Friends";
  oldbook::TEntrySpec e = Person("Mary Ann Smith");
  // Both reminders carry the same date, so the monthly and yearly results below cannot come from
  // the dates.
  e.reminders[0] = std::to_string(kMarch1);
  e.reminders[1] = std::to_string(kMarch1);
  e.recurrence = "57";
  spec.entries.push_back(e);
  const std::string path = WriteOld("FRIENDS.ADR", spec);
  // Read before LoadBook, since the conversion writes the new book to this path; the back-up is
  // compared with these bytes.
  const std::string old = ReadBytes(path);

  std::vector<int> pages;
  // With Name2 chosen the name is split at its first space: "Mary Ann Smith" gives "Mary" and "Ann
  // Smith".
  PressThrough([](TConvertFrm& f) { f.Name2->setChecked(true); }, &pages);
  auto book = LoadBook(path);
  ASSERT_TRUE(book);
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 3, 4}));  // no back-up file yet: page 2 skipped
  EXPECT_EQ(ReadBytes(dir_.File("FRIENDS.V20")), old);

  ASSERT_EQ(book->Entries().Count(), 1);
  const TRecord& r = *book->Entries().At(0);
  EXPECT_EQ(r.GetField(efFirstName), "Mary");
  EXPECT_EQ(r.GetField(efSurname), "Ann Smith");
  EXPECT_EQ(r.GetNotes(), "one\r\ntwo");
  ASSERT_GE(r.Addresses().Count(), 1);
  EXPECT_EQ(r.Addresses().At(0)->GetField(1), "Acme");
  // Four lines, each closed by a line break: the two filled ones and two blank ones.
  EXPECT_EQ(r.Addresses().At(0)->GetField(2), "1 High St\r\nTown\r\n\r\n\r\n");
  EXPECT_TRUE(r.UsesDefaultKeys());
  ASSERT_EQ(r.Reminders().Count(), 2);
  const double march1 = EncodeDate(2024, 3, 1);
  EXPECT_EQ(r.Reminders().At(0)->Frequency(), rfMonthly);
  // The end lies two years after the event for the monthly reminder and five for the yearly one:
  // 2024 gives 2026 here and 2029 below.
  EXPECT_EQ(r.Reminders().At(0)->Until(), EncodeDate(2026, 3, 1));
  EXPECT_EQ(r.Reminders().At(1)->Frequency(), rfYearly);
  EXPECT_EQ(r.Reminders().At(1)->Until(), EncodeDate(2029, 3, 1));
  EXPECT_EQ(r.Reminders().At(0)->Event(), march1);
  EXPECT_EQ(r.Reminders().At(0)->AdvanceDays(), 3);
  EXPECT_DOUBLE_EQ(book->Created(), march1);
  const int friends = IndexOfCategoryName(*book, "Friends");
  ASSERT_GE(friends, 0);
  EXPECT_TRUE(IsCategoryDefault(*book, friends));
}

TEST_F(ConvertFrmTest, AnExistingBackupShowsThePageToReplaceIt) {
  oldbook::TBookSpec spec;
  spec.rev = 8;
  oldbook::TEntrySpec e = Person("Smith");
  e.links.push_back({"Letter", "/home/x/letter.txt"});
  spec.entries.push_back(e);
  const std::string path = WriteOld("FRIENDS.ADR", spec);
  // The extension depends on the revision of the old book: 8 gives .V25, where 6 gave .V20. A file
  // of exactly this name has to exist for page 2 to appear.
  WriteBytes(dir_.File("FRIENDS.V25"), "older backup");

  std::vector<int> pages;
  std::string confirmation;
  script_.Answer([&](QDialog& d) {
    auto& f = dynamic_cast<TConvertFrm&>(d);
    f.NextBtn->click();
    f.NextBtn->click();
    pages.push_back(f.PageIndex());
    f.NoBackup->setChecked(true);
    // Goes on to page 3; Back then returns to page 2. Two more presses reach the page with the
    // confirmation text, and the last press runs the conversion.
    f.NextBtn->click();
    f.BackBtn->click();
    pages.push_back(f.PageIndex());
    f.NextBtn->click();
    f.NextBtn->click();
    confirmation = f.BackupFile1->text().toStdString();
    f.NextBtn->click();
    return f.result();
  });
  auto book = LoadBook(path);
  ASSERT_TRUE(book);
  EXPECT_EQ(pages, (std::vector<int>{2, 2}));
  EXPECT_EQ(confirmation, "Address Book will not be Backed Up");
  EXPECT_EQ(ReadBytes(dir_.File("FRIENDS.V25")), "older backup");
  const TRecord& r = *book->Entries().At(0);
  ASSERT_EQ(r.Documents().Count(), 1);
  EXPECT_EQ(r.Documents().At(0)->GetFileName(), "/home/x/letter.txt");
}

TEST_F(ConvertFrmTest, AVersion12BookKeepsTheWholeNameAsSurname) {
  oldbook::TBookSpec spec;
  // Without the revision word the book is taken as version 1.2, as the .V12 back-up below shows.
  // PressThrough gets no choice here, so the wizard's own settings apply and the name is not
  // split.
  spec.revWord = false;
  spec.entries.push_back(Person("Mary Ann Smith"));
  oldbook::TEntrySpec empty;
  spec.entries.push_back(empty);
  const std::string path = WriteOld("OLD.ADR", spec);
  PressThrough();
  auto book = LoadBook(path);
  ASSERT_TRUE(book);
  ASSERT_EQ(book->Entries().Count(), 2);
  EXPECT_EQ(book->Entries().At(0)->GetField(efFirstName), "");
  EXPECT_EQ(book->Entries().At(0)->GetField(efSurname), "Mary Ann Smith");
  // No index text at all: the entry's own key becomes Company.
  EXPECT_FALSE(book->Entries().At(1)->UsesDefaultKeys());
  EXPECT_EQ(book->Entries().At(1)->IndexKeys().At(0)->Field(), 21);
  EXPECT_TRUE(FileExists(dir_.File("OLD.V12")));
}

TEST_F(ConvertFrmTest, AMissingLibraryLeavesTheOldFile) {
  oldbook::TBookSpec spec;
  spec.entries.push_back(Person("Smith"));
  const std::string path = WriteOld("FRIENDS.ADR", spec);
  const std::string old = ReadBytes(path);
  TTempDir empty;
  SetLibraryDirectory(QString::fromStdString(empty.Path().string()));
  // With BackUp off no copy is asked for, so no .V20 file may appear, whatever becomes of the
  // conversion.
  PressThrough([](TConvertFrm& f) { f.BackUp->setChecked(false); });
  EXPECT_FALSE(LoadBook(path));
  // The missing library is reported first, then the failed conversion with the path of the book.
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[0].text,
            "File Missing: LEGACYRD.DLL \n\nUnable to Load Conversion Library. Reinstall Velmo Address.");
  EXPECT_EQ(ui_.messages[1].text,
            "Error Converting Address Book: " + path + " \n\nThe Conversion Process failed due to an Unknown Error");
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_FALSE(FileExists(dir_.File("FRIENDS.V20")));
}

TEST_F(ConvertFrmTest, AFailedSaveLeavesTheOldFileAndCancelConvertsNothing) {
  oldbook::TBookSpec spec;
  spec.entries.push_back(Person("Smith"));
  const std::string path = WriteOld("FRIENDS.ADR", spec);
  const std::string old = ReadBytes(path);
  // The disk refuses the new book: no file may grow past 200 bytes.
  std::unique_ptr<TFileSizeLimit> limit;
  PressThrough([&](TConvertFrm& f) {
    f.BackUp->setChecked(false);
    // Set from inside the wizard, after WriteOld has written the old book, which the limit could
    // otherwise cut short. `limit` is declared outside the lambda so that it lasts through the
    // save.
    limit = std::make_unique<TFileSizeLimit>(200);
  });
  // Kept in a bool so that the limit can be lifted before the first expectation; a failure report
  // written to a file could otherwise run into it.
  const bool loaded = static_cast<bool>(LoadBook(path));
  limit.reset();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(ui_.messages.back().heading, 1001);

  // The same file is loaded again without the limit: a cancelled wizard must also give no book and
  // leave the bytes as they were.
  script_.Answer(mrCancel);
  EXPECT_FALSE(LoadBook(path));
  EXPECT_EQ(ReadBytes(path), old);
}

}  // namespace
