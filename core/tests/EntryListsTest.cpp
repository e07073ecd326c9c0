/*
 * Checks the lists kept with an entry: index keys, categories in use, linked documents and logged
 * calls. Each list is built from bytes with a known layout, stored again and compared byte for
 * byte, then read through its accessors. The other tests fill lists through Add and Insert and
 * probe indexes outside the range, where getters give neutral values and setters change nothing.
 * Questions to the user go to a TRecordingUI, which plays back the answers queued beforehand. The
 * export test changes the global format settings and puts them back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVFile.h"
#include "core/DateFormat.h"
#include "core/EntryLists.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FakeExportColumns.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"

namespace {

// Reads a list from the bytes, checks that it read them all and stores it again.
template <class List>
void ExpectByteExactRoundTrip(const std::string& bytes, int count) {
  // The same bytes are expected for each version number, so the stored layout of these lists must
  // not depend on the version passed to the constructor.
  for (int version : {0, 8, 9, 10}) {
    TStream in(bytes);
    List list(in, version);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(list.Count(), count);
    TStream out;
    list.Store(out);
    EXPECT_EQ(out.Bytes(), bytes) << "version " << version;
  }
}

TEST(IndexList, StoredListReadsBackByteExact) {
  // The layout is a count word, then for each key a field word and a sort flag. Here the keys are
  // 2/true, 1/false and 22/true.
  const std::string bytes = TByteBuilder().Word(3).Word(2).Flag(true).Word(1).Flag(false).Word(22).Flag(true).Bytes();
  ExpectByteExactRoundTrip<TIndexList>(bytes, 3);
  TStream in(bytes);
  TIndexList list(in, 10);
  EXPECT_EQ(list.FieldOf(0), 2);
  EXPECT_TRUE(list.SortByOf(0));
  EXPECT_EQ(list.FieldOf(2), 22);
}

TEST(IndexList, InsertAndNeutralValues) {
  TIndexList list;
  EXPECT_EQ(list.Add(2, true), 0);
  EXPECT_EQ(list.Add(1, false), 1);
  EXPECT_EQ(list.Insert(2, 21, true), 2);  // at Count: appended
  // Count is 3 at this point, so 3 would still append, while 4 lies past the end and is refused
  // with -1.
  EXPECT_EQ(list.Insert(4, 0, false), -1);
  EXPECT_EQ(list.Insert(-1, 0, false), -1);
  // Inserting at 0 moves the others up: the fields are now 0, 2, 1, 21, and the checks below rely
  // on that order.
  EXPECT_EQ(list.Insert(0, 0, false), 0);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.FieldOf(0), 0);
  EXPECT_EQ(list.FieldOf(4), -1);
  EXPECT_EQ(list.FieldOf(-1), -1);
  EXPECT_TRUE(list.SortByOf(1));
  EXPECT_TRUE(list.SortByOf(21));  // 21 reads key 1
  EXPECT_FALSE(list.SortByOf(22));
  EXPECT_FALSE(list.SortByOf(4));
  EXPECT_FALSE(list.SortByOf(-1));
  list.SetSortBy(2, true);
  list.SetSortBy(9, true);
  EXPECT_TRUE(list.SortByOf(2));
  EXPECT_TRUE(list.ContainsField(21));
  EXPECT_FALSE(list.ContainsField(22));
}

TEST(IndexList, AssignFromCopiesTheKeys) {
  TIndexList defaults;
  defaults.Add(0, true);
  defaults.Add(2, false);
  TIndexList own;
  own.Add(9, true);
  // The old key 9 has to go: two keys remain, not three, so AssignFrom replaces the content
  // instead of appending to it.
  own.AssignFrom(defaults);
  ASSERT_EQ(own.Count(), 2);
  EXPECT_EQ(own.FieldOf(1), 2);
  defaults.SetSortBy(1, true);
  EXPECT_FALSE(own.SortByOf(1));
  // Assigning a list to itself must keep its keys. Emptying the target before copying would lose
  // them here.
  own.AssignFrom(own);
  EXPECT_EQ(own.Count(), 2);
  TIndexList copy(own);
  copy.SetSortBy(0, false);
  EXPECT_TRUE(own.SortByOf(0));
}

TEST(CategoryInUseList, StoredListReadsBackByteExact) {
  // The -2 shows that a negative word survives storing, and it can be told from the -1 that
  // CategoryOf gives outside the range.
  const std::string bytes = TByteBuilder().Word(3).Word(0).Word(7).Word(-2).Bytes();
  ExpectByteExactRoundTrip<TCategoryInUseList>(bytes, 3);
  TStream in(bytes);
  TCategoryInUseList list(in, 10);
  EXPECT_EQ(list.CategoryOf(1), 7);
  EXPECT_EQ(list.CategoryOf(2), -2);
  EXPECT_EQ(list.CategoryOf(3), -1);
  EXPECT_EQ(list.IndexOf(7), 1);
  EXPECT_EQ(list.IndexOf(5), -1);
  EXPECT_EQ(list.Add(5), 3);
  EXPECT_EQ(list.IndexOf(5), 3);
}

TEST(DocumentList, StoredListReadsBackByteExact) {
  // Each document is stored as its description followed by its file name. The second one has an
  // empty description, which must still take its place in the bytes.
  const std::string bytes = TByteBuilder()
                                .Word(2)
                                .Text("Contract")
                                .Text("/home/ann/contract.odt")
                                .Text("")
                                .Text("/home/ann/notes.txt")
                                .Bytes();
  ExpectByteExactRoundTrip<TDocumentList>(bytes, 2);
  TStream in(bytes);
  TDocumentList list(in, 10);
  EXPECT_EQ(list.DescriptionOf(0), "Contract");
  EXPECT_EQ(list.FileNameOf(1), "/home/ann/notes.txt");
  EXPECT_EQ(list.DescriptionOf(2), "");
  EXPECT_EQ(list.FileNameOf(-1), "");
}

TEST(DocumentList, TextsAreTrimmedAndCut) {
  // The list is not handed this object: having it in scope is enough for it to record the messages
  // the list shows.
  TRecordingUI ui;
  TDocumentList list;
  EXPECT_EQ(list.Add("  Letter  ", "  /tmp/letter.txt "), 0);
  EXPECT_EQ(list.DescriptionOf(0), "Letter");
  EXPECT_EQ(list.FileNameOf(0), "/tmp/letter.txt");
  // A text of 300 characters is cut to 255 without a message, as the empty ui.messages at the end
  // confirms.
  list.SetDescription(0, std::string(300, 'd'));
  EXPECT_EQ(list.DescriptionOf(0).size(), 255u);
  list.SetFileName(0, " /tmp/other.txt ");
  EXPECT_EQ(list.FileNameOf(0), "/tmp/other.txt");
  list.SetFileName(3, "x");
  EXPECT_TRUE(ui.messages.empty());
}

TEST(DocumentList, AddingALinkedFileAgainAsksForEachLink) {
  const std::string question =
      "The specified file: \"/home/ann/a.txt\" is already defined to this Entry\n\nAre you sure you wish to add "
      "this file again ?";
  TRecordingUI ui;
  TDocumentList list;
  list.Add("One", "/home/ann/a.txt");
  list.Add("Two", "/home/ann/b.txt");
  // Answers are used up in the order queued, one for each question, so their number has to match
  // the number of links that are expected to ask.
  ui.Answer(mrYes);
  EXPECT_EQ(list.Add("Three", "/home/ann/./a.txt"), 2);  // the same file: asked once
  EXPECT_EQ(ui.messages.size(), 1u);
  ui.messages.clear();
  ui.Answer(mrYes);
  ui.Answer(mrNo);
  // Two links now name this file, "One" and "Three". Yes to the first question is not enough: the
  // No to the second gives -1 and leaves the count at 3.
  EXPECT_EQ(list.Add("Four", "/home/ann/a.txt"), -1);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].heading, 1011);
  EXPECT_EQ(ui.messages[0].kind, mkConfirmation);
  EXPECT_EQ(ui.messages[0].buttons, bsYesNo);
  EXPECT_EQ(ui.messages[0].text, question);
  EXPECT_EQ(list.Count(), 3);

  ui.messages.clear();
  ui.Answer(mrYes);
  ui.Answer(mrYes);
  EXPECT_EQ(list.Add("Four", "/home/ann/a.txt"), 3);
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(list.Count(), 4);

  // Closing the question (no answer given) adds nothing either.
  ui.messages.clear();
  EXPECT_EQ(list.Add("Five", "/home/ann/b.txt"), -1);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(list.Count(), 4);
}

TEST(DocumentList, FileNamesDifferingInLetterCaseAreDifferentFiles) {
  TRecordingUI ui;
  TDocumentList list;
  list.Add("One", "/home/ann/a.txt");
  EXPECT_EQ(list.Add("Two", "/home/ann/A.TXT"), 1);
  EXPECT_TRUE(ui.messages.empty());
}

// ---------------------------------------------------------------------------------------------
// Call log

TEST(LogList, StoredListReadsBackByteExact) {
  // A call is stored as start, end, number and comments. The second one has an end of 0.0 and
  // empty texts, which must come back unchanged.
  const std::string bytes = TByteBuilder()
                                .Word(2)
                                .Double(DT(2024, 3, 1, 9, 30))
                                .Double(DT(2024, 3, 1, 9, 42, 10))
                                .Text("0123 456789")
                                .Text("Booked the room")
                                .Double(DT(2024, 3, 2, 23, 50))
                                .Double(0.0)
                                .Text("")
                                .Text("")
                                .Bytes();
  ExpectByteExactRoundTrip<TLogList>(bytes, 2);
  TStream in(bytes);
  TLogList list(in, 10);
  EXPECT_EQ(list.NumberOf(0), "0123 456789");
  EXPECT_EQ(list.CommentsOf(0), "Booked the room");
  EXPECT_EQ(list.StartOf(0), DT(2024, 3, 1, 9, 30));
  EXPECT_EQ(list.EndOf(1), 0.0);
}

TEST(LogList, DurationIsRoundedToWholeSeconds) {
  struct Case {
    TDateTime start;
    TDateTime end;
    const char* text;
  };
  const TDateTime day = EncodeDate(2024, 3, 1);
  // Hours are not wrapped at a day: five days and four hours give 5 * 24 + 4 = 124. Fractions are
  // rounded, so 59.6 seconds become a full minute and 0.4 seconds become zero.
  const Case cases[] = {
      {DT(2024, 3, 1, 23, 50), DT(2024, 3, 2, 0, 10), "00:20:00"},
      {DT(2024, 3, 1, 10, 0), DT(2024, 3, 2, 12, 0), "26:00:00"},
      {DT(2024, 3, 1, 10, 0), DT(2024, 3, 2, 12, 5, 3), "26:05:03"},
      {DT(2024, 3, 1, 10, 0, 0), DT(2024, 3, 1, 10, 0, 1), "00:00:01"},
      {day + EncodeTime(10, 0, 0, 0), day + EncodeTime(10, 0, 59, 600), "00:01:00"},
      {day + EncodeTime(10, 0, 0, 0), day + EncodeTime(10, 0, 0, 400), "00:00:00"},
      {DT(2024, 3, 1, 10, 0), DT(2024, 3, 1, 9, 0), "00:00:00"},  // ends before it starts
      {DT(2024, 3, 1, 10, 0), DT(2024, 3, 6, 14, 0), "124:00:00"},
  };
  for (const Case& c : cases) {
    TLog call(c.start, c.end, "1", "");
    EXPECT_EQ(call.DurationText(), c.text);
  }
}

TEST(LogList, NeutralValuesOutOfRange) {
  TLogList list;
  EXPECT_EQ(list.Add(DT(2024, 3, 1, 9, 0), DT(2024, 3, 1, 9, 1), "  0123  ", "  fine "), 0);
  EXPECT_EQ(list.NumberOf(0), "0123");
  EXPECT_EQ(list.CommentsOf(0), "fine");
  EXPECT_EQ(list.DurationTextOf(0), "00:01:00");
  // These are the indexes just before and just after the only call. The two setters must neither
  // fail nor add a call, which the final Count confirms.
  for (int i : {-1, 1}) {
    EXPECT_EQ(list.NumberOf(i), "");
    EXPECT_EQ(list.CommentsOf(i), "");
    EXPECT_EQ(list.DurationTextOf(i), "");
    EXPECT_EQ(list.SortTextOf(i), "");
    EXPECT_EQ(list.StartOf(i), 0.0);
    EXPECT_EQ(list.EndOf(i), 0.0);
    list.SetNumber(i, "x");
    list.SetStart(i, 5.0);
  }
  list.SetEnd(0, DT(2024, 3, 1, 10, 0));
  list.SetComments(0, std::string(300, 'c'));
  EXPECT_EQ(list.DurationTextOf(0), "01:00:00");
  EXPECT_EQ(list.CommentsOf(0).size(), 255u);
  EXPECT_EQ(list.Count(), 1);
}

TEST(LogList, DateRangeComparesDays) {
  // Only the day of the start counts. The call ends on 1 April, yet the April range does not
  // contain it.
  const TLog call(DT(2024, 3, 31, 23, 59), DT(2024, 4, 1, 0, 5), "1", "");
  // The upper limit is 08:00 and the call starts at 23:59 of the same day; it still matches
  // because times of day are left out of the comparison.
  EXPECT_TRUE(call.InDateRange(false, DT(2024, 3, 1, 12, 0), DT(2024, 3, 31, 8, 0)));
  EXPECT_TRUE(call.InDateRange(false, DT(2024, 3, 31, 23, 59), DT(2024, 3, 31, 0, 0)));
  EXPECT_FALSE(call.InDateRange(false, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30)));
  EXPECT_FALSE(call.InDateRange(false, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 30)));
  // With true as first argument the dates are ignored, so even a range in the following year
  // matches.
  EXPECT_TRUE(call.InDateRange(true, EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 2)));
}

TEST(LogList, SortTextOrdersCallsByTheirStart) {
  TLogList list;
  list.Add(DT(2024, 3, 1, 9, 5, 7), 0.0, "", "");
  list.Add(DT(1999, 12, 31, 23, 59, 59), 0.0, "", "");
  // Year, month, day, hour, minute and second have fixed widths with leading zeros, so comparing
  // the texts gives the order in time.
  EXPECT_EQ(list.SortTextOf(0), "20240301090507");
  EXPECT_EQ(list.SortTextOf(1), "19991231235959");
  EXPECT_LT(list.SortTextOf(1), list.SortTextOf(0));
}

TEST(LogList, ExportWritesTheTemplatesColumns) {
  // The format settings are shared by the whole program. The checks below use EXPECT, which
  // carries on after a failure, so the line restoring them is still reached.
  TFormatSettings saved = FormatSettings();
  FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  FormatSettings().DateSeparator = '/';
  FormatSettings().ShortTimeFormat = "hh:nn";
  const TLog call(DT(2024, 3, 1, 23, 50), DT(2024, 3, 2, 0, 10, 30), "0123 456", "Said \"yes\"");
  TTempDir dir;
  const std::string name = dir.File("calls.csv");
  {
    TCSVFile csv(name, TCSVFile::modeWrite, ',', '"', true);
    call.WriteExport("Ann Smith", csv, TFakeExportColumns({0, 1, 2, 3, 4, 5, 6, 7}));
    // Column numbers -1 and 99 write nothing, not even an empty cell: the line holds just the
    // comments and the name.
    call.WriteExport("Ann Smith", csv, TFakeExportColumns({7, -1, 99, 0}));
    TFakeExportColumns lastSlots({});
    lastSlots.SetSlot(19, 1);
    lastSlots.SetSlot(20, 0);  // slot 20 is never written
    call.WriteExport("Ann Smith", csv, lastSlots);
    // A template without columns still ends its line, which is the lone "\r\n" at the end of the
    // expected text.
    call.WriteExport("Ann Smith", csv, TFakeExportColumns({}));
    csv.Close();
  }
  // Quotes inside a text are doubled. The end time 00:10:30 is written as 00:10 because it follows
  // ShortTimeFormat, while the duration keeps its seconds.
  EXPECT_EQ(ReadBytes(name),
            "\"Ann Smith\",\"0123 456\",\"01/03/2024\",\"23:50\",\"02/03/2024\",\"00:10\",\"00:20:30\","
            "\"Said \"\"yes\"\"\"\r\n"
            "\"Said \"\"yes\"\"\",\"Ann Smith\"\r\n"
            "\"0123 456\"\r\n"
            "\r\n");
  FormatSettings() = saved;
}

}  // namespace
