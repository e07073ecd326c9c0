/*
 * Checks that addresses, address lists, templates and categories survive a trip through a byte
 * stream and keep their editing rules. Local builders write the stored layout with TByteBuilder,
 * so the expected bytes do not come from the classes under test. The usual path is bytes into a
 * TStream, an object constructed from that stream and a version number, then Store into a second
 * stream whose bytes are compared. Other tests edit lists in memory and look at range limits,
 * trimming, numbering, the default mark, deletion, copying and merging.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Address.h"
#include "core/tests/support/ByteBuilder.h"

namespace {

// The four option groups of one address, each indexed by telephone 0 to 3. Telephone k belongs to
// address field k + 3, so usePrefix[1] is what GetUsePrefix(4) must answer.
struct PhoneFlags {
  bool useDefaults[4];
  bool usePrefix[4];
  bool charge[4];
  bool log[4];
};

// One address in the stored layout; the option block is written before each of the four
// prefixes, copies 0..2 from `early` and the last one from `last`.
std::string AddressBytes(int templateNumber, int reserved, const std::string (&fields)[7], const PhoneFlags& early,
                         const PhoneFlags& last, const std::string (&prefixes)[4]) {
  TByteBuilder b;
  b.Word(templateNumber).Byte(reserved);
  for (const auto& f : fields) b.Text(f);
  for (int phone = 0; phone < 4; ++phone) {
    // Each block repeats the 16 flags of all four telephones, not just those of the telephone
    // whose prefix follows. Taking the last block from a separate argument lets a test make the
    // copies disagree and see which one a reader keeps.
    const PhoneFlags& p = phone == 3 ? last : early;
    for (bool v : p.useDefaults) b.Flag(v);
    for (bool v : p.usePrefix) b.Flag(v);
    for (bool v : p.charge) b.Flag(v);
    for (bool v : p.log) b.Flag(v);
    b.Text(prefixes[phone]);
  }
  return b.Bytes();
}

// The groups differ from each other, and so do the telephones across the groups: telephone 0 has
// true, false, true, false and telephone 1 has false, true, true, false. A reader that swaps two
// of either gives a mismatch.
const PhoneFlags kMixedFlags{
    {true, false, true, false}, {false, true, true, false}, {true, true, false, false}, {false, false, false, true}};
// Field 2 is the address text, longer than the 255 characters at which a telephone field is cut.
// Field 4 is empty, so a text of no length is also read between two filled ones.
const std::string kFields[7] = {"Manager",   "Acme Ltd", std::string(300, 'a') + "\r\nTown", "0123 456", "",
                                "07700 900", "fax"};
const std::string kPrefixes[4] = {"9", "", "141", "1470"};

TEST(Address, StoredAddressReadsBackByteExact) {
  const std::string bytes = AddressBytes(7, 0x5A, kFields, kMixedFlags, kMixedFlags, kPrefixes);
  for (int version : {0, 8, 9, 10}) {
    TStream in(bytes);
    TAddress a(in, version);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(a.TemplateNumber(), 7);
    EXPECT_EQ(a.Reserved(), 0x5A);
    for (int f = 0; f < 7; ++f) EXPECT_EQ(a.GetField(f), kFields[f]) << f;
    // 300 letters, two characters of line break and four of "Town" make 306.
    EXPECT_EQ(a.AddressText().size(), 306u);
    for (int f = 3; f <= 6; ++f) {
      const int k = f - 3;
      EXPECT_EQ(a.GetUseDefaults(f), kMixedFlags.useDefaults[k]) << f;
      EXPECT_EQ(a.GetUsePrefix(f), kMixedFlags.usePrefix[k]) << f;
      EXPECT_EQ(a.GetChargeDialling(f), kMixedFlags.charge[k]) << f;
      EXPECT_EQ(a.GetLogCall(f), kMixedFlags.log[k]) << f;
      EXPECT_EQ(a.GetPrefix(f), kPrefixes[k]) << f;
    }
    TStream out;
    a.Store(out);
    EXPECT_EQ(out.Bytes(), bytes) << "version " << version;
  }
}

// The expected bytes carry the mixed pattern in all four blocks. So the fourth block must
// overwrite the earlier ones, and Store must repeat that one surviving set before each prefix.
// Keeping the first block, or combining the blocks with OR, would fail here.
TEST(Address, LastCopyOfTheOptionFlagsCounts) {
  const PhoneFlags allSet{
      {true, true, true, true}, {true, true, true, true}, {true, true, true, true}, {true, true, true, true}};
  TStream in(AddressBytes(1, 0, kFields, allSet, kMixedFlags, kPrefixes));
  TAddress a(in, 10);
  TStream expected(AddressBytes(1, 0, kFields, kMixedFlags, kMixedFlags, kPrefixes));
  TStream out;
  a.Store(out);
  EXPECT_EQ(out.Bytes(), expected.Bytes());
}

TEST(Address, NewAddressAndNonTelephoneFieldsAnswerNeutralOptions) {
  TAddress a(3);
  EXPECT_EQ(a.TemplateNumber(), 3);
  EXPECT_EQ(a.Reserved(), 0);
  for (int f = 3; f <= 6; ++f) {
    EXPECT_TRUE(a.GetUseDefaults(f));
    EXPECT_FALSE(a.GetUsePrefix(f));
    EXPECT_FALSE(a.GetChargeDialling(f));
    EXPECT_FALSE(a.GetLogCall(f));
    EXPECT_EQ(a.GetPrefix(f), "");
  }
  // Setters outside the telephone fields change nothing; getters there answer true, false, false, false.
  for (int f : {-1, 0, 2, 7}) {
    // Each setter gets the opposite of the neutral answer, so a write that slipped through would
    // show below. Indexes 2 and 7 lie directly beside the telephone range 3 to 6.
    a.SetUseDefaults(f, false);
    a.SetUsePrefix(f, true);
    a.SetChargeDialling(f, true);
    a.SetLogCall(f, true);
    a.SetPrefix(f, "9");
    EXPECT_TRUE(a.GetUseDefaults(f)) << f;
    EXPECT_FALSE(a.GetUsePrefix(f)) << f;
    EXPECT_FALSE(a.GetChargeDialling(f)) << f;
    EXPECT_FALSE(a.GetLogCall(f)) << f;
    EXPECT_EQ(a.GetPrefix(f), "") << f;
  }
  // Index 7 is one past the last field. GetField answers an empty string there, but FieldPChar
  // answers null, so callers of the pointer form have to check for it.
  EXPECT_EQ(a.GetField(7), "");
  EXPECT_EQ(a.FieldPChar(7), nullptr);
  EXPECT_EQ(a.FieldPChar(-1), nullptr);
}

// Outer spaces stay in a field, unlike template and category names, which are trimmed. Telephone
// fields and prefixes hold at most 255 characters, so 256 lose one; the address text keeps all
// 1000.
TEST(Address, FieldsAreCutNotTrimmedAndTheAddressTextIsKeptWhole) {
  TAddress a;
  a.SetField(afCompany, "  Acme  ");
  EXPECT_EQ(a.GetField(afCompany), "  Acme  ");
  a.SetField(afTelephone1, std::string(300, '1'));
  EXPECT_EQ(a.GetField(afTelephone1).size(), 255u);
  a.SetField(afAddress, std::string(1000, 'x'));
  EXPECT_EQ(a.AddressText().size(), 1000u);
  a.SetPrefix(afTelephone2, std::string(256, '9'));
  EXPECT_EQ(a.GetPrefix(afTelephone2).size(), 255u);
}

TEST(AddressList, AccessorsAnswerNeutralValuesOutOfRange) {
  TAddressList list;
  EXPECT_EQ(list.Add(5), 0);
  // Inserting at 0 moves template 5 to index 1. The result is the new item's index, or -1 for a
  // position below 0 or above Count, as 4 is when Count is 3.
  EXPECT_EQ(list.Insert(0, 2), 0);
  EXPECT_EQ(list.Insert(2, 9), 2);  // at Count: appended
  EXPECT_EQ(list.Insert(4, 9), -1);
  EXPECT_EQ(list.Insert(-1, 9), -1);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.TemplateOf(0), 2);
  EXPECT_EQ(list.TemplateOf(1), 5);
  EXPECT_EQ(list.TemplateOf(3), -1);
  EXPECT_EQ(list.IndexOfTemplate(9), 2);
  EXPECT_EQ(list.IndexOfTemplate(4), -1);

  list.SetField(1, afCompany, "Acme");
  list.SetAddressText(1, "Street\r\nTown");
  EXPECT_EQ(list.FieldOf(1, afCompany), "Acme");
  EXPECT_EQ(*list.AddressTextOf(1), "Street\r\nTown");
  EXPECT_EQ(list.FieldOf(3, afCompany), "");
  EXPECT_EQ(list.FieldPCharOf(3, afCompany), nullptr);
  EXPECT_EQ(list.AddressTextOf(-1), nullptr);

  // With no address at the index, all four options answer true, whatever the field. An existing
  // address asked about a non-telephone field answers true only for use-defaults, as the last
  // check of this test shows for use-prefix.
  for (int f : {2, 3, 7}) {
    EXPECT_TRUE(list.UseDefaultsOf(5, f));
    EXPECT_TRUE(list.UsePrefixOf(5, f));
    EXPECT_TRUE(list.ChargeDiallingOf(-1, f));
    EXPECT_TRUE(list.LogCallOf(-1, f));
    EXPECT_EQ(list.PrefixOf(5, f), "");
  }
  list.SetUsePrefix(0, afTelephone4, true);
  list.SetPrefix(0, afTelephone4, "9");
  list.SetLogCall(7, afTelephone4, true);  // nothing
  EXPECT_TRUE(list.UsePrefixOf(0, afTelephone4));
  EXPECT_EQ(list.PrefixOf(0, afTelephone4), "9");
  EXPECT_FALSE(list.UsePrefixOf(0, afAddress));
}

// The stored count must be that of the filled slots; writing 3 would make the reader expect an
// item that is not there. Template 3 therefore comes back at index 1, with its field and its
// charge option.
TEST(AddressList, StoreDropsEmptySlotsAndReadsBack) {
  TAddressList list;
  list.Add(1);
  list.Add(2);
  list.Add(3);
  list.SetField(2, afPosition, "Boss");
  list.SetChargeDialling(2, afTelephone3, true);
  list.Replace(1, nullptr);
  TStream s;
  list.Store(s);
  s.Seek(0);
  TAddressList back(s, 10);
  EXPECT_FALSE(s.Failed());
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.TemplateOf(1), 3);
  EXPECT_EQ(back.FieldOf(1, afPosition), "Boss");
  EXPECT_TRUE(back.ChargeDiallingOf(1, afTelephone3));
  TStream again;
  back.Store(again);
  EXPECT_EQ(again.Bytes(), s.Bytes());
}

// The count promises 30000 items but a single word follows. The constructor must mark the stream
// as failed and leave the list empty, not keep partly read items.
TEST(AddressList, DamagedCountReadsNoItemsAndFails) {
  TStream s(TByteBuilder().Word(30000).Word(1).Bytes());
  TAddressList list(s, 10);
  EXPECT_TRUE(s.Failed());
  EXPECT_EQ(list.Count(), 0);
}

TEST(AddressList, CopyIsDeep) {
  TAddressList list;
  list.Add(1);
  list.SetField(0, afCompany, "Acme");
  TAddressList copy(list);
  copy.SetField(0, afCompany, "Other");
  EXPECT_EQ(list.FieldOf(0, afCompany), "Acme");
  EXPECT_EQ(copy.FieldOf(0, afCompany), "Other");
}

// ---------------------------------------------------------------------------------------------
// Templates

struct TemplateBytes {
  std::string name;
  int number;
  bool isDefault;
  int reserved;
  std::string captions[10];
  // One flag more than there are captions: the first ten are stored beside their captions,
  // shows[10] alone after them.
  bool shows[11];
  int format;
};

// Writes next number, base and item count, then the items. The version decides only whether an
// item ends with its format word, which exists from version 9 on. Building for one side of that
// limit and reading for the other would shift the items that follow.
std::string TemplateListBytes(int next, int base, const std::vector<TemplateBytes>& items, int version) {
  TByteBuilder b;
  b.Word(next).Word(base).Word(static_cast<int>(items.size()));
  for (const auto& t : items) {
    b.Text(t.name).Word(t.number).Flag(t.isDefault).Byte(t.reserved);
    for (int i = 0; i < 10; ++i) b.Text(t.captions[i]).Flag(t.shows[i]);
    b.Flag(t.shows[10]);
    if (version >= 9) b.Word(t.format);
  }
  return b.Bytes();
}

// The numbers 0, 1 and 4 leave a gap, so item 2 shows that a number is read from the bytes and not
// taken from the position. Items 0 and 2 are both marked default, which the list must keep as
// stored.
const std::vector<TemplateBytes> kTemplates = {
    {"",
     0,
     true,
     0,
     {"Title", "First Name", "Surname", "Salutation", "A", "B", "C", "D", "E", "Notes"},
     {true, true, true, true, true, true, true, true, true, true, true},
     0},
    {"Home",
     1,
     false,
     7,
     {"Position", "Company", "Address", "Home", "Work", "Mobile", "Fax", "", "", ""},
     {true, false, true, true, true, true, true, true, true, true, false},
     2},
    {"Work",
     4,
     true,
     0,
     {"Job", "Firm", "Office", "Desk", "", "", "", "", "", ""},
     {false, true, true, true, false, false, false, true, false, false, false},
     3},
};

TEST(TemplateList, CurrentLayoutReadsBackByteExact) {
  const std::string bytes = TemplateListBytes(5, 2, kTemplates, 10);
  TStream in(bytes);
  TTemplateList list(in, 10);
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(list.NextNumber(), 5);
  EXPECT_EQ(list.BaseTemplate(), 2);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.NameOf(1), "Home");
  EXPECT_EQ(list.NumberOf(2), 4);
  EXPECT_EQ(list.FormatOf(1), 2);
  EXPECT_EQ(list.FormatOf(2), 3);
  EXPECT_EQ(list.CaptionOf(2, 2), "Office");
  EXPECT_FALSE(list.ShowOf(1, 1));
  EXPECT_TRUE(list.ShowOf(0, 10));
  EXPECT_TRUE(list.DefaultOf(2));
  EXPECT_FALSE(list.DeletedOf(1));
  EXPECT_EQ(list.At(1)->Reserved(), 7);
  TStream out;
  list.Store(out);
  EXPECT_EQ(out.Bytes(), bytes);
}

// Without the format word each format reads as 0. Store writes the current layout whatever version
// was read, so the expected bytes are built for version 10 with formats 2 and 3 replaced by 0.
TEST(TemplateList, VersionEightHasNoFormatWordAndIsStoredInTheCurrentLayout) {
  TStream in(TemplateListBytes(5, 2, kTemplates, 8));
  TTemplateList list(in, 8);
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(list.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.FormatOf(i), 0);
  std::vector<TemplateBytes> stored = kTemplates;
  for (auto& t : stored) t.format = 0;
  TStream out;
  list.Store(out);
  EXPECT_EQ(out.Bytes(), TemplateListBytes(5, 2, stored, 10));
}

TEST(TemplateList, BuiltInTemplates) {
  TTemplateList list = TTemplateList::CreateDefault();
  EXPECT_EQ(list.NextNumber(), 2);
  EXPECT_EQ(list.BaseTemplate(), 1);
  ASSERT_EQ(list.Count(), 2);
  const char* entryCaptions[10] = {"Title",     "First Name", "Surname",   "Salutation", "Undefined",
                                   "Undefined", "Undefined",  "Undefined", "Undefined",  "Notes"};
  const char* addressCaptions[10] = {"Position", "Company", "Address", "Home", "Work", "Mobile", "Fax", "", "", ""};
  EXPECT_EQ(list.NumberOf(0), 0);
  EXPECT_EQ(list.NameOf(0), "");
  EXPECT_EQ(list.NumberOf(1), 1);
  EXPECT_EQ(list.NameOf(1), "Address 1");
  for (int f = 0; f < 10; ++f) {
    EXPECT_EQ(list.CaptionOf(0, f), entryCaptions[f]) << f;
    EXPECT_EQ(list.CaptionOf(1, f), addressCaptions[f]) << f;
  }
  for (int f = 0; f < 11; ++f) {
    EXPECT_TRUE(list.ShowOf(0, f)) << f;
    EXPECT_EQ(list.ShowOf(1, f), f != 10) << f;
  }
  EXPECT_TRUE(list.DefaultOf(0));
  EXPECT_TRUE(list.DefaultOf(1));
  EXPECT_EQ(list.FormatOf(0), 0);
  EXPECT_EQ(list.FormatOf(1), 0);
  // Item 0 has no name: stored as no text.
  TStream s;
  list.Store(s);
  // The explicit length is needed because the literal contains zero bytes; without it the string
  // would end after one character. The first six bytes are words, low byte first: next number 2,
  // base 1, count 2.
  EXPECT_EQ(s.Bytes().substr(0, 8), std::string("\x02\x00\x01\x00\x02\x00\x00\x00", 8));
  s.Seek(0);
  TTemplateList back(s, 10);
  TStream again;
  back.Store(again);
  EXPECT_EQ(again.Bytes(), s.Bytes());
}

TEST(TemplateList, AccessorsAnswerNeutralValuesOutOfRange) {
  TTemplateList list = TTemplateList::CreateDefault();
  // With two items, -1 and 2 lie just outside the range. A missing item answers number -1 because
  // 0 is a real number, held by item 0.
  for (int i : {-1, 2}) {
    EXPECT_EQ(list.NameOf(i), "");
    EXPECT_EQ(list.CaptionOf(i, 0), "");
    EXPECT_EQ(list.NumberOf(i), -1);
    EXPECT_EQ(list.FormatOf(i), 0);
    EXPECT_FALSE(list.ShowOf(i, 0));
    EXPECT_FALSE(list.DefaultOf(i));
    EXPECT_FALSE(list.DeletedOf(i));
    list.SetName(i, "x");
    list.SetDefault(i, true);
    list.SetDeleted(i, true);
  }
  // The limits differ by one: captions end at index 9, show flags at 10.
  EXPECT_EQ(list.CaptionOf(0, 10), "");
  EXPECT_FALSE(list.ShowOf(0, 11));
  EXPECT_EQ(list.Count(), 2);
}

TEST(TemplateList, SearchesStartAtItemOne) {
  TTemplateList list = TTemplateList::CreateDefault();
  EXPECT_EQ(list.IndexOfNumber(0), -1);
  EXPECT_EQ(list.IndexOfNumber(1), 1);
  EXPECT_EQ(list.IndexOfName("ADDRESS 1"), 1);
  EXPECT_EQ(list.IndexOfName(""), -1);  // item 0's missing name is not searched
  TCaptions captions;
  TShowFlags shows{};
  // The new template takes the old NextNumber, 2, and raises it to 3. The result is the index,
  // which matches the number only while no earlier template has been removed.
  EXPECT_EQ(list.AddTemplate("  Holiday  ", captions, shows, false, false, 2), 2);
  EXPECT_EQ(list.NumberOf(2), 2);
  EXPECT_EQ(list.NameOf(2), "Holiday");
  EXPECT_EQ(list.NextNumber(), 3);
  EXPECT_EQ(list.IndexOfNumber(2), 2);
  list.SetCaption(2, 0, "  Role ");
  EXPECT_EQ(list.CaptionOf(2, 0), "Role");
}

// Three address templates (numbers 1, 2, 3), the given one default.
TTemplateList ThreeTemplates(int defaultIndex) {
  TTemplateList list = TTemplateList::CreateDefault();
  TCaptions captions;
  TShowFlags shows{};
  list.AddTemplate("Second", captions, shows, false, false, 0);
  list.AddTemplate("Third", captions, shows, false, false, 0);
  // SetDefaultMark changes the mark of one item without running the list's default rules, so
  // exactly one of items 1 to 3 is marked afterwards. Item 0 keeps the default mark it has from
  // CreateDefault.
  for (int i = 1; i <= 3; ++i) list.At(i)->SetDefaultMark(i == defaultIndex);
  return list;
}

// Item 0 is marked default too, but does not count as a remaining default: clearing item 1 marks
// item 1 again at once, and clearing item 3 moves the mark to item 1.
TEST(TemplateList, ClearingTheOnlyDefaultMakesTemplateOneDefaultAgain) {
  TTemplateList list = ThreeTemplates(1);
  list.SetDefault(1, false);
  EXPECT_TRUE(list.DefaultOf(1));
  list = ThreeTemplates(3);
  list.SetDefault(3, false);
  EXPECT_TRUE(list.DefaultOf(1));
  EXPECT_FALSE(list.DefaultOf(3));
  // Another default remains: nothing else changes.
  list = ThreeTemplates(2);
  list.At(3)->SetDefaultMark(true);
  list.SetDefault(3, false);
  EXPECT_FALSE(list.DefaultOf(1));
  EXPECT_TRUE(list.DefaultOf(2));
}

// SetDeleted only marks a template, so the indexes stay put. The default passes from 1 to 2 to 3
// as each is deleted; the search skips templates already marked deleted.
TEST(TemplateList, DeletingTheDefaultHandsItToTheFirstTemplateNotDeleted) {
  TTemplateList list = ThreeTemplates(1);
  list.SetDeleted(1, true);
  EXPECT_TRUE(list.DeletedOf(1));
  EXPECT_FALSE(list.DefaultOf(1));
  EXPECT_TRUE(list.DefaultOf(2));
  list.SetDeleted(2, true);
  EXPECT_FALSE(list.DefaultOf(2));
  EXPECT_TRUE(list.DefaultOf(3));
  list.SetDeleted(3, true);  // nothing left to be default
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(list.DefaultOf(i)) << i;
  // A default template that is not deleted is left alone.
  list = ThreeTemplates(2);
  list.SetDeleted(3, true);
  EXPECT_TRUE(list.DefaultOf(2));
  EXPECT_FALSE(list.DefaultOf(1));
}

// The call asks for default and deleted together. The default is set first, then the deletion
// clears it and hands it to item 2. In the reverse order a deleted template could end up as the
// default.
TEST(TemplateList, SetAllAppliesDefaultBeforeDeleted) {
  TTemplateList list = ThreeTemplates(1);
  TCaptions captions;
  captions[0] = " Role ";
  TShowFlags shows{};
  shows[4] = true;
  list.SetAll(1, " Renamed ", captions, shows, true, true, 3);
  EXPECT_EQ(list.NameOf(1), "Renamed");
  EXPECT_TRUE(list.DeletedOf(1));
  EXPECT_FALSE(list.DefaultOf(1));
  EXPECT_TRUE(list.DefaultOf(2));
  EXPECT_EQ(list.FormatOf(1), 3);
  EXPECT_EQ(list.CaptionOf(1, 0), "Role");
  EXPECT_TRUE(list.ShowOf(1, 4));
  EXPECT_FALSE(list.ShowOf(1, 0));
}

// CreateCopy and PurgeDeleted must give the same result for each case. The base is an index, so it
// drops by one for each template removed before it: from 3, removing 2 gives 2, and removing 1 and
// 2 gives 1. If the base template itself goes, the base becomes 1.
TEST(TemplateList, PurgeAndCopyLeaveOutDeletedAndTheBaseFollows) {
  struct Case {
    std::vector<int> deleted;
    int base;
    int expectedBase;
    std::vector<int> expectedNumbers;
  };
  const Case cases[] = {
      {{2}, 3, 2, {0, 1, 3}},    // base moves down with its template
      {{3}, 3, 1, {0, 1, 2}},    // its template removed: base 1
      {{1, 2}, 3, 1, {0, 3}},    // two adjacent templates removed
      {{}, 2, 2, {0, 1, 2, 3}},  // nothing deleted
      {{2, 3}, 0, 0, {0, 1}},    // item 0 as the base stays
  };
  for (const Case& c : cases) {
    for (bool purge : {false, true}) {
      TTemplateList list = ThreeTemplates(1);
      list.SetBaseTemplate(c.base);
      for (int i : c.deleted) list.SetDeleted(i, true);
      TTemplateList result = purge ? TTemplateList() : list.CreateCopy();
      if (purge) {
        // Removal must not step over the item that slides into the freed place: once index 1 is
        // gone, the former item 2 sits at 1 and still has to be examined.
        list.PurgeDeleted();
        result = list;
      } else {
        EXPECT_EQ(list.Count(), 4);  // the source keeps its marked templates
      }
      EXPECT_EQ(result.BaseTemplate(), c.expectedBase) << "base " << c.base << " purge " << purge;
      // The next number stays 4 even where template 3 was removed, so its number is not given out
      // again.
      EXPECT_EQ(result.NextNumber(), 4);
      ASSERT_EQ(result.Count(), static_cast<int>(c.expectedNumbers.size()));
      for (int i = 0; i < result.Count(); ++i) EXPECT_EQ(result.NumberOf(i), c.expectedNumbers[i]);
    }
  }
}

TEST(TemplateList, CopyIsDeep) {
  TTemplateList list = TTemplateList::CreateDefault();
  TTemplateList copy(list);
  copy.SetName(1, "Changed");
  copy.SetNextNumber(9);
  EXPECT_EQ(list.NameOf(1), "Address 1");
  EXPECT_EQ(list.NextNumber(), 2);
  EXPECT_EQ(copy.NextNumber(), 9);
}

// ---------------------------------------------------------------------------------------------
// Categories

std::string CategoryListBytes(int next, const std::vector<std::pair<std::string, std::pair<int, bool>>>& items) {
  TByteBuilder b;
  b.Word(next).Word(static_cast<int>(items.size()));
  for (const auto& [name, rest] : items) b.Text(name).Word(rest.first).Flag(rest.second);
  return b.Bytes();
}

TEST(CategoryList, StoredListReadsBackByteExact) {
  const std::string bytes =
      CategoryListBytes(12, {{"Business", {0, false}}, {"Golf", {11, true}}, {"Family", {4, false}}});
  for (int version : {0, 10}) {
    TStream in(bytes);
    TCategoryList list(in, version);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(list.NextNumber(), 12);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.NameOf(1), "Golf");
    EXPECT_EQ(list.NumberOf(1), 11);
    EXPECT_TRUE(list.DefaultOf(1));
    EXPECT_FALSE(list.DeletedOf(1));
    TStream out;
    list.Store(out);
    EXPECT_EQ(out.Bytes(), bytes);
  }
}

TEST(CategoryList, BuiltInCategories) {
  TCategoryList list = TCategoryList::CreateDefault();
  EXPECT_EQ(list.NextNumber(), 2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.NameOf(0), "Business");
  EXPECT_EQ(list.NumberOf(0), 0);
  EXPECT_EQ(list.NameOf(1), "Personal");
  EXPECT_EQ(list.NumberOf(1), 1);
  EXPECT_FALSE(list.DefaultOf(0));
  EXPECT_FALSE(list.DefaultOf(1));
  TStream s;
  list.Store(s);
  EXPECT_EQ(s.Bytes(), CategoryListBytes(2, {{"Business", {0, false}}, {"Personal", {1, false}}}));
}

TEST(CategoryList, NeutralValuesAndNumbering) {
  TCategoryList list = TCategoryList::CreateDefault();
  EXPECT_EQ(list.NumberOf(2), -1);
  EXPECT_EQ(list.NameOf(-1), "");
  EXPECT_FALSE(list.DefaultOf(2));
  EXPECT_FALSE(list.DeletedOf(-1));
  list.SetName(5, "x");
  list.SetDeleted(5, true);
  EXPECT_EQ(list.Add("  Golf ", true, false), 2);
  EXPECT_EQ(list.NameOf(2), "Golf");
  EXPECT_EQ(list.NumberOf(2), 2);
  EXPECT_EQ(list.NextNumber(), 3);
  EXPECT_EQ(list.IndexOfName("golf"), 2);
  EXPECT_EQ(list.IndexOfName("Tennis"), -1);
}

TEST(CategoryList, DeletedMarkClearsDefaultAndIsLeftOut) {
  TCategoryList list = TCategoryList::CreateDefault();
  list.Add("Golf", true, false);
  list.Add("Tennis", false, false);
  list.SetDefault(0, true);
  list.SetDeleted(0, true);
  EXPECT_FALSE(list.DefaultOf(0));
  list.SetDeleted(1, true);
  // The copy leaves out both marked categories while the source still counts four. Its next number
  // is 4: 2 at the start plus the two added here.
  TCategoryList copy = list.CreateCopy();
  EXPECT_EQ(list.Count(), 4);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.NameOf(0), "Golf");
  EXPECT_EQ(copy.NextNumber(), 4);
  list.PurgeDeleted();  // two adjacent deleted categories
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.NameOf(0), "Golf");
  EXPECT_EQ(list.NameOf(1), "Tennis");
  EXPECT_TRUE(list.DefaultOf(0));
}

// Names are compared without case, item 0 included, so "business" is skipped and its default flag
// is not taken over. "FAMILY" is skipped because "Family" was added just before it. New names get
// this list's numbers 2 and 3 in place of 30 and 31, and the other list's next number 40 is
// ignored.
TEST(CategoryList, MergeAddsOnlyNewNamesWithThisListsNumbers) {
  TCategoryList list = TCategoryList::CreateDefault();
  TStream other(CategoryListBytes(
      40, {{"business", {7, true}}, {"Family", {30, true}}, {"Golf", {31, false}}, {"FAMILY", {32, false}}}));
  EXPECT_TRUE(list.MergeFrom(10, other));
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.NameOf(0), "Business");
  EXPECT_FALSE(list.DefaultOf(0));
  EXPECT_EQ(list.NameOf(2), "Family");
  EXPECT_EQ(list.NumberOf(2), 2);
  EXPECT_TRUE(list.DefaultOf(2));
  EXPECT_FALSE(list.DeletedOf(2));
  EXPECT_EQ(list.NameOf(3), "Golf");
  EXPECT_EQ(list.NumberOf(3), 3);
  EXPECT_EQ(list.NextNumber(), 4);
}

TEST(CategoryList, DamagedMergeAddsNothing) {
  TCategoryList list = TCategoryList::CreateDefault();
  std::string bytes = CategoryListBytes(40, {{"Family", {30, true}}, {"Golf", {31, false}}});
  // The cut falls within the number and flag of "Golf", the last bytes written, and leaves
  // "Family" complete. Since even "Family" must not be added, the other list has to be read in
  // full before this one changes.
  bytes.resize(bytes.size() - 2);
  TStream other(bytes);
  EXPECT_FALSE(list.MergeFrom(10, other));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.NextNumber(), 2);
}

}  // namespace
