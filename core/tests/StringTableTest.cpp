/*
 * Holds the numbered text table to its order, its ranges and its exact wording, and then checks
 * the two routines that read it. The early tests walk the raw entries, the later ones go through
 * LoadStr, HasStr and FmtLoadStr as callers do. A number without an entry is not an error: it
 * yields an empty text, so a lost string would show only as a blank. That is why whole number
 * ranges are probed as well as single texts.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/Strings.h"
#include "resources/StringTable.h"

namespace {

TEST(StringTable, IsSortedByNumberWithoutDuplicates) {
  const auto table = StringTableEntries();
  // The loops below would pass without checking anything on an empty table.
  ASSERT_FALSE(table.empty());
  // Each entry is compared with the one before it, so the loop starts at 1. Strictly smaller rules
  // out equal numbers as well as wrong order.
  for (std::size_t i = 1; i < table.size(); ++i)
    EXPECT_LT(table[i - 1].id, table[i].id) << "entry " << i << " (string " << table[i].id << ")";
  for (const auto& e : table) EXPECT_NE(e.text, nullptr) << "string " << e.id;
}

// Both ends of each range belong to it. When a new block of texts is added, its range has to be
// added here too, or a gap in it goes unnoticed by this test.
TEST(StringTable, CoversEveryNumberRangeTheProgramLoads) {
  for (int id = 1000; id <= 1014; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 2000; id <= 2007; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 3000; id <= 3005; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 3050; id <= 3061; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 3100; id <= 3109; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 328; id <= 332; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 18; id <= 59; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 295; id <= 312; ++id) EXPECT_TRUE(HasStr(id)) << id;
  for (int id = 451; id <= 459; ++id) EXPECT_TRUE(HasStr(id)) << id;
}

// One expected text for one string number; the comparison is exact, including capitals, blanks and
// line breaks.
struct SpotCheck {
  int id;
  const char* text;
};

// Texts as the program must show them, letter for letter (typos and trailing blanks included).
const SpotCheck kSpotChecks[] = {
    {1, " Velmo Address - %S"},
    {3, "Address Book %s could not be located"},
    {9, "&Address"},
    {13, "&Documents"},
    {16, "File Missing: LEGACYRD.DLL \n\nUnable to Load Conversion Library. Reinstall Velmo Address."},
    {17, "<No Index Specified>"},
    {24, "Call Duration"},
    {36, "Notes"},
    {41, "<Untitled>"},
    {54,
     "This Event will have its Frequency set to \"Note Only\" and will be marked as completed as it has "
     "passed it's Scheduled Until Date"},
    {59, "Outstanding"},
    {78, "%D Outstanding Reminders"},
    {81, " Loading Address Book..."},
    {82, " (Locked)"},
    {106, "View the "},
    {127,
     "The Word Processor Specified, \"%s\", is not Running \n\nPlease Start the Application and Retry "
     "the Request"},
    {131, " No Events for "},
    {133, " %d Events for "},
    {148, "Cannot Allocate the I/O Queues"},
    {153, "An unknown error was detected whilst initialising the Modem"},
    {210,
     "Date Entered is Outside the Supported Date Range \n\nPlease Enter a Date the falls between the "
     "years 1900 and 2100"},
    {224,
     "The Entry associated with this Call could not be located within the Address Book, possibly due to "
     "the entry being Deleted (?) \n\nThe Call Log request has been terminated"},
    {229, "Word Processor:\t%s \n\nPlease confirm you wish to Delete the above Word Processor"},
    {235, "Please Confirm the Deletion of %s: %s \n\n%s"},
    {267, "Telephone Logs"},
    {272, "All Entries"},
    {279, "Import to Diary "},
    {282, "A Descriptive Name for the Word Processor must be specifed\n\nPlease specify before continuing"},
    {295, "Microsoft Notepad"},
    {296, "Notepad"},
    {309, "Symantec Q&A Write"},
    {312, "WordExpress"},
    {318,
     "Address Book: %s \n\nUnable to action Request, as the Address Book is currently being Updated.\n"
     "Please complete the outstanding Update and try again"},
    {321, "Document File: \t%s \nFile Location: \t%s\n\nError: %d -- "},
    {328, "Warning - Please Note"},
    {332, "Unknown Message Type"},
    {352, "Print First Linked Quick Report|Quick Report:  "},
    {394, "%f Inches x %f Inches"},
    {395, "%.0f mm x %.0f mm"},
    {396, "%s  (%s)  [%D x %d]"},
    {403,
     "Open of Page Layout \"%S\" Failed.\n\nUnable to located the associated Paper Size, as the Paper "
     "Size has been deleted from the System."},
    {422, "All Entires in the Address Book"},
    {432, "Page Layout Maintainance"},
    {445,
     "The Print Facility is not available when generated from the Page Designer as Velmo Address cannot "
     "identify which entries you require to print. \n\nIf you wish to print using this Layout, please use "
     "the Print Command of the Address Book or Diarys File Menu."},
    {451, "Freeform Address "},
    {452, "Separate Address Fields (as Velmo Address V2.x) "},
    {455, "?"},
    {459,
     "You have selected to change the Address Format from \"Freeform Address\".\n\nIt should be noted that "
     "the new format only supports 5 lines of Address text. Any Address using this Template will be "
     "truncated to 5 lines.\n\nDo you wish to continue ?"},
    {1000, "Request Denied"},
    {1002, "Create Required File ?"},
    {1008, "Function not Set-up"},
    {1014, "Adjusting Options"},
    {2000, "Graphic Image"},
    {2007, "Page Number"},
    {3003, "Return Mail Address"},
    {3005, "Sort Character"},
    {3050, "Entry Name"},
    {3061, "Sort Character"},
    {3100, "Entry Called"},
    {3109, "Sort Character"},
};

TEST(StringTable, TextsAreLetterForLetter) {
  // LoadStr returns the stored text without formatting it, so placeholders such as %s and %S are
  // compared as they stand.
  for (const auto& c : kSpotChecks) EXPECT_EQ(LoadStr(c.id), c.text) << "string " << c.id;
}

TEST(StringTable, TextsAreWindows1252WithRealControlCharacters) {
  // Line breaks and tabs are real characters, never a backslash and a letter.
  for (const auto& e : StringTableEntries()) {
    const std::string text = e.text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << "string " << e.id;
    EXPECT_EQ(text.find('\r'), std::string::npos) << "string " << e.id;
  }
  EXPECT_EQ(LoadStr(294), "Delete Address Book Entry for:\n\n%s");
  // "Word Processor:" has 15 characters, so the sixteenth is the tab.
  EXPECT_EQ(LoadStr(229).substr(0, 16), "Word Processor:\t");
}

// Accepts a percent sign, an optional point with digits, and one of the letters s, S, d, D or f.
// For "%.0f" j passes the point and the 0 and stops at f. A width as in "%5d" or a doubled percent
// sign fails the test.
TEST(StringTable, EveryFormatSpecifierIsOneTheFormatterKnows) {
  for (const auto& e : StringTableEntries()) {
    const std::string t = e.text;
    for (std::size_t i = t.find('%'); i != std::string::npos; i = t.find('%', i + 1)) {
      std::size_t j = i + 1;
      if (j < t.size() && t[j] == '.') {
        ++j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
      }
      // A percent sign at the end of a text has no letter after it. The test stops there, before
      // t[j] is looked up.
      ASSERT_LT(j, t.size()) << "string " << e.id;
      EXPECT_NE(std::string("sSdDf").find(t[j]), std::string::npos) << "string " << e.id << ": " << t;
      // The search goes on behind the letter just checked, so each specifier is looked at once.
      i = j;
    }
  }
}

// The numbers lie below, between and beyond the used blocks: 460 follows 451 to 459, and 999 and
// 1015 enclose 1000 to 1014. HasStr tells a missing number from an entry whose text is empty,
// which LoadStr alone cannot.
TEST(StringTable, MissingNumbersGiveTheEmptyText) {
  EXPECT_EQ(LoadStr(0), "");
  EXPECT_EQ(LoadStr(-1), "");
  EXPECT_EQ(LoadStr(15), "");
  EXPECT_EQ(LoadStr(460), "");
  EXPECT_EQ(LoadStr(999), "");
  EXPECT_EQ(LoadStr(1015), "");
  EXPECT_EQ(LoadStr(99999), "");
  EXPECT_FALSE(HasStr(460));
  EXPECT_TRUE(HasStr(1));
  EXPECT_TRUE(HasStr(3109));
}

TEST(StringTable, FmtLoadStrFormatsTheNumberedText) {
  EXPECT_EQ(FmtLoadStr(3, {"C:\\DATA\\BOOK.ADR"}), "Address Book C:\\DATA\\BOOK.ADR could not be located");
  // %S is filled in just like %s, and the leading blank of the table text is kept.
  EXPECT_EQ(FmtLoadStr(1, {"3.0"}), " Velmo Address - 3.0");
  EXPECT_EQ(FmtLoadStr(78, {12}), "12 Outstanding Reminders");
  EXPECT_EQ(FmtLoadStr(405, {2, 7}), "Page 2 of 7");
  // Without a precision %f gives two decimals, so 8.5 becomes 8.50; the %.0f of the next text
  // rounds to whole numbers, 215.9 to 216 and 279.4 to 279.
  EXPECT_EQ(FmtLoadStr(394, {8.5, 11.0}), "8.50 Inches x 11.00 Inches");
  EXPECT_EQ(FmtLoadStr(395, {215.9, 279.4}), "216 mm x 279 mm");
  // %D and %d both give plain decimal numbers, and arguments of different types are taken strictly
  // in the order of the text.
  EXPECT_EQ(FmtLoadStr(396, {"Text", "1.25 Inches x 0.50 Inches", 120, 48}),
            "Text  (1.25 Inches x 0.50 Inches)  [120 x 48]");
  EXPECT_EQ(FmtLoadStr(321, {"LETTER.DOC", "C:\\DOCS", 31}),
            "Document File: \tLETTER.DOC \nFile Location: \tC:\\DOCS\n\nError: 31 -- ");
  // A text from a file or the user is an argument: its own % signs stay as they are.
  EXPECT_EQ(FmtLoadStr(107, {"100%D.ADR"}), "Search Address Book: 100%D.ADR");
  // Too few arguments: the rest of the text stays literal.
  EXPECT_EQ(FmtLoadStr(405, {3}), "Page 3 of %d");
  // With no text to fill in, the argument is dropped and the result stays empty.
  EXPECT_EQ(FmtLoadStr(9999, {1}), "");
}

}  // namespace
