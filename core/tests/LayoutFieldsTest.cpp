// Merging of data fields into layout text, the designer text and the date values, by data
// source.
#include <gtest/gtest.h>

#include "core/Address.h"
#include "core/BookDefinitions.h"
#include "core/EntryLists.h"
#include "core/LayoutFields.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "core/Stream.h"
#include "core/tests/support/BookFixture.h"
#include "core/tests/support/ByteBuilder.h"

namespace {

class LayoutFieldsTest : public BookFixture {
 protected:
  // Builds a field list from (code, kind) pairs and names each field "F" plus its code, so code 4
  // becomes "F4". The fields go in with join set, and NormalizeFieldJoin then runs once over the
  // complete list, after the last AddField.
  TFieldsList Fields(std::initializer_list<std::pair<int, int>> codeAndKind) {
    TFieldsList list;
    for (auto [code, kind] : codeAndKind) AddField("F" + std::to_string(code), code, kind, true, list);
    NormalizeFieldJoin(list);
    return list;
  }
};

TEST_F(LayoutFieldsTest, EntryFieldsMergeWithOneSeparatorAndFlattenWhenJoined) {
  TRecord* e = AddNamed("Smith");
  e->SetField(efTitle, "Mr");
  e->SetField(efNotes, "line one\r\nline two");
  TAddress a(1);
  a.SetField(afCompany, "Acme");
  a.SetAddressText("1 High St\r\nTown\r\n");
  e->Addresses().Add(std::make_unique<TAddress>(a));
  // The pointers are, in order, the entry, the reminder, the call and the book; a null slot means
  // the record has no such source. Here only the entry and its book are given.
  TPrintRecord r{e, nullptr, nullptr, &Book(), 0, -1};

  struct Case {
    const char* name;
    TFieldsList list;
    std::string merged;
  };
  // An empty first name adds no separator, so "Mr" and "Smith" stand one space apart, not two. The
  // address starts on a new line and keeps its own line breaks. In joined notes the CR and the LF
  // become a space each, which is why two spaces stand between "one" and "two".
  Case cases[] = {
      {"title, empty first name, surname", Fields({{0, 0}, {1, 0}, {2, 0}}), "Mr Smith"},
      {"company and address on lines", Fields({{4, 0}, {5, 1}}), "Acme\n1 High St\r\nTown\r\n"},
      {"notes joined", Fields({{2, 0}, {16, 0}}), "Smith line one  line two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MergeFieldsText(c.list, 1, r, kMaxStreamTextLength), c.merged);
  }
  // The limit applies to the merged text, separator included: "Mr Smith" cut at 4 characters is
  // "Mr S".
  EXPECT_EQ(MergeFieldsText(Fields({{0, 0}, {1, 0}, {2, 0}}), 1, r, 4), "Mr S");
}

TEST_F(LayoutFieldsTest, ReminderCallAndEventFieldsMergeTheirTexts) {
  TRecord* e = AddNamed("Jones", "Ann");
  TReminders rem(DT(2024, 5, 1, 9, 30), DT(2024, 6, 1), "Dentist", "Bring card", true, 0, 0, 2, 3);
  TLog call(DT(2024, 3, 1, 10, 0), DT(2024, 3, 1, 10, 5), "0123 456", "Called back");
  // The second argument is the data source, and a field code has a meaning only together with it:
  // code 3 gives "Dentist" for source 2 but "3" for source 4 below.
  EXPECT_EQ(MergeFieldsText(Fields({{3, 0}, {9, 0}}), 2, {e, &rem, nullptr, &Book(), 0, -1}, 1000),
            "Dentist Bring card");
  EXPECT_EQ(MergeFieldsText(Fields({{1, 0}, {7, 0}}), 3, {e, nullptr, &call, &Book(), 0, -1}, 1000),
            "0123 456 Called back");
  // Source 4 has neither an entry nor a book, so the merge must manage with the reminder alone.
  EXPECT_EQ(MergeFieldsText(Fields({{2, 0}, {3, 0}}), 4, {nullptr, &rem, nullptr, nullptr, 0, -1}, 1000), "Dentist 3");
  // Date codes merge nothing.
  EXPECT_EQ(MergeFieldsText(Fields({{1, 0}}), 2, {e, &rem, nullptr, &Book(), 0, -1}, 1000), "");
}

TEST_F(LayoutFieldsTest, DateValuesByDataSourceKindAndCode) {
  TRecord* e = AddNamed("Jones");
  e->SetCreated(DT(2020, 1, 1));
  e->SetUpdated(DT(2021, 1, 1));
  e->SetLastCalled(DT(2022, 1, 1));
  TReminders timed(DT(2024, 5, 1, 9, 30), DT(2024, 6, 1), "A", "", true, 0, 0, 0, 1);
  TReminders untimed(DT(2024, 5, 2), DT(2024, 6, 2), "B", "", false, 0, 0, 0, 1);
  TLog call(DT(2024, 3, 1, 10, 0), DT(2024, 3, 1, 10, 5), "1", "");
  struct Case {
    const char* name;
    int kind, source, code;
    TPrintRecord record;
    TDateTime value;
  };
  // The expected value 0.0 stands for "no date". Kinds 8, 11 and 13 take their value from the
  // clock or the entry, so their field code stays 0; kinds 7 and 9 pick a date of the reminder or
  // call by the code. A reminder without an alarm has no time to print, and an event without an
  // entry has no creation date.
  const Case cases[] = {
      {"entry date box", 7, 1, 0, {e, nullptr, nullptr, &Book(), 0, -1}, 0.0},
      {"date printed", 8, 1, 0, {e, nullptr, nullptr, &Book(), 0, -1}, clock_.now},
      {"created", 11, 2, 0, {e, &timed, nullptr, &Book(), 0, -1}, DT(2020, 1, 1)},
      {"last called", 13, 3, 0, {e, nullptr, &call, &Book(), 0, -1}, DT(2022, 1, 1)},
      {"reminder event", 7, 2, 1, {e, &timed, nullptr, &Book(), 0, -1}, DT(2024, 5, 1, 9, 30)},
      {"reminder until", 7, 2, 7, {e, &timed, nullptr, &Book(), 0, -1}, DT(2024, 6, 1)},
      {"reminder time with alarm", 9, 2, 2, {e, &timed, nullptr, &Book(), 0, -1}, DT(2024, 5, 1, 9, 30)},
      {"reminder time without alarm", 9, 2, 2, {e, &untimed, nullptr, &Book(), 0, -1}, 0.0},
      {"call start", 7, 3, 3, {e, nullptr, &call, &Book(), 0, -1}, DT(2024, 3, 1, 10, 0)},
      {"call end time", 9, 3, 5, {e, nullptr, &call, &Book(), 0, -1}, DT(2024, 3, 1, 10, 5)},
      {"event until", 7, 4, 6, {nullptr, &timed, nullptr, nullptr, 0, -1}, DT(2024, 6, 1)},
      {"event created", 11, 4, 0, {nullptr, &timed, nullptr, nullptr, 0, -1}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list holds just the one field, because the code is looked up in the list and not passed
    // to GetDateFieldValue directly.
    TFieldsList list;
    AddField("D", c.code, c.kind, true, list);
    EXPECT_DOUBLE_EQ(GetDateFieldValue(c.kind, c.source, c.record, list), c.value);
  }
  // With an empty record and an empty field list even the printing date, which gave the clock's
  // time above, comes out as 0.0.
  EXPECT_DOUBLE_EQ(GetDateFieldValue(8, 1, {}, TFieldsList()), 0.0);
}

TEST_F(LayoutFieldsTest, DesignerTextShowsNamesInBracesOrTheStaticText) {
  TFieldsList joined = Fields({{1, 0}, {2, 0}});
  SetFieldValue(0, "First Name", joined);
  SetFieldValue(1, "Surname", joined);
  EXPECT_EQ(GetFieldsDisplayText(joined, 255), "{First Name} {Surname}");
  TFieldsList lines = Fields({{4, 0}, {5, 1}});
  // The second field starts a new line although Fields() added it joined, the same break that the
  // merged company and address show.
  EXPECT_EQ(GetFieldsDisplayText(lines, 255), "{F4}\n{F5}");
  TFieldsList text;
  AddField("Dear friend", 0, fkStaticText, true, text);
  EXPECT_EQ(GetFieldsDisplayText(text, 4), "Dear");
  // An index past the end is answered, not refused: the kind is -1 and the join counts as set.
  EXPECT_EQ(GetFieldKind(5, text), -1);
  EXPECT_TRUE(GetFieldJoin(5, text));
}

TEST_F(LayoutFieldsTest, FieldListsReadTheJoinFromVersion6AndFollowTheBooksCaptions) {
  TByteBuilder b;
  // The field count comes first, then for each field its name, code, kind and, from version 6, the
  // join flag.
  b.Word(2).Text("Old Surname").Word(2).Word(0).Flag(false).Text("When").Word(1).Word(7).Flag(false);
  TStream s6(b.Bytes());
  // Without a book there are no captions to look up, so the stored name "Old Surname" stays.
  auto v6 = LoadFieldsList(6, s6, nullptr, 1);
  ASSERT_EQ(v6->Count(), 2);
  EXPECT_FALSE(v6->At(0)->Join);
  EXPECT_EQ(v6->At(0)->Text, "Old Surname");

  TByteBuilder old;
  old.Word(1).Text("Old Surname").Word(2).Word(0);
  TStream s5(old.Bytes());
  // A version 5 record has no join flag and reads as joined. With a book given, the stored name
  // gives way to the book's present caption for kind 0, code 2.
  auto v5 = LoadFieldsList(5, s5, &Book(), 1);
  ASSERT_EQ(v5->Count(), 1);
  EXPECT_TRUE(v5->At(0)->Join);
  EXPECT_EQ(v5->At(0)->Text, GetTemplateFieldCaption(Book(), 0, 2));

  TStream again(b.Bytes());
  auto withBook = LoadFieldsList(6, again, &Book(), 1);
  EXPECT_EQ(withBook->At(1)->Text, "When");  // a date field keeps its name
}

}  // namespace
