// The paper, layout and quick-report lists: their files field by field, the rebuild from the
// paper-size library, and the consistency pass that LoadPrintLists runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/CommonFiles.h"
#include "core/IniFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/QuickReports.h"
#include "core/Stream.h"
#include "core/Strings.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/PrintFixture.h"

namespace {

// One paper record as the file holds it.
TByteBuilder& PaperRecord(TByteBuilder& b, const std::string& name, int id, int type, int version) {
  // Among these values are the name, id, type, Windows paper number (256), label width (1.5) and
  // the labels across (3) and down (7). The tests below check them by these numbers, so a change
  // here must be made there too.
  b.Text(name).Word(id).Word(type).Word(256).Real(100).Real(150).Real(1.5).Real(2).Word(3).Word(7);
  b.Real(0.5).Real(0.25).Real(0.1).Real(0).Flag(true).Word(5).Word(0).Flag(true);
  // The rotate flag exists from version 6 and comes last in the record.
  if (version >= 6) b.Flag(true);
  return b;
}

// Builds a whole paper file: signature, version, next free id, count, records and the closing
// signature. Ids start at 3, so a single record has id 3 and not its position 0, and a mix-up of
// the two shows.
std::string PaperFile(int version, int count = 1) {
  TByteBuilder b;
  b.Signature().Word(version).Word(7).Word(count);
  for (int i = 0; i < count; ++i) PaperRecord(b, "Custom " + std::to_string(i), 3 + i, ptLabelSheet, version);
  return b.Signature().Bytes();
}

// The flags begin with portrait (false) and header (true); 20 and 15 are the heights of header and
// footer. The printer's name closes the record.
TByteBuilder& LayoutRecord(TByteBuilder& b, const std::string& name, int id, int source, int paper) {
  return b.Text(name)
      .Word(id)
      .Word(source)
      .Word(paper)
      .Flag(false)
      .Flag(true)
      .Flag(true)
      .Real(20)
      .Real(15)
      .Word(2)
      .Word(-1)
      .Text("<Default Printer>");
}

// Builds a whole layout file from (layout id, paper id) pairs, so a test can put a layout on a
// paper that does not exist. The settings shared by all layouts, such as the next id 9 and the
// return address, stand before the count.
std::string LayoutFile(int version, const std::vector<std::pair<int, int>>& idAndPaper) {
  TByteBuilder b;
  b.Signature().Word(version).Word(9).Text("Me\r\nHere").Flag(false).Flag(true).Byte(2).Word(140).Byte(0);
  // The grid's switch and its two spacings exist from version 5; older files get the defaults.
  if (version >= 5) b.Flag(false).Word(4).Word(6);
  b.Word(static_cast<int>(idAndPaper.size()));
  for (auto [id, paper] : idAndPaper) LayoutRecord(b, "Layout " + std::to_string(id), id, 1, paper);
  return b.Signature().Bytes();
}

// The layout id ties the report to its layout. The second of the two dates is the last date,
// 738010.5, and the sort field follows at the end from version 7.
TByteBuilder& ReportRecord(TByteBuilder& b, const std::string& name, int layout, int version) {
  b.Text(name)
      .Word(3)
      .Word(layout)
      .Flag(false)
      .Flag(false)
      .Double(738000.0)
      .Double(738010.5)
      .Flag(false)
      .Word(2)
      .Word(1)
      .Flag(true);
  if (version >= 7) b.Word(16);
  return b;
}

// Unlike the other two lists, this file has no next id between version and count: reports are
// found by name.
std::string ReportFile(int version, const std::vector<std::pair<std::string, int>>& reports) {
  TByteBuilder b;
  b.Signature().Word(version).Word(static_cast<int>(reports.size()));
  for (const auto& [name, layout] : reports) ReportRecord(b, name, layout, version);
  return b.Signature().Bytes();
}

class PrintListsTest : public PrintFixture {};

TEST_F(PrintListsTest, PaperFileOfVersion10ReadsEveryFieldAndWritesTheSameBytes) {
  const std::string bytes = PaperFile(10);
  WriteBytes(Config("QUILLDEX.TPP"), bytes);
  LoadPrintLists();
  ASSERT_EQ(PaperCount(), 1);
  const TPaper& p = *PaperAt(0);
  EXPECT_EQ(p.GetName(), "Custom 0");
  EXPECT_EQ(p.Id, 3);
  EXPECT_EQ(p.Type, ptLabelSheet);
  EXPECT_EQ(p.WinPaper, 256);
  EXPECT_DOUBLE_EQ(p.LabelWidth, 1.5);
  // 1.5 inches * 25.4 = 38.1 mm.
  EXPECT_DOUBLE_EQ(p.LabelWidthMM(), 38.1);  // inches
  EXPECT_EQ(p.LabelsAcross, 3);
  EXPECT_EQ(p.LabelsDown, 7);
  EXPECT_TRUE(p.EnvelopePortrait);
  EXPECT_EQ(p.EnvelopeFeed, 5);
  EXPECT_TRUE(p.FaceUp);
  EXPECT_TRUE(p.Rotate);
  EXPECT_EQ(PaperList()->NextId, 7);
  ASSERT_TRUE(SavePaperList());
  // The same bytes come back only if the values not checked above survive as well, and if loading
  // left the list unchanged.
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPP")), bytes);
  // The layout and report files do not exist here, and that alone is no reason for a message.
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(PrintListsTest, PaperFileOfVersion5ReadsRotateFalse) {
  WriteBytes(Config("QUILLDEX.TPP"), PaperFile(5));
  LoadPrintLists();
  ASSERT_EQ(PaperCount(), 1);
  // The last flag is not in a version 5 record, so it must default to false. FaceUp, the flag
  // before it, still reads true, which shows that the reader did not slip by a byte.
  EXPECT_FALSE(PaperAt(0)->Rotate);
  EXPECT_TRUE(PaperAt(0)->FaceUp);
}

TEST_F(PrintListsTest, MissingOrEmptyPaperFileIsRebuiltFromTheLibraryInItsOrderAndSaved) {
  // All three states count as "no papers yet". The file is removed at the start of each round
  // because the round before has saved a rebuilt one.
  for (const char* state : {"missing", "count 0", "zero bytes"}) {
    SCOPED_TRACE(state);
    ::unlink(Config("QUILLDEX.TPP").c_str());
    if (std::string(state) == "count 0") WriteBytes(Config("QUILLDEX.TPP"), PaperFile(10, 0));
    if (std::string(state) == "zero bytes") WriteBytes(Config("QUILLDEX.TPP"), "");
    LoadPrintLists();
    ASSERT_EQ(PaperCount(), 4);
    // Sheet papers, then envelopes, then label sheets, numbered in that order.
    EXPECT_EQ(PaperNameAt(0), "A4, 210 x 297 mm");
    EXPECT_EQ(PaperTypeAt(0), ptListing);
    EXPECT_EQ(PaperTypeAt(1), ptListing);
    EXPECT_EQ(PaperTypeAt(2), ptEnvelope);
    EXPECT_EQ(PaperTypeAt(3), ptLabelSheet);
    // The ids are given out from 0 in list order, which leaves 4 as the next free one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PaperAt(i)->Id, i);
    EXPECT_EQ(PaperList()->NextId, 4);
    EXPECT_EQ(PaperAt(3)->EnvelopeFeed, 4);
    EXPECT_DOUBLE_EQ(PaperAt(3)->LabelHeight, 42.3);
    // Dropping the lists makes the next load go to the disk; without this the second load would
    // only share the list in memory.
    FreePrintLists();
    LoadPrintLists();  // read back from the saved file
    EXPECT_EQ(PaperCount(), 4);
    EXPECT_EQ(PaperNameAt(2), "DL Envelope, 110 x 220 mm");
    FreePrintLists();
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(PrintListsTest, NamesMatchWithoutLetterCase) {
  LoadPrintLists();
  // Id 0 is a real paper, so "not found" has to be -1, and callers must not test the id for zero.
  EXPECT_EQ(PaperIdByName("a4, 210 X 297 MM"), 0);
  EXPECT_EQ(PaperIdByName(""), -1);
  EXPECT_EQ(PaperIdByName("nothing"), -1);
  // An id that no paper has gives -1 for the type and an empty name.
  EXPECT_EQ(PaperTypeOf(99), -1);
  EXPECT_EQ(PaperNameAt(99), "");
}

TEST_F(PrintListsTest, DamagedPaperFileIsReportedNeverOverwrittenAndSkipsTheValidation) {
  std::string bytes = PaperFile(10);
  // One wrong byte in the closing signature is enough to make the whole file count as damaged,
  // although its record is intact.
  bytes.back() = 'X';  // closing signature
  WriteBytes(Config("QUILLDEX.TPP"), bytes);
  const std::string layouts = LayoutFile(10, {{0, 3}});
  WriteBytes(Config("QUILLDEX.TPL"), layouts);
  WriteBytes(Config("00000000.TPL"), "objects");
  LoadPrintLists();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_NE(ui_.messages[0].text.find("QUILLDEX.TPP"), std::string::npos);
  // The stock papers stand in for the damaged list in memory only; the bytes compared below show
  // that they are not saved over the file.
  EXPECT_EQ(PaperCount(), 4);  // the stock list serves this action
  EXPECT_EQ(LayoutCount(), 1);
  FreePrintLists();
  // The comparison comes after FreePrintLists, so a write while freeing would be noticed too.
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPP")), bytes);
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPL")), layouts);
  EXPECT_EQ(ReadBytes(Config("00000000.TPL")), "objects");
}

TEST_F(PrintListsTest, MissingLibraryShowsString437AtEveryActionUntilItLoads) {
  NoStockLibrary();
  LoadPrintLists();
  EXPECT_EQ(PaperCount(), 0);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(437));
  FreePrintLists();
  // An empty list from a failed load is not kept: the new load tries the library again and shows
  // the message a second time.
  LoadPrintLists();
  EXPECT_EQ(ui_.messages.size(), 2u);
  FreePrintLists();
  UseStockKinds(DefaultStockKinds());
  LoadPrintLists();
  EXPECT_EQ(PaperCount(), 4);
  // The count stays at 2, as the load that finds the library adds no message.
  EXPECT_EQ(ui_.messages.size(), 2u);
}

TEST_F(PrintListsTest, ValidationDeletesLayoutsOnMissingPapersTheirReportsAndLinks) {
  WriteBytes(Config("QUILLDEX.TPP"), PaperFile(10));  // paper id 3 only
  // Layout 0 uses paper 3, which exists; layout 1 uses paper 8, which does not. Deleting layout 1
  // takes its object file along, then the report "Orphan" that prints with it, and last the link
  // to that report.
  WriteBytes(Config("QUILLDEX.TPL"), LayoutFile(10, {{0, 3}, {1, 8}}));
  WriteBytes(Config("00000000.TPL"), "kept");
  WriteBytes(Config("00000001.TPL"), "gone");
  WriteBytes(Config("QUILLDEX.TPQ"), ReportFile(10, {{"Kept", 0}, {"Orphan", 1}}));
  // The first link is written in small letters, and the third names a report that never existed.
  // Both end as string 353, the text for no report.
  Options().ReportLinks = {"orphan", "Kept", "Nothing"};
  LoadPrintLists();
  EXPECT_EQ(LayoutCount(), 1);
  EXPECT_EQ(LayoutAt(0)->Id, 0);
  EXPECT_EQ(QuickReportCount(), 1);
  EXPECT_EQ(QuickReportNameAt(0), "Kept");
  // Links are counted from 1 here but from 0 in ReportLinks, so link 1 is "orphan".
  EXPECT_EQ(ReportLink(1), LoadStr(353));
  EXPECT_EQ(ReportLink(2), "Kept");
  EXPECT_EQ(ReportLink(3), LoadStr(353));
  EXPECT_FALSE(FileExists(Config("00000001.TPL")));
  EXPECT_TRUE(FileExists(Config("00000000.TPL")));
  FreePrintLists();
  // The second load reads the files again and finds the shortened lists, so the deletions were
  // saved and not just made in memory.
  LoadPrintLists();  // what was saved
  EXPECT_EQ(LayoutCount(), 1);
  EXPECT_EQ(QuickReportCount(), 1);
}

TEST_F(PrintListsTest, DamagedReportFileIsReportedAndNothingIsValidatedOrSaved) {
  WriteBytes(Config("QUILLDEX.TPP"), PaperFile(10));
  // Layout 1 is on the missing paper 8, so a validation would delete it. That it stays in memory
  // and on disk proves that one damaged file stops the pass for all the lists.
  const std::string layouts = LayoutFile(10, {{1, 8}});
  WriteBytes(Config("QUILLDEX.TPL"), layouts);
  std::string reports = ReportFile(10, {{"R", 1}});
  // Three bytes less leave the closing signature incomplete.
  reports.resize(reports.size() - 3);
  WriteBytes(Config("QUILLDEX.TPQ"), reports);
  LoadPrintLists();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("QUILLDEX.TPQ"), std::string::npos);
  EXPECT_EQ(QuickReportCount(), 0);
  EXPECT_EQ(LayoutCount(), 1);  // not validated
  FreePrintLists();
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPL")), layouts);
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPQ")), reports);
}

TEST_F(PrintListsTest, ListsAreSharedWhileLoadedAndFreedByTheLast) {
  LoadPrintLists();
  TPaperList* first = PaperList();
  // A second load while the lists are in use returns the same objects and only adds a user. Each
  // load therefore needs its own FreePrintLists, and pointers into the lists hold until the last
  // one.
  LoadPrintLists();
  EXPECT_EQ(PaperList(), first);
  FreePrintLists();
  EXPECT_NE(PaperList(), nullptr);
  FreePrintLists();
  EXPECT_EQ(PaperList(), nullptr);
  EXPECT_EQ(LayoutList(), nullptr);
  EXPECT_EQ(QuickReportList(), nullptr);
}

TEST_F(PrintListsTest, LayoutFileOfVersion10RoundTripsAndVersion4HasNoGrid) {
  const std::string bytes = LayoutFile(10, {{4, 0}});
  WriteBytes(Config("QUILLDEX.TPL"), bytes);
  std::unique_ptr<TLayoutList> list;
  // The reader fills a list owned by the caller; the shared list changes only through
  // SetLayoutList.
  ASSERT_EQ(ReadLayoutListFile(list).State, TPrintFileState::Ok);
  EXPECT_EQ(list->NextId, 9);
  EXPECT_EQ(list->ReturnAddress, "Me\r\nHere");
  EXPECT_FALSE(list->GridOn);
  EXPECT_EQ(list->GridX, 4);
  EXPECT_EQ(list->PaletteWidth, 140);
  ASSERT_EQ(list->Count(), 1);
  const TLayout& l = *list->At(0);
  EXPECT_EQ(l.Id, 4);
  EXPECT_FALSE(l.Portrait);
  EXPECT_TRUE(l.HeaderOn);
  EXPECT_DOUBLE_EQ(l.HeaderHeight, 20);
  EXPECT_DOUBLE_EQ(l.FooterHeight, 15);
  EXPECT_EQ(l.GetPrinterName(), "<Default Printer>");
  // SaveLayoutList writes the shared list, so ownership has to move there first. The local pointer
  // is null afterwards and is filled anew by the next read.
  SetLayoutList(std::move(list));
  ASSERT_TRUE(SaveLayoutList());
  SetLayoutList(nullptr);
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPL")), bytes);

  WriteBytes(Config("QUILLDEX.TPL"), LayoutFile(4, {}));
  ASSERT_EQ(ReadLayoutListFile(list).State, TPrintFileState::Ok);
  // A file of version 4 says nothing about the grid, so it comes up switched on with a spacing of
  // 8 both ways.
  EXPECT_TRUE(list->GridOn);
  EXPECT_EQ(list->GridX, 8);
  EXPECT_EQ(list->GridY, 8);
  EXPECT_EQ(list->ReturnAddress, "Me\r\nHere");  // an intact empty list keeps its settings
}

TEST_F(PrintListsTest, DefaultReturnAddressJoinsTheTrimmedIniLines) {
  TIniFile ini(dir_.File("QUILLDEX.INI"));
  ini.WriteString("General", "Return Address 1", "  Ann Smith  ");
  ini.WriteString("General", "Return Address 3", "1 High Street");
  EXPECT_EQ(ReturnAddressFromIni(ini), "Ann Smith\r\n1 High Street");
}

TEST_F(PrintListsTest, LayoutIdsNameTheirFilesAndCopiesTakeTheNextId) {
  // The file name is the id in eight digits, filled with zeros.
  EXPECT_EQ(LayoutObjectFileName(12), Config("00000012.TPL"));
  SetLayoutList(std::make_unique<TLayoutList>());
  // A new layout takes NextId as its id, so "Five" gets 5. Raising NextId to 9 afterwards shows
  // that the copy takes the counter's value and not the source's id plus one.
  LayoutList()->NextId = 5;
  TLayout* five = AddLayout("Five", 2);
  five->PaperId = 3;
  LayoutList()->NextId = 9;
  TLayout* copy = CopyLayoutAsNew(*FindLayout(5));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Id, 9);
  EXPECT_EQ(copy->GetName(), "Five");
  EXPECT_EQ(copy->PaperId, 3);
  // Taking an id moves the counter on, so 9 is not given out twice.
  EXPECT_EQ(LayoutList()->NextId, 10);
  SetLayoutList(nullptr);
}

TEST_F(PrintListsTest, QuickReportFileRoundTripsAndVersion6HasTheDefaultOrder) {
  const std::string bytes = ReportFile(10, {{"Labels", 2}});
  WriteBytes(Config("QUILLDEX.TPQ"), bytes);
  std::unique_ptr<TQReportList> list;
  ASSERT_EQ(ReadQuickReportFile(list).State, TPrintFileState::Ok);
  ASSERT_EQ(list->Count(), 1);
  const TQReport& r = *list->At(0);
  EXPECT_EQ(r.Scope, 3);
  EXPECT_EQ(r.LayoutId, 2);
  EXPECT_DOUBLE_EQ(r.LastDate, 738010.5);
  EXPECT_EQ(r.Count, 2);
  EXPECT_EQ(r.LabelsMode, 1);
  EXPECT_TRUE(r.StartingLabelPrompt);
  EXPECT_EQ(r.SortField, 16);
  SetQuickReportList(std::move(list));
  ASSERT_TRUE(SaveQuickReports());
  EXPECT_EQ(ReadBytes(Config("QUILLDEX.TPQ")), bytes);
  SetQuickReportList(nullptr);

  WriteBytes(Config("QUILLDEX.TPQ"), ReportFile(6, {{"Old", 2}}));
  ASSERT_EQ(ReadQuickReportFile(list).State, TPrintFileState::Ok);
  // A version 6 record ends before the sort field; -1 stands for the default order.
  EXPECT_EQ(list->At(0)->SortField, -1);
  EXPECT_EQ(ReadQuickReportFile(list).State, TPrintFileState::Ok);

  ::unlink(Config("QUILLDEX.TPQ").c_str());
  // A missing file still yields a list, an empty one in place of the earlier contents, so callers
  // need no null check.
  EXPECT_EQ(ReadQuickReportFile(list).State, TPrintFileState::Missing);
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(PrintListsTest, CopiesAndLabelsBelowOneCountAsOne) {
  TQReport r("R");
  // A negative or zero count in a report still prints one copy; from 1 upwards the count is used
  // as it is.
  for (int count : {-5, 0, 1}) {
    r.Count = count;
    EXPECT_EQ(r.EffectiveCount(), 1);
  }
  r.Count = 4;
  EXPECT_EQ(r.EffectiveCount(), 4);
}

TEST_F(PrintListsTest, LinkingTheOtherButtonsReportExchangesTheTwoLinks) {
  Options().ReportLinks = {"R", "S", LoadStr(353)};
  // Button 1 holds "R", so it takes over what button 2 had: R, S, none becomes S, R, none. One
  // report is thus never on two buttons.
  SetReportLink(2, "R");
  EXPECT_EQ(ReportLink(2), "R");
  EXPECT_EQ(ReportLink(1), "S");
  // The exchange works with an unused button too: button 3 gets "R" and button 2 its "none",
  // giving S, none, R.
  SetReportLink(3, "R");
  EXPECT_EQ(ReportLink(3), "R");
  // Only links that name "R" are cleared, here button 3; "S" on button 1 stays.
  ResetReportLinksTo("R");
  EXPECT_EQ(ReportLink(2), LoadStr(353));
  EXPECT_EQ(ReportLink(3), LoadStr(353));
  EXPECT_EQ(ReportLink(1), "S");
}

}  // namespace
