// The choices that the print wizard and the quick-report editor share: the sort lines of a book
// with their sort fields, and the check of a date range.
#include <gtest/gtest.h>

#include "core/Address.h"
#include "core/BookDefinitions.h"
#include "core/DateRangeCheck.h"
#include "core/DateTime.h"
#include "core/ReportSortFields.h"
#include "core/Strings.h"
#include "core/tests/support/BookFixture.h"

namespace {

class ReportChoicesTest : public BookFixture {};

TEST_F(ReportChoicesTest, SortLinesFollowTheCaptionsAndThePostalFormat) {
  TCaptions captions{"Pos", "Firm", "", "T1", "T2", "T3", "T4", "", "", ""};
  TShowFlags shows{};
  shows.fill(true);
  StoreTemplate(Book(), 1, "Home", captions, shows, true, false, fmtUSPostal, false);
  // An empty caption still gets a line, named by its one-based field number; the spelling in the
  // expected text has to match the produced string exactly.
  SetTemplateFieldCaption(Book(), 0, 0, "");
  const std::vector<std::string> lines = ReportSortCaptions(Book());
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Field: 01 - Unlabled");
  EXPECT_EQ(lines[3], "Pos");
  EXPECT_EQ(lines[4], "Firm");
  EXPECT_EQ(lines[5], "T1");  // address field 2 (the address itself) has no line
  EXPECT_EQ(lines[8], "T4");
  EXPECT_EQ(lines[15], "Address - Line 1");
  EXPECT_EQ(lines[17], "Address - City");
  EXPECT_EQ(lines[19], "Address - Zip");

  // Storing template 1 again changes only the postal format, so the last of the five address
  // lines, 15 to 19, shows which naming is in use.
  StoreTemplate(Book(), 1, "Home", captions, shows, true, false, fmtUKPostal, false);
  EXPECT_EQ(ReportSortCaptions(Book()).back(), "Address - Post Code");
  StoreTemplate(Book(), 1, "Home", captions, shows, true, false, fmtFreeform, false);
  EXPECT_EQ(ReportSortCaptions(Book()).back(), "Address - Line 5");
}

TEST_F(ReportChoicesTest, SortFieldsOfLines) {
  struct Case {
    int line, field;
  };
  for (Case c : {Case{-1, -1}, {0, 0}, {4, 4}, {5, 6}, {15, 16}, {19, 20}}) {
    EXPECT_EQ(SortFieldOfCaptionLine(c.line), c.field) << c.line;
    if (c.line >= 0) {
      EXPECT_EQ(CaptionLineOfSortField(c.field, 20), c.line) << c.field;
    }
  }
  for (int field : {-1, 5, 21, 500, -7}) EXPECT_EQ(CaptionLineOfSortField(field, 20), -1) << field;
}

TEST_F(ReportChoicesTest, DateRanges) {
  struct Case {
    const char* name;
    const char* first;
    const char* last;
    int message, box;
  };
  // Message 0 means the range is accepted, and box tells which date is at fault, 0 for the first
  // and 1 for the last. Both limits belong to the valid range, equal dates are fine, and a
  // reversed pair is blamed on the last date. Dates read day first, so 02/01/2000 is the day after
  // 01/01/2000.
  const Case cases[] = {
      {"the limits", "01/01/1900", "31/12/2100", 0, 0},         {"one day", "10/03/2024", "10/03/2024", 0, 0},
      {"first unreadable", "32/01/2024", "01/01/2024", 212, 0}, {"last unreadable", "01/01/2024", "tomorrow", 212, 1},
      {"first too early", "31/12/1899", "01/01/2000", 210, 0},  {"last too late", "01/01/2000", "01/01/2101", 210, 1},
      {"reversed", "02/01/2000", "01/01/2000", 260, 1},
  };
  for (const Case& c : cases) {
    const TDateRangeCheck check = CheckDateRange(c.first, c.last);
    EXPECT_EQ(check.Message, c.message) << c.name;
    // The box has a meaning only along with a message, so accepted ranges leave it unchecked.
    if (c.message) {
      EXPECT_EQ(check.Box, c.box) << c.name;
    }
  }
  const TDateRangeCheck ok = CheckDateRange("01/01/1900", "31/12/2100");
  EXPECT_DOUBLE_EQ(ok.First, EncodeDate(1900, 1, 1));
  EXPECT_DOUBLE_EQ(ok.Last, EncodeDate(2100, 12, 31));
  EXPECT_EQ(CheckDateRange("x", "y").Text(), FmtLoadStr(212, {"DD/MM/YYYY"}));
}

}  // namespace
