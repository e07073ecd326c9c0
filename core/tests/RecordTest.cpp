/*
 * Checks an address-book entry and the list that holds such entries: stored bytes, copies, stamps,
 * display and sort texts, address layout, CSV rows and lookups. The layout tests build the
 * expected bytes by hand, read them through TStream with a file version, store the result again
 * and compare byte for byte. Most other tests set fields on a TRecord and ask for a derived text,
 * with Keys supplying the index keys and TemplatesWithFormats the address formats. Where dates,
 * stamps or reminders depend on the time, TFixedClock takes the place of the real clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Address.h"
#include "core/CSVFile.h"
#include "core/DateTime.h"
#include "core/EntryLists.h"
#include "core/Record.h"
#include "core/Stream.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/FakeExportColumns.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/TempDir.h"

namespace {

// One millisecond as a fraction of a day, since date-times here count days: a day has 86,400,000
// milliseconds.
constexpr double kMs = 1.0 / 86400000.0;

// ---- stored layouts, value by value

std::string EmptyLists(int n) {
  // An empty list is stored as its count alone, one word of 0, so five of them take ten bytes.
  TByteBuilder b;
  for (int i = 0; i < n; ++i) b.Word(0);
  return b.Bytes();
}

// A blank entry as a new book stores it: no keys, uses default keys, not tagged, ten empty texts,
// created, updated and last called 0.0, the stamp, five empty lists.
std::string BlankEntryBytes(double stamp) {
  // The stamp changes the content but not the length, so the size of BlankEntryBytes(0.0) can be
  // used to work out offsets in a stored list.
  TByteBuilder b;
  b.Word(0).Flag(true).Flag(false);
  for (int i = 0; i < 10; ++i) b.Text("");
  b.Double(0.0).Double(0.0).Double(0.0).Double(stamp);
  b.Raw(EmptyLists(5));
  return b.Bytes();
}

// Notes may be longer than the 255 characters an ordinary field keeps and may contain line breaks,
// so this text has both.
const std::string kNotes = std::string(300, 'n') + "\r\nlast line";
// The sixth text is empty and the last has 255 characters, the most a field keeps, so both ends of
// the length range are stored.
const std::string kFieldTexts[9] = {"Dr", "Ann", "Smith", "Dear Ann", "u2", "", "u4", "u5", std::string(255, 'x')};
constexpr double kCreated = 738000.25, kUpdated = 738100.5, kCalled = 738200.75, kStamp = 737999.123456;
constexpr double kEvent = 738300.5, kUntil = 738400.5, kCallStart = 738010.4, kCallEnd = 738010.41;

std::string AddressBytes(int templateNumber, const std::string (&fields)[7]) {
  // One address is its template number, a zero byte, seven texts, and then four telephone groups
  // of sixteen flags and a prefix text. The four groups share the same flags here and differ only
  // in the prefix.
  TByteBuilder b;
  b.Word(templateNumber).Byte(0);
  for (const auto& f : fields) b.Text(f);
  const bool flags[16] = {true, false, true,  true,  false, true, false, false,
                          true, false, false, false, false, true, false, true};
  const char* prefixes[4] = {"9", "", "141", "1470"};
  for (int phone = 0; phone < 4; ++phone) {
    for (bool f : flags) b.Flag(f);
    b.Text(prefixes[phone]);
  }
  return b.Bytes();
}

// The order is that of the address field numbers, so kAddressFields[afAddress] is the text
// expected from field afAddress.
const std::string kAddressFields[7] = {"Manager",   "Acme Ltd", "1 High Street\r\nTown\r\nCounty", "0123 456", "",
                                       "07700 900", "fax"};

// An entry with every list filled, in the layout of the given file version (version 0 has no
// reminder notes and priority).
std::string FullEntryBytes(int version, bool withReminderNotes = true) {
  TByteBuilder b;
  // A count of two, then each key as a field number and a sort-by flag: field 2 is sorted by,
  // field 21 is not.
  b.Word(2).Word(2).Flag(true).Word(21).Flag(false);  // own keys
  b.Flag(false).Flag(true);                           // uses default keys, tagged
  for (const auto& t : kFieldTexts) b.Text(t);
  b.Text(kNotes);
  b.Double(kCreated).Double(kUpdated).Double(kCalled).Double(kStamp);
  b.Word(2).Word(1).Word(3);  // categories
  b.Word(1).Raw(AddressBytes(1, kAddressFields));
  b.Word(1).Double(kEvent).Double(kUntil).Flag(false).Word(4).Word(2).Word(7).Flag(true).Text("Birthday");
  // A version 0 reminder ends after its description. Calling with version 10 and withReminderNotes
  // false gives the same entry as it looks once stored again, with empty notes and priority 0
  // filled in.
  if (version > 0) {
    if (withReminderNotes)
      b.Text("Buy a card").Word(3);
    else
      b.Text("").Word(0);
  }
  b.Word(1).Text("Letter").Text("/home/ann/letter.txt");
  b.Word(1).Double(kCallStart).Double(kCallEnd).Text("0123 456").Text("Left a message");
  return b.Bytes();
}

// Store takes no version, so the bytes are in the newest layout whatever version the entry was
// read from.
std::string Stored(TRecord& r) {
  TStream out;
  r.Store(out);
  return out.Bytes();
}

// ---- entries built in code

TIndexList Keys(std::initializer_list<std::pair<int, bool>> keys) {
  // The order of the pairs is the order of the keys, which decides the order of the fields in
  // display and sort texts.
  TIndexList list;
  for (const auto& [field, sortBy] : keys) list.Add(field, sortBy);
  return list;
}

TRecord EntryWithFields(std::initializer_list<std::pair<int, std::string>> fields) {
  TRecord r;
  for (const auto& [i, text] : fields) r.SetField(i, text);
  return r;
}

// Writes records through the CSV writer (separator ",", quote '"') and answers the file's bytes.
std::string Exported(const std::function<void(TCSVFile&)>& body) {
  TTempDir dir;
  const std::string name = dir.File("out.csv");
  {
    TCSVFile csv(name, TCSVFile::modeWrite, ',', '"', false);
    body(csv);
    // The file is closed and the writer destroyed before it is read, so no row is still waiting to
    // be written. The temporary directory lasts until the function returns.
    csv.Close();
  }
  return ReadBytes(name);
}

// ---------------------------------------------------------------------------------------------
// Stored layout

TEST(Record, BlankEntryStoresItsLayoutAndReadsBackByteExact) {
  TRecord blank;
  // The stamp is the one part of a blank entry that is not known beforehand, so it is taken from
  // the entry itself.
  const std::string expected = BlankEntryBytes(blank.Stamp());
  EXPECT_EQ(Stored(blank), expected);

  TStream in(expected);
  TRecord read(in, 10);
  EXPECT_FALSE(in.Failed());
  // Reaching the end shows that the reader took each byte. An entry read too short would not count
  // as failed by itself, but in a list it would misplace the entries after it.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(read.Stamp(), blank.Stamp());
  EXPECT_TRUE(read.UsesDefaultKeys());
  EXPECT_EQ(Stored(read), expected);
}

TEST(Record, FullEntryReadsEveryFieldAndStoresBackByteExactInEveryNewerVersion) {
  const std::string bytes = FullEntryBytes(10);
  // Versions 1 to 10 read the same bytes in the same way, so the layout does not vary between
  // them; only version 0 differs.
  for (int version = 1; version <= 10; ++version) {
    TStream in(bytes);
    TRecord r(in, version);
    ASSERT_FALSE(in.Failed()) << version;
    EXPECT_TRUE(in.AtEnd()) << version;
    EXPECT_EQ(Stored(r), bytes) << "version " << version;

    EXPECT_FALSE(r.UsesDefaultKeys());
    EXPECT_TRUE(r.Tagged());
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r.GetField(i), kFieldTexts[i]) << i;
    EXPECT_EQ(r.GetNotes(), kNotes);
    EXPECT_EQ(r.Created(), kCreated);
    EXPECT_EQ(r.Updated(), kUpdated);
    EXPECT_EQ(r.LastCalled(), kCalled);
    EXPECT_EQ(r.Stamp(), kStamp);
    EXPECT_EQ(r.IndexKeys().FieldOf(1), 21);
    EXPECT_EQ(r.Categories().CategoryOf(1), 3);
    EXPECT_EQ(r.Addresses().FieldOf(0, afAddress), kAddressFields[afAddress]);
    EXPECT_EQ(r.Reminders().NotesOf(0), "Buy a card");
    EXPECT_EQ(r.Documents().FileNameOf(0), "/home/ann/letter.txt");
    EXPECT_EQ(r.Calls().CommentsOf(0), "Left a message");
  }
}

TEST(Record, VersionZeroEntryReadsWithoutReminderNotesAndIsStoredInTheNewestLayout) {
  TStream in(FullEntryBytes(0));
  TRecord r(in, 0);
  ASSERT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(r.Reminders().DescriptionOf(0), "Birthday");
  EXPECT_EQ(r.Reminders().NotesOf(0), "");
  // The missing reminder notes and priority come out as an empty text and 0, so storing an old
  // entry adds bytes although nothing was edited.
  EXPECT_EQ(Stored(r), FullEntryBytes(10, false));
}

TEST(Record, EntryListReadsAndStoresItsCountAndEntries) {
  TRecord blank;
  // A list is a count word followed directly by its entries, without a length or separator between
  // them.
  const std::string bytes = TByteBuilder().Word(2).Raw(FullEntryBytes(10)).Raw(BlankEntryBytes(blank.Stamp())).Bytes();
  TStream in(bytes);
  TRecordList list(in, 10);
  ASSERT_FALSE(in.Failed());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.StampOf(0), kStamp);
  EXPECT_EQ(list.StampOf(1), blank.Stamp());
  TStream out;
  list.Store(out);
  EXPECT_EQ(out.Bytes(), bytes);
}

// Up to 32767 entries the count is the plain word; a larger list stores the word -1 and a 32-bit
// count, so that books of 100,000 entries can be saved.
TEST(Record, EntryListsBeyond32767EntriesStoreALargeCount) {
  TRecordList list;
  for (int i = 0; i < 32767; ++i) list.Add(std::make_unique<TRecord>());
  TStream word;
  list.Store(word);
  // 32767 is 7FFF in hexadecimal and the low byte is stored first, which gives FF 7F. It is the
  // largest count that fits a signed word.
  EXPECT_EQ(word.Bytes().substr(0, 2), std::string("\xFF\x7F"));
  EXPECT_EQ(word.Bytes().size(), 2 + 32767 * BlankEntryBytes(0.0).size());

  list.Add(std::make_unique<TRecord>());
  TStream large;
  list.Store(large);
  const std::string bytes = large.Bytes();
  // FF FF is the word -1; 32768 is 8000 in hexadecimal and follows as 00 80 00 00. The length 6
  // has to be given because the text contains zero bytes, and the string would otherwise end at
  // the first one.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\xFF\xFF\x00\x80\x00\x00", 6));
  EXPECT_EQ(bytes.substr(6, BlankEntryBytes(0.0).size()), BlankEntryBytes(list.StampOf(0)));
  TStream in(bytes);
  TRecordList read(in, 10);
  ASSERT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(read.Count(), 32768);
  // The last entry is found with the right stamp only if all the entries before it were read with
  // the right length.
  EXPECT_EQ(read.StampOf(32767), list.StampOf(32767));
  TStream again;
  read.Store(again);
  EXPECT_EQ(again.Bytes(), bytes);
}

TEST(Record, DamagedEntryListFailsWithoutReadingPastTheEnd) {
  const std::string full = TByteBuilder().Word(1).Raw(FullEntryBytes(10)).Bytes();
  // The cuts fall within the count word, early in the entry, halfway through, and just before the
  // last byte. Each must be reported as a failure.
  for (std::size_t cut : {std::size_t{1}, std::size_t{40}, full.size() / 2, full.size() - 1}) {
    TStream in(full.substr(0, cut));
    TRecordList list(in, 10);
    EXPECT_TRUE(in.Failed()) << cut;
  }
  // A count the rest of the stream cannot hold reads no entries.
  TStream huge(TByteBuilder().Word(30000).Raw(FullEntryBytes(10)).Bytes());
  TRecordList none(huge, 10);
  EXPECT_TRUE(huge.Failed());
  EXPECT_EQ(none.Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Copies, texts and stamps

TEST(Record, CopiesKeepTheStampAndAreDeep) {
  TStream in(FullEntryBytes(10));
  TRecord source(in, 10);
  TRecord copy(source);
  // Comparing the stored bytes covers the fields, the sublists and the stamp in one check.
  EXPECT_EQ(Stored(copy), Stored(source));
  // Changes to an address and a call of the copy must not reach the source; with shared sublists
  // they would.
  copy.Addresses().SetField(0, afCompany, "Other");
  copy.Calls().SetComments(0, "changed");
  EXPECT_EQ(source.Addresses().FieldOf(0, afCompany), "Acme Ltd");
  EXPECT_EQ(source.Calls().CommentsOf(0), "Left a message");

  TRecord target;
  target.Assign(source);
  EXPECT_EQ(Stored(target), Stored(source));
}

TEST(Record, AssignFromWithTouchTakesTheUpdatedDateFromTheClock) {
  // Day numbers carry the time of day as a fraction, so adding 0.5 sets the clock to noon.
  TFixedClock clock(EncodeDate(2024, 5, 6) + 0.5);
  TStream in(FullEntryBytes(10));
  TRecord source(in, 10);
  TRecord a, b;
  a.AssignFrom(source, false);
  // With true the updated date becomes the clock's reading. The created date and the stamp still
  // come from the source, so the entry keeps its identity.
  b.AssignFrom(source, true);
  EXPECT_EQ(a.Updated(), kUpdated);
  EXPECT_EQ(b.Updated(), clock.now);
  EXPECT_EQ(b.Stamp(), kStamp);
  EXPECT_EQ(b.Created(), kCreated);
}

TEST(Record, AddCopyAppendsTheEntryWithItsStampAndANewCreatedDate) {
  TStream in(FullEntryBytes(10));
  TRecord source(in, 10);
  TRecordList list;
  TFixedClock clock(EncodeDate(2024, 1, 2));
  const int i = list.AddCopy(source);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(list.Get(0)->Stamp(), kStamp);
  // The created date is taken from the clock while the stamp is kept, so a copy added this way
  // shares its stamp with the source.
  EXPECT_EQ(list.Get(0)->Created(), clock.now);
  EXPECT_EQ(list.Get(0)->GetField(efSurname), "Smith");
}

TEST(Record, FieldsAreCutButNotTrimmedAndNotesLoseTrailingBlanksAndLineBreaks) {
  TRecord r;
  r.SetField(efSurname, "  Smith  ");
  EXPECT_EQ(r.GetField(efSurname), "  Smith  ");
  // A text of 300 characters is cut to 255 without an error.
  r.SetField(efFirstName, std::string(300, 'a'));
  EXPECT_EQ(r.GetField(efFirstName).size(), 255u);
  // The valid numbers are 0 to 9. Setting any other is ignored, and reading 10 gives an empty text
  // or a null pointer instead of failing.
  r.SetField(10, "ignored");
  r.SetField(-1, "ignored");
  EXPECT_EQ(r.GetField(10), "");
  EXPECT_EQ(r.FieldPChar(10), nullptr);
  ASSERT_NE(r.FieldPChar(efSurname), nullptr);
  EXPECT_EQ(*r.FieldPChar(efSurname), "  Smith  ");

  // The end is stripped of blanks, carriage returns and line feeds in any mixture, while leading
  // blanks and the empty line in the middle stay.
  r.SetNotes("  first\r\n\r\nsecond \r\n  \n\r ");
  EXPECT_EQ(r.GetNotes(), "  first\r\n\r\nsecond");
  // Notes have no limit of 255, and 70,000 characters is also more than a 16-bit length could
  // express. Reading them through GetField must not cut them either.
  r.SetNotes(std::string(70000, 'z') + "\r\n");
  EXPECT_EQ(r.GetNotes().size(), 70000u);
  EXPECT_EQ(r.GetField(efNotes).size(), 70000u);
}

TEST(Record, StampsStrictlyIncreaseWithAFixedOrSteppedBackClock) {
  const TDateTime before = TRecord::NewStamp();
  TFixedClock clock(EncodeDate(2001, 1, 1));  // well before the last stamp
  // The clock reads 2001, earlier than the last stamp, so it cannot be used. Each new stamp is
  // then the previous one plus a millisecond, which keeps stamps unique and rising.
  TRecord a;
  TRecord b;
  TRecord c;
  // A clock that reads later than the last stamp gives its own reading.
  clock.now = c.Stamp() + 5 * kMs;
  TRecord d;
  EXPECT_GT(a.Stamp(), before);
  // Adding a millisecond to a large day number is subject to rounding, so the step is compared
  // within a hundredth of a millisecond.
  EXPECT_NEAR(b.Stamp() - a.Stamp(), kMs, kMs / 100);
  EXPECT_NEAR(c.Stamp() - b.Stamp(), kMs, kMs / 100);
  EXPECT_EQ(d.Stamp(), clock.now);
}

TEST(Record, TwoEntriesCreatedInSuccessionHaveDifferentStamps) {
  TRecord a;
  TRecord b;
  // With the real clock, both entries may be created within the same millisecond and must still
  // differ.
  EXPECT_LT(a.Stamp(), b.Stamp());
}

// ---------------------------------------------------------------------------------------------
// Display and sort texts

TEST(Record, DisplayTexts) {
  // These default keys are shared by many cases below; the sort-by flag on the surname plays no
  // part in display texts.
  const TIndexList defaults = Keys({{efSurname, true}, {efFirstName, false}});
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> fields;
    TIndexList keys;  // the book's default keys
    std::string expected;
  };
  // Key fields are joined by one blank and empty ones add none. A line break becomes two blanks.
  // With blanks around the fields, "Smith" loses its trailing blank before the separator is added
  // but " Ann" keeps its leading one, so two blanks remain. At the limit, 200 characters, a blank
  // and 54 more make 255.
  const Case cases[] = {
      {"surname and first name", {{efSurname, "Smith"}, {efFirstName, "Ann"}}, defaults, "Smith Ann"},
      {"empty surname", {{efFirstName, "Ann"}}, defaults, "Ann"},
      {"all key fields empty", {{efTitle, "Dr"}}, defaults, "<No Index Specified>"},
      {"no keys", {{efSurname, "Smith"}}, TIndexList(), "<No Index Specified>"},
      {"line break in a key field",
       {{efSurname, "Smith\r\nJones"}, {efFirstName, "Ann"}},
       defaults,
       "Smith  Jones Ann"},
      {"empty middle field",
       {{efTitle, "Dr"}, {efSurname, "Smith"}},
       Keys({{efTitle, false}, {efFirstName, false}, {efSurname, false}}),
       "Dr Smith"},
      {"blanks around fields", {{efSurname, "  Smith "}, {efFirstName, " Ann  "}}, defaults, "Smith  Ann"},
      // Only blanks are trimmed: tabs and other control characters stay.
      {"tabs around fields", {{efSurname, "\tSmith"}, {efFirstName, "Ann\t"}}, defaults, "\tSmith Ann\t"},
      {"a key field of a tab only", {{efFirstName, "\t"}}, defaults, "\t"},
      {"field above the entry texts", {{efSurname, "Smith"}}, Keys({{12, false}, {efSurname, false}}), "Smith"},
      {"address field without addresses", {{efSurname, "Smith"}}, Keys({{20, false}, {efSurname, false}}), "Smith"},
      {"cut at 255",
       {{efSurname, std::string(200, 's')}, {efFirstName, std::string(200, 'f')}},
       defaults,
       std::string(200, 's') + " " + std::string(54, 'f')},
  };
  for (const Case& c : cases) {
    TRecord r;
    for (const auto& [i, text] : c.fields) r.SetField(i, text);
    EXPECT_EQ(r.DisplayText(c.keys), c.expected) << c.name;
    // The const reference selects the other overload, which must give the same text without
    // changing the entry's keys.
    const TRecord& constant = r;
    EXPECT_EQ(constant.DisplayText(c.keys), c.expected) << c.name;
  }
}

TEST(Record, DisplayTextReadsAddressFieldsOfTheFirstAddress) {
  TRecord r = EntryWithFields({{efSurname, "Smith"}});
  r.Addresses().Add(1);
  r.Addresses().Add(1);
  r.Addresses().SetField(0, afCompany, "Acme");
  r.Addresses().SetField(1, afCompany, "Other");
  r.Addresses().SetAddressText(0, "1 High Street\r\nTown");
  // Key numbers from 20 on are address fields: 21 is the company and 22 the address text. Both are
  // read from the first address, so "Other" does not appear.
  EXPECT_EQ(r.DisplayText(Keys({{21, false}, {efSurname, false}})), "Acme Smith");
  EXPECT_EQ(r.DisplayText(Keys({{22, false}})), "1 High Street  Town");
}

TEST(Record, EntriesThatUseTheDefaultKeysMirrorThemAndOthersKeepTheirOwn) {
  const TIndexList defaults = Keys({{efSurname, true}, {efFirstName, false}});
  TRecord follows = EntryWithFields({{efSurname, "Smith"}, {efFirstName, "Ann"}, {efTitle, "Dr"}});
  // This key of its own is lost: the entry follows the defaults, and asking for its display text
  // replaces its keys with them.
  follows.IndexKeys().Add(efTitle, true);
  EXPECT_EQ(follows.DisplayText(defaults), "Smith Ann");
  ASSERT_EQ(follows.IndexKeys().Count(), 2);
  EXPECT_EQ(follows.IndexKeys().FieldOf(0), efSurname);
  EXPECT_TRUE(follows.IndexKeys().SortByOf(0));
  EXPECT_EQ(follows.IndexKeys().FieldOf(1), efFirstName);

  TRecord own = EntryWithFields({{efSurname, "Smith"}, {efFirstName, "Ann"}, {efTitle, "Dr"}});
  // Clearing the flag is what protects the title key added next; the same defaults then leave the
  // entry alone.
  own.SetUsesDefaultKeys(false);
  own.IndexKeys().Add(efTitle, true);
  EXPECT_EQ(own.DisplayText(defaults), "Dr");
  EXPECT_EQ(own.SortText(defaults, scSortByKeys), "Dr");
  EXPECT_EQ(own.IndexKeys().Count(), 1);

  // Sort texts apply the rule as well; the const forms read the defaults without copying them.
  TRecord viaSort = EntryWithFields({{efSurname, "Smith"}});
  // The answer is empty because there is no title, and the default keys were not needed for it.
  // The entry takes them over all the same, as the count of 2 shows.
  EXPECT_EQ(viaSort.SortText(defaults, efTitle), "");
  EXPECT_EQ(viaSort.IndexKeys().Count(), 2);
  TRecord untouched = EntryWithFields({{efSurname, "Smith"}});
  // Through a const reference the defaults are only read, so the key list stays empty.
  const TRecord& constant = untouched;
  EXPECT_EQ(constant.SortText(defaults, scSortByKeys), "Smith");
  EXPECT_EQ(untouched.IndexKeys().Count(), 0);
}

TEST(Record, SortTexts) {
  TRecord r;
  const std::string fields[10] = {"Dr", "Ann", "Smith", "u1", "u2", "u3", "u4", "u5", "u6", "notes"};
  for (int i = 0; i < 10; ++i) r.SetField(i, fields[i]);
  r.Addresses().Add(1);
  r.Addresses().Add(1);
  const char* addressFields[7] = {"Pos", "Co", "", "T1", "T2", "T3", "T4"};
  for (int f = 0; f < 7; ++f) r.Addresses().SetField(0, f, addressFields[f]);
  // The second address has a position of its own, so code 3 giving "Pos" shows that sorting looks
  // at the first address only.
  r.Addresses().SetField(1, afPosition, "second");
  // The three kinds of line break are mixed here, and each must end one line.
  r.Addresses().SetAddressText(0, "L1\r\nL2\nL3\rL4\r\nL5\r\nL6\r\nL7");
  const TIndexList keys = Keys({{efSurname, true}, {efTitle, false}, {efFirstName, true}});

  // With -1 only the keys marked sort-by are joined, so the title is left out of "Smith Ann".
  // Codes 16 to 21 are lines one to six of the first address; the seventh has no code. Numbers
  // outside the known codes give an empty text.
  const std::pair<int, std::string> cases[] = {
      {-1, "Smith Ann"}, {0, "Dr"},  {1, "Ann"}, {2, "Smith"}, {3, "Pos"}, {4, "Co"},  {5, ""},
      {6, "T1"},         {7, "T2"},  {8, "T3"},  {9, "T4"},    {10, "u1"}, {11, "u2"}, {12, "u3"},
      {13, "u4"},        {14, "u5"}, {15, "u6"}, {16, "L1"},   {17, "L2"}, {18, "L3"}, {19, "L4"},
      {20, "L5"},        {21, "L6"}, {22, ""},   {-2, ""},     {100, ""},
  };
  for (const auto& [code, expected] : cases) EXPECT_EQ(r.SortText(keys, code), expected) << code;
}

TEST(Record, SortByKeysFallsBackToTheDisplayText) {
  TRecord r = EntryWithFields({{efSurname, "Smith"}, {efFirstName, "Ann"}});
  // No key is marked sort-by, so the whole display text is used. The same happens when the marked
  // fields are empty: the title gives nothing and "Ann" remains.
  EXPECT_EQ(r.SortText(Keys({{efSurname, false}, {efFirstName, false}}), scSortByKeys), "Smith Ann");
  EXPECT_EQ(r.SortText(Keys({{efTitle, true}, {efFirstName, false}}), scSortByKeys), "Ann");
  EXPECT_EQ(r.SortText(Keys({{efTitle, true}}), scSortByKeys), "<No Index Specified>");
  // Line breaks stay in sort-by fields: only blanks are trimmed from the ends.
  TRecord broken = EntryWithFields({{efSurname, " Smith\r\nJones\r\n "}});
  // The final blank is removed, but the line break before it stays. A display text of the same
  // field would show blanks in place of the breaks.
  EXPECT_EQ(broken.SortText(Keys({{efSurname, true}}), scSortByKeys), "Smith\r\nJones\r\n");
  TRecord tabbed = EntryWithFields({{efSurname, "\tSmith"}, {efFirstName, "Ann\t "}});
  EXPECT_EQ(tabbed.SortText(Keys({{efSurname, true}, {efFirstName, true}}), scSortByKeys), "\tSmith Ann\t");
}

TEST(Record, AddressLineSortCodesOfAnEntryWithoutAddressesAreEmpty) {
  TRecord r = EntryWithFields({{efSurname, "Smith"}});
  for (int code = 3; code <= 21; ++code) {
    // Codes 10 to 15 are the user fields of the entry itself, which do not depend on an address.
    if (code >= 10 && code <= 15) continue;
    EXPECT_EQ(r.SortText(TIndexList(), code), "") << code;
  }
}

// ---------------------------------------------------------------------------------------------
// Data-field values and address layout

TTemplateList TemplatesWithFormats() {
  TTemplateList list = TTemplateList::CreateDefault();  // item 1: number 1, free form
  // Captions and show flags are left at zero because only the format of each template matters to
  // these tests.
  TCaptions captions{};
  TShowFlags shows{};
  list.AddTemplate("Separate", captions, shows, false, false, fmtSeparateFields);  // number 2
  list.AddTemplate("US", captions, shows, false, false, fmtUSPostal);              // number 3
  list.AddTemplate("UK", captions, shows, false, false, fmtUKPostal);              // number 4
  // A format of 7 matches none of the named ones, so such an address is expected to be treated as
  // free form.
  list.AddTemplate("Odd", captions, shows, false, false, 7);                       // number 5
  return list;
}

TEST(Record, FormatAddressForEachFormat) {
  const TTemplateList templates = TemplatesWithFormats();
  // The blank fourth line here and the blank third line in the next text show whether empty lines
  // are dropped. The seven lines go beyond the five that the separate-field formats use.
  const std::string five = "Street\r\nTown\r\nCounty\r\n\r\nPostcode";
  const std::string seven = "1\r\n2\r\n\r\n4\r\n5\r\n6\r\n7";
  struct Case {
    int templateNumber;
    std::string text;
    std::string expected;
  };
  // With template 2 each non-empty line of the first five gets a line break, so seven lines give
  // 1, 2, 4 and 5. Template 3 puts three blanks after lines three to five instead. The position is
  // counted before blanks are dropped: "Only" is line two and therefore gets a line break.
  const Case cases[] = {
      {1, five, five},
      {2, five, "Street\r\nTown\r\nCounty\r\nPostcode\r\n"},
      {3, five, "Street\r\nTown\r\nCounty   Postcode   "},
      {4, five, "Street\r\nTown\r\nCounty\r\nPostcode\r\n"},
      {5, five, five},
      {99, five, five},  // no such template
      {0, five, five},   // item 0 is never an address template
      {2, seven, "1\r\n2\r\n4\r\n5\r\n"},
      {3, seven, "1\r\n2\r\n4   5   "},
      {4, "", ""},
      {3, "\r\nOnly", "Only\r\n"},
  };
  for (const Case& c : cases) {
    TRecord r;
    r.Addresses().Add(c.templateNumber);
    r.Addresses().SetAddressText(0, c.text);
    EXPECT_EQ(r.FormatAddress(0, templates), c.expected) << c.templateNumber << " " << c.text;
  }
  // An entry without addresses gives an empty text, so callers need not check the count first.
  TRecord none;
  EXPECT_EQ(none.FormatAddress(0, templates), "");
  // A free-form address keeps its whole text, however long.
  TRecord longText;
  longText.Addresses().Add(1);
  longText.Addresses().SetAddressText(0, std::string(40000, 'a'));
  EXPECT_EQ(longText.FormatAddress(0, templates).size(), 40000u);
}

TEST(Record, FieldValueCodes) {
  const TTemplateList templates = TemplatesWithFormats();
  TRecord r;
  const std::string fields[10] = {"Dr", "Ann", "Smith", "u1", "u2",
                                  "u3", "u4",  "u5",    "u6", "notes " + std::string(300, 'n')};
  for (int i = 0; i < 9; ++i) r.SetField(i, fields[i]);
  r.SetNotes(fields[9]);
  r.Addresses().Add(1);
  r.Addresses().Add(2);
  for (int f = 0; f < 7; ++f) {
    // Each value names its place: "a1f3" is field 3 of address 1, so a mismatch tells which
    // address and field were read by mistake.
    r.Addresses().SetField(0, f, "a0f" + std::to_string(f));
    r.Addresses().SetField(1, f, "a1f" + std::to_string(f));
  }
  // Address 1 uses template 2, so code 5 must answer this text in the separate-field layout, with
  // a line break after "Town". Address 0 is free form and its text stays as it is.
  r.Addresses().SetAddressText(1, "Street\r\nTown");
  const TIndexList keys = Keys({{efSurname, true}, {efFirstName, false}});
  const std::optional<std::string> none;

  struct Case {
    int code;
    int address;
    int sortCode;
    std::optional<std::string> expected;
  };
  // Codes 17 and 18 give the sort text and its first character, and 19 the display text. Sort code
  // 16 reads the first address even when address 1 is asked for. A missing address gives no value
  // for an ordinary address field but an empty text for code 5, and fields of the entry itself
  // ignore the address number.
  const Case cases[] = {
      {0, 1, -1, "Dr"},         {1, 1, -1, "Ann"},    {2, 1, -1, "Smith"},
      {3, 1, -1, "a1f0"},       {4, 1, -1, "a1f1"},   {5, 1, -1, "Street\r\nTown\r\n"},
      {5, 0, -1, "a0f2"},       {6, 1, -1, "a1f3"},   {7, 1, -1, "a1f4"},
      {8, 1, -1, "a1f5"},       {9, 1, -1, "a1f6"},   {10, 1, -1, "u1"},
      {11, 1, -1, "u2"},        {12, 1, -1, "u3"},    {13, 1, -1, "u4"},
      {14, 1, -1, "u5"},        {15, 1, -1, "u6"},    {7, 0, -1, "a0f4"},
      {16, 1, -1, fields[9]},   {17, 1, -1, "Smith"}, {17, 1, 1, "Ann"},
      {17, 1, 16, "a0f2"},      {18, 1, -1, "S"},     {18, 1, 5, ""},
      {19, 1, -1, "Smith Ann"}, {20, 1, -1, none},    {-1, 1, -1, none},
      {3, 2, -1, none},         {6, -1, -1, none},    {5, 2, -1, ""},
      {0, 7, -1, "Dr"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.FieldValue(c.code, c.address, c.sortCode, keys, templates), c.expected)
        << c.code << " " << c.address << " " << c.sortCode;
}

// ---------------------------------------------------------------------------------------------
// CSV rows

TEST(Record, WriteExportByAddressChoice) {
  TRecord r = EntryWithFields({{efTitle, "Dr"}, {efSurname, "Smith"}});
  r.SetNotes("line one\r\nline two");
  r.Addresses().Add(1);
  r.Addresses().Add(2);
  r.Addresses().Add(2);
  r.Addresses().SetField(0, afCompany, "Home Co");
  r.Addresses().SetField(1, afCompany, "Work Co");
  r.Addresses().SetField(2, afCompany, "Second Work");
  r.Addresses().SetAddressText(1, "Street\r\nTown");
  // Slots: surname, company, (empty), address split in two, an unknown code, title.
  TFakeExportColumns columns({efSurname, dfCompany, -1, dfAddress, 40, dfSortString, efTitle}, 2);

  struct Case {
    int choice;
    std::string expected;
  };
  // A choice that is a number means a template number, and the first address with it is written,
  // so 2 gives "Work Co" and not "Second Work". A number that no address uses gives no row.
  const Case cases[] = {
      {kExportEveryAddress,
       "\"Smith\",\"Home Co\",\"\",\"\",\"Dr\"\r\n"
       "\"Smith\",\"Work Co\",\"Street\",\"Town\",\"Dr\"\r\n"
       "\"Smith\",\"Second Work\",\"\",\"\",\"Dr\"\r\n"},
      {kExportFirstAddress, "\"Smith\",\"Home Co\",\"\",\"\",\"Dr\"\r\n"},
      {2, "\"Smith\",\"Work Co\",\"Street\",\"Town\",\"Dr\"\r\n"},
      {9, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Exported([&](TCSVFile& csv) { r.WriteExport(csv, columns, c.choice); }), c.expected) << c.choice;
}

TEST(Record, WriteExportOfAnEntryWithoutAddresses) {
  TRecord r = EntryWithFields({{efSurname, "Smith"}, {efUser6, "u6"}});
  r.SetNotes(std::string(300, 'n'));
  TFakeExportColumns columns({efSurname, dfPosition, dfAddress, dfTelephone4, dfUser6, dfNotes}, 1);
  // Asking for the first address still writes a row when there is none, with its address columns
  // empty. The other two choices go by existing addresses and write nothing, so such an entry
  // would be absent from the file.
  EXPECT_EQ(Exported([&](TCSVFile& csv) { r.WriteExport(csv, columns, kExportFirstAddress); }),
            "\"Smith\",\"\",\"\",\"\",\"u6\",\"" + std::string(300, 'n') + "\"\r\n");
  EXPECT_EQ(Exported([&](TCSVFile& csv) { r.WriteExport(csv, columns, kExportEveryAddress); }), "");
  EXPECT_EQ(Exported([&](TCSVFile& csv) { r.WriteExport(csv, columns, 1); }), "");
}

TEST(Record, WriteExportWritesSlotsUpToNineteenOnly) {
  TRecord r = EntryWithFields({{efSurname, "Smith"}});
  // Slots 19 and 20 both ask for the surname, and it appears once: slot 19 is the last one read.
  TFakeExportColumns columns({-1});
  columns.SetSlot(19, efSurname);
  columns.SetSlot(20, efSurname);
  EXPECT_EQ(Exported([&](TCSVFile& csv) { r.WriteExport(csv, columns, kExportFirstAddress); }), "\"Smith\"\r\n");
}

// ---------------------------------------------------------------------------------------------
// The entry list

TEST(Record, AlarmStateIsTheLowestReminderStatus) {
  // Noon on 10 March is the reference for the statuses below, so the three reminders are ten days
  // ahead, due today and nine days late.
  TFixedClock clock(EncodeDate(2024, 3, 10) + 0.5);
  TRecord r;
  EXPECT_EQ(r.AlarmState(), rsNothingDue);
  r.Reminders().Add(std::make_unique<TReminders>(EncodeDate(2024, 3, 20), EncodeDate(2024, 3, 20), "later", "", false,
                                                 rfOnceOnly, 1, 0, 1));
  // A reminder further ahead does not count as due, so the state is the same as without reminders.
  EXPECT_EQ(r.AlarmState(), rsNothingDue);
  r.Reminders().Add(std::make_unique<TReminders>(EncodeDate(2024, 3, 10), EncodeDate(2024, 3, 10), "today", "", false,
                                                 rfOnceOnly, 1, 0, 1));
  EXPECT_EQ(r.AlarmState(), rsDueToday);
  r.Reminders().Add(std::make_unique<TReminders>(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 1), "past", "", false,
                                                 rfOnceOnly, 1, 0, 1));
  // The lowest status wins, wherever its reminder stands in the list: this one was added last.
  EXPECT_EQ(r.AlarmState(), rsOverdue);
  TRecordList list;
  list.AddCopy(r);
  EXPECT_EQ(list.AlarmStateOf(0), rsOverdue);
  // Position 1 does not exist and answers like an entry with nothing due.
  EXPECT_EQ(list.AlarmStateOf(1), rsNothingDue);
}

TEST(Record, ListAccessorsAnswerNeutralValuesOutOfRange) {
  TRecordList list;
  list.AddCopy(EntryWithFields({{efSurname, "Smith"}}));
  const TIndexList keys = Keys({{efSurname, true}});
  EXPECT_EQ(list.DisplayTextOf(0, keys), "Smith");
  EXPECT_EQ(list.SortTextOf(0, keys, efSurname), "Smith");
  // The list has one entry, so these are the positions just before and just after it.
  for (int i : {-1, 1}) {
    EXPECT_EQ(list.Get(i), nullptr);
    EXPECT_FALSE(list.TaggedOf(i));
    EXPECT_EQ(list.StampOf(i), 0.0);
    // The 2 is the value of rsNothingDue, so a missing entry raises no alarm.
    EXPECT_EQ(list.AlarmStateOf(i), 2);
    EXPECT_EQ(list.DisplayTextOf(i, keys), "");
    EXPECT_EQ(list.SortTextOf(i, keys, -1), "");
  }
  TRecord absent;
  // The lookup compares addresses of objects and not their contents; an entry outside the list
  // gives -1.
  EXPECT_EQ(list.IndexOf(&absent), -1);
  EXPECT_EQ(list.IndexOf(list.Get(0)), 0);
}

TEST(Record, LookupByStampFindsTheFirstEntryInListOrder) {
  TRecordList list;
  TRecord a, b;
  list.AddCopy(a);
  list.AddCopy(b);
  list.AddCopy(a);  // a pasted copy shares the stamp
  EXPECT_EQ(list.IndexOfStamp(a.Stamp()), 0);
  EXPECT_EQ(list.IndexOfStamp(b.Stamp()), 1);
  EXPECT_EQ(list.FindByStamp(b.Stamp()), list.Get(1));
  list.Delete(0);
  // Deleting the first entry leaves b, then the copy of a. The stamp must now lead to position 1,
  // so no position from before the deletion may be used again.
  EXPECT_EQ(list.IndexOfStamp(a.Stamp()), 1);
  EXPECT_EQ(list.IndexOfStamp(0.0), -1);
  EXPECT_EQ(list.FindByStamp(12345.0), nullptr);
}

TEST(Record, TagAllAndTaggedCount) {
  TRecordList list;
  for (int i = 0; i < 4; ++i) list.AddCopy(TRecord());
  list.TagAll(true);
  EXPECT_EQ(list.TaggedCount(), 4);
  list.TagAll(false);
  EXPECT_EQ(list.TaggedCount(), 0);
  std::vector<TRecord*> shown = {list.Get(1), list.Get(3)};
  // With a list of entries, only those are changed; the tags were cleared beforehand, so positions
  // 0 and 2 stay untagged.
  list.TagAll(true, shown);
  EXPECT_EQ(list.TaggedCount(), 2);
  EXPECT_FALSE(list.TaggedOf(0));
  EXPECT_TRUE(list.TaggedOf(1));
  EXPECT_TRUE(list.TaggedOf(3));
}

TEST(Record, SublistsPutBackFromADialogCopy) {
  TRecord r;
  r.Addresses().Add(1);
  TAddressList copy = r.CopyAddresses();
  copy.Add(2);
  // With true as the second argument the call leaves the entry as it was; with false it stores the
  // edited copy.
  r.SetAddresses(copy, true);
  EXPECT_EQ(r.Addresses().Count(), 1);
  r.SetAddresses(copy, false);
  EXPECT_EQ(r.Addresses().Count(), 2);
  // The entry holds its own copy, so a later change to the dialog's list does not reach it.
  copy.SetField(1, afCompany, "changed later");
  EXPECT_EQ(r.Addresses().FieldOf(1, afCompany), "");

  TLogList calls = r.CopyCallLog();
  calls.Add(1.0, 2.0, "123", "");
  r.SetCallLog(calls, false);
  EXPECT_EQ(r.Calls().Count(), 1);
  TIndexList keys = r.CopyIndexKeys();
  keys.Add(efSurname, true);
  // The same rule holds for the index keys: true leaves the count at 0, false takes over the added
  // key.
  r.SetIndexKeys(keys, true);
  EXPECT_EQ(r.IndexKeys().Count(), 0);
  r.SetIndexKeys(keys, false);
  EXPECT_EQ(r.IndexKeys().Count(), 1);
}

}  // namespace
