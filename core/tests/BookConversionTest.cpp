// The book conversion over a reader double: name splits, back-up names, the captions record, the
// default index, the library missing and the library refusing the book.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/BookConversion.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/Record.h"
#include "core/tests/support/BookFixture.h"
#include "core/tests/support/RecordingMeter.h"

namespace {

// Entries as maps from old field codes to texts.
class TFakeReader : public ILegacyReader {
 public:
  std::vector<std::map<int, std::string>> entries;
  std::vector<int> indexFields;
  int defaultIndex = -1;
  bool loads = true;
  // The factory copies the reader, so the count of FreeBook calls lives outside it, where the test
  // can read it after the copy is gone.
  int* freed = nullptr;

  bool LoadBook(const std::string&, int) override { return loads; }
  void FreeBook() override { ++*freed; }
  int EntryCount() override { return static_cast<int>(entries.size()); }
  void GetSettings(std::uint32_t& d1, std::uint32_t& d2, std::string& t31, std::string& t61, int& v) override {
    d1 = d2 = 0;
    t31.clear();
    t61.clear();
    v = 0;
  }
  // A code the entry lacks gives null, while a code stored with an empty text gives an empty
  // string; the captions test uses both.
  const char* GetRecord(int entry, int code) override {
    auto& e = entries[static_cast<std::size_t>(entry)];
    auto it = e.find(code);
    return it == e.end() ? nullptr : it->second.c_str();
  }
  std::string GetAddress(int) override { return "a\r\n\r\n\r\n\r\n"; }
  int GetIndexField(int entry) override { return indexFields[static_cast<std::size_t>(entry)]; }
  int GetDefaultIndex() override { return defaultIndex; }
  int GetDocumentCount(int) override { return 0; }
  const char* GetDocumentDesc(int, int) override { return nullptr; }
  const char* GetDocumentFileName(int, int) override { return nullptr; }
};

TEST(BookConversionNames, SplitAndBackupNames) {
  struct Case {
    int option;
    const char* name;
    const char* first;
    const char* surname;
  };
  // With the first-word split " Mary Ann Smith " is trimmed and gives Mary and Ann Smith, with the
  // last-word split Mary Ann and Smith. A single word becomes the surname.
  const Case cases[] = {
      {kSplitFirstWord, " Mary Ann Smith ", "Mary", "Ann Smith"},
      {kSplitLastWord, "Mary Ann Smith", "Mary Ann", "Smith"},
      {kSplitNone, "Mary Ann Smith", "", "Mary Ann Smith"},
      {kSplitFirstWord, "Smith", "", "Smith"},
  };
  for (const auto& c : cases) {
    std::string first, surname;
    SplitLegacyName(c.name, c.option, first, surname);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(surname, c.surname) << c.name;
  }
  // The extension becomes V and the version number. A book already named .v20 gets .VXX, as its
  // backup would otherwise take its own name. The dot in /d.x belongs to the directory and does
  // not start an extension.
  EXPECT_EQ(LegacyBackupFileName("/d/FRIENDS.ADR", 20), "/d/FRIENDS.V20");
  EXPECT_EQ(LegacyBackupFileName("/d/friends.v20", 20), "/d/friends.VXX");
  EXPECT_EQ(LegacyBackupFileName("/d.x/BOOK", 12), "/d.x/BOOK.V12");
  EXPECT_EQ(LegacyTextToString(nullptr), "");
  EXPECT_EQ(LegacyTextToString(std::string(300, 'x').c_str()).size(), 255u);
}

class BookConversionTest : public BookFixture {
 protected:
  bool Convert(TFakeReader reader) {
    reader.freed = &freed_;
    return ConvertLegacyBook(dir_.File("OLD.ADR"), 25, &meter_, kSplitNone,
                             [&] { return std::make_unique<TFakeReader>(reader); });
  }
  int freed_ = 0;
  TRecordingMeter meter_;
};

TEST_F(BookConversionTest, TheCaptionsRecordNamesTheFieldsAndTheLaterReminders) {
  TFakeReader r;
  // A DOS packed date: 44 years after 1980, month 3, day 1, that is 1 March 2024, with the time
  // bits zero.
  const std::string march = std::to_string((44u << 25) | (3u << 21) | (1u << 16));
  r.entries = {{{2, "Early"}, {17, march}},
               {{21, "!LABELS"}, {2, "Family"}, {10, "Firm"}, {17, "Birthday"}, {0, ""}},
               {{2, "Late"}, {11, "Boss"}, {17, march}, {20, "x"}}};
  // One index field for each entry, the captions record included. That record, marked !LABELS in
  // code 21, counts for the meter but yields no entry, so three give two, and its reminder caption
  // reaches just the entry after it.
  r.indexFields = {2, 0, 20};
  r.defaultIndex = 2;
  ASSERT_TRUE(Convert(r));
  EXPECT_EQ(freed_, 1);
  EXPECT_EQ(meter_.max, 2);
  EXPECT_EQ(meter_.values, (std::vector<int>{0, 1, 2}));
  auto book = LoadBook(dir_.File("OLD.ADR"));
  ASSERT_TRUE(book);
  // Old code 2 is field 2 of item 0, and old code 10 is field 1 of template 1.
  EXPECT_EQ(GetTemplateFieldCaption(*book, 0, 2), "Family");
  EXPECT_EQ(GetTemplateFieldCaption(*book, 0, 0), "Title");  // an empty old caption changes nothing
  EXPECT_EQ(GetTemplateFieldCaption(*book, 1, 1), "Firm");
  ASSERT_EQ(book->Entries().Count(), 2);
  const TRecord& early = *book->Entries().At(0);
  const TRecord& late = *book->Entries().At(1);
  EXPECT_EQ(early.Reminders().At(0)->GetDescription(), "");
  EXPECT_EQ(late.Reminders().At(0)->GetDescription(), "Birthday");
  EXPECT_EQ(late.Reminders().At(0)->Frequency(), rfNoteOnly);
  // One year after the packed date.
  EXPECT_EQ(late.Reminders().At(0)->Until(), EncodeDate(2025, 3, 1));
  // Index field 2 is the default index: the entry keeps the book's keys; 20 becomes its own.
  EXPECT_TRUE(early.UsesDefaultKeys());
  EXPECT_FALSE(late.UsesDefaultKeys());
  EXPECT_EQ(late.IndexKeys().At(0)->Field(), 20);
  ASSERT_EQ(book->DefaultKeys().Count(), 1);
  EXPECT_EQ(book->DefaultKeys().At(0)->Field(), 2);
}

TEST_F(BookConversionTest, NoLibraryOrARefusedBookConvertsNothing) {
  // A factory that returns null stands for a library that cannot be loaded; the null meter must be
  // tolerated on this path.
  EXPECT_FALSE(ConvertLegacyBook(dir_.File("OLD.ADR"), 20, nullptr, kSplitNone, [] { return nullptr; }));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[0].text,
            "File Missing: LEGACYRD.DLL \n\nUnable to Load Conversion Library. Reinstall Velmo Address.");
  TFakeReader refusing;
  refusing.loads = false;
  EXPECT_FALSE(Convert(refusing));
  // A book that was not loaded must not be freed, and no file may be left at the target name.
  EXPECT_EQ(freed_, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("OLD.ADR")));
}

}  // namespace
