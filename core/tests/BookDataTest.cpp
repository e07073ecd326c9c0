/*
 * Checks how address books are created, read, saved, converted and merged, often by comparing
 * bytes. SmallBookBody writes a book in the layout of a given version, SmallBookFile puts the
 * signature at both ends, Read turns the bytes into a TBookData and BookFileImage turns that back.
 * The file tests go through LoadBook and SaveBook in a temporary directory, and the recording user
 * interface holds the messages, cursor and progress that the tests inspect. The fixture sets the
 * clock and the options and removes the converter before each test, so a test that wants a
 * conversion registers its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/CommonFiles.h"
#include "core/DateTime.h"
#include "core/ProgramSettings.h"
#include "core/Stream.h"
#include "core/WinText.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FileSizeLimit.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/SampleBook.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The byte 5 and the five characters after it make six bytes, which stand at both ends of a book
// and of the defaults file. The offsets of 6 in the tests below step over them.
const std::string kSig = std::string("\x05") + "VA-V3";
const std::string kCorrupt = "Address Book File is Corrupt - Recover File from Backup Copy";
const std::string kNotValid = "is not a Valid Velmo Address Version 3 File";

class BookDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The former converter is kept for TearDown. The tests register converters that are local
    // variables, so the pointer must not stay registered after the test.
    previousConverter_ = SetBookConverter(nullptr);
    Options().ConfigDirectory = (dir_.Path() / "config").string();
    fs::create_directory(Options().ConfigDirectory);
    Options().Backup = true;
    // A new book takes its creation date from this clock, which makes the date exact to compare.
    clock_.now = DT(2024, 3, 10, 12, 0);
  }
  void TearDown() override { SetBookConverter(previousConverter_); }
  std::string DefaultsFile() const { return Options().ConfigDirectory + "/QUILLDEX.DEF"; }

  TFixedClock clock_;
  TScopedOptions savedOptions_;
  IBookConverter* previousConverter_ = nullptr;
  TRecordingUI ui_;
  TTempDir dir_;
};

// ---------------------------------------------------------------------------------------------
// A small book, byte by byte as the file holds it, in the layout of a given version.

void Template(TByteBuilder& b, int version, const char* name, int number, bool isDefault,
              const std::vector<std::string>& captions, int format) {
  // The ten captions are filled up with empty ones, each followed by a flag that is false for the
  // fifth alone, so a reading that is off by one place can show. The format word exists from
  // version 9 on.
  b.Text(name).Word(number).Flag(isDefault).Byte(0);
  for (int i = 0; i < 10; ++i) b.Text(i < static_cast<int>(captions.size()) ? captions[i] : "").Flag(i != 4);
  b.Flag(false);
  if (version >= 9) b.Word(format);
}

void Rule(TByteBuilder& b, int field, int templateNumber, bool isText, const std::string& text, bool matchCase,
          bool wholeWord, double from, double to) {
  // The text lies in a fixed field of 255 bytes after its length byte: "smith" is the byte 5, five
  // characters and 250 zeros. A longer text would make the subtraction below wrap, so 255 is the
  // limit.
  b.Word(field).Word(templateNumber).Flag(isText).Byte(static_cast<int>(text.size())).Raw(text);
  b.Raw(std::string(255 - text.size(), '\0'));
  b.Flag(matchCase).Flag(wholeWord).Double(from).Double(to);
}

std::string SmallBookBody(int version) {
  TByteBuilder b;
  // The versions differ in a few places, each marked by a test of the version. The reader has to
  // take the same branches, since the body holds no tags by which it could find its place again.
  b.Word(version);
  // Categories: next number 3; "Family" (1), "Work" (2, default).
  b.Word(3).Word(2).Text("Family").Word(1).Flag(false).Text("Work").Word(2).Flag(true);
  // Templates: next number 2, base 1; item 0 and "Home" (1, default, UK postal).
  b.Word(2).Word(1).Word(2);
  Template(b, version, "", 0, true, {"Title", "First Name", "Surname", "Salutation", "Spouse", "", "", "", "", "Notes"},
           0);
  Template(b, version, "Home", 1, true, {"Position", "Company", "Address", "Home", "Work", "Mobile", "Fax"}, 3);
  // Settings.
  b.Word(1).Flag(false).Word(180);
  // Title and sub-name widths exist from version 3 on; a version 2 book gets 60 and 122 when read.
  if (version >= 3) b.Word(70).Word(130);
  b.Word(2).Double(DT(2020, 1, 2, 3, 4)).Double(DT(2024, 3, 9, 17, 30)).Byte(2).Flag(false);
  b.Word(10).Word(20).Word(610).Word(420).Word(4).Word(1);
  if (version >= 2) {
    b.Word(25).Word(45).Word(130).Word(50);
  } else {
    b.Word(25).Word(45).Word(130);
  }
  // Page captions.
  for (const char* c : {"&Home", "&Notes", "&Reminders", "&Others", "&Files"}) b.Text(c);
  if (version >= 10) b.Text("&Groups");
  // Default keys: Surname (sort by), First Name.
  b.Word(2).Word(2).Flag(true).Word(1).Flag(false);
  // Searches: current "Friends", widths 100 and 120; "<Untitled>" and "Friends".
  if (version >= 2) {
    // The current search is given by name from version 2 on; version 1 has a word in its place,
    // here 0.
    b.Text("Friends");
  } else {
    b.Word(0);
  }
  b.Word(100).Word(120).Word(2);
  b.Flag(false).Text("").Text("<Untitled>").Flag(false).Flag(false).Flag(false).Flag(false).Flag(false).Flag(true);
  b.Word(0).Word(0);
  b.Flag(true).Text("S").Text("Friends").Flag(true).Flag(false).Flag(false).Flag(true).Flag(true).Flag(false);
  b.Word(1);
  Rule(b, 2, -1, true, "smith", false, true, 0.0, 0.0);
  b.Word(1).Word(1);
  // Entries: one.
  b.Word(1);
  b.Word(1).Word(2).Flag(true);  // own keys: Surname
  b.Flag(false).Flag(true);      // own keys in use, tagged
  for (const char* t : {"Mr", "John", "Smith", "Dear John", "", "", "", "", "", "Met at the fair.\r\nLikes tea."})
    b.Text(t);
  b.Double(DT(2021, 5, 6, 7, 8))
      .Double(DT(2023, 1, 2, 3, 4))
      .Double(DT(2024, 2, 3, 4, 5))
      .Double(DT(2021, 5, 6, 7, 8) + 0.001);
  b.Word(2).Word(1).Word(2);  // categories 1 and 2
  b.Word(1).Word(1).Byte(0);  // one address, template 1
  for (const char* t :
       {"Manager", "Acme Ltd", "1 High Street\r\nOxford\r\nOX1 2AB", "01865 123456", "", "07700 900123", ""})
    b.Text(t);
  // Four groups of sixteen flags, each closed by a prefix. Only the second prefix is filled, and
  // the reading test finds it at afTelephone2.
  for (const char* prefix : {"", "9,", "", ""}) {
    b.Flag(true).Flag(false).Flag(true).Flag(true);
    b.Flag(false).Flag(true).Flag(false).Flag(false);
    b.Flag(false).Flag(false).Flag(false).Flag(false);
    b.Flag(true).Flag(false).Flag(false).Flag(false);
    b.Text(prefix);
  }
  // The two dates lie side by side; the test of impossible dates finds and replaces them as one
  // run of 16 bytes.
  b.Word(1).Double(DT(2024, 4, 1, 9, 30)).Double(DT(2025, 4, 1, 9, 30)).Flag(false).Word(5).Word(1).Word(2).Flag(true);
  b.Text("Birthday").Text("Card and flowers").Word(3);
  b.Word(1).Text("Contract").Text("/home/u/contract.odt");
  b.Word(1).Double(DT(2024, 2, 3, 4, 5)).Double(DT(2024, 2, 3, 4, 9)).Text("01865 123456").Text("Renewal");
  // Insert fields: Surname, Company; the insertion flags.
  b.Word(2).Word(2).Flag(false).Word(21).Flag(false);
  b.Flag(true).Flag(false);
  // The event-notes flag and the sort order end the body, so dropping the last two bytes of a
  // version 10 body removes just the sort order.
  if (version >= 2) b.Flag(false).Word(3);
  return b.Bytes();
}

std::string SmallBookFile(int version = 10) { return kSig + SmallBookBody(version) + kSig; }

std::unique_ptr<TBookData> Read(const std::string& bytes) {
  std::string reason;
  int status = 0;
  auto book = ReadBookImage(bytes, reason, status);
  // A failed read is recorded with its reason, but the null book still goes back to the caller.
  EXPECT_TRUE(book) << reason;
  EXPECT_EQ(status, kBookStatusCurrent);
  return book;
}

// ---------------------------------------------------------------------------------------------
// Creating books and the defaults file

TEST_F(BookDataTest, NewBookWithoutDefaultsFileHasTheBuiltInDefaults) {
  auto book = NewBook("/data/Friends.adr");
  EXPECT_EQ(book->FileName(), "/data/Friends.adr");
  EXPECT_EQ(book->Version(), 10);
  EXPECT_EQ(book->DocViewStyle(), 0);
  EXPECT_TRUE(book->DocsByDescription());
  EXPECT_EQ(book->ListWidth(), 170);
  EXPECT_EQ(book->TitleWidth(), 60);
  EXPECT_EQ(book->SubNameWidth(), 122);
  EXPECT_EQ(book->EntryPage(), 0);
  EXPECT_DOUBLE_EQ(book->Created(), DT(2024, 3, 10, 12, 0));
  EXPECT_DOUBLE_EQ(book->Updated(), 0.0);
  EXPECT_EQ(book->WindowState(), 0);
  EXPECT_TRUE(book->ShowCompleted());
  EXPECT_TRUE(book->ShowEventNotes());
  EXPECT_EQ(book->ReminderSortOrder(), 1);
  EXPECT_EQ(book->Bounds().Left, 5);
  EXPECT_EQ(book->Bounds().Top, 5);
  EXPECT_EQ(book->Bounds().Right, 500);
  EXPECT_EQ(book->Bounds().Bottom, 450);
  EXPECT_EQ(book->SelectedIndex(), 0);
  EXPECT_EQ(book->TopIndex(), 0);
  const int widths[] = {22, 39, 120, 40};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(book->ReminderColumnWidth(i), widths[i]);
  // Columns run from 0 to 3; an index on either side gives -1 instead of a fault.
  EXPECT_EQ(book->ReminderColumnWidth(4), -1);
  EXPECT_EQ(book->ReminderColumnWidth(-1), -1);
  ASSERT_EQ(book->Filters().Count(), 1);
  EXPECT_EQ(book->Filters().At(0)->GetName(), "<Untitled>");
  EXPECT_FALSE(book->Modified());
  EXPECT_EQ(book->ChangesSinceSave(), 0);
  EXPECT_EQ(book->Undo().Count(), 0);
  EXPECT_EQ(book->Entries().Count(), 0);
  EXPECT_EQ(book->CurrentEntry(), nullptr);

  // Item 0 holds the captions of the entry's own fields, such as Title, so two items mean one
  // address template.
  ASSERT_EQ(book->Templates().Count(), 2);
  EXPECT_EQ(book->Templates().NameOf(1), "Address 1");
  EXPECT_EQ(book->Templates().CaptionOf(0, 0), "Title");
  ASSERT_EQ(book->Categories().Count(), 2);
  EXPECT_EQ(book->Categories().NameOf(0), "Business");
  EXPECT_EQ(book->Categories().NameOf(1), "Personal");
  ASSERT_EQ(book->DefaultKeys().Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(book->DefaultKeys().FieldOf(i), i);
    EXPECT_TRUE(book->DefaultKeys().At(i)->SortBy());
  }
  // Numbers 0 to 2 are fields of the entry, 20 to 22 fields of its address; in the small book 21
  // is Company.
  const int fields[] = {0, 1, 2, 20, 21, 22};
  ASSERT_EQ(book->InsertFields().Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(book->InsertFields().FieldOf(i), fields[i]);
    EXPECT_FALSE(book->InsertFields().At(i)->SortBy());
  }
  EXPECT_FALSE(book->IncludeBlankFields());
  EXPECT_FALSE(book->LabelTelephoneFields());
  const char* captions[] = {"&Address", "&Notes", "&Reminders", "&Others", "&Documents", "&Categories"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(book->GetPageCaption(i), captions[i]);
  EXPECT_EQ(book->GetPageCaption(6), "");
  EXPECT_TRUE(ui_.messages.empty());
}

// The defaults file as SaveDefaults writes it for the small book's definitions.
std::string SmallDefaultsFile() {
  // The order is not that of a book: no version word, then templates, keys, categories, insert
  // fields with their two flags, and captions. The signature still opens and closes it.
  TByteBuilder b;
  b.Raw(kSig);
  b.Word(2).Word(1).Word(2);
  Template(b, 10, "", 0, true, {"Title", "First Name", "Surname", "Salutation", "Spouse", "", "", "", "", "Notes"}, 0);
  Template(b, 10, "Home", 1, true, {"Position", "Company", "Address", "Home", "Work", "Mobile", "Fax"}, 3);
  b.Word(2).Word(2).Flag(true).Word(1).Flag(false);
  b.Word(3).Word(2).Text("Family").Word(1).Flag(false).Text("Work").Word(2).Flag(true);
  b.Word(2).Word(2).Flag(false).Word(21).Flag(false);
  b.Flag(true).Flag(false);
  for (const char* c : {"&Home", "&Notes", "&Reminders", "&Others", "&Files", "&Groups"}) b.Text(c);
  b.Raw(kSig);
  return b.Bytes();
}

TEST_F(BookDataTest, SaveDefaultsWritesTheDefinitionsAndNewBooksTakeThem) {
  auto book = Read(SmallBookFile());
  ASSERT_TRUE(book->SaveDefaults());
  // The comparison is with bytes put together by hand, so a mistake made alike in writing and
  // reading would still show.
  EXPECT_EQ(ReadBytes(DefaultsFile()), SmallDefaultsFile());

  auto fresh = NewBook(dir_.File("New.adr"));
  ASSERT_EQ(fresh->Templates().Count(), 2);
  EXPECT_EQ(fresh->Templates().NameOf(1), "Home");
  EXPECT_EQ(fresh->Templates().FormatOf(1), 3);
  EXPECT_EQ(fresh->Categories().NameOf(1), "Work");
  EXPECT_EQ(fresh->Categories().NextNumber(), 3);
  EXPECT_EQ(fresh->DefaultKeys().FieldOf(0), 2);
  EXPECT_EQ(fresh->InsertFields().FieldOf(1), 21);
  EXPECT_TRUE(fresh->IncludeBlankFields());
  EXPECT_FALSE(fresh->LabelTelephoneFields());
  EXPECT_EQ(fresh->GetPageCaption(0), "&Home");
  EXPECT_EQ(fresh->GetPageCaption(5), "&Groups");
  // The settings are a new book's own, not the defaults'.
  EXPECT_EQ(fresh->ListWidth(), 170);
  EXPECT_EQ(fresh->Entries().Count(), 0);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, AMissingOrDamagedDefaultsFileGivesTheBuiltInDefaults) {
  const std::string good = SmallDefaultsFile();
  std::string wrongSignature = good;
  // This changes the V after the length byte; the next case changes the 3 that ends the file.
  wrongSignature[1] = 'D';
  std::string badTrailer = good;
  badTrailer.back() = '4';
  // The first cut takes off the closing signature. The second takes three more bytes from the body
  // and puts the signature back, so both ends look right and the damage shows only when the body
  // is read.
  const std::string noTrailer = good.substr(0, good.size() - 6);
  const std::string shortBody = good.substr(0, good.size() - 9) + kSig;
  std::string hugeCount = good;
  // After the signature come two words, so the template count is at 6 + 4. FF 7F, low byte first,
  // is 32767, far more items than the bytes can hold.
  hugeCount[6 + 4] = '\xFF';  // the template count
  hugeCount[6 + 5] = '\x7F';
  // The word 8 takes the place of the first two bytes and marks an old book, which must not be
  // accepted as a defaults file.
  const std::string oldBook = TByteBuilder().Word(8).Raw(good.substr(2)).Bytes();

  struct Case {
    const char* what;
    const std::string* bytes;  // nullptr: no file
  } cases[] = {
      {"missing", nullptr},         {"empty", &kSig},           {"wrong signature", &wrongSignature},
      {"bad trailer", &badTrailer}, {"no trailer", &noTrailer}, {"short body", &shortBody},
      {"huge count", &hugeCount},   {"old book", &oldBook},
  };
  // The built-in defaults come back as a whole. The short body has sound templates and goes wrong
  // only at its end, yet none of what was read before may stay in the new book.
  for (const auto& c : cases) {
    fs::remove(DefaultsFile());
    if (c.bytes) WriteBytes(DefaultsFile(), *c.bytes);
    auto book = NewBook(dir_.File("New.adr"));
    EXPECT_EQ(book->Templates().NameOf(1), "Address 1") << c.what;
    EXPECT_EQ(book->Categories().NameOf(0), "Business") << c.what;
    EXPECT_EQ(book->DefaultKeys().Count(), 3) << c.what;
    EXPECT_EQ(book->InsertFields().Count(), 6) << c.what;
    EXPECT_FALSE(book->IncludeBlankFields()) << c.what;
    EXPECT_EQ(book->GetPageCaption(0), "&Address") << c.what;
    EXPECT_EQ(book->GetPageCaption(5), "&Categories") << c.what;
  }
  // Bytes after the closing signature do not matter.
  WriteBytes(DefaultsFile(), good + "tail");
  EXPECT_EQ(NewBook(dir_.File("New.adr"))->Templates().NameOf(1), "Home");
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, AFailedSaveOfTheDefaultsIsReportedAndKeepsTheOldFile) {
  WriteBytes(DefaultsFile(), SmallDefaultsFile());
  auto book = NewBook(dir_.File("New.adr"));
  // The two categories from the defaults file and these make 32769, more than a signed 16-bit
  // count can hold, so the store fails before the file is replaced.
  for (int i = 0; i < 32767; ++i) book->Categories().Add(std::to_string(i), false, false);
  EXPECT_FALSE(book->SaveDefaults());
  EXPECT_EQ(ReadBytes(DefaultsFile()), SmallDefaultsFile());
  EXPECT_EQ(ui_.beeps, 1);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_NE(ui_.messages[0].text.find("QUILLDEX.DEF"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// The file layout

TEST_F(BookDataTest, ASmallBookReadsFieldByFieldAndStoresBackIdentically) {
  const std::string file = SmallBookFile();
  auto book = Read(file);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->Version(), 10);
  EXPECT_EQ(book->Categories().Count(), 2);
  EXPECT_TRUE(book->Categories().DefaultOf(1));
  EXPECT_EQ(book->Templates().FormatOf(1), 3);
  EXPECT_EQ(book->DocViewStyle(), 1);
  EXPECT_FALSE(book->DocsByDescription());
  EXPECT_EQ(book->ListWidth(), 180);
  EXPECT_EQ(book->TitleWidth(), 70);
  EXPECT_EQ(book->SubNameWidth(), 130);
  EXPECT_EQ(book->EntryPage(), 2);
  EXPECT_DOUBLE_EQ(book->Created(), DT(2020, 1, 2, 3, 4));
  EXPECT_DOUBLE_EQ(book->Updated(), DT(2024, 3, 9, 17, 30));
  EXPECT_EQ(book->WindowState(), 2);
  EXPECT_FALSE(book->ShowCompleted());
  EXPECT_EQ(book->Bounds().Left, 10);
  EXPECT_EQ(book->Bounds().Bottom, 420);
  EXPECT_EQ(book->SelectedIndex(), 4);
  EXPECT_EQ(book->TopIndex(), 1);
  EXPECT_EQ(book->ReminderColumnWidth(0), 25);
  EXPECT_EQ(book->ReminderColumnWidth(3), 50);
  EXPECT_EQ(book->GetPageCaption(4), "&Files");
  EXPECT_EQ(book->GetPageCaption(5), "&Groups");
  EXPECT_EQ(book->DefaultKeys().FieldOf(0), 2);
  EXPECT_EQ(book->Filters().GetCurrentName(), "Friends");
  EXPECT_EQ(book->Filters().ColumnWidth(1), 120);
  ASSERT_EQ(book->Filters().Count(), 2);
  EXPECT_EQ(book->Filters().At(1)->Rules().Count(), 1);
  ASSERT_EQ(book->Entries().Count(), 1);
  const TRecord* e = book->Entries().Get(0);
  EXPECT_EQ(e->GetField(efSurname), "Smith");
  EXPECT_TRUE(e->Tagged());
  EXPECT_EQ(e->Addresses().FieldOf(0, afTelephone3), "07700 900123");
  EXPECT_EQ(e->Addresses().PrefixOf(0, afTelephone2), "9,");
  EXPECT_EQ(e->Reminders().DescriptionOf(0), "Birthday");
  EXPECT_EQ(e->Documents().FileNameOf(0), "/home/u/contract.odt");
  EXPECT_EQ(e->Calls().Count(), 1);
  EXPECT_EQ(book->InsertFields().FieldOf(1), 21);
  EXPECT_TRUE(book->IncludeBlankFields());
  EXPECT_FALSE(book->LabelTelephoneFields());
  EXPECT_FALSE(book->ShowEventNotes());
  EXPECT_EQ(book->ReminderSortOrder(), 3);
  EXPECT_FALSE(book->Modified());
  EXPECT_EQ(book->Undo().Count(), 0);
  EXPECT_EQ(book->CurrentEntry(), nullptr);

  // Storing the book again must give the same bytes. This also covers the values not looked at
  // above, such as the rule's text and the address flags.
  EXPECT_EQ(BookFileImage(*book), file);
}

TEST_F(BookDataTest, OlderBodiesReadWithTheirDefaultsAndAreSavedAsVersion10) {
  // Version 9: five captions, "&Categories" as the sixth.
  auto v9 = Read(SmallBookFile(9));
  ASSERT_TRUE(v9);
  EXPECT_EQ(v9->Version(), 9);
  EXPECT_EQ(v9->GetPageCaption(4), "&Files");
  EXPECT_EQ(v9->GetPageCaption(5), "&Categories");
  EXPECT_EQ(v9->Templates().FormatOf(1), 3);
  EXPECT_EQ(v9->TitleWidth(), 70);

  // Version 2: no title and sub-name widths.
  auto v2 = Read(SmallBookFile(2));
  ASSERT_TRUE(v2);
  EXPECT_EQ(v2->Templates().FormatOf(1), 0);  // no address-format word before version 9
  EXPECT_EQ(v2->TitleWidth(), 60);
  EXPECT_EQ(v2->SubNameWidth(), 122);
  EXPECT_EQ(v2->EntryPage(), 2);
  EXPECT_EQ(v2->ReminderColumnWidth(0), 25);
  EXPECT_EQ(v2->ReminderSortOrder(), 3);

  // Version 1: three column widths (all four then the defaults), no event-notes flag and sort
  // order, and a search list without its current name.
  auto v1 = Read(SmallBookFile(1));
  ASSERT_TRUE(v1);
  const int widths[] = {22, 39, 120, 40};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v1->ReminderColumnWidth(i), widths[i]);
  EXPECT_TRUE(v1->ShowEventNotes());
  EXPECT_EQ(v1->ReminderSortOrder(), 1);
  EXPECT_EQ(v1->Filters().GetCurrentName(), "<Untitled>");
  EXPECT_EQ(v1->Entries().Get(0)->Reminders().DescriptionOf(0), "Birthday");

  // Saved, each is a version-10 file that reads back the same.
  for (auto* book : {v9.get(), v2.get(), v1.get()}) {
    const std::string name = dir_.File("old.adr");
    book->SetFileName(name);
    ASSERT_TRUE(SaveBook(*book, false));
    // Saving raises the version in memory too, not just in the file.
    EXPECT_EQ(book->Version(), 10);
    const std::string bytes = ReadBytes(name);
    EXPECT_EQ(bytes[6], 10);
    EXPECT_EQ(bytes[7], 0);
    auto again = LoadBook(name);
    ASSERT_TRUE(again);
    // The second image can match only if the values filled in for the old version were stored and
    // read back unchanged.
    EXPECT_EQ(BookFileImage(*again), bytes);
  }
}

TEST_F(BookDataTest, AGeneratedBookSurvivesSaveAndLoadUnchanged) {
  const std::string name = dir_.File("Big.adr");
  auto book = sample_book::MakeBook(name, 40);
  // Both marks are set so that the successful save can be seen to clear them.
  book->SetModified(true);
  book->SetChangesSinceSave(7);
  ASSERT_TRUE(SaveBook(*book, false));
  EXPECT_FALSE(book->Modified());
  EXPECT_EQ(book->ChangesSinceSave(), 0);
  const std::string bytes = ReadBytes(name);
  EXPECT_EQ(bytes, BookFileImage(*book));

  auto loaded = LoadBook(name);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->FileName(), name);
  EXPECT_EQ(loaded->Entries().Count(), 40);
  EXPECT_DOUBLE_EQ(loaded->Entries().StampOf(39), book->Entries().StampOf(39));
  EXPECT_EQ(loaded->Filters().At(1)->Rules().Count(), 3);
  EXPECT_EQ(BookFileImage(*loaded), bytes);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, ImpossibleDatesInTheFileLoadWithoutFault) {
  // The reminder's dates replaced by values no calendar holds.
  const std::string good = SmallBookFile();
  // The date is looked for by its eight stored bytes, which saves counting the offset of the
  // reminder in the body.
  const std::string event = TByteBuilder().Double(DT(2024, 4, 1, 9, 30)).Bytes();
  const std::size_t at = good.find(event);
  ASSERT_NE(at, std::string::npos);
  // Two dates far out of range, a value that is not a number and infinity; the until date gets the
  // same value with the other sign.
  for (double bad : {1e300, -1e300, std::nan(""), HUGE_VAL}) {
    std::string bytes = good;
    bytes.replace(at, 16, TByteBuilder().Double(bad).Double(-bad).Bytes());  // event and until
    auto book = Read(bytes);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Entries().Get(0)->Reminders().Count(), 1);
    // The size alone is compared: the reminder must still be there, but its dates may come back
    // changed.
    EXPECT_EQ(BookFileImage(*book).size(), bytes.size());
  }
}

// ---------------------------------------------------------------------------------------------
// The load checks

TEST_F(BookDataTest, TheChecksRunInOrderAndGiveTheirReasonsAfterTheUpperCasedName) {
  const std::string good = SmallBookFile();
  std::string badTrailer = good;
  // The third byte from the end is the hyphen of the closing signature. Byte 2 is the A of the
  // opening one; with both wrong the opening one decides the message.
  badTrailer[badTrailer.size() - 3] = 'v';
  std::string bothBad = badTrailer;
  bothBad[2] = 'D';
  std::string longer = good;
  // The extra bytes go in front of the closing signature. Both signatures are then right, but the
  // closing one is not where the body ends.
  longer.insert(longer.size() - 6, "JUNK");
  std::string shorter = good;
  shorter.erase(shorter.size() - 6 - 2, 2);  // the sort order is missing
  std::string diary = good;
  // Both ends agree with each other but not with the book's signature.
  diary[2] = 'D';
  diary[diary.size() - 4] = 'D';

  // The first words 9 and 3 lie just outside the old versions 4 to 8, so such files are invalid
  // rather than old. A file of one signature alone has the right start but no room for the closing
  // one and counts as corrupt.
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty.adr", "", kNotValid},
      {"one.adr", "\x0A", kNotValid},
      {"diary.adr", diary, kNotValid},
      {"nine.adr", TByteBuilder().Word(9).Raw(good.substr(2)).Bytes(), kNotValid},
      {"three.adr", TByteBuilder().Word(3).Raw(good.substr(2)).Bytes(), kNotValid},
      {"both.adr", bothBad, kNotValid},
      {"trailer.adr", badTrailer, kCorrupt},
      {"cut.adr", good.substr(0, good.size() - 1), kCorrupt},
      {"longer.adr", longer, kCorrupt},
      {"shorter.adr", shorter, kCorrupt},
      {"Mixed Case.Adr", kSig + kSig, kCorrupt},
      {"signature.adr", kSig, kCorrupt},
  };
  for (const auto& c : cases) {
    ui_.messages.clear();
    const std::string name = dir_.File(c.name);
    WriteBytes(name, c.bytes);
    EXPECT_EQ(LoadBook(name), nullptr) << c.name;
    ASSERT_EQ(ui_.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui_.messages[0].heading, 1001);
    EXPECT_EQ(ui_.messages[0].kind, mkError);
    EXPECT_EQ(ui_.messages[0].buttons, bsOK);
    // The message has the file name without its directory, in capitals, before the reason;
    // ReadBookImage below gives the bare reason, as it knows no name.
    EXPECT_EQ(ui_.messages[0].text, UpperCase(c.name) + " " + c.reason) << c.name;

    std::string reason;
    int status = 0;
    EXPECT_EQ(ReadBookImage(c.bytes, reason, status), nullptr);
    EXPECT_EQ(reason, c.reason) << c.name;
    EXPECT_EQ(status, -1) << c.name;
  }
  EXPECT_EQ(ui_.restores, 0);
}

TEST_F(BookDataTest, AMissingFileRaisesTheFileOpenError) {
  // A file that is not there is an exception for the caller to handle, not a message.
  EXPECT_THROW(LoadBook(dir_.File("none.adr")), EFOpenError);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, AHugeEntryCountFailsWithoutAllocating) {
  auto book = Read(SmallBookFile());
  const std::string good = BookFileImage(*book);
  // The entry count follows the search list; find it by storing a book without entries.
  book->Entries().Clear();
  // The two images are alike up to the entry count. There the full book has 1 and the empty one 0,
  // so the first differing byte is the low byte of the count.
  const std::string empty = BookFileImage(*book);
  std::size_t at = 0;
  while (at < empty.size() && empty[at] == good[at]) ++at;
  ASSERT_EQ(empty[at], 0);  // the count of the empty list
  // The first count is 32767. The second puts six bytes in place of two, so the rest of the image
  // moves up by four. Both must end as a corrupt file.
  for (const char* count : {"\xFF\x7F", "\xFF\xFF\xFF\xFF\xFF\x7F"}) {
    std::string bytes = good;
    bytes.replace(at, 2, count);
    std::string reason;
    int status = 0;
    EXPECT_EQ(ReadBookImage(bytes, reason, status), nullptr);
    EXPECT_EQ(reason, kCorrupt);
  }
}

// ---------------------------------------------------------------------------------------------
// Old versions and the conversion hook

class TFakeConverter : public IBookConverter {
 public:
  // A snapshot of the user interface at the moment of the call; by the time LoadBook returns, the
  // cursor has changed again.
  struct Call {
    std::string fileName;
    int oldVersion;
    int cursor;
    int restores;
  };
  explicit TFakeConverter(TRecordingUI& ui) : ui_(ui) {}
  bool ConvertBook(const std::string& fileName, int oldVersion) override {
    calls.push_back({fileName, oldVersion, ui_.cursor, ui_.restores});
    // The file is replaced before the answer, as LoadBook reads it again after a true.
    if (!replacement.empty()) WriteBytes(fileName, replacement);
    return answer;
  }
  std::vector<Call> calls;
  bool answer = false;
  std::string replacement;  // written over the file before answering

 private:
  TRecordingUI& ui_;
};

// The first word alone tells an old version; the forty bytes after it are filler.
std::string OldBook(int firstWord) { return TByteBuilder().Word(firstWord).Raw(std::string(40, 'x')).Bytes(); }

TEST_F(BookDataTest, OldVersionsGoToTheConverterWithTheirStatus) {
  TFakeConverter converter(ui_);
  SetBookConverter(&converter);
  // The status is ten times the version number: 501 gives 12 for version 1.2, 4 to 7 give 20 and 8
  // gives 25.
  struct Case {
    int firstWord;
    int status;
  } cases[] = {{501, 12}, {4, 20}, {5, 20}, {6, 20}, {7, 20}, {8, 25}};
  for (const auto& c : cases) {
    converter.calls.clear();
    // Set beforehand so that both the change to the normal cursor for the converter and the return
    // to the hourglass can be seen.
    ui_.cursor = crHourGlass;
    const std::string name = dir_.File("friends.adr");
    WriteBytes(name, OldBook(c.firstWord));
    EXPECT_EQ(LoadBook(name), nullptr) << c.firstWord;
    ASSERT_EQ(converter.calls.size(), 1u);
    EXPECT_EQ(converter.calls[0].fileName, name);
    EXPECT_EQ(converter.calls[0].oldVersion, c.status);
    EXPECT_EQ(converter.calls[0].cursor, crDefault);  // the wizard runs with the normal cursor
    EXPECT_GE(converter.calls[0].restores, 1);        // after the status page was restored
    EXPECT_EQ(ui_.cursor, crHourGlass);
    EXPECT_TRUE(ui_.progress.empty());
    EXPECT_TRUE(ui_.messages.empty());  // a cancelled wizard leaves no book and no message

    std::string reason;
    int status = 0;
    EXPECT_EQ(ReadBookImage(OldBook(c.firstWord), reason, status), nullptr);
    EXPECT_EQ(status, c.status);
  }
}

TEST_F(BookDataTest, AConvertedBookIsLoadedOnce) {
  TFakeConverter converter(ui_);
  SetBookConverter(&converter);
  converter.answer = true;
  converter.replacement = SmallBookFile();
  const std::string name = dir_.File("friends.adr");
  WriteBytes(name, OldBook(6));
  auto book = LoadBook(name);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->FileName(), name);
  EXPECT_EQ(book->Entries().Count(), 1);
  EXPECT_EQ(converter.calls.size(), 1u);
  EXPECT_EQ(ui_.progress, std::vector<std::string>{" Loading Address Book..."});
  EXPECT_EQ(ui_.cursor, crHourGlass);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, AFileStillOldAfterTheConverterIsAPlainFailure) {
  TFakeConverter converter(ui_);
  SetBookConverter(&converter);
  converter.answer = true;  // claims success but leaves the old file
  const std::string name = dir_.File("friends.adr");
  WriteBytes(name, OldBook(8));
  EXPECT_EQ(LoadBook(name), nullptr);
  // After one conversion the file is read without the converter, or a converter that changes
  // nothing would be called without end.
  EXPECT_EQ(converter.calls.size(), 1u);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "FRIENDS.ADR is a Version 2.5 Velmo Address File");
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[0].kind, mkError);

  // A converter that writes a book of another old version does not start a second round either.
  converter.calls.clear();
  ui_.messages.clear();
  converter.replacement = OldBook(501);
  WriteBytes(name, OldBook(8));
  EXPECT_EQ(LoadBook(name), nullptr);
  EXPECT_EQ(converter.calls.size(), 1u);
  ASSERT_EQ(ui_.messages.size(), 1u);
  // The reason is that of the file now on the disk, version 1.2, not of the 2.5 file the load
  // began with.
  EXPECT_EQ(ui_.messages[0].text, "FRIENDS.ADR is a Version 1.2 Velmo Address File.");
}

TEST_F(BookDataTest, WithoutAConverterTheVersionIsReported) {
  const std::string name = dir_.File("Old Book.adr");
  struct Case {
    int firstWord;
    const char* reason;
  } cases[] = {{501, "is a Version 1.2 Velmo Address File."},
               {7, "is a Version 2.0 Velmo Address File"},
               {8, "is a Version 2.5 Velmo Address File"}};
  for (const auto& c : cases) {
    ui_.messages.clear();
    WriteBytes(name, OldBook(c.firstWord));
    EXPECT_EQ(LoadBook(name), nullptr);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].heading, 1001);
    EXPECT_EQ(ui_.messages[0].kind, mkError);
    EXPECT_EQ(ui_.messages[0].buttons, bsOK);
    EXPECT_EQ(ui_.messages[0].text, std::string("OLD BOOK.ADR ") + c.reason);
  }
  // LoadBook leaves the hourglass in place, also after a failure.
  EXPECT_EQ(ui_.cursor, crHourGlass);
}

TEST_F(BookDataTest, AReloadNeverStartsTheConverter) {
  TFakeConverter converter(ui_);
  SetBookConverter(&converter);
  const std::string name = dir_.File("friends.adr");
  WriteBytes(name, OldBook(5));
  // The false turns the converter off, so a registered one is not called and the old version is
  // reported as if there were none.
  EXPECT_EQ(LoadBook(name, false), nullptr);
  EXPECT_TRUE(converter.calls.empty());
  EXPECT_EQ(ui_.restores, 0);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "FRIENDS.ADR is a Version 2.0 Velmo Address File");
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(BookDataTest, AFailedWriteLeavesTheOldFileAndTheBookModified) {
  const std::string name = dir_.File("Work.adr");
  auto book = Read(SmallBookFile());
  book->SetFileName(name);
  ASSERT_TRUE(SaveBook(*book, false));
  const std::string old = ReadBytes(name);

  auto more = sample_book::MakeBook(name, 1);
  // Twenty copies and the first entry make 21, which takes the image past the 1024 bytes allowed
  // below.
  for (int i = 0; i < 20; ++i) book->Entries().AddCopy(*more->Entries().Get(0));
  book->SetModified(true);
  book->SetChangesSinceSave(3);
  // A save sets the version to 10; starting from 9 shows whether a failed one leaves it alone.
  book->SetVersion(9);

  bool ok = false;
  {
    // The limit holds for this block alone, so the checks after it and the second save work
    // without it.
    TFileSizeLimit limit(1024);
    ok = SaveBook(*book, true);
  }

  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadBytes(name), old);
  EXPECT_TRUE(book->Modified());
  EXPECT_EQ(book->ChangesSinceSave(), 3);
  EXPECT_EQ(book->Version(), 9);
  EXPECT_EQ(ui_.beeps, 1);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_NE(ui_.messages[0].text.find(name), std::string::npos);
  // No backup copy and no temporary file are left.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_.Path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Work.adr", "config"}));

  EXPECT_TRUE(SaveBook(*book, false));
  EXPECT_FALSE(book->Modified());
  EXPECT_EQ(LoadBook(name)->Entries().Count(), 21);
}

TEST_F(BookDataTest, ABookTooLargeForTheFormatIsNotSaved) {
  const std::string name = dir_.File("Big.adr");
  auto book = Read(SmallBookFile());
  book->SetFileName(name);
  ASSERT_TRUE(SaveBook(*book, false));
  const std::string old = ReadBytes(name);
  // 70000 characters are more than a 16-bit length can state, at most 65535, so here the format
  // refuses the book and not the disk.
  book->Entries().Get(0)->SetNotes(std::string(70000, 'n'));
  book->SetModified(true);
  EXPECT_FALSE(SaveBook(*book, false));
  EXPECT_EQ(ReadBytes(name), old);
  EXPECT_TRUE(book->Modified());
  EXPECT_EQ(ui_.beeps, 1);
  EXPECT_EQ(ui_.messages.size(), 1u);
}

TEST_F(BookDataTest, TheBackupCopyRule) {
  // A backup needs both the argument and the option. A name without extension gets .BAK added, and
  // a book that is itself a .BAK, in any letter case, gets none, as the copy would fall on the
  // book.
  struct Case {
    const char* name;
    bool makeBackup;
    bool option;
    const char* backup;  // nullptr: no copy made
  } cases[] = {
      {"Work.adr", true, true, "Work.BAK"}, {"Work.adr", false, true, nullptr}, {"Work.adr", true, false, nullptr},
      {"Plain", true, true, "Plain.BAK"},   {"Saved.BAK", true, true, nullptr}, {"Saved.bak", true, true, nullptr},
      {"Saved.bAk", true, true, nullptr},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    Options().Backup = c.option;
    const std::string name = dir.File(c.name);
    auto book = Read(SmallBookFile());
    book->SetFileName(name);
    ASSERT_TRUE(SaveBook(*book, c.makeBackup)) << c.name;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{c.name};
    if (c.backup) expected.push_back(c.backup);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << c.name;
    // Saving leaves the stored dates alone: the clock stands at 10 March, the file still says
    // updated on 9 March.
    EXPECT_EQ(ReadBytes(name), SmallBookFile());
    if (c.backup) {
      EXPECT_EQ(ReadBytes(dir.File(c.backup)), SmallBookFile()) << c.name;
    }
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, TheBackupIsACopyOfTheFileJustWritten) {
  const std::string name = dir_.File("Work.adr");
  WriteBytes(dir_.File("Work.BAK"), "an older backup");
  auto book = Read(SmallBookFile());
  book->SetFileName(name);
  // The width was 180; 200 in the backup proves that it was made after the write and not from the
  // state before it.
  book->SetListWidth(200);
  ASSERT_TRUE(SaveBook(*book, true));
  EXPECT_EQ(ReadBytes(dir_.File("Work.BAK")), ReadBytes(name));
  EXPECT_EQ(LoadBook(dir_.File("Work.BAK"))->ListWidth(), 200);
}

TEST_F(BookDataTest, TheBackupNeverCopiesOntoItsOwnFile) {
  const std::string name = dir_.File("Work.adr");
  // The backup name leads to the book itself. Copying onto it would open the book for writing
  // while it is being read, and could empty it.
  fs::create_symlink(name, dir_.File("Work.BAK"));
  auto book = Read(SmallBookFile());
  book->SetFileName(name);
  ASSERT_TRUE(SaveBook(*book, true));
  EXPECT_EQ(ReadBytes(name), SmallBookFile());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, AFailedBackupIsReportedButTheBookIsSaved) {
  const std::string name = dir_.File("Work.adr");
  // A directory under the backup's name makes the copy fail whatever rights the user has, while
  // the book itself can be written.
  fs::create_directory(dir_.File("Work.BAK"));
  auto book = Read(SmallBookFile());
  book->SetFileName(name);
  book->SetModified(true);
  EXPECT_TRUE(SaveBook(*book, true));
  EXPECT_FALSE(book->Modified());
  EXPECT_EQ(ReadBytes(name), SmallBookFile());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_NE(ui_.messages[0].text.find("Work.BAK"), std::string::npos);
}

TEST_F(BookDataTest, BackupNames) {
  EXPECT_EQ(BookBackupName("/home/u/Work.adr"), "/home/u/Work.BAK");
  // Only the last dot of the file name counts, not one in a directory name; a name that is already
  // a backup gives the empty string.
  EXPECT_EQ(BookBackupName("/home/u.v/Work"), "/home/u.v/Work.BAK");
  EXPECT_EQ(BookBackupName("/home/u/a.b.ADR"), "/home/u/a.b.BAK");
  EXPECT_EQ(BookBackupName("/home/u/Work.bak"), "");
  // The path has 506 characters. It must come back whole, with just the last four exchanged.
  const std::string deep = "/" + std::string(300, 'd') + "/" + std::string(200, 'n') + ".adr";
  EXPECT_EQ(BookBackupName(deep), deep.substr(0, deep.size() - 4) + ".BAK");
}

// ---------------------------------------------------------------------------------------------
// Merging categories

TEST_F(BookDataTest, InheritCategoriesMergesNewNamesFromAnotherBook) {
  auto book = NewBook(dir_.File("mine.adr"));  // Business, Personal
  ASSERT_TRUE(SaveBook(*book, false));
  auto other = Read(SmallBookFile());  // Family, Work (default)
  // This name differs from Business in letter case alone and is not added, so the two names of
  // each book make four.
  other->Categories().Add("BUSINESS", true, false);
  other->SetFileName(dir_.File("Other.adr"));
  ASSERT_TRUE(SaveBook(*other, false));

  EXPECT_TRUE(InheritCategories(*book, dir_.File("Other.adr")));
  ASSERT_EQ(book->Categories().Count(), 4);
  EXPECT_EQ(book->Categories().NameOf(2), "Family");
  EXPECT_EQ(book->Categories().NameOf(3), "Work");
  EXPECT_TRUE(book->Categories().DefaultOf(3));
  // Work has number 2 in its own book; here it gets a new number that follows those in use.
  EXPECT_EQ(book->Categories().NumberOf(3), 3);
  EXPECT_TRUE(ui_.messages.empty());

  // A name that differs only in letter case is another file here.
  auto upper = NewBook(dir_.File("MINE.ADR"));
  upper->Categories().Add("Holiday", false, false);
  ASSERT_TRUE(SaveBook(*upper, false));
  EXPECT_TRUE(InheritCategories(*book, dir_.File("MINE.ADR")));
  EXPECT_EQ(book->Categories().NameOf(4), "Holiday");
}

TEST_F(BookDataTest, InheritCategoriesFromTheBooksOwnFileChangesNothing) {
  const std::string name = dir_.File("mine.adr");
  auto book = NewBook(name);
  ASSERT_TRUE(SaveBook(*book, false));
  // An unsaved category makes three with the two built-in ones, and must survive the refused
  // merge.
  book->Categories().Add("Unsaved", false, false);
  fs::create_hard_link(name, dir_.File("linked.adr"));
  fs::create_symlink(name, dir_.File("symlink.adr"));
  // Four ways to name one file. A plain comparison of names would miss the last three, so the
  // files themselves have to be compared.
  for (const std::string& same : {name, dir_.File("./mine.adr"), dir_.File("linked.adr"), dir_.File("symlink.adr")}) {
    EXPECT_FALSE(InheritCategories(*book, same)) << same;
    EXPECT_EQ(book->Categories().Count(), 3) << same;
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookDataTest, InheritCategoriesReportsWhatIsNotACurrentBook) {
  auto book = NewBook(dir_.File("mine.adr"));
  // Twenty bytes keep the opening signature and lose the closing one, so the cut file is corrupt
  // and not merely invalid.
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"Old.adr", OldBook(8), "is a Version 2.5 Velmo Address File"},
      {"Junk.Adr", "junk", kNotValid},
      {"Cut.adr", SmallBookFile().substr(0, 20), kCorrupt},
  };
  for (const auto& c : cases) {
    ui_.messages.clear();
    WriteBytes(dir_.File(c.name), c.bytes);
    EXPECT_FALSE(InheritCategories(*book, dir_.File(c.name)));
    EXPECT_EQ(book->Categories().Count(), 2);
    ASSERT_EQ(ui_.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui_.messages[0].heading, 1001);
    EXPECT_EQ(ui_.messages[0].kind, mkError);
    EXPECT_EQ(ui_.messages[0].text, std::string(c.name) + " " + c.reason);  // in its own letter case
  }
  EXPECT_THROW(InheritCategories(*book, dir_.File("none.adr")), EFOpenError);
}

// ---------------------------------------------------------------------------------------------
// Copies for dialogs and the small accessors

TEST_F(BookDataTest, CopiesAndSetsForDialogs) {
  auto book = Read(SmallBookFile());
  // The marks stay in the book's lists, but the copies leave marked items out: one of two remains
  // in each.
  book->Templates().SetDeleted(1, true);
  book->Categories().SetDeleted(0, true);
  TTemplateList templates = book->CopyTemplates();
  TCategoryList categories = book->CopyCategories();
  EXPECT_EQ(templates.Count(), 1);
  EXPECT_EQ(categories.Count(), 1);
  EXPECT_EQ(book->Templates().Count(), 2);

  // Discard: the book keeps its lists.
  TIndexList keys = book->CopyIndexKeys();
  keys.Add(5, true);
  book->SetIndexKeys(keys, true);
  EXPECT_EQ(book->DefaultKeys().Count(), 2);
  // Otherwise the book takes a copy; the caller's list stays the caller's.
  book->SetIndexKeys(keys, false);
  EXPECT_EQ(book->DefaultKeys().Count(), 3);
  keys.Add(6, true);
  EXPECT_EQ(book->DefaultKeys().Count(), 3);

  TIndexList fields = book->CopyInsertFields();
  fields.Clear();
  book->SetInsertFields(fields, false);
  EXPECT_EQ(book->InsertFields().Count(), 0);

  TFilterList filters = book->CopyFilters();
  // No search has this name yet, so making it current adds one: two become three.
  filters.SetCurrent("Another");
  book->SetFilters(filters, true);
  EXPECT_EQ(book->Filters().Count(), 2);
  book->SetFilters(filters, false);
  EXPECT_EQ(book->Filters().Count(), 3);
  EXPECT_EQ(book->Filters().GetCurrentName(), "Another");

  // Templates and categories go back without the items marked deleted.
  TTemplateList edited = book->Templates();  // still holds the deleted template
  // The plain copy, unlike CopyTemplates, still has both items, so it is the setter that drops the
  // marked one.
  book->SetTemplates(edited, false);
  EXPECT_EQ(book->Templates().Count(), 1);
  TCategoryList editedCategories = book->Categories();
  book->SetCategories(editedCategories, false);
  ASSERT_EQ(book->Categories().Count(), 1);
  EXPECT_EQ(book->Categories().NameOf(0), "Work");
  book->SetCategories(TCategoryList(), true);
  EXPECT_EQ(book->Categories().Count(), 1);
}

TEST_F(BookDataTest, PageCaptionsAndColumnWidths) {
  auto book = NewBook(dir_.File("a.adr"));
  book->SetPageCaption(5, "  &Groups  ");
  EXPECT_EQ(book->GetPageCaption(5), "&Groups");
  // Captions are cut to 255 characters, the most a length byte can state.
  book->SetPageCaption(0, std::string(300, 'c'));
  EXPECT_EQ(book->GetPageCaption(0).size(), 255u);
  // Indexes on either side of 0 to 5 are ignored when setting and give an empty text when reading.
  book->SetPageCaption(6, "ignored");
  book->SetPageCaption(-1, "ignored");
  EXPECT_EQ(book->GetPageCaption(-1), "");
  book->SetReminderColumnWidth(3, 77);
  book->SetReminderColumnWidth(4, 99);
  EXPECT_EQ(book->ReminderColumnWidth(3), 77);
  EXPECT_EQ(book->ReminderColumnWidth(4), -1);
}

TEST_F(BookDataTest, AddressTemplateNamesOfTheCurrentEntry) {
  auto book = NewBook(dir_.File("a.adr"));
  std::vector<std::string> names;
  // Without a current entry the list is left as it is.
  book->ListAddressTemplateNames(names);
  EXPECT_TRUE(names.empty());

  TCaptions captions{};
  TShowFlags shows{};
  book->Templates().AddTemplate("Work", captions, shows, false, false, 0);  // number 2
  book->CreateCurrentEntry();
  ASSERT_NE(book->CurrentEntry(), nullptr);
  EXPECT_EQ(book->CurrentEntry()->Addresses().Count(), 0);
  book->CurrentEntry()->Addresses().Add(2);
  book->CurrentEntry()->Addresses().Add(7);  // a template that no longer exists
  book->CurrentEntry()->Addresses().Add(1);
  book->CurrentEntry()->Addresses().Add(0);  // item 0 is never an address template
  // The element already there must stay, as the names are appended. They follow the order of the
  // entry's addresses: 2 gives Work, 7 and 0 give nothing, 1 gives Address 1.
  names = {"kept"};
  book->ListAddressTemplateNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Work", "Address 1"}));
}

TEST_F(BookDataTest, EntryReminders) {
  auto book = Read(SmallBookFile());
  ASSERT_NE(book->EntryReminders(0), nullptr);
  EXPECT_EQ(book->EntryReminders(0)->Count(), 1);
  EXPECT_EQ(book->EntryReminders(1), nullptr);
  EXPECT_EQ(book->EntryReminders(-1), nullptr);
}

}  // namespace

namespace {

// The bytes of a string behind a stream that reads them piece by piece.
class TStringSource : public IStreamSource {
 public:
  explicit TStringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::size_t offset, void* dst, std::size_t n) override {
    // This check also keeps the subtraction below from wrapping. With 10 bytes, offset 8 and n 5
    // the source gives 2, and at offset 10 it gives 0.
    if (offset >= bytes_.size()) return 0;
    const std::size_t take = std::min(n, bytes_.size() - offset);
    std::memcpy(dst, bytes_.data() + offset, take);
    return take;
  }

 private:
  std::string bytes_;
};

}  // namespace

TEST_F(BookDataTest, ABodyReadPieceByPieceReadsAsTheWholeImage) {
  const std::string image = SmallBookFile();
  // A TBookData reads the body alone; the signatures are left to the callers.
  const std::string body = image.substr(kSig.size(), image.size() - 2 * kSig.size());
  TStream whole(body);
  TBookData expected(whole);
  ASSERT_FALSE(whole.Failed());
  TStream written;
  expected.Store(written);
  // Pieces of 1 to 7 bytes are shorter than a stored date of eight, so values are split across
  // pieces; the largest takes the body in one piece.
  for (std::size_t chunk : {1u, 2u, 3u, 5u, 7u, 64u, 1u << 20}) {
    TStringSource source(body);
    TStream s(source, chunk);
    TBookData book(s);
    EXPECT_FALSE(s.Failed()) << chunk;
    EXPECT_TRUE(s.AtEnd()) << chunk;
    TStream again;
    book.Store(again);
    EXPECT_EQ(again.Bytes(), written.Bytes()) << chunk;
  }
  // Cut short anywhere, both fail alike.
  for (std::size_t n = 0; n < body.size(); n += 7) {
    // A body that ends too soon is reported through Failed on the stream instead of an exception.
    // Both ways of reading must agree on that and on the position where they stop.
    TStream cutWhole(body.substr(0, n));
    TBookData a(cutWhole);
    TStringSource source(body.substr(0, n));
    TStream cut(source, 3);
    TBookData b(cut);
    EXPECT_EQ(cut.Failed(), cutWhole.Failed()) << n;
    EXPECT_EQ(cut.Position(), cutWhole.Position()) << n;
  }
}

TEST_F(BookDataTest, AGeneratedBookLoadsFromTheFileAsFromItsImage) {
  const std::string name = dir_.File("Big.adr");
  auto book = sample_book::MakeBook(name, 60);
  ASSERT_TRUE(SaveBook(*book, false));
  const std::string bytes = ReadBytes(name);
  TStringSource source(bytes);
  TStream s(source, 97);
  std::string reason;
  int status = 0;
  // The order matters: the opening signature, a look at the closing one, then the body. The
  // trailer check must leave the stream at the start of the body, and the last signature check,
  // with false, reads the bytes after it up to the end.
  ASSERT_TRUE(CheckBookSignature(s, reason, true, status));
  ASSERT_TRUE(CheckBookTrailer(s, reason, status));
  TBookData loaded(s);
  ASSERT_FALSE(s.Failed());
  EXPECT_TRUE(CheckBookSignature(s, reason, false, status));
  EXPECT_TRUE(s.AtEnd());
  loaded.SetFileName(name);
  EXPECT_EQ(BookFileImage(loaded), bytes);
}
