// The behaviour of legacyrd.so through its eleven exports. Included by one test file of each
// test executable, which defines LegacyRd() from the library it loaded (the program's loader in
// the platform tests, plain dlopen in the sanitizer-friendly legacyrd tests).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "legacyrd/LegacyRd.h"
#include "legacyrd/tests/OldBookBuilder.h"

// Holds one pointer per export. They start as null, so an export that could not be bound is
// noticed by Complete() before a test calls through it.
struct TLegacyRdApi {
  TDllLoadBook LoadBook = nullptr;
  TDllFreeBook FreeBook = nullptr;
  TDllGetEntryCount GetEntryCount = nullptr;
  TDllGetSettings GetSettings = nullptr;
  TDllGetRecord GetRecord = nullptr;
  TDllGetAddress GetAddress = nullptr;
  TDllGetIndexField GetIndexField = nullptr;
  TDllGetDefaultIndex GetDefaultIndex = nullptr;
  TDllGetDocumentCount GetDocumentCount = nullptr;
  TDllGetDocumentText GetDocumentDesc = nullptr;
  TDllGetDocumentText GetDocumentFileName = nullptr;

  bool Complete() const {
    return LoadBook && FreeBook && GetEntryCount && GetSettings && GetRecord && GetAddress && GetIndexField &&
           GetDefaultIndex && GetDocumentCount && GetDocumentDesc && GetDocumentFileName;
  }
};

// The library under test, bound once per test executable.
const TLegacyRdApi& LegacyRd();

namespace legacyrd_cases {

using oldbook::BuildBook;
using oldbook::FullEntry;
using oldbook::TBookSpec;
using oldbook::TEntrySpec;

// A text answered by the library, "<null>" for a null pointer.
inline std::string Text(const char* p) { return p ? std::string(p) : std::string("<null>"); }

// Gives each test its own temporary directory and a library without a book. The loaded book lives
// in the library and not in the fixture, so it would carry over into the next test of the same
// executable if TearDown did not free it. Tests mostly go through Load, which writes the bytes to
// a file and loads that, and then read the answers back through the small wrappers.
class LegacyRdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LegacyRd().Complete());
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/qdx-legacyrd-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when the pointer may still be null.
    if (LegacyRd().FreeBook) LegacyRd().FreeBook();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  const TLegacyRdApi& L() const { return LegacyRd(); }

  // The stream is closed when the function returns, so the content is on file before the library
  // opens the path. Truncation matters because the loops below write the same name again and
  // again, often with fewer bytes than before.
  std::string Write(const std::string& bytes, const std::string& name = "OLD.ADR") {
    const std::string path = dir_ + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // The temporary path string lives until the end of the full expression, so the pointer stays
  // valid during the call.
  bool Load(const std::string& bytes, std::int16_t version) { return L().LoadBook(Write(bytes).c_str(), version) != 0; }
  bool Load(const TBookSpec& book) {
    // The version must agree with the layout: ReadOldBook expects a revision word from version 20
    // on, so a book without one has to go in as 12.
    const std::int16_t version = !book.revWord ? 12 : book.rev >= 8 ? 25 : 20;
    return Load(BuildBook(book), version);
  }
  std::string Rec(int index, int code) {
    return Text(L().GetRecord(static_cast<std::int16_t>(index), static_cast<std::int16_t>(code)));
  }
  std::string Address(int index) {
    // The filler is not zero, so a missing terminator shows up as extra characters, and an empty
    // answer proves that a zero was written at the front.
    std::vector<char> buffer(kLegacyAddressBufferSize, '\x7F');
    L().GetAddress(static_cast<std::int16_t>(index), buffer.data());
    return std::string(buffer.data());
  }

  // Every answer of a library that holds no book.
  void ExpectNoBook() {
    EXPECT_EQ(L().GetEntryCount(), 0);
    // With no book even index 0 is outside. The codes run one past each end of the valid range 0
    // to 22.
    for (int i : {-1, 0, 1}) {
      for (int code = -1; code <= 23; ++code) EXPECT_EQ(L().GetRecord(i, code), nullptr);
      EXPECT_EQ(Address(i), "");
      EXPECT_EQ(L().GetIndexField(i), -1);
      EXPECT_EQ(L().GetDocumentCount(i), 0);
      EXPECT_EQ(L().GetDocumentDesc(i, 0), nullptr);
      EXPECT_EQ(L().GetDocumentFileName(i, 0), nullptr);
    }
    EXPECT_EQ(L().GetDefaultIndex(), -1);
    // Starting from values other than the expected ones shows that the call really wrote zeros and
    // did not just leave its arguments alone.
    std::uint32_t d1 = 9, d2 = 9;
    std::int16_t value = 9;
    char t31[32], t61[62];
    std::memset(t31, 'x', sizeof t31);
    std::memset(t61, 'x', sizeof t61);
    L().GetSettings(&d1, &d2, t31, t61, &value);
    EXPECT_EQ(d1, 0u);
    EXPECT_EQ(d2, 0u);
    EXPECT_EQ(value, 0);
    EXPECT_STREQ(t31, "");
    EXPECT_STREQ(t61, "");
  }

  std::string dir_;
};

// Every code of one entry, as "code=text" lines, for whole-entry comparisons.
inline std::string AllCodes(const TLegacyRdApi& l, int index) {
  std::string out;
  // Code 1 is included although it holds nothing, so a text appearing there would break the
  // comparison.
  for (int code = 0; code <= 22; ++code)
    out += std::to_string(code) + "=" +
           Text(l.GetRecord(static_cast<std::int16_t>(index), static_cast<std::int16_t>(code))) + "\n";
  return out;
}

// A version 1.2 book written out by hand: no revision word; an entry collection (type 501) of
// one entry (type 500) with kind "K", name "Ann", address line 1 "1 Road", phone 1 "123",
// category "Fam" and notes "a~~b"; nothing follows the collection.
inline std::string HandMadeVersion12() {
  // Unsigned, because values such as 0xF5 do not fit a signed char and would be rejected inside
  // the braces.
  static const unsigned char bytes[] = {
      0xF5, 0x01, 0x01, 0x00, 0x32, 0x00, 0x0A, 0x00,  // collection 501, Count 1, Limit 50, Delta 10
      0xF4, 0x01,                                      // entry 500
      0x01, 0x00, 'K',                                 // code 21
      0x03, 0x00, 'A',  'n',  'n',                     // code 2
      0x06, 0x00, '1',  ' ',  'R',  'o',  'a',  'd',   // address line 1
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // address lines 2-5
      0x03, 0x00, '1',  '2',  '3',                     // code 12
      0x00, 0x00, 0x00, 0x00,                          // codes 13, 14
      0x03, 0x00, 'F',  'a',  'm',                     // code 16
      0x04, 0x00, 'a',  '~',  '~',  'b',               // code 9
  };
  // The size is passed along because the data contains zero bytes, at which a plain C string would
  // end.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A version 2.5 book (Rev 8) written out by hand: one entry (type 3000) in a collection of type
// 3001 with kind "K", name "Bo", phone 4 "4", index field "9", company "Co", first reminder
// "1", recurrence "5", field 6 "F6", one link ("D", "F") and an empty link slot; settings Date1
// 0x11223344, Date2 0x55667788, Text31 "T31", default index "10", Value 14, Text61 "Friends".
inline std::string HandMadeRev8() {
  oldbook::TBytes b;
  // The ten zeros are the block that the reader skips for revisions above 5.
  b.Word(8).Zeros(10);
  b.Word(3001).Word(1).Word(50).Word(10);
  b.Word(3000);
  // Lengths are given explicitly because the literals contain zero bytes; here 2 + 1 + 2 + 2 = 7.
  // The literals are split because a hex escape takes in every hex digit after it: "\x00Bo" in one
  // piece would read the B as part of the escape.
  b.Raw(
      std::string("\x01\x00K\x02\x00"
                  "Bo",
                  7));     // codes 21, 2
  // Eight empty texts, each only a zero length word, so 16 bytes.
  b.Zeros(5 * 2 + 3 * 2);  // address lines 1-5, phones 1-3
  b.Raw(
      std::string("\x01\x00"
                  "4",
                  3));  // code 15
  b.Zeros(2);           // code 0
  b.Raw(
      std::string("\x01\x00"
                  "9\x02\x00"
                  "Co",
                  7));  // index field, code 10
  b.Raw(std::string("\x01\x00"
                    "1",
                    3))
      .Zeros(4);  // codes 17, 18, 19
  b.Zeros(2);     // code 11
  b.Raw(
      std::string("\x01\x00"
                  "5",
                  3));  // code 20
  // Five empty texts, then a length word of 2 and its two characters.
  b.Zeros(5 * 2).Raw(
      std::string("\x02\x00"
                  "F6",
                  4));                   // codes 3-7, code 8
  b.Zeros(2 + 2);                        // codes 16, 9
  // Count covers slots and not links: one of the two is empty, so one link is expected after
  // loading.
  b.Word(603).Word(2).Word(10).Word(5);  // document collection, Count 2
  b.Word(602).Raw(
      std::string("\x01\x00"
                  "D\x01\x00"
                  "F",
                  6));
  b.Word(0);                                                             // an empty link slot
  // The sizes mirror the settings reads in ReadOldBook: a word, 61 bytes, 2 bytes and 10 bytes,
  // with their values dropped.
  b.Word(2).Zeros(61 + 2 + 10);                                          // row 4
  b.Long(0x11223344).Long(0x55667788);                                   // row 5
  // "10" leaves room for a zero in its three bytes, so the reader stops there.
  b.Word(0).Fixed("T31", 31).Fixed("10", 3).Zeros(31).Word(14).Byte(0);  // row 6
  b.Byte(0).Fixed("Friends", 61);                                        // row 7
  return b.Str();
}

// Version 12 has no revision word and no settings, so fields that only later revisions store must
// come back as null and the settings as zeros and empty texts.
TEST_F(LegacyRdTest, HandMadeVersion12BookLoadsWithTheNewerFieldsEmpty) {
  ASSERT_TRUE(Load(HandMadeVersion12(), 12));
  ASSERT_EQ(L().GetEntryCount(), 1);
  EXPECT_EQ(AllCodes(L(), 0),
            "0=<null>\n1=<null>\n2=Ann\n3=<null>\n4=<null>\n5=<null>\n6=<null>\n7=<null>\n"
            "8=<null>\n9=a\r\nb\n10=<null>\n11=<null>\n12=123\n13=<null>\n14=<null>\n15=<null>\n"
            "16=Fam\n17=<null>\n18=<null>\n19=<null>\n20=<null>\n21=K\n22=1 Road\n");
  EXPECT_EQ(Address(0), "1 Road\r\n\r\n\r\n\r\n");
  EXPECT_EQ(L().GetIndexField(0), 2);  // no index field: 0, and the name is set
  EXPECT_EQ(L().GetDefaultIndex(), 2);
  EXPECT_EQ(L().GetDocumentCount(0), 0);
  // Junk in all five arguments shows that the settings are reset even though the book has none.
  std::uint32_t d1 = 7, d2 = 7;
  std::int16_t value = 7;
  char t31[32] = "junk", t61[62] = "junk";
  L().GetSettings(&d1, &d2, t31, t61, &value);
  EXPECT_EQ(d1, 0u);
  EXPECT_EQ(d2, 0u);
  EXPECT_EQ(value, 0);
  EXPECT_STREQ(t31, "");
  EXPECT_STREQ(t61, "");
}

// Both index texts take the same branch of the mapping: 9 - 6 = 3 for the entry and 10 - 6 = 4 for
// the book.
TEST_F(LegacyRdTest, HandMadeRev8BookGivesEveryFieldSettingAndLink) {
  ASSERT_TRUE(Load(HandMadeRev8(), 25));
  ASSERT_EQ(L().GetEntryCount(), 1);
  EXPECT_EQ(AllCodes(L(), 0),
            "0=<null>\n1=<null>\n2=Bo\n3=<null>\n4=<null>\n5=<null>\n6=<null>\n7=<null>\n"
            "8=F6\n9=<null>\n10=Co\n11=<null>\n12=<null>\n13=<null>\n14=<null>\n15=4\n"
            "16=<null>\n17=1\n18=<null>\n19=<null>\n20=5\n21=K\n22=<null>\n");
  EXPECT_EQ(L().GetIndexField(0), 3);     // old index 9: entry field 3
  EXPECT_EQ(L().GetDefaultIndex(), 4);    // old index 10
  ASSERT_EQ(L().GetDocumentCount(0), 1);  // the empty slot is dropped
  EXPECT_EQ(Text(L().GetDocumentDesc(0, 0)), "D");
  EXPECT_EQ(Text(L().GetDocumentFileName(0, 0)), "F");
  // The second slot was empty, so no link may be left at position 1.
  EXPECT_EQ(L().GetDocumentDesc(0, 1), nullptr);
  std::uint32_t d1 = 0, d2 = 0;
  std::int16_t value = 0;
  char t31[32], t61[62];
  L().GetSettings(&d1, &d2, t31, t61, &value);
  EXPECT_EQ(d1, 0x11223344u);
  EXPECT_EQ(d2, 0x55667788u);
  EXPECT_EQ(value, 14);
  EXPECT_STREQ(t31, "T31");
  EXPECT_STREQ(t61, "Friends");
}

// Loads the same two full entries in each layout and checks which parts survive. A revision that
// read one text too many or too few would shift everything after it, so the comparison also guards
// the order of the fields.
TEST_F(LegacyRdTest, EachRevisionReadsItsOwnLayout) {
  // What each revision keeps of a full entry (codes 0-22 as AllCodes writes them).
  struct TCase {
    int rev;
    bool revWord;
    const char* kept;  // the codes that hold a text, the others null
    bool indexField, settings4, text61, documents;
  };
  // Revisions 2 and 3 read entries like 0, while 1 has a short block of its own with codes 15 and
  // 3 to 6. Revision 4 brings the long block and the main settings, 5 adds text61, 7 keeps code 11
  // and 8 adds links.
  const TCase cases[] = {
      {0, false, "2 9 12 13 14 16 21 22", false, false, false, false},
      {0, true, "2 9 12 13 14 16 21 22", false, false, false, false},
      {1, true, "2 3 4 5 6 9 12 13 14 15 16 21 22", false, false, false, false},
      {2, true, "2 9 12 13 14 16 21 22", false, false, false, false},
      {3, true, "2 9 12 13 14 16 21 22", false, false, false, false},
      {4, true, "0 2 3 4 5 6 7 8 9 10 12 13 14 15 16 17 18 19 20 21 22", true, true, false, false},
      {5, true, "0 2 3 4 5 6 7 8 9 10 12 13 14 15 16 17 18 19 20 21 22", true, true, true, false},
      {6, true, "0 2 3 4 5 6 7 8 9 10 12 13 14 15 16 17 18 19 20 21 22", true, true, true, false},
      {7, true, "0 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22", true, true, true, false},
      {8, true, "0 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22", true, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("rev " + std::to_string(c.rev) + (c.revWord ? "" : " (version 1.2)"));
    TBookSpec book;
    book.rev = c.rev;
    book.revWord = c.revWord;
    book.entries = {FullEntry("a"), FullEntry("b")};
    // Set for every revision, although only 8 stores links, so the earlier ones must answer with
    // none.
    book.entries[1].links = {{"desc", "/docs/file.txt"}};
    book.date1 = 0x2A2B1234;
    book.date2 = 0x2C2D5678;
    book.text31 = "thirty-one";
    // Maps to 4 + 19 = 23 where the revision stores it; elsewhere the empty default gives 2.
    book.defaultIndex = "4";
    book.value = 3;
    book.text61 = "Family";
    ASSERT_TRUE(Load(book));
    ASSERT_EQ(L().GetEntryCount(), 2);

    std::string expected;
    // Blanks at both ends let each code be searched as a whole word: " 2 " is found at the start
    // of the list but not inside "12" or "20".
    const std::string kept = std::string(" ") + c.kept + " ";
    const char* const codeNames[] = {"0",  "",   "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                     "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"};
    for (int code = 0; code <= 22; ++code) {
      const bool has = code != 1 && kept.find(" " + std::to_string(code) + " ") != std::string::npos;
      // Code 22 is the first address line, which the builder names differently from the numbered
      // texts.
      std::string text = code == 22 ? "b-line1" : "b-" + std::string(codeNames[code]);
      expected += std::to_string(code) + "=" + (has ? text : "<null>") + "\n";
    }
    // The second entry is compared because it comes out right only if the first one was read to
    // its exact end.
    EXPECT_EQ(AllCodes(L(), 1), expected);
    EXPECT_EQ(Address(1), "b-line1\r\nb-line2\r\nb-line3\r\nb-line4\r\nb-line5");
    // Index field "3" maps to 22 (Address); without one the name decides (2).
    EXPECT_EQ(L().GetIndexField(1), c.indexField ? 22 : 2);

    std::uint32_t d1 = 1, d2 = 1;
    std::int16_t value = 1;
    char t31[32], t61[62];
    L().GetSettings(&d1, &d2, t31, t61, &value);
    EXPECT_EQ(d1, c.settings4 ? 0x2A2B1234u : 0u);
    EXPECT_EQ(d2, c.settings4 ? 0x2C2D5678u : 0u);
    EXPECT_EQ(value, c.settings4 ? 3 : 0);
    EXPECT_STREQ(t31, c.settings4 ? "thirty-one" : "");
    EXPECT_STREQ(t61, c.text61 ? "Family" : "");
    EXPECT_EQ(L().GetDefaultIndex(), c.settings4 ? 23 : 2);

    EXPECT_EQ(L().GetDocumentCount(0), 0);
    EXPECT_EQ(L().GetDocumentCount(1), c.documents ? 1 : 0);
    EXPECT_EQ(Text(L().GetDocumentDesc(1, 0)), c.documents ? "desc" : "<null>");
    EXPECT_EQ(Text(L().GetDocumentFileName(1, 0)), c.documents ? "/docs/file.txt" : "<null>");
  }
}

// The collection type and the entry type are checked independently, so all nine pairings must
// load, even with the three entry types mixed in one collection.
TEST_F(LegacyRdTest, AllThreeEntryAndCollectionTypesAreRead) {
  for (unsigned collection : {501u, 601u, 3001u}) {
    TBookSpec book;
    book.collectionType = collection;
    for (unsigned type : {500u, 600u, 3000u}) {
      book.entries.push_back(FullEntry(std::to_string(type)));
      book.entries.back().type = type;
    }
    ASSERT_TRUE(Load(book)) << collection;
    ASSERT_EQ(L().GetEntryCount(), 3);
    EXPECT_EQ(Rec(0, 2), "500-2");
    EXPECT_EQ(Rec(1, 2), "600-2");
    EXPECT_EQ(Rec(2, 2), "3000-2");
  }
}

// Probes both sides of the 255 limit. The length that counts is the one before trimming: 1 + 253 +
// 1 = 255 stays as it is, while 1 + 252 + 1 = 254 loses its two blanks.
TEST_F(LegacyRdTest, TextsAreTrimmedBelow255CharactersButNotNotesOrLinks) {
  TBookSpec book;
  TEntrySpec e;
  e.name = "  Ann Smith \t";
  e.company = std::string(254, ' ');                // only blanks: empty, so absent
  e.title = "   " + std::string(252, 'T');          // 255 characters: kept as read
  e.fields[0] = " " + std::string(253, 'F') + " ";  // 255 characters
  e.fields[1] = " " + std::string(252, 'G') + " ";  // 254 characters: trimmed
  // Of the three tildes the first two form the line break and the third stays; the single one near
  // the end stays too.
  e.notes = "  one~~two~~~three~ ";
  e.category = "  ";
  // The second link has a link type but no texts, so it is counted, unlike an empty slot, and both
  // its texts answer null.
  e.links = {{"  desc  ", " file "}, {"", ""}};
  book.entries = {e};
  ASSERT_TRUE(Load(book));
  EXPECT_EQ(Rec(0, 2), "Ann Smith");
  EXPECT_EQ(L().GetRecord(0, 10), nullptr);
  EXPECT_EQ(Rec(0, 0), e.title);
  EXPECT_EQ(Rec(0, 3), e.fields[0]);
  EXPECT_EQ(Rec(0, 4), std::string(252, 'G'));
  EXPECT_EQ(Rec(0, 9), "  one\r\ntwo\r\n~three~ ");
  EXPECT_EQ(L().GetRecord(0, 16), nullptr);
  ASSERT_EQ(L().GetDocumentCount(0), 2);
  EXPECT_EQ(Text(L().GetDocumentDesc(0, 0)), "  desc  ");
  EXPECT_EQ(Text(L().GetDocumentFileName(0, 0)), " file ");
  EXPECT_EQ(L().GetDocumentDesc(0, 1), nullptr);
  EXPECT_EQ(L().GetDocumentFileName(0, 1), nullptr);
}

TEST_F(LegacyRdTest, NotesWithTwoTildesBecomeALineBreak) {
  TBookSpec book;
  TEntrySpec e;
  e.notes = "one~~two";
  book.entries = {e};
  ASSERT_TRUE(Load(book));
  EXPECT_EQ(Rec(0, 9), "one\r\ntwo");
}

TEST_F(LegacyRdTest, PositionIsEmptiedForRevisionsFourToSix) {
  for (int rev = 4; rev <= 8; ++rev) {
    TBookSpec book;
    book.rev = rev;
    TEntrySpec e;
    e.position = "Manager";
    // Category is read after position. Finding it intact shows that the position's bytes were
    // consumed even in the revisions that drop the text.
    e.category = "after the position";
    book.entries = {e};
    ASSERT_TRUE(Load(book)) << rev;
    EXPECT_EQ(Rec(0, 11), rev <= 6 ? "<null>" : "Manager") << rev;
    EXPECT_EQ(Rec(0, 16), "after the position") << rev;
  }
}

TEST_F(LegacyRdTest, FieldCodesOutsideTheTableGiveNull) {
  TBookSpec book;
  book.entries = {FullEntry("a")};
  ASSERT_TRUE(Load(book));
  // Code 1 lies inside the range but holds nothing; 23 is the first code past the end, and the
  // last two are the limits of a 16-bit argument.
  for (int code : {1, -1, 23, 100, -32768, 32767}) EXPECT_EQ(L().GetRecord(0, code), nullptr);
  EXPECT_EQ(Rec(0, 22), "a-line1");
}

TEST_F(LegacyRdTest, IndexesOutsideTheBookAnswerNeutralValues) {
  TBookSpec book;
  book.entries = {FullEntry("a"), FullEntry("b")};
  book.entries[1].links = {{"d", "f"}};
  ASSERT_TRUE(Load(book));
  // With two entries, 2 is the first index past the end. The large values are the 16-bit limits.
  for (int i : {-1, 2, 3, 32767, -32768}) {
    SCOPED_TRACE(i);
    for (int code = 0; code <= 22; ++code) EXPECT_EQ(L().GetRecord(i, code), nullptr);
    EXPECT_EQ(Address(i), "");
    EXPECT_EQ(L().GetIndexField(i), -1);
    EXPECT_EQ(L().GetDocumentCount(i), 0);
    EXPECT_EQ(L().GetDocumentDesc(i, 0), nullptr);
    EXPECT_EQ(L().GetDocumentFileName(i, 0), nullptr);
  }
  // Entry 1 has a single link, so -1 and 1 are its nearest invalid positions.
  for (int link : {-1, 1, 32767}) {
    EXPECT_EQ(L().GetDocumentDesc(1, link), nullptr);
    EXPECT_EQ(L().GetDocumentFileName(1, link), nullptr);
  }
  EXPECT_EQ(Text(L().GetDocumentDesc(1, 0)), "d");
}

TEST_F(LegacyRdTest, CallsBeforeALoadAfterAFreeAndAfterAFailedLoadAnswerNothing) {
  // Relies on the previous test's TearDown having freed its book.
  ExpectNoBook();
  TBookSpec book;
  book.entries = {FullEntry("a")};
  book.defaultIndex = "3";
  ASSERT_TRUE(Load(book));
  EXPECT_EQ(L().GetEntryCount(), 1);
  L().FreeBook();
  ExpectNoBook();
  L().FreeBook();  // twice is harmless
  ASSERT_TRUE(Load(book));
  // The two bytes are a valid revision word of 8 with nothing behind it, so the load fails at the
  // block that should follow.
  EXPECT_FALSE(Load(std::string("\x08\x00", 2), 25));  // a failed load frees the book before it
  ExpectNoBook();
  // Null arguments are skipped.
  ASSERT_TRUE(Load(book));
  // Nothing is compared here: the test passes if both calls return.
  L().GetSettings(nullptr, nullptr, nullptr, nullptr, nullptr);
  L().GetAddress(0, nullptr);
}

TEST_F(LegacyRdTest, ALaterLoadReplacesTheBook) {
  // The books differ in size and in first name, so a book that was kept would show 1 entry and one
  // that was appended would show 3.
  TBookSpec one, two;
  one.entries = {FullEntry("one")};
  two.entries = {FullEntry("two"), FullEntry("three")};
  ASSERT_TRUE(Load(one));
  ASSERT_TRUE(Load(two));
  EXPECT_EQ(L().GetEntryCount(), 2);
  EXPECT_EQ(Rec(0, 2), "two-2");
}

TEST_F(LegacyRdTest, AddressJoinsFiveLinesWithFourSeparators) {
  TBookSpec book;
  TEntrySpec onlyFirst, middle, none;
  onlyFirst.lines[0] = "10 High Street";
  middle.lines[2] = "Town";
  middle.lines[4] = "Land";
  book.entries = {onlyFirst, middle, none};
  ASSERT_TRUE(Load(book));
  EXPECT_EQ(Address(0), "10 High Street\r\n\r\n\r\n\r\n");
  EXPECT_EQ(Address(1), "\r\n\r\nTown\r\n\r\nLand");
  // An existing entry without any address still gives the four separators, while an index outside
  // the book gives an empty text.
  EXPECT_EQ(Address(2), "\r\n\r\n\r\n\r\n");
}

TEST_F(LegacyRdTest, AddressNeverWritesPastTheCallersBuffer) {
  TBookSpec book;
  TEntrySpec e;
  // Five lines of 10000 characters and four separators make 50008 characters, which the answer
  // must cut to the buffer size less one for the terminator.
  for (int i = 0; i < 5; ++i) e.lines[i] = std::string(10000, static_cast<char>('a' + i));
  book.entries = {e};
  ASSERT_TRUE(Load(book));
  // The 64 extra bytes act as a guard area behind the part that the library may fill.
  std::vector<char> buffer(kLegacyAddressBufferSize + 64, '\x7F');
  L().GetAddress(0, buffer.data());
  const std::string got(buffer.data());
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kLegacyAddressBufferSize - 1));
  std::string joined;
  for (int i = 0; i < 5; ++i) joined += (i ? "\r\n" : "") + e.lines[i];
  EXPECT_EQ(got, joined.substr(0, kLegacyAddressBufferSize - 1));
  for (std::size_t i = kLegacyAddressBufferSize; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '\x7F') << i;
}

TEST_F(LegacyRdTest, SettingsTextsWithoutAZeroAreCutAtTheirFixedLength) {
  TBookSpec book;
  // Revision 5 is the lowest that stores text61, so both fixed texts are tested in one book.
  book.rev = 5;
  book.text31 = std::string(40, 'A');  // written cut at 31, no zero
  book.text61 = std::string(70, 'B');  // written cut at 61, no zero
  book.defaultIndex = "123";           // three digits, no zero
  ASSERT_TRUE(Load(book));
  // Larger than the 32 and 62 bytes that the call may fill, with the rest marked so that a longer
  // write becomes visible.
  char t31[40], t61[70];
  std::memset(t31, '#', sizeof t31);
  std::memset(t61, '#', sizeof t61);
  std::uint32_t d1, d2;
  std::int16_t value;
  L().GetSettings(&d1, &d2, t31, t61, &value);
  EXPECT_EQ(std::string(t31), std::string(31, 'A'));
  EXPECT_EQ(std::string(t61), std::string(61, 'B'));
  // Index 31 holds the terminator after 31 characters, so the untouched part begins at 32;
  // likewise 62 for the other text.
  for (std::size_t i = 32; i < sizeof t31; ++i) EXPECT_EQ(t31[i], '#');
  for (std::size_t i = 62; i < sizeof t61; ++i) EXPECT_EQ(t61[i], '#');
  EXPECT_EQ(L().GetDefaultIndex(), -1);  // 123 is above 14
}

// Runs each index text through both mappings. They differ only for 0 and 2, where the entry's
// answer depends on its name or company and the book's default is fixed.
TEST_F(LegacyRdTest, IndexNumbersMapToCurrentFields) {
  struct TCase {
    const char* index;
    bool name, company;
    int entry;  // DLL_GET_INDEX_FIELD
    int book;   // DLL_GET_DEFAULTINDEX for the same text
  };
  // Text that is not a number counts as 0, so "3x" with a name gives 2, the same as an empty
  // index. "-1" is a number but has no field, hence -1. "+4" is read as 4 and gives 4 + 19 = 23.
  const TCase cases[] = {
      {"", true, false, 2, 2},
      {"", false, false, 21, 2},
      {"0", true, true, 2, 2},
      {"0", false, true, 21, 2},
      {"1", true, true, 20, 20},
      {"2", true, true, 21, 21},
      {"2", true, false, 2, 21},
      {"3", false, false, 22, 22},
      {"4", true, true, 23, 23},
      {"5", true, true, 24, 24},
      {"6", true, true, 25, 25},
      {"7", true, true, 26, 26},
      {"8", true, true, -1, -1},
      {"9", true, true, 3, 3},
      {"10", true, true, 4, 4},
      {"11", true, true, 5, 5},
      {"12", true, true, 6, 6},
      {"13", true, true, 7, 7},
      {"14", true, true, 8, 8},
      {"15", true, true, -1, -1},
      {"-1", true, true, -1, -1},
      {"abc", false, false, 21, 2},
      {"3x", true, true, 2, 2},
      {"+4", true, true, 23, 23},
      {"99999999999999999999", true, true, -1, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("index \"") + c.index + "\"");
    TBookSpec book;
    book.rev = 5;
    TEntrySpec e;
    e.indexField = c.index;
    if (c.name) e.name = "Smith";
    if (c.company) e.company = "Acme";
    book.entries = {e};
    // The book stores its default in three bytes, so longer texts are cut here and the book column
    // is not compared for them below.
    book.defaultIndex = std::string(c.index).substr(0, 3);
    ASSERT_TRUE(Load(book));
    EXPECT_EQ(L().GetIndexField(0), c.entry);
    if (std::strlen(c.index) <= 3) {
      EXPECT_EQ(L().GetDefaultIndex(), c.book);
    }
  }
}

TEST_F(LegacyRdTest, EmptySlotsAreDropped) {
  TBookSpec book;
  TEntrySpec empty;
  empty.type = 0;
  // Empty slots stand at the start, in a run of two and at the end. The remaining entries close
  // up, so "b" is reached at index 1 and not 4.
  book.entries = {empty, FullEntry("a"), empty, empty, FullEntry("b"), empty};
  ASSERT_TRUE(Load(book));
  ASSERT_EQ(L().GetEntryCount(), 2);
  EXPECT_EQ(Rec(0, 2), "a-2");
  EXPECT_EQ(Rec(1, 2), "b-2");
}

TEST_F(LegacyRdTest, ABookOfOnlyEmptySlotsHasNoEntries) {
  oldbook::TBytes b;
  // 32767 is the largest count that a signed word can hold. Its slots take 65534 bytes, exactly
  // what follows, so the count check passes at its limit. Version 12 needs nothing after them.
  b.Word(501).Word(32767).Word(50).Word(10).Zeros(2 * 32767);
  ASSERT_TRUE(Load(b.Str(), 12));
  EXPECT_EQ(L().GetEntryCount(), 0);
}

TEST_F(LegacyRdTest, MissingAndUnreadableFilesFail) {
  EXPECT_EQ(L().LoadBook((dir_ + "/NOSUCH.ADR").c_str(), 20), 0);
  // Opening a directory can succeed, so this case depends on the check for a regular file.
  EXPECT_EQ(L().LoadBook(dir_.c_str(), 20), 0);  // a directory
  EXPECT_EQ(L().LoadBook("", 20), 0);
  EXPECT_EQ(L().LoadBook(nullptr, 20), 0);
  // An empty file fails at different reads: the collection type for version 12, the revision word
  // for version 20.
  EXPECT_FALSE(Load(std::string(), 12));
  EXPECT_FALSE(Load(std::string(), 20));
  ExpectNoBook();
}

TEST_F(LegacyRdTest, UnexpectedObjectTypesFailTheLoad) {
  struct TCase {
    const char* what;
    unsigned collection, entry, linkCollection, link;
  };
  // Each row puts one wrong type in one place and leaves the others valid, so the failure can be
  // tied to that place. Type 0 is accepted as an empty slot inside a collection, but not where a
  // collection itself must start.
  const TCase cases[] = {
      {"an entry type as the collection", 500, 500, 603, 602},
      {"a document collection as the book", 603, 500, 603, 602},
      {"no collection at all", 0, 500, 603, 602},
      {"an unknown collection", 777, 500, 603, 602},
      {"a collection in an entry slot", 501, 501, 603, 602},
      {"a link in an entry slot", 501, 602, 603, 602},
      {"an unknown entry", 501, 1, 603, 602},
      {"an entry collection as the documents", 501, 500, 501, 602},
      {"no document collection", 501, 500, 0, 602},
      {"an entry in a link slot", 501, 500, 603, 500},
      {"an unknown link", 501, 500, 603, 9999},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TBookSpec book;
    book.collectionType = c.collection;
    book.entries = {FullEntry("a")};
    book.entries[0].type = c.entry;
    book.entries[0].linkCollectionType = c.linkCollection;
    // A link must be present, or its type would not be read and the last rows would test nothing.
    book.entries[0].links = {{"d", "f", c.link}};
    EXPECT_FALSE(Load(book));
    ExpectNoBook();
  }
}

TEST_F(LegacyRdTest, NegativeOrOversizedCountsFailTheLoad) {
  // As signed words the first two are -32768 and -1. Count 5 is positive but needs 10 bytes for
  // its slots, more than the 8 that follow.
  for (unsigned count : {0x8000u, 0xFFFFu, 5u}) {
    SCOPED_TRACE(count);
    // An entry collection claiming more slots than the 8 bytes left can hold.
    oldbook::TBytes b;
    b.Word(501).Word(count).Word(50).Word(10).Zeros(8);
    EXPECT_FALSE(Load(b.Str(), 12));
    // A document collection likewise.
    TBookSpec book;
    // For count 5 the settings behind the collection satisfy the size check. The load must then
    // fail later, when settings bytes are taken for links: either a slot has a wrong type, or the
    // bytes run out before the last setting.
    book.entries = {FullEntry("a")};
    std::string bytes = BuildBook(book);
    // 603 is 0x025B, stored low byte first. The count follows it directly, so it is patched at
    // offsets 2 and 3, also low byte first.
    const std::string marker("\x5B\x02\x00\x00", 4);  // 603, Count 0
    const std::size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = static_cast<char>(count & 0xFF);
    bytes[at + 3] = static_cast<char>(count >> 8);
    EXPECT_FALSE(Load(bytes, 25));
  }
}

TEST_F(LegacyRdTest, TheWrongVersionFailsCleanly) {
  TBookSpec book;
  book.rev = 8;
  book.entries = {FullEntry("a")};
  EXPECT_FALSE(Load(BuildBook(book), 12));  // the revision word read as a collection type
  book.revWord = false;
  EXPECT_FALSE(Load(BuildBook(book), 25));  // the collection type read as revision 501
}

// Books of each layout, for the damage loops.
inline std::vector<std::pair<std::string, std::int16_t>> DamageSamples() {
  std::vector<std::pair<std::string, std::int16_t>> out;
  out.emplace_back(HandMadeVersion12(), 12);
  out.emplace_back(HandMadeRev8(), 25);
  // Revision 7 is left out because its bytes are laid out like those of 6, and 2 because it reads
  // like 0 with a revision word.
  for (int rev : {1, 3, 4, 5, 6, 8}) {
    TBookSpec book;
    book.rev = rev;
    TEntrySpec empty;
    empty.type = 0;
    book.entries = {FullEntry("a"), empty, FullEntry("b")};
    // An empty slot between two links puts the slot handling of document collections under damage
    // too. Only revision 8 reads them.
    book.entries[2].links = {{"d1", "f1"}, {"", "", 0}, {"d2", "f2"}};
    book.date1 = 0x12345678;
    book.text31 = "t";
    book.defaultIndex = "2";
    book.text61 = "c";
    out.emplace_back(BuildBook(book), rev >= 8 ? 25 : 20);
  }
  return out;
}

// Holds only while each sample ends exactly at the last byte the reader needs: one spare byte at
// the end of a sample would let the longest cut load.
TEST_F(LegacyRdTest, EveryTruncationFailsCleanly) {
  for (const auto& [bytes, version] : DamageSamples()) {
    // Loading the whole sample first shows that the cut, and not the sample, causes the failures.
    // It also leaves a book that the first failing load must drop.
    ASSERT_TRUE(Load(bytes, version));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      ASSERT_FALSE(Load(bytes.substr(0, n), version)) << "length " << n << " of " << bytes.size();
      ASSERT_EQ(L().GetEntryCount(), 0);
      ASSERT_EQ(L().GetRecord(0, 2), nullptr);
    }
  }
}

// Reads every answer of the loaded book; under the sanitizers this catches any read outside
// the library's own texts.
inline void ReadEverything(const TLegacyRdApi& l) {
  const int count = l.GetEntryCount();
  ASSERT_GE(count, 0);
  // One byte more than the library may use, checked after each call to catch a write past the end.
  std::vector<char> buffer(kLegacyAddressBufferSize + 1, '\x7F');
  // Summing the lengths makes every text be read up to its terminator, which is where a bad
  // pointer would be caught.
  std::size_t total = 0;
  // Runs from one before the first entry to one past the last, so the neutral answers are
  // exercised along with the real ones.
  for (int i = -1; i <= count; ++i) {
    const auto index = static_cast<std::int16_t>(i);
    for (int code = -1; code <= 23; ++code)
      if (const char* t = l.GetRecord(index, static_cast<std::int16_t>(code))) total += std::strlen(t);
    l.GetAddress(index, buffer.data());
    ASSERT_EQ(buffer[kLegacyAddressBufferSize], '\x7F');
    total += std::strlen(buffer.data());
    const int field = l.GetIndexField(index);
    // Damage may change the index text, but the mapping can give only -1 or a number from 2 to 26,
    // the highest being 7 + 19.
    ASSERT_TRUE(field == -1 || (field >= 2 && field <= 26));
    const int links = l.GetDocumentCount(index);
    ASSERT_GE(links, 0);
    for (int k = -1; k <= links; ++k) {
      if (const char* t = l.GetDocumentDesc(index, static_cast<std::int16_t>(k))) total += std::strlen(t);
      if (const char* t = l.GetDocumentFileName(index, static_cast<std::int16_t>(k))) total += std::strlen(t);
    }
  }
  // One byte more than the 32 and 62 that the call may fill; the last one is the guard.
  char t31[33], t61[63];
  t31[32] = t61[62] = '\x7F';
  std::uint32_t d1, d2;
  std::int16_t value;
  l.GetSettings(&d1, &d2, t31, t61, &value);
  ASSERT_EQ(t31[32], '\x7F');
  ASSERT_EQ(t61[62], '\x7F');
  ASSERT_LE(std::strlen(t31), 31u);
  ASSERT_LE(std::strlen(t61), 61u);
  (void)total;
}

// Sets each byte in turn to four values. Damage inside a text may still give a valid book, so both
// outcomes are accepted: a loaded book must be readable throughout, and a failed load must leave
// no entries.
TEST_F(LegacyRdTest, EveryDamagedByteLoadsOrFailsCleanly) {
  for (const auto& [bytes, version] : DamageSamples()) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      // 0x80 or 0xFF in the high byte of a count makes it negative, and in a length makes the text
      // very long; 0x00 and 0x01 shorten them or change a type.
      for (unsigned char v : {0x00, 0x01, 0x80, 0xFF}) {
        std::string damaged = bytes;
        // The byte already has this value, so the data would be undamaged.
        if (static_cast<unsigned char>(damaged[at]) == v) continue;
        damaged[at] = static_cast<char>(v);
        if (Load(damaged, version)) {
          ReadEverything(L());
        } else {
          ASSERT_EQ(L().GetEntryCount(), 0);
        }
      }
    }
  }
}

}  // namespace legacyrd_cases
