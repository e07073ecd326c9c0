// What the designer enables and ticks for its state, the commands chosen by sender names, the
// status texts of the selection and paper, and where the rulers mark the selection.
#include <gtest/gtest.h>

#include <map>

#include "core/CommonText.h"
#include "core/DesignerSelection.h"
#include "core/DesignerState.h"
#include "core/LayoutObjects.h"
#include "core/PaperList.h"

namespace {

using TButtons = std::map<std::string, std::pair<bool, bool>>;  // name: enabled, down

// Keyed by button name, so a repeated name keeps its last entry. Looking up an absent name with []
// creates {false, false}: a missing button passes a check for disabled and fails one for enabled.
TButtons ButtonsOf(const TDesignerState& state) {
  TButtons buttons;
  for (const TToolButtonState& b : DesignerToolButtonStates(state)) buttons[b.Name] = {b.Enabled, b.Down};
  return buttons;
}

// The counts go into Selected in the order body, header, footer, the order in which
// SelectedSection and DescribedSection take them too. PreviewSource keeps its default, so the
// preview button stays disabled until a test sets it.
TDesignerState WithSelection(int body, int header = 0, int footer = 0) {
  TDesignerState s;
  s.LayoutCurrent = s.LayoutsExist = true;
  s.Selected = {body, header, footer};
  return s;
}

TEST(DesignerState, WithoutALayoutOnlyOpenIsOffered) {
  TDesignerState state;
  state.LayoutsExist = true;
  // Preview source and borders are switched on to show that neither enables a button while no
  // layout is current.
  state.PreviewSource = true;
  state.ShowBorders = true;
  for (const auto& [name, value] : ButtonsOf(state)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(value.first, name == "LayoutOpenBtn");
  }
  // With no layouts to choose from, the open button is disabled as well.
  EXPECT_FALSE(ButtonsOf(TDesignerState{})["LayoutOpenBtn"].first);
  const TDesignerMenuStates menus = DesignerMenuStates(state);
  EXPECT_FALSE(menus.AlignText || menus.AlignObjects || menus.Delete || menus.Size || menus.ChangeFont ||
               menus.PropertyEditor || menus.Stacking);
}

// The number of selected objects decides: aligning objects needs two or more, font and delete need
// at least one, the property editor exactly one. The cases place the objects in different sections
// to show that the section makes no difference.
TEST(DesignerState, ButtonsAndMenusFollowTheSelection) {
  struct TCase {
    const char* name;
    TDesignerState state;
    bool align, fontDelete, editor;
  };
  const TCase cases[] = {
      {"nothing selected", WithSelection(0), false, false, false},
      {"one body object", WithSelection(1), false, true, true},
      {"two body objects", WithSelection(2), true, true, false},
      {"one footer object", WithSelection(0, 0, 1), false, true, true},
      {"many header objects", WithSelection(0, 32767), true, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TButtons b = ButtonsOf(c.state);
    for (const char* edge : {"LeftEdges2", "RightEdges2", "Tops2", "Bottoms2"}) EXPECT_EQ(b[edge].first, c.align);
    EXPECT_EQ(b["Font2"].first, c.fontDelete);
    EXPECT_EQ(b["Del2"].first, c.fontDelete);
    EXPECT_EQ(b["Editor2"].first, c.editor);
    // These buttons don't depend on the selection, so they must be enabled in the empty case too.
    for (const char* always :
         {"SaveBtn", "LayoutCloseBtn", "Borders2", "JustifyLeft2", "JustifyRight2", "JustifyCenter2"})
      EXPECT_TRUE(b[always].first) << always;
    const TDesignerMenuStates m = DesignerMenuStates(c.state);
    EXPECT_EQ(m.AlignObjects, c.align);
    EXPECT_EQ(m.ChangeFont, c.fontDelete);
    EXPECT_EQ(m.Delete, c.fontDelete);
    EXPECT_EQ(m.Size, c.fontDelete);
    EXPECT_EQ(m.Stacking, c.fontDelete);
    EXPECT_EQ(m.PropertyEditor, c.editor);
    EXPECT_TRUE(m.AlignText);
  }
}

TEST(DesignerState, DownStatesShowBordersAndTextAlignmentAndPreviewNeedsASource) {
  // Alignment runs left 0, right 1, centre 2, so centre is the last value and not the middle one.
  for (int alignment : {0, 1, 2}) {
    TDesignerState s = WithSelection(0);
    s.Alignment = alignment;
    // Borders are on for alignment 1 and off for 0 and 2, so one loop covers both values.
    s.ShowBorders = alignment == 1;
    TButtons b = ButtonsOf(s);
    EXPECT_EQ(b["JustifyLeft2"].second, alignment == 0);
    EXPECT_EQ(b["JustifyRight2"].second, alignment == 1);
    EXPECT_EQ(b["JustifyCenter2"].second, alignment == 2);
    EXPECT_EQ(b["Borders2"].second, s.ShowBorders);
    const TDesignerMenuStates m = DesignerMenuStates(s);
    // The index into JustifyChecked is the alignment value itself, and exactly one entry is
    // ticked.
    EXPECT_EQ(m.JustifyChecked, (std::array<bool, 3>{alignment == 0, alignment == 1, alignment == 2}));
    EXPECT_EQ(m.ShowBordersChecked, s.ShowBorders);
  }
  TDesignerState s = WithSelection(0);
  EXPECT_FALSE(ButtonsOf(s)["PreviewBtn"].first);
  s.PreviewSource = true;
  EXPECT_TRUE(ButtonsOf(s)["PreviewBtn"].first);
}

TEST(DesignerState, CommandsActOnTheFooterFirstAndTheTextDescribesTheHeaderFirst) {
  EXPECT_EQ(SelectedSection({0, 0, 0}), -1);
  EXPECT_EQ(DescribedSection({0, 0, 0}), -1);
  // Commands look at footer, body, header in that order; the description looks at header, body,
  // footer. So {2, 1, 0} is a body command although a header object is selected, and {2, 0, 3} is
  // described by the body.
  EXPECT_EQ(SelectedSection({1, 1, 1}), dsFooter);
  EXPECT_EQ(DescribedSection({1, 1, 1}), dsHeader);
  EXPECT_EQ(SelectedSection({2, 1, 0}), dsBody);
  EXPECT_EQ(DescribedSection({2, 0, 3}), dsBody);
}

TEST(DesignerState, SenderNamesChooseTheCommand) {
  // The digit at the end belongs to the name: "Tops1" gives mode 1, the bare "Tops" gives 0, which
  // means no alignment.
  const std::pair<const char*, int> align[] = {{"Tops1", 1}, {"Bottoms2", 2}, {"LeftEdges3", 3}, {"RightEdges2", 4},
                                               {"N4", 0},    {"Tops", 0},     {"", 0},           {"RightEdges", 0}};
  for (auto [name, mode] : align) EXPECT_EQ(AlignModeOfSender(name), mode) << name;
  // No match is -1 here and not 0, because 0 already stands for left.
  const std::pair<const char*, int> justify[] = {
      {"JustifyLeft2", 0}, {"JustifyRight1", 1}, {"JustifyCenter3", 2}, {"N4", -1}, {"JustifyLeft", -1}};
  for (auto [name, a] : justify) EXPECT_EQ(JustifyOfSender(name), a) << name;
  EXPECT_EQ(JustifyButtonName(2), "JustifyCenter2");
  EXPECT_EQ(JustifyButtonName(3), "");
  EXPECT_TRUE(BringsToFront("BringtoFront1"));
  EXPECT_TRUE(BringsToFront("BringtoFront3"));
  // The suffix matters: 1 and 3 bring to front, 2 does not, so comparing the beginning of the name
  // would not be enough.
  EXPECT_FALSE(BringsToFront("BringtoFront2"));
  EXPECT_FALSE(BringsToFront("SendtoBack1"));
}

TEST(DesignerSelectionText, ObjectTexts) {
  const std::tuple<const char*, int, TSelectedObject, const char*> cases[] = {
      {"none", 0, {}, "No Objects Selected"},
      {"static text", 1, {okStaticText, 1, "Hello"}, "Static Text Object"},
      {"one field", 1, {okDataField, 1, "Surname"}, "Surname Object"},
      {"a date", 1, {okDatePrinted, 1, "Date Printed"}, "Date Printed Object"},
      {"merged fields", 1, {okDataField, 2, "First Name"}, "Merged Data Object"},
      {"several", 3, {okDataField, 1, "Surname"}, "3 Objects Selected"},
  };
  // The count is looked at first, and the object matters for a count of one. Two fields in one
  // object make it merged, whatever its text; static text hides its content.
  for (const auto& [name, count, first, text] : cases) EXPECT_EQ(SelectionObjectText(count, first), text) << name;
}

TEST(DesignerSelectionText, SizesInThePapersUnitsAndPixels) {
  // The conversion uses this global resolution, so it is fixed here to make 96 pixels one inch.
  SetScreenPixelsPerInch(96, 96);
  TPaper metric("A4", 1, ptListing);
  metric.Units = puMillimetres;
  TPaper inches("Letter", 2, ptListing);
  inches.Units = puInches;
  // The handle of a 96 × 48 pixel object: one inch by half an inch.
  const TPixelRect handle{8, 8, 101, 53};
  // The handle is 5 pixels larger than its object both ways, so 101 x 53 gives 96 x 48. At 96 per
  // inch that is 25.4 by 12.7 mm, rounded to 25 and 13.
  EXPECT_EQ(SelectionStatsText("Surname Object", handle, &metric), "Surname Object  (25 mm x 13 mm)  [96 x 48]");
  EXPECT_EQ(SelectionStatsText("2 Objects Selected", handle, &inches),
            "2 Objects Selected  (1.00 Inches x 0.50 Inches)  [96 x 48]");
  EXPECT_EQ(SelectionStatsText("Surname Object", handle, nullptr), "");
}

TEST(DesignerSelectionText, PaperSizesOfLabelsAndSheetsPortraitAndLandscape) {
  TPaper labels("Labels", 1, ptLabelSheet);
  labels.Units = puMillimetres;
  labels.SheetWidth = 210;
  labels.SheetHeight = 297;
  // A label sheet reports the size of one label and not of the sheet: 63.5 and 38.1 round to 64
  // and 38.
  labels.LabelWidth = 63.5;
  labels.LabelHeight = 38.1;
  TPaper sheet("Letter", 2, ptListing);
  sheet.Units = puInches;
  sheet.SheetWidth = 8.5;
  sheet.SheetHeight = 11;
  TPaper broken("Broken", 3, ptEnvelope);
  broken.Units = puMillimetres;
  // A negative size and one that is not a number both have to come out as 0.
  broken.SheetWidth = -4;
  broken.SheetHeight = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(PaperTypeText(labels, true), "64 mm x 38 mm");
  EXPECT_EQ(PaperTypeText(sheet, true), "8.50 Inches x 11.00 Inches");
  // Landscape swaps width and height in the text; the paper itself keeps its portrait sizes.
  EXPECT_EQ(PaperTypeText(sheet, false), "11.00 Inches x 8.50 Inches");
  EXPECT_EQ(PaperTypeText(broken, true), "0 mm x 0 mm");
}

TEST(DesignerRulerMarkers, MarkersAroundTheObjectsWithTheSectionsOffset) {
  // The handle starts 2 pixels left of and above the object and is 5 larger each way. The markers
  // are left, right, top, bottom, here 20, 120, 30, 50 before a section's offset.
  const TPixelRect handle{18, 28, 105, 25};  // an object at (20, 30), 100 × 20
  struct TCase {
    const char* name;
    int section;
    TSectionPlacement place;
    TRulerMarkers expected;
  };
  const TCase cases[] = {
      {"header", dsHeader, {true, 90, 500, 0, 0}, {20, 120, 30, 50}},
      {"body under a header", dsBody, {true, 90, 500, 0, 0}, {20, 120, 120, 140}},
      {"body without header", dsBody, {false, 90, 500, 0, 0}, {20, 120, 30, 50}},
      {"footer", dsFooter, {true, 90, 500, 0, 0}, {20, 120, 620, 640}},
      {"footer with the header hidden", dsFooter, {false, 90, 500, 0, 0}, {20, 120, 530, 550}},
      {"printer margins", dsBody, {false, 0, 500, 12, 7}, {32, 132, 37, 57}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A shown header pushes the body down by its 90 pixels; the footer adds the body's 500 as
    // well, so its top is 30 + 90 + 500 = 620, or 530 with the header hidden. Printer margins of
    // 12 and 7 move the markers right and down.
    EXPECT_EQ(SelectionRulerMarkers(handle, c.section, c.place), c.expected);
  }
}

}  // namespace
