// The paper dialogs: Delete only for custom sizes, Custom, Copy and Cancel of the list (the list
// compared byte for byte), the name checks, the length and count limits, the envelope feed and
// its orientation question, and papers of any values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include "core/PaperList.h"
#include "core/PrintLists.h"
#include "core/Stream.h"
#include "core/Strings.h"
#include "core/tests/support/PrintFixture.h"
#include "layout/PaperDlg.h"
#include "layout/PaperSizeDlg.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Loads the print lists, predefined papers included, before each test; several tests look up "A4,
// 210 x 297 mm" by its full name.
class PaperDlgTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    LoadPrintLists();
  }
  // The saved form of the whole paper list. Comparing it catches a change in any stored value or
  // in the order, which a count of papers would miss.
  static std::string ListBytes() {
    TStream s;
    PaperList()->SaveToStream(s);
    return s.Bytes();
  }
  // Finds a paper by the exact text of its row, or returns -1.
  static int Row(const TPaperSizeDlg& dlg, const std::string& name) {
    for (int i = 0; i < dlg.SavedList->count(); ++i)
      if (ToAnsi(dlg.SavedList->item(i)->text()) == name) return i;
    return -1;
  }
};

// Makes a copy, a custom size, an edit and a deletion in one session, then expects Cancel to undo
// them together.
TEST_F(PaperDlgTest, CancelPutsBackEveryEditDeletionCustomSizeAndCopy) {
  const std::string before = ListBytes();
  const int count = PaperCount();
  TModalScript script;
  // Answers are used in the order in which the dialogs open: copy, custom size, then edit. They
  // return mrNone because Button1Click has already set the dialog's result.
  script.Answer([](QDialog& d) {  // the copy of A4, renamed
    d.findChild<QLineEdit*>(QStringLiteral("PName"))->setText(QStringLiteral("My A4"));
    static_cast<TPaperDlg&>(d).Button1Click();
    return static_cast<int>(mrNone);
  });
  script.Answer([](QDialog& d) {  // a custom size
    auto& p = static_cast<TPaperDlg&>(d);
    p.PName->setText(QStringLiteral("Card"));
    p.PaperType->setCurrentIndex(2);
    p.PaperWidth->setText(QStringLiteral("100"));
    p.PaperHeight->setText(QStringLiteral("150"));
    p.Button1Click();
    return static_cast<int>(mrNone);
  });
  script.Answer([](QDialog& d) {  // edit of the DL envelope's orientation
    static_cast<TPaperDlg&>(d).FaceUp->setChecked(true);
    static_cast<TPaperDlg&>(d).Button1Click();
    return static_cast<int>(mrNone);
  });
  TPaperSizeDlg dlg(nullptr);
  dlg.FormShow();
  dlg.SavedList->setCurrentRow(Row(dlg, "A4, 210 x 297 mm"));
  EXPECT_FALSE(dlg.Button5->isEnabled());  // predefined
  dlg.Button3Click();
  EXPECT_EQ(PaperCount(), count + 1);
  ASSERT_GE(Row(dlg, "My A4"), 0);
  EXPECT_TRUE(dlg.Button5->isEnabled());  // a copy is a custom size
  dlg.Button1Click();
  EXPECT_EQ(PaperCount(), count + 2);
  EXPECT_EQ(dlg.SelectedPaper()->GetName(), "Card");
  dlg.SavedList->setCurrentRow(Row(dlg, "DL Envelope, 110 x 220 mm"));
  dlg.Button4Click();
  // Queued for the question that Button5Click asks further down; changing the row in between asks
  // nothing.
  ui_.Answer(mrYes);
  dlg.SavedList->setCurrentRow(Row(dlg, "My A4"));
  dlg.Button5Click();
  // Two papers were added and one deleted, so the count is one above the start.
  EXPECT_EQ(PaperCount(), count + 1);
  // Makes sure the list really differs before Cancel; otherwise the last comparison would hold
  // even if Cancel did nothing.
  EXPECT_NE(ListBytes(), before);
  dlg.Button6Click();
  EXPECT_EQ(ListBytes(), before);
}

// The first dialog is simply cancelled. The second tries OK with the name unchanged, is refused,
// and is then cancelled, so neither may leave a paper behind.
TEST_F(PaperDlgTest, CustomOrCopyThenCancelAddsNothingAndACopyKeepsItsSourceName) {
  const int count = PaperCount();
  TModalScript script;
  script.Answer(mrCancel);
  script.Answer([](QDialog& d) {
    // The copy starts with its source's name, which is already taken, so OK answers with message
    // 389 and the dialog stays open.
    static_cast<TPaperDlg&>(d).Button1Click();  // the name of the paper it was made from
    return static_cast<int>(mrCancel);
  });
  TPaperSizeDlg dlg(nullptr);
  dlg.FormShow();
  dlg.Button1Click();
  EXPECT_EQ(PaperCount(), count);
  dlg.SavedList->setCurrentRow(Row(dlg, "A4, 210 x 297 mm"));
  dlg.Button3Click();
  EXPECT_EQ(PaperCount(), count);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, FmtLoadStr(389, {"A4, 210 x 297 mm"}));
  EXPECT_EQ(ui_.messages[0].heading, 1004);
}

TEST_F(PaperDlgTest, LengthsAndCountsStayWithinTheirBounds) {
  TPaper* paper = AddPaper("Sheet", ptLabelSheet);
  // One field, the text typed into it and whether the whole set-up should pass.
  struct Case {
    const char* field;
    const char* text;
    bool accepted;
  };
  // The edges of the ranges: label width takes 0.01 but not 0.001, paper width takes 9999.99, and
  // 10000 is too long for a label. Margins may be zero or negative. Counts are whole numbers: 99
  // passes, while 0, 100 and 2.5 do not.
  const Case cases[] = {
      {"LabelWidth", "0.001", false},  {"LabelWidth", "0.01", true},  {"LabelWidth", "10000", false},
      {"PaperWidth", "9999.99", true}, {"PaperHeight", "abc", false}, {"TopMargin", "0", true},
      {"LeftMargin", "-3.5", true},    {"HorzGap", "12345", false},   {"LabelsAcross", "0", false},
      {"LabelsDown", "100", false},    {"LabelsDown", "99", true},    {"LabelsAcross", "2.5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.text);
    TPaperDlg dlg(nullptr, *paper, pmEdit);
    dlg.FormShow();
    // Valid values go in first, so the one field changed afterwards decides the result.
    for (QLineEdit* e : {dlg.PaperWidth, dlg.PaperHeight, dlg.LabelWidth, dlg.LabelHeight})
      e->setText(QStringLiteral("50"));
    for (QLineEdit* e : {dlg.LabelsAcross, dlg.LabelsDown}) e->setText(QStringLiteral("3"));
    auto* edit = dlg.findChild<QLineEdit*>(QLatin1String(c.field));
    edit->setText(QLatin1String(c.text));
    const int beeps = ui_.beeps;
    EXPECT_EQ(dlg.ValidatePaperSetup(), c.accepted);
    // A refusal is signalled by exactly one beep and no message, and an accepted set-up stays
    // silent.
    EXPECT_EQ(ui_.beeps, beeps + (c.accepted ? 0 : 1));
  }
  EXPECT_TRUE(ui_.messages.empty());
}

// Goes through the link between envelope feed and orientation: a feed sets its default
// orientation, and leaving that default needs a Yes.
TEST_F(PaperDlgTest, FeedFiveIsLandscapeAndChangingItAsks) {
  TPaper* paper = AddPaper("Envelope", ptEnvelope);
  TPaperDlg dlg(nullptr, *paper, pmEdit);
  dlg.FormShow();
  EXPECT_EQ(dlg.Sheets->currentIndex(), ppEnvelopes);
  EXPECT_EQ(dlg.SelectedFeed(), 4);
  dlg.Feed1uClick(5);
  EXPECT_TRUE(dlg.ELandscape->isChecked());
  // With No, the click on portrait is taken back and landscape stays checked.
  ui_.Answer(mrNo);
  dlg.EPortrait->click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(386));
  EXPECT_EQ(ui_.messages[0].heading, 1012);
  EXPECT_TRUE(dlg.ELandscape->isChecked());
  ui_.Answer(mrYes);
  dlg.EPortrait->click();
  EXPECT_TRUE(dlg.EPortrait->isChecked());
  dlg.Feed1uClick(2);  // portrait is the default of feed 2: no question
  dlg.EPortrait->click();
  // Still the two questions asked for feed 5; choosing the default orientation adds none.
  EXPECT_EQ(ui_.messages.size(), 2u);
  dlg.Rotate->setChecked(true);
  // The test allows one of these two buttons to be hidden after Rotate, but not both.
  EXPECT_FALSE(dlg.FeedButtons[4][0]->isHidden() && dlg.FeedButtons[4][3]->isHidden());
  dlg.PaperWidth->setText(QStringLiteral("220"));
  dlg.PaperHeight->setText(QStringLiteral("110"));
  // The dialog works on its controls until OK; the feed, orientation and rotation are then read
  // from the paper itself.
  dlg.Button1Click();
  EXPECT_EQ(paper->EnvelopeFeed, 2);
  EXPECT_TRUE(paper->EnvelopePortrait);
  EXPECT_TRUE(paper->Rotate);
}

// The type and feed run through 0, 9 and -1, with units and a label count that are out of range as
// well. The dialog must open with valid lines, millimetres and a feed from 1 to 6.
TEST_F(PaperDlgTest, PapersOfAnyValuesShowTheNearestChoice) {
  TPaper* paper = AddPaper("Odd", ptEnvelope);
  for (int type : {0, 9, -1}) {
    paper->Type = type;
    paper->Units = 7;
    paper->EnvelopeFeed = type;
    paper->LabelsAcross = -1;
    TPaperDlg dlg(nullptr, *paper, pmEdit);
    dlg.FormShow();
    EXPECT_GE(dlg.PaperType->currentIndex(), 0);
    EXPECT_EQ(dlg.Measurement->currentIndex(), puMillimetres);
    EXPECT_GE(dlg.SelectedFeed(), 1);
    EXPECT_LE(dlg.SelectedFeed(), 6);
  }
  const TPaper* a4 = FindPaperByName("A4, 210 x 297 mm");
  ASSERT_NE(a4, nullptr);
  // The lookup returns a const paper but the dialog takes a changeable one. The cast serves for
  // looking at the fields only; OK is not pressed.
  TPaperDlg predefined(nullptr, *const_cast<TPaper*>(a4), pmEdit);
  predefined.FormShow();
  // A predefined paper opens in edit mode with its name and width locked, and its size is shown
  // with two decimals.
  EXPECT_FALSE(predefined.PName->isEnabled());
  EXPECT_FALSE(predefined.PaperWidth->isEnabled());
  EXPECT_EQ(predefined.PaperWidth->text(), QStringLiteral("210.00"));
}

}  // namespace
