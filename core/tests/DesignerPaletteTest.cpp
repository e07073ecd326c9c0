// The designer's palettes: the items each data source offers under the book's captions or the
// stored defaults, and which buttons stay down together.
#include <gtest/gtest.h>

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DesignerPalette.h"
#include "core/LayoutObjects.h"
#include "core/ProgramSettings.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"

namespace {

// Gives each test a configuration directory of its own, so defaults that a test saves do not reach
// another test. Both members exist before SetUp runs, so the options are already guarded when the
// directory is changed.
class DesignerPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { Options().ConfigDirectory = dir_.Path().string(); }
  // No test creates this file, so the palette has to fall back on its built-in names.
  std::string MissingDefaults() const { return dir_.File("none.def"); }
  // Declared before dir_, so it is destroyed after the temporary directory.
  TScopedOptions savedOptions_;
  TTempDir dir_;
};

// The kinds are plain numbers here, so renumbering the ok constants makes these tests fail.
struct TExpectedItem {
  int code;
  int kind;
  const char* name;
};

// Compares by position, so the order of the items counts as well as their content.
void ExpectItems(const std::vector<TLayoutRecord>& items, const std::vector<TExpectedItem>& expected) {
  // A failed ASSERT returns from this helper only: the loop cannot run past the shorter list, and
  // the calling test goes on.
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(items[i].Code, expected[i].code);
    EXPECT_EQ(items[i].Kind, expected[i].kind);
    EXPECT_EQ(items[i].Caption, expected[i].name);
  }
}

// The first argument picks the data source: 1 for entries, 2 for reminders, 3 for call logs and 4
// for diary events. The codes are the positions in the list, and only codes 5 and 16 are
// multi-line. The five undefined fields are still offered, each under its own code.
TEST_F(DesignerPaletteTest, EntriesWithoutABookOfferTheNineteenDefaultFields) {
  ExpectItems(DataPaletteItems(1, nullptr, MissingDefaults()), {{0, 0, "Title"},
                                                                {1, 0, "First Name"},
                                                                {2, 0, "Surname"},
                                                                {3, 0, "Position"},
                                                                {4, 0, "Company"},
                                                                {5, 1, "Address"},
                                                                {6, 0, "Home"},
                                                                {7, 0, "Work"},
                                                                {8, 0, "Mobile"},
                                                                {9, 0, "Fax"},
                                                                {10, 0, "Salutation"},
                                                                {11, 0, "Undefined"},
                                                                {12, 0, "Undefined"},
                                                                {13, 0, "Undefined"},
                                                                {14, 0, "Undefined"},
                                                                {15, 0, "Undefined"},
                                                                {16, 1, "Notes"},
                                                                {17, 0, "Sort String"},
                                                                {18, 0, "Sort Character"}});
}

TEST_F(DesignerPaletteTest, EntriesWithABookTakeItsCaptionsAndNameEmptyOnesByCode) {
  auto book = NewBook(dir_.File("Friends.adr"));
  // The two indexes do not run in the order of the codes: 0, 3 is code 10, while 1, 6 is code 9.
  // The checks below therefore use the code as the index into the items.
  SetTemplateFieldCaption(*book, 0, 1, "Given Name");  // code 1
  SetTemplateFieldCaption(*book, 1, 2, "Street");      // code 5
  // A caption of spaces alone counts as empty, just like the one of no length below.
  SetTemplateFieldCaption(*book, 0, 3, "   ");         // code 10
  SetTemplateFieldCaption(*book, 1, 6, "");            // code 9
  const auto items = DataPaletteItems(1, book.get(), MissingDefaults());
  // Has to stop the test on a wrong size, because the items are indexed directly afterwards.
  ASSERT_EQ(items.size(), 17u);  // the sort fields belong to printing without a book
  EXPECT_EQ(items[1].Caption, "Given Name");
  EXPECT_EQ(items[5].Caption, "Street");
  // The kind belongs to the code and not to the caption, so a renamed address stays multi-line.
  EXPECT_EQ(items[5].Kind, okMultiLineField);
  // The code is padded to two digits in the replacement name.
  EXPECT_EQ(items[9].Caption, "Field 09");
  EXPECT_EQ(items[10].Caption, "Field 10");
  EXPECT_EQ(items[16].Kind, okMultiLineField);
}

TEST_F(DesignerPaletteTest, EmptyDefaultNamesReadUnlabled) {
  // The defaults file a book saves with two captions blanked.
  auto book = NewBook(dir_.File("Defaults.adr"));
  SetTemplateFieldCaption(*book, 0, 0, "");  // code 0
  SetTemplateFieldCaption(*book, 0, 9, "");  // code 16
  // The file must be written before the palette is asked, since the call below gets no book and
  // can learn of the blank captions only from the file.
  ASSERT_TRUE(book->SaveDefaults());
  const auto items = DataPaletteItems(1, nullptr, BookDefaultsFileName());
  ASSERT_EQ(items.size(), 19u);
  // An empty name from the defaults file gets another replacement than one from a book, which
  // would read Field 00. The text is compared letter for letter, in this spelling.
  EXPECT_EQ(items[0].Caption, "[00] Unlabled");
  EXPECT_EQ(items[16].Caption, "[16] Unlabled");
  // Captions that were not blanked come through the file unchanged.
  EXPECT_EQ(items[1].Caption, "First Name");
}

// Dates have kind 7 and times kind 9 in the three lists. Codes count from 0 within each source, so
// the same caption can have different codes: Scheduled Date is 1 for reminders and 0 for diary
// events. A code therefore means nothing without its source.
TEST_F(DesignerPaletteTest, RemindersCallLogsAndDiaryEventsHaveTheirFixedLists) {
  ExpectItems(DataPaletteItems(2, nullptr, MissingDefaults()), {{0, 0, "Entry Name"},
                                                                {1, 7, "Scheduled Date"},
                                                                {2, 9, "Alarm Time"},
                                                                {3, 0, "Description"},
                                                                {4, 0, "Priority"},
                                                                {5, 0, "Frequency"},
                                                                {6, 0, "Frequency Period"},
                                                                {7, 7, "Scheduled Until"},
                                                                {8, 0, "Advance Warning"},
                                                                {9, 0, "Notes"},
                                                                {10, 0, "Sort String"}});
  ExpectItems(DataPaletteItems(3, nullptr, MissingDefaults()), {{0, 0, "Entry Called"},
                                                                {1, 0, "Number Called"},
                                                                {2, 7, "Date Started"},
                                                                {3, 9, "Time Started"},
                                                                {4, 7, "Date Finished"},
                                                                {5, 9, "Time Finished"},
                                                                {6, 0, "Call Duration"},
                                                                {7, 0, "Comments"},
                                                                {8, 0, "Sort String"}});
  // The reminder list without Entry Name and Sort String, which moves each remaining code down by
  // one.
  ExpectItems(DataPaletteItems(4, nullptr, MissingDefaults()), {{0, 7, "Scheduled Date"},
                                                                {1, 9, "Alarm Time"},
                                                                {2, 0, "Description"},
                                                                {3, 0, "Priority"},
                                                                {4, 0, "Frequency"},
                                                                {5, 0, "Frequency Period"},
                                                                {6, 7, "Scheduled Until"},
                                                                {7, 0, "Advance Warning"},
                                                                {8, 0, "Notes"}});
  // An unknown source gives an empty list and not the fields of another source.
  EXPECT_TRUE(DataPaletteItems(-1, nullptr, MissingDefaults()).empty());
}

TEST_F(DesignerPaletteTest, ObjectPaletteAddsTheRecordDatesAndReturnAddressForEntriesOnly) {
  // Code and kind differ here: the code is the place in the palette, the kind says what is drawn.
  // Text has code 4 and kind 2.
  const std::vector<TExpectedItem> common = {
      {0, 3, "Graphic Image"}, {1, 4, "Vertical Line"}, {2, 5, "Horizontal Line"}, {3, 6, "Rectangle"},
      {4, 2, "Text"},          {5, 8, "Date Printed"},  {6, 10, "Time Printed"},   {7, 15, "Page Number"}};
  for (int source : {2, 3, 4}) ExpectItems(ObjectPaletteItems(source), common);
  // The additions follow the common eight, so codes 0 to 7 mean the same object for each source.
  std::vector<TExpectedItem> entries = common;
  entries.insert(entries.end(), {{8, 11, "Record Created"},
                                 {9, 12, "Record Updated"},
                                 {10, 13, "Record Last Called"},
                                 {11, 14, "Return Mail Address"}});
  ExpectItems(ObjectPaletteItems(1), entries);
}

// Presses on a palette of data fields and objects (each press toggles its button first, as the
// buttons do), and the buttons down afterwards.
TEST(DesignerPaletteButtons, DataFieldsCombineAndEveryOtherItemStandsAlone) {
  // First Name, Surname, Address, a date field, Rectangle, Text.
  const std::vector<int> kinds = {okDataField, okDataField, okMultiLineField, okDate, okRectangle, okStaticText};
  // Presses and down hold indexes into kinds, and down has to be in ascending order because the
  // result is collected that way.
  struct TCase {
    const char* name;
    std::vector<int> presses;
    std::vector<int> down;
  };
  const TCase cases[] = {
      {"two single-line fields", {0, 1}, {0, 1}},
      {"single- and multi-line fields", {0, 2}, {0, 2}},
      {"a rectangle releases a field", {0, 4}, {4}},
      {"a field releases a rectangle", {4, 1}, {1}},
      {"a date stands alone", {0, 1, 3}, {3}},
      {"a field releases the date", {3, 0}, {0}},
      {"two objects", {4, 5}, {5}},
      {"a second press releases only that one", {0, 1, 0}, {1}},
      {"everything released", {0, 0}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> down(kinds.size(), false);
    for (int press : c.presses) {
      // The toggle comes before the call, so the function sees the new state of the pressed
      // button. For the presses 0, 1, 3 the last call gets 0, 1 and 3 down and leaves only 3.
      down[static_cast<std::size_t>(press)] = !down[static_cast<std::size_t>(press)];
      // The result is the input of the next press, so a case tests the whole sequence and not
      // single presses.
      down = PaletteDownAfterPress(kinds, down, press);
    }
    std::vector<int> downButtons;
    for (std::size_t i = 0; i < down.size(); ++i)
      if (down[i]) downButtons.push_back(static_cast<int>(i));
    EXPECT_EQ(downButtons, c.down);
  }
  // Index 7 lies outside both the six kinds and the two states, and such a press changes nothing.
  // The list of states may also be shorter than the list of kinds.
  EXPECT_EQ(PaletteDownAfterPress(kinds, {true, true}, 7), (std::vector<bool>{true, true}));
}

}  // namespace
