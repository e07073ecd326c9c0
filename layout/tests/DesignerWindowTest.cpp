// The page designer window: the question before unsaved changes go (and a save that fails), a
// layout whose paper has gone, the paper at screen size for labels and listings with the
// printer's margins, the section bars' limits under the mouse, headers and footers, the chooser
// greeting at the first activation, a damaged layout file, and a save that writes back exactly
// what was read.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/CommonText.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/PrintLists.h"
#include "core/Strings.h"
#include "core/tests/support/PrintFixture.h"
#include "frame/ProgramFlags.h"
#include "layout/LayoutDlg.h"
#include "layout/LayoutObjectView.h"
#include "layout/LayoutPDlg.h"
#include "layout/Rulers.h"
#include "layout/StretchHandle.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"
#include "resources/MessageHeadings.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary, so line ends and zero bytes are compared as they are on disk. A file that can't
// be opened gives an empty string.
std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One request to the margin source. Tests use the number of these to see whether margins were
// asked for at all, and the fields to see for which printer and direction.
struct TMarginsAsked {
  std::string printer;
  bool landscape;
};

// Holds the one designer window of a test and puts a fixed margin source in place of the
// printer's. Pixel sizes and margins are thus the same on any machine, and the tests can work out
// exact geometry.
class DesignerWindowTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // At 96 pixels per inch one millimetre is 96 / 25.4, about 3.78 pixels. Px and the numbers in
    // the tests rest on this.
    SetScreenPixelsPerInch(96, 96);
    // The lambda keeps a pointer to this fixture, so the previous source must be back before the
    // fixture is destroyed; TearDown sees to that.
    previousMargins_ = SetPrinterMarginsSource([this](const std::string& printer, const TPaper&, bool landscape) {
      asked_.push_back({printer, landscape});
      return margins_;
    });
    // The paper file written once, so that later loads read it whole.
    LoadPrintLists();
    FreePrintLists();
  }
  void TearDown() override {
    // The designer is destroyed while the margin source and the print files are still in place, so
    // this has to stay the first step.
    dlg_.reset();
    SetPrinterMarginsSource(previousMargins_);
    PrintFixture::TearDown();
  }

  // Made at the first call and not in SetUp, because creating the window loads the print lists. A
  // test can therefore damage a list file first and then see the designer meet it.
  TLayoutDlg& Designer() {
    if (!dlg_) {
      dlg_ = std::make_unique<TLayoutDlg>(nullptr, nullptr);
      dlg_->resize(1000, 800);
      dlg_->show();
    }
    return *dlg_;
  }
  // A layout of the loaded list on the named stock paper, with a file of its own.
  TLayout* MakeLayout(const std::string& name, const std::string& paper, bool portrait = true, int source = 1) {
    Designer();  // the lists are loaded while it is open
    // The layout belongs to the list and the pointer is only borrowed. Both files are saved, so
    // the layout can be opened and is also found by a later load of the list.
    TLayout* layout = AddLayout(name, source);
    layout->PaperId = PaperIdByName(paper);
    layout->Portrait = portrait;
    EXPECT_TRUE(SaveLayoutObjects(layout->Id, TLayoutSections{}));
    EXPECT_TRUE(SaveLayoutList());
    return layout;
  }
  // Replaces the whole content, which lets tests put a damaged or shortened file in the place of a
  // good one.
  static void Write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  int ObjectCount() {
    // Section 0 is the body and 1 the header, which is not the order in which they stand on the
    // page.
    return static_cast<int>(Designer().SectionObjects(0).size() + Designer().SectionObjects(1).size() +
                            Designer().SectionObjects(2).size());
  }
  // Expected sizes go through DesignPixels itself, so its rounding is the same on both sides of a
  // comparison.
  static int Px(double mm) { return DesignPixels(mm, 96); }

  // Left, top, right and bottom, all different so that a mix-up shows. An upright A4 sheet keeps
  // 210 - 4 - 6 = 200 by 297 - 5 - 7 = 285 mm.
  TPrinterMarginsMM margins_{4, 5, 6, 7};
  std::vector<TMarginsAsked> asked_;
  TPrinterMarginsSource previousMargins_;
  std::unique_ptr<TLayoutDlg> dlg_;
};

const char* const kLabels = "A4 Labels 3 x 7";
const char* const kA4 = "A4, 210 x 297 mm";

// ---------------------------------------------------------------------------------------------

TEST_F(DesignerWindowTest, UnsavedChangesAskAndEachAnswerDoesWhatItSays) {
  // For each answer: whether the caller may go on, whether the changes still count as unsaved, and
  // whether the object file was written.
  struct Case {
    const char* name;
    int answer;
    bool saveFails;
    bool goesOn;
    bool staysModified;
    bool written;
  };
  const Case cases[] = {
      {"yes saves and goes on", mrYes, false, true, false, true},
      {"no goes on without saving", mrNo, false, true, false, false},
      {"cancel keeps the changes", mrCancel, false, false, true, false},
      {"yes whose save fails keeps everything", mrYes, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLayout* layout = MakeLayout(c.name, kLabels);
    const std::string file = LayoutObjectFileName(layout->Id);
    Designer().OpenLayout(layout);
    ASSERT_EQ(Designer().CurrentLayout(), layout);
    ui_.messages.clear();
    // An unmodified design passes straight through with true, so callers need not test Modified()
    // themselves.
    EXPECT_TRUE(Designer().CheckSaveChanges());  // nothing changed: no question
    EXPECT_TRUE(ui_.messages.empty());
    Designer().SetModified(true);
    // MakeLayout has already written the file. Taking it away lets its existence after the answer
    // tell whether a save took place.
    fs::remove(file);
    // A directory where the file would be renamed to makes the write fail.
    if (c.saveFails) fs::create_directory(file);
    ui_.messages.clear();
    ui_.Answer(c.answer);
    // True means the caller may go on and drop the design. A failed save has to give false, or the
    // changes would be lost.
    EXPECT_EQ(Designer().CheckSaveChanges(), c.goesOn);
    ASSERT_GE(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].heading, kHeadingDataLoss);
    EXPECT_EQ(ui_.messages[0].text, LoadStr(366));
    EXPECT_EQ(ui_.messages[0].buttons, bsYesNoCancel);
    EXPECT_EQ(Designer().Modified(), c.staysModified);
    if (c.saveFails) {
      // The failed save adds a second message after the question, and the directory in its way is
      // left alone.
      ASSERT_EQ(ui_.messages.size(), 2u);
      EXPECT_EQ(ui_.messages[1].heading, kHeadingAccessError);
      EXPECT_TRUE(fs::is_directory(file));
      // The window does not close either.
      ui_.Answer(mrYes);
      // The directory is still in place, so answering yes fails again, and the close is refused.
      EXPECT_FALSE(Designer().FormCloseQuery());
      fs::remove(file);
    } else {
      EXPECT_EQ(fs::exists(file), c.written);
    }
    // Cancel and the failed save leave the design modified; clearing it keeps the question out of
    // the next round.
    Designer().SetModified(false);
  }
}

// When the paper list was read whole, a missing paper is really gone and the layout is useless.
// When the read failed, the paper may only be missing because of that, so the layout and its file
// must survive.
TEST_F(DesignerWindowTest, ALayoutWhosePaperHasGoneIsRefusedAndRemovedOnlyWhenThePaperListWasRead) {
  for (const bool intact : {true, false}) {
    SCOPED_TRACE(intact ? "paper list read whole" : "paper file damaged");
    // Written before the designer is made, since that is what loads the paper list.
    if (!intact) Write(Config("QUILLDEX.TPP"), "damaged");
    ui_.messages.clear();
    TLayoutDlg& dlg = Designer();
    // Loading a damaged paper file can bring its own message. It is cleared so that only the
    // refusal is counted below.
    ui_.messages.clear();
    TLayout* layout = MakeLayout("Gone", "DL Envelope, 110 x 220 mm");
    const int id = layout->Id;
    // The layout keeps the id of a paper that no longer exists, which is the state OpenLayout has
    // to recognise.
    DeletePaper(FindPaper(layout->PaperId));
    dlg.OpenLayout(layout);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].heading, kHeadingRequestDenied);
    EXPECT_EQ(ui_.messages[0].text, FmtLoadStr(403, {"Gone"}));
    EXPECT_EQ(ui_.messages[0].kind, mkError);
    EXPECT_EQ(dlg.CurrentLayout(), nullptr);
    // Both checks turn on the same flag: list entry and object file go together or stay together.
    EXPECT_EQ(LayoutExists(id), !intact);
    EXPECT_EQ(fs::exists(LayoutObjectFileName(id)), !intact);
    // The lists are then freed until no load is left, so the next round reads the paper file from
    // disk again and meets the damage.
    dlg_.reset();
    while (PrintListsLoaded()) FreePrintLists();
  }
}

// A label is shown whole from the corner beside the rulers. A sheet is moved in by the left and
// top margins and made smaller by all four. The corner is at 33 pixels with rulers and at 10
// without.
TEST_F(DesignerWindowTest, ThePaperShowsOneLabelOrThePrintableAreaOfTheSheet) {
  struct Case {
    const char* name;
    const char* paper;
    bool portrait;
    bool rulers;
    // In landscape the sides are swapped before the margins come off: 297 - 10 = 287 wide and 210
    // - 12 = 198 high.
    QRect paperView;
    bool landscapeAsked;
  };
  const Case cases[] = {
      {"one label, no margins", kLabels, true, true, QRect(33, 33, Px(70), Px(42.3)), false},
      {"portrait sheet less the margins", kA4, true, true, QRect(33 + Px(4), 33 + Px(5), Px(200), Px(285)), false},
      {"landscape sheet less the margins", kA4, false, true, QRect(33 + Px(4), 33 + Px(5), Px(287), Px(198)), true},
      {"rulers off", kA4, true, false, QRect(10 + Px(4), 10 + Px(5), Px(200), Px(285)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLayout* layout = MakeLayout(c.name, c.paper, c.portrait);
    // The name is expected back in the margin request, which shows that the margins belong to the
    // layout's own printer.
    layout->SetPrinterName("Office");
    LayoutList()->RulersVisible = c.rulers;
    // Requests from the round before are dropped, so the count below covers this layout only.
    asked_.clear();
    Designer().ApplyRulers();
    Designer().OpenLayout(layout);
    EXPECT_EQ(Designer().PaperView->geometry(), c.paperView);
    EXPECT_EQ(Designer().FlipUnits->isVisibleTo(&Designer()), c.rulers);
    EXPECT_EQ(Designer().HRuler->isVisibleTo(&Designer()), c.rulers);
    // The rulers span the whole label or sheet, margins included.
    const int across = c.paperView.width() + (std::string(c.paper) == kLabels ? 0 : Px(10));
    // On a sheet the ruler is wider than the paper view by 10 mm, the left margin of 4 and the
    // right one of 6; on a label they are equal.
    EXPECT_EQ(Designer().HRuler->width(), across);
    // The length is in whole millimetres: a label 42.3 mm high gives 42, and a sheet turned to
    // landscape swaps 210 and 297.
    EXPECT_EQ(Designer().HRuler->RulerLength(), std::string(c.paper) == kLabels ? 70 : (c.portrait ? 210 : 297));
    EXPECT_EQ(Designer().VRuler->RulerLength(), std::string(c.paper) == kLabels ? 42 : (c.portrait ? 297 : 210));
    if (std::string(c.paper) == kLabels) {
      // Label papers never reach the margin source, while a sheet asks exactly once each time it
      // is opened.
      EXPECT_TRUE(asked_.empty());
    } else {
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_EQ(asked_[0].printer, "Office");
      EXPECT_EQ(asked_[0].landscape, c.landscapeAsked);
    }
    // With header and footer off the body panel fills the paper view completely.
    EXPECT_EQ(Designer().PaperPanel->geometry(), QRect(QPoint(0, 0), c.paperView.size()));
  }
}

TEST_F(DesignerWindowTest, TurningTheRulersOffMovesThePaperToTheCorner) {
  TLayout* layout = MakeLayout("Listing", kA4);
  Designer().OpenLayout(layout);
  ASSERT_TRUE(LayoutList()->RulersVisible);
  const QPoint shown = Designer().PaperView->pos();
  Designer().ShowRulers1Click();
  EXPECT_FALSE(LayoutList()->RulersVisible);
  // 23 is the difference between the two corners, 33 with rulers and 10 without; the margins are
  // the same in both and cancel out.
  EXPECT_EQ(Designer().PaperView->pos(), shown - QPoint(23, 23));
  Designer().ShowRulers1Click();
  EXPECT_EQ(Designer().PaperView->pos(), shown);
}

// A drag of a section bar by synthesised mouse events: press at the bar's top, move by dy.
void DragBar(QWidget* bar, int dy) {
  // Positions are relative to the bar. The press is on its top edge, so the y of the later events
  // is the distance dragged.
  const QPointF start(5, 0);
  QMouseEvent press(QEvent::MouseButtonPress, start, bar->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &press);
  const QPointF to(5, dy);
  // A move reports no button of its own, only the left one as held, which is how Qt delivers a
  // drag.
  QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &release);
}

// Dragging down makes the header taller, but the footer shorter. Far drags in either direction
// must stop at the limits, which leaves at least 20 pixels of the ruler's height between two
// sections at their largest.
TEST_F(DesignerWindowTest, SectionBarsStopAtTenPixelsAndAtHalfTheRulerLessTen) {
  TLayout* layout = MakeLayout("Sections", kA4);
  layout->HeaderOn = layout->FooterOn = true;
  Designer().OpenLayout(layout);
  // Half the vertical ruler less ten, taken from the designer's own paper size so that it follows
  // the sheet.
  const int most = Designer().PaperSize().VRulerHeight / 2 - 10;
  // The stored 25 mm in pixels, about 94 at this resolution; every drag begins from this height.
  const int start = Px(25);
  struct Case {
    const char* name;
    bool header;
    int dy;
    int height;
  };
  const Case cases[] = {
      {"header down a little", true, 20, start + 20},
      {"header far down", true, 5000, most},
      {"header far up", true, -5000, 10},
      {"footer up a little", false, -20, start + 20},
      {"footer far up", false, -5000, most},
      {"footer far down", false, 5000, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Designer().OpenLayout(layout);  // the heights as stored
    // Set again in each round because the drag before wrote its own result into the layout.
    // SizePaper then brings the views to these heights.
    layout->HeaderHeight = layout->FooterHeight = 25;
    Designer().SizePaper();
    // Cleared just before the drag, so the Modified() check below speaks for the drag alone.
    Designer().SetModified(false);
    QWidget* bar = c.header ? Designer().HeaderSplit : Designer().FooterSplit;
    DragBar(bar, c.dy);
    const int height = c.header ? Designer().HeaderHeight : Designer().FooterHeight;
    EXPECT_EQ(height, c.height);
    EXPECT_EQ((c.header ? Designer().HeaderView : Designer().FooterView)->height(), c.height);
    EXPECT_TRUE(Designer().Modified());
    // The layout keeps millimetres, converted back from the final pixel height, so it holds the
    // limited height and not the distance of the drag.
    EXPECT_DOUBLE_EQ(c.header ? layout->HeaderHeight : layout->FooterHeight, SectionHeightMM(c.height, 96));
    // The body takes what the two sections leave.
    EXPECT_EQ(Designer().PaperPanel->height(),
              Designer().PaperView->height() - Designer().HeaderView->height() - Designer().FooterView->height());
  }
}

TEST_F(DesignerWindowTest, HeadersAndFootersAreOfferedOnListingsOnly) {
  struct Case {
    const char* paper;
    bool offered;
  };
  // The paper name also serves as the layout's name, which is how the A4 layout is found again
  // after the loop.
  for (const Case& c : {Case{kLabels, false}, Case{"DL Envelope, 110 x 220 mm", false}, Case{kA4, true}}) {
    SCOPED_TRACE(c.paper);
    TLayout* layout = MakeLayout(c.paper, c.paper);
    Designer().OpenLayout(layout);
    // Opening the menu is what brings its items up to date, so it is called before their state is
    // read.
    Designer().Tools1Click();
    EXPECT_EQ(Designer().EnableHeaders1->isEnabled(), c.offered);
    EXPECT_EQ(Designer().EnableFooters1->isEnabled(), c.offered);
  }
  TLayout* layout = FindLayoutByName(kA4);
  Designer().OpenLayout(layout);
  EXPECT_FALSE(Designer().HeaderView->isVisibleTo(&Designer()));
  // Measured with both sections off, as the height that has to come back when the header is
  // switched off again.
  const int body = Designer().PaperPanel->height();
  Designer().EnableHeaders1Click();
  EXPECT_TRUE(layout->HeaderOn);
  EXPECT_TRUE(Designer().Modified());
  EXPECT_TRUE(Designer().HeaderView->isVisibleTo(&Designer()));
  // Nothing in this test sets a header height, so a new layout starts with 25 mm, and the body
  // gives up exactly that.
  EXPECT_EQ(Designer().PaperPanel->height(), body - Px(25));
  Designer().Tools1Click();
  EXPECT_TRUE(Designer().EnableHeaders1->isChecked());
  EXPECT_FALSE(Designer().EnableFooters1->isChecked());
  // The same command switches the header off, and the body gets its height back.
  Designer().EnableHeaders1Click();
  EXPECT_FALSE(Designer().HeaderView->isVisibleTo(&Designer()));
  EXPECT_EQ(Designer().PaperPanel->height(), body);
}

TEST_F(DesignerWindowTest, TheFirstActivationGreetsWithTheChooserOnce) {
  TModalScript script;
  // Called directly in place of a real activation. It only queues the chooser, which comes up when
  // events run.
  Designer().FormActivate();
  EXPECT_TRUE(script.asked.empty());  // not before the activation is done
  QCoreApplication::processEvents();
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].className, QStringLiteral("TLayoutODlg"));
  // A second activation must not queue it again, so the number of dialogs stays at one.
  Designer().FormActivate();
  QCoreApplication::processEvents();
  EXPECT_EQ(script.asked.size(), 1u);
  // Nothing chosen: an empty window without the palette or the paper.
  EXPECT_EQ(Designer().CurrentLayout(), nullptr);
  EXPECT_FALSE(Designer().CanvasPanel->isVisibleTo(&Designer()));
  // Brings the menu items up to date; with no layout open there is nothing to save, close or copy.
  Designer().File1Click();
  EXPECT_FALSE(Designer().Save1->isEnabled());
  EXPECT_FALSE(Designer().Close2->isEnabled());
  EXPECT_FALSE(Designer().Saveas1->isEnabled());
}

// The designer of this fixture is made without a book, so there are no entries to show.
TEST_F(DesignerWindowTest, APreviewWithoutAnOpenBookOrDiaryDoesNothing) {
  TModalScript script;
  TLayout* layout = MakeLayout("Preview", kLabels);
  Designer().OpenLayout(layout);
  // A preview saves the design first. The flag would be cleared by that, so finding it still set
  // shows that the command stopped before the save.
  Designer().SetModified(true);
  Designer().Tools1Click();
  EXPECT_FALSE(Designer().Preview1->isEnabled());
  Designer().Preview1Click();
  EXPECT_TRUE(script.asked.empty());
  EXPECT_TRUE(Designer().Modified());  // not even saved
}

// A layout file of two body objects and a header text, written by the core.
std::string WriteSampleObjects(int id) {
  // The field has values that no window can show: a position of 1e30, a negative width, a huge
  // font and a system colour. They are there to prove that a save keeps what was read and not what
  // was shown.
  TLayoutSections sections;
  auto text = CreateLayoutObject(okStaticText, 1, "Hello", 0, false, 0);
  text->Left = 3.5, text->Top = 2, text->Width = 40, text->Height = 6;
  sections[lsHeader].push_back(std::move(text));
  auto field = CreateLayoutObject(okDataField, 1, "Surname", 2, false, 1);
  field->Left = 1e30, field->Top = 10, field->Width = -5, field->Height = 8;  // shown clamped
  field->Font.Size = 32767;
  field->BackgroundColour = 0x80000005;  // a system colour
  sections[lsBody].push_back(std::move(field));
  auto line = CreateLayoutObject(okHorzLine, 1, "", 0, false, 0);
  line->Left = 0, line->Top = 20, line->Width = 100, line->Height = 1;
  sections[lsBody].push_back(std::move(line));
  // The objects are written by the core, not by the designer, so the bytes returned are an
  // independent measure for the designer's own save.
  EXPECT_TRUE(SaveLayoutObjects(id, sections));
  return Bytes(LayoutObjectFileName(id));
}

// An object or section that was not touched must be saved from its stored values. Converting the
// pixels on screen back to millimetres would change them slightly.
TEST_F(DesignerWindowTest, SavingAnUntouchedDesignWritesBackTheSameFile) {
  TLayout* layout = MakeLayout("Round trip", kA4);
  layout->HeaderOn = true;
  // 17.3 mm is about 65.4 pixels, so a height taken back from whole pixels would be another
  // number.
  layout->HeaderHeight = 17.3;
  const std::string original = WriteSampleObjects(layout->Id);
  Designer().OpenLayout(layout);
  EXPECT_EQ(Designer().SectionObjects(1).size(), 1u);
  EXPECT_EQ(Designer().SectionObjects(0).size(), 2u);
  EXPECT_FALSE(Designer().LoadFailed());
  ASSERT_TRUE(Designer().SaveBtnClick());
  EXPECT_EQ(Bytes(LayoutObjectFileName(layout->Id)), original);
  EXPECT_DOUBLE_EQ(layout->HeaderHeight, 17.3);
  EXPECT_FALSE(Designer().Modified());
  // Opened again, the same objects are there.
  Designer().OpenLayout(layout);
  EXPECT_EQ(ObjectCount(), 3);
}

// The file is cut at every length from 0 up to one byte short of whole, so each incomplete file,
// the empty one included, has to be noticed.
TEST_F(DesignerWindowTest, ADamagedLayoutFileIsReportedClearsTheDesignAndStaysOnDisk) {
  TLayout* layout = MakeLayout("Damaged", kA4);
  const std::string file = LayoutObjectFileName(layout->Id);
  const std::string whole = WriteSampleObjects(layout->Id);
  TModalScript script;
  for (std::size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string cut = whole.substr(0, n);
    // Start from a design with objects, so that clearing shows.
    ui_.messages.clear();
    Write(file, whole);
    Designer().OpenLayout(layout);
    // The three sample objects are on screen before the cut file is opened, so the later count of
    // zero means that they were cleared.
    ASSERT_EQ(ObjectCount(), 3);
    Write(file, cut);
    Designer().OpenLayout(layout);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].heading, kHeadingAccessError);
    // The message has to name the file, as the user can't tell otherwise which one is damaged.
    EXPECT_NE(ui_.messages[0].text.find(file), std::string::npos);
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_TRUE(Designer().LoadFailed());
    // The layout stays current although its design could not be read, so LoadFailed() is what
    // tells this state from an empty design.
    EXPECT_EQ(Designer().CurrentLayout(), layout);
    EXPECT_EQ(Bytes(file), cut);
  }
  // Leaving it unsaved writes nothing over it either.
  EXPECT_TRUE(Designer().CheckSaveChanges());
  // The loop ended with the file one byte short. The design counts as unmodified, so no save is
  // offered and the file stays so.
  EXPECT_EQ(Bytes(file), whole.substr(0, whole.size() - 1));
}

}  // namespace

namespace {

// Goes straight to the given widget, so the test does not depend on which window has the focus.
void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
}

TEST_F(DesignerWindowTest, DeleteRemovesTheSelectionAndTheArrowKeysMoveItAPixel) {
  TLayout* layout = MakeLayout("Keys", kA4);
  WriteSampleObjects(layout->Id);
  Designer().OpenLayout(layout);
  std::vector<TLayoutObjectView*> body = Designer().SectionObjects(0);
  ASSERT_EQ(body.size(), 2u);
  // Objects keep the order of the file: the field was written first and the line second.
  TLayoutObjectView* line = body[1];
  // Stands for a click on the line and selects it; the field stays unselected, and so it survives
  // both presses of Delete.
  Designer().ObjectPressed(*line, 0, false);
  const QPoint at = line->pos();
  PressKey(&Designer(), Qt::Key_Right);
  PressKey(&Designer(), Qt::Key_Down);
  EXPECT_EQ(line->pos(), at + QPoint(1, 1));
  EXPECT_TRUE(Designer().Modified());
  PressKey(&Designer(), Qt::Key_Delete);
  EXPECT_EQ(Designer().SectionObjects(0).size(), 1u);
  // Nothing selected: the keys do nothing.
  PressKey(&Designer(), Qt::Key_Delete);
  EXPECT_EQ(Designer().SectionObjects(0).size(), 1u);
}

// The unit is stored in the layout list as a number, 0 for inches and 1 for centimetres, and both
// rulers and the menu marks must follow it whichever control changed it.
TEST_F(DesignerWindowTest, UnitsFollowTheMenuAndTheFlipButtonAndTheGridReachesEveryHandle) {
  TLayout* layout = MakeLayout("Units", kA4);
  Designer().OpenLayout(layout);
  Designer().Inches1Click(Designer().Inches1);
  EXPECT_EQ(LayoutList()->RulerUnits, 0);
  EXPECT_EQ(Designer().HRuler->Units(), Inches);
  EXPECT_EQ(Designer().VRuler->Units(), Inches);
  Designer().FlipUnitsClick();
  EXPECT_EQ(LayoutList()->RulerUnits, 1);
  EXPECT_EQ(Designer().VRuler->Units(), Centimeters);
  Designer().Tools1Click();
  EXPECT_TRUE(Designer().Metric1->isChecked());
  EXPECT_FALSE(Designer().Inches1->isChecked());

  struct Case {
    bool on;
    int stepX, stepY;
    int gridX, gridY;
  };
  // Steps are held in 2..32, so 40 becomes 32 and 1 becomes 2, while 5 and 8 pass. With the grid
  // off the step is 1 whatever is stored.
  for (const Case& c : {Case{true, 5, 40, 5, 32}, Case{false, 5, 40, 1, 1}, Case{true, 1, 8, 2, 8}}) {
    LayoutList()->GridOn = c.on;
    LayoutList()->GridX = c.stepX;
    LayoutList()->GridY = c.stepY;
    Designer().ApplyGrid();
    // Body, header and footer each have a handle of their own, and a grid change has to reach all
    // three.
    for (TStretchHandle* h : {Designer().Handles, Designer().HandlesH, Designer().HandlesF}) {
      EXPECT_EQ(h->GridX(), c.gridX);
      EXPECT_EQ(h->GridY(), c.gridY);
    }
  }
}

TEST_F(DesignerWindowTest, ThePaletteSplitterSizesThePalette) {
  TLayout* layout = MakeLayout("Splitter", kA4);
  Designer().OpenLayout(layout);
  const int before = Designer().ButtonPanel->width();
  // The splitter bar is the widget called Workspace; its x positions count from its own left edge,
  // so the x at the release is the change in width.
  QWidget* bar = Designer().Workspace;
  auto send = [bar](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &e);
  };
  // A press and release without a move leaves the palette as it is.
  send(QEvent::MouseButtonPress, QPointF(0, 5), Qt::LeftButton, Qt::LeftButton);
  // Press and release at the same point must not resize the palette, not even by the width of the
  // bar.
  send(QEvent::MouseButtonRelease, QPointF(0, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Designer().ButtonPanel->width(), before);
  // The palette ends where the bar is let go.
  send(QEvent::MouseButtonPress, QPointF(0, 5), Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, QPointF(60, 5), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPointF(60, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Designer().ButtonPanel->width(), before + 60);
  // Remembered in the designer settings at the close.
  Designer().FormClose();
  // The close has freed the designer's lists, so this load comes from disk and shows that the
  // width was really written. The load is paired with the free at the end.
  LoadPrintLists();
  EXPECT_EQ(LayoutList()->PaletteWidth, before + 60);
  FreePrintLists();
}

// A listing prints record after record, so the body repeats the height its objects take. The marks
// show where the following records will fall, and a click on one must act as a click on the body.
TEST_F(DesignerWindowTest, ListingsMarkTheFollowingRecordsAndAPressOnAMarkPlacesThePendingObject) {
  // One body object from 0 to 40 pixels: a row of marks every 40 pixels down the body.
  auto layoutWithLine = [this](const char* name, const char* paper, int pageControl) {
    TLayout* layout = MakeLayout(name, paper);
    layout->PageControl = pageControl;
    TLayoutSections sections;
    auto line = CreateLayoutObject(okHorzLine, 1, "", 0, false, 0);
    // 40 pixels turned into millimetres at 96 per inch, about 10.58 mm, so that the object comes
    // out exactly 40 pixels high.
    line->Left = 0, line->Top = 0, line->Width = 50, line->Height = 40 * 25.4 / 96;
    sections[lsBody].push_back(std::move(line));
    EXPECT_TRUE(SaveLayoutObjects(layout->Id, sections));
    return layout;
  };
  struct Case {
    const char* name;
    const char* paper;
    int pageControl;
    bool marks;
  };
  // Marks need both a listing paper and records that follow each other on a page. One entry a page
  // or a label sheet gives none.
  for (const Case& c : {Case{"listing", kA4, pcAutomatic, true}, Case{"one entry a page", kA4, pcEntryChange, false},
                        Case{"labels", kLabels, pcAutomatic, false}}) {
    SCOPED_TRACE(c.name);
    Designer().OpenLayout(layoutWithLine(c.name, c.paper, c.pageControl));
    ASSERT_EQ(Designer().SectionObjects(0).size(), 1u);
    const std::vector<QRect> marks = Designer().PaperPanel->RepeatMarks();
    if (!c.marks) {
      EXPECT_TRUE(marks.empty());
      continue;
    }
    const int body = Designer().PaperPanel->height();
    // The first 40 pixels are the object itself and only marks that fit whole are made. A body of
    // 900 gives 899 / 40 = 22, less 1 = 21 marks, with tops from 40 to 840.
    ASSERT_EQ(static_cast<int>(marks.size()), (body - 1) / 40 - 1);
    EXPECT_EQ(marks.front(), QRect(0, 40, Designer().SectionObjects(0)[0]->width(), 40));
    // Says that the last mark ends inside the body: with a body of 900 its top is 840, and 920 is
    // below 940.
    EXPECT_EQ(marks.back().top() + 80 < body + 40, true);
  }

  // A press on a mark with nothing pending does nothing; with a palette button down it places.
  Designer().OpenLayout(FindLayoutByName("listing"));
  // The third mark, with its top at 120, so a press in its centre lands at 139, well away from the
  // real object.
  const QRect mark = Designer().PaperPanel->RepeatMarks().at(2);
  auto pressAt = [this](QPoint at) {
    QWidget* panel = Designer().PaperPanel;
    QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &press);
  };
  pressAt(mark.center());
  EXPECT_EQ(Designer().SectionObjects(0).size(), 1u);
  Designer().FieldItems->setCurrentIndex(1);  // the object palette
  QToolButton* rectangle = nullptr;
  // The button is found by the kind of object it makes and not by its place in the palette. Slots
  // may be without an item, hence the test for null first.
  for (auto& slot : Designer().Palette)
    if (slot.Item && slot.Item->Kind == okRectangle) rectangle = slot.Button;
  ASSERT_NE(rectangle, nullptr);
  rectangle->click();
  // The click only arms the placement; the object is made by the next press on the panel.
  ASSERT_TRUE(Designer().PlacingPending);
  pressAt(mark.center());
  ASSERT_EQ(Designer().SectionObjects(0).size(), 2u);
  // The new object has its top left corner at the point pressed. It is not moved back to the first
  // record, although the press was on a mark.
  EXPECT_EQ(Designer().SectionObjects(0)[1]->pos(), mark.center());
  EXPECT_TRUE(Designer().Modified());
}

// A close normally writes the layout list with the designer's settings. After a failed read that
// would replace the damaged file with an almost empty list, so it is left out until a command has
// really changed the list.
TEST_F(DesignerWindowTest, ClosingLeavesALayoutListThatCouldNotBeReadUntilACommandChangesIt) {
  const std::string list = Config("QUILLDEX.TPL");
  // Has to come before the first call of Designer(), which reads the list.
  Write(list, "damaged");
  Designer();
  ASSERT_TRUE(LayoutListFileDamaged());
  EXPECT_EQ(ui_.messages.at(0).heading, kHeadingAccessError);
  Designer().FormClose();
  EXPECT_EQ(Bytes(list), "damaged");
  EXPECT_FALSE(DesignerOpen);
  // Leaving out the write must not leave out the rest of the close: the flag is cleared and the
  // lists are freed all the same.
  EXPECT_FALSE(PrintListsLoaded());

  // A new layout writes the list; the close then writes it again with the settings.
  dlg_.reset();
  Designer();
  TModalScript script;
  // Fills in the name and calls the handler of the dialog's button. That sets the result itself,
  // so the script returns mrNone and mrOK is still recorded.
  script.Answer([](QDialog& d) {
    auto& details = static_cast<TLayoutPDlg&>(d);
    details.Edit1->setText(QStringLiteral("Fresh"));
    details.Button1Click();
    return static_cast<int>(mrNone);
  });
  Designer().NewBtnClick();
  ASSERT_EQ(script.asked.size(), 1u);
  ASSERT_EQ(script.asked[0].result, mrOK);
  ASSERT_NE(Designer().CurrentLayout(), nullptr);
  EXPECT_EQ(Designer().CurrentLayout(), FindLayoutByName("Fresh"));
  // Making the layout is a change by the user's command, so the damaged content may now be
  // replaced.
  EXPECT_NE(Bytes(list), "damaged");
  Designer().SetModified(false);
  Designer().FormClose();
}

// The copy gets its own id and object file and becomes the current layout, while the first layout
// and its file stay as they were.
TEST_F(DesignerWindowTest, SaveAsCopiesTheDesignUnderANewLayoutAndCancelLeavesNoCopy) {
  TLayout* layout = MakeLayout("Original", kA4);
  const std::string original = WriteSampleObjects(layout->Id);
  Designer().OpenLayout(layout);
  const int count = LayoutCount();
  {
    // No answer is queued, so the details dialog is cancelled. The count shows that no half-made
    // copy is left in the list.
    TModalScript script;  // Cancel
    Designer().Saveas1Click();
    EXPECT_EQ(LayoutCount(), count);
    EXPECT_EQ(Designer().CurrentLayout(), layout);
  }
  // Marks the design as changed, so the later check shows that saving under the new name also
  // settles the unsaved changes.
  Designer().SetModified(true);
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& details = static_cast<TLayoutPDlg&>(d);
    details.Edit1->setText(QStringLiteral("Copy"));
    details.Button1Click();
    return static_cast<int>(mrNone);
  });
  Designer().Saveas1Click();
  TLayout* copy = FindLayoutByName("Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->Id, FindLayoutByName("Original")->Id);
  EXPECT_EQ(Designer().CurrentLayout(), copy);
  // Equal bytes show that the copy takes the stored values of the objects, with the out-of-range
  // ones unclamped.
  EXPECT_EQ(Bytes(LayoutObjectFileName(copy->Id)), original);
  EXPECT_EQ(Bytes(LayoutObjectFileName(FindLayoutByName("Original")->Id)), original);
  EXPECT_FALSE(Designer().Modified());
  EXPECT_EQ(ObjectCount(), 3);
}

}  // namespace
