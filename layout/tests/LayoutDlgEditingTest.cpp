// Editing in the page designer through its widgets: palette presses and the object they place,
// presses on objects (placing or selecting, per section, with Shift), the commands on the
// selection, the main window's status texts and designer buttons, the menus' states and the
// rulers' markers.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <memory>

#include "book/Book.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DesignerState.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintLists.h"
#include "core/tests/support/PrintFixture.h"
#include "frame/MainForm.h"
#include "frame/PrintCommands.h"
#include "frame/ToolPage.h"
#include "frame/tests/FrameTestSupport.h"
#include "layout/DesignerToolbar.h"
#include "layout/LayoutDlg.h"
#include "layout/LayoutObjectCreate.h"
#include "layout/Rulers.h"
#include "layout/SizeObjDlg.h"
#include "layout/StretchHandle.h"
#include "platform/FontDialog.h"
#include "platform/ModalSeam.h"
#include "platform/PainterCanvas.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Sends a left press and its release straight to the widget, so its handlers have run when this
// returns. Qt does no hit testing here: the named widget gets the events even where another one
// covers the point. The point is in the widget's own coordinates, so (3, 3) on an object at (20,
// 20) means (23, 23) in its section.
void Press(QWidget* w, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(w, &press);
  // The fourth argument is the button that changed and the fifth the buttons still down, so a
  // release names the left button and then none.
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, modifiers);
  QCoreApplication::sendEvent(w, &release);
}

// Gives each test a shown main window and two stored layouts, "Entries" on source 1 and "Alarms"
// on source 2, both without objects. A test first calls Open, which sets dlg_; the helpers below
// work through dlg_ and can't be used before that. What SetUp replaces in global state, TearDown
// puts back.
class LayoutDlgEditingTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    SetScreenPixelsPerInch(96, 96);
    // LayoutCreationDialogs returns a reference to shared state that some tests overwrite, so a
    // copy is kept for TearDown to restore.
    savedDialogs_ = LayoutCreationDialogs();
    // Fixed margins replace whatever source was installed, so positions don't depend on a printer.
    // The call hands back the previous source, which TearDown reinstalls.
    previousMargins_ = SetPrinterMarginsSource([](const std::string&, const TPaper&, bool) {
      return TPrinterMarginsMM{4, 5, 6, 7};
    });
    RegisterToolButtons("designer", &CreateDesignerToolbar);
    form_ = std::make_unique<TMainForm>();
    form_->resize(1100, 900);
    form_->show();
    QCoreApplication::processEvents();
    // Set before the lists are loaded and saved, to keep the configuration under the test's own
    // directory.
    Options().ConfigDirectory = (dir_.Path() / "config").string();
    LoadPrintLists();
    // Both layouts have their header and footer switched on and are saved with empty sections, so
    // a test can place objects in all three sections and count from zero.
    for (auto [name, source] : {std::pair{"Entries", 1}, {"Alarms", 2}}) {
      TLayout* l = AddLayout(name, source);
      l->PaperId = ListingPaper();
      l->HeaderOn = l->FooterOn = true;
      SaveLayoutObjects(l->Id, TLayoutSections{});
    }
    SaveLayoutList();
    // The lists in memory are dropped once saved. Open therefore looks a layout up by name only
    // after the designer window is up, and never keeps a TLayout pointer from here.
    FreePrintLists();
  }
  // The designer is closed first, while the main window and the replaced hooks are still in place.
  // The designer command is cleared because a test may have installed it.
  void TearDown() override {
    Close();
    form_.reset();
    PrintCommands().OpenPageDesigner = nullptr;
    DesignerOpen = false;
    LayoutCreationDialogs() = savedDialogs_;
    SetPrinterMarginsSource(previousMargins_);
    PrintFixture::TearDown();
  }
  // Returns the id of the first listing paper measured in millimetres, or -1 if the paper list has
  // none. The status text test relies on this paper being 210 mm x 297 mm.
  static int ListingPaper() {
    for (int i = 0; i < PaperCount(); ++i)
      if (PaperAt(i)->Type == ptListing && PaperAt(i)->Units == puMillimetres) return PaperAt(i)->Id;
    return -1;
  }
  // The designer on the named layout as File > Page Designer opens it (the greeting's chooser
  // cancelled), its palette on the tab.
  TLayoutDlg& Open(const char* name, int tab = 0) {
    dlg_ = OpenLayoutWindow(nullptr);
    QCoreApplication::processEvents();
    dlg_->OpenLayout(FindLayoutByName(name));
    dlg_->FieldItems->setCurrentIndex(tab);
    // Called by hand because QTabBar signals no change when the index is already current, as with
    // tab 0 on a new window. The palette is then set up for the tab in either case.
    dlg_->FieldItemsChange();
    return *dlg_;
  }
  // Does nothing without a designer, so a test may close its own and TearDown can still call this.
  void Close() {
    if (!dlg_) return;
    // Clears the changed state before closing, so there are no edits left to ask about.
    dlg_->SetModified(false);
    dlg_->Close1Click();
    QCoreApplication::processEvents();
    // processEvents doesn't handle deferred deletions posted at this loop level, so they are sent
    // explicitly. Without this the old window could live on into the next Open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlg_ = nullptr;
  }
  // Finds a button by the item's full caption and not by the button's text, which may be shortened
  // to fit. Slots without an item are skipped. An unknown caption marks the test as failed but
  // doesn't stop it; Click tests for the null result.
  QToolButton* PaletteButton(const std::string& caption) {
    for (auto& slot : dlg_->Palette)
      if (slot.Item && slot.Item->Caption == caption) return slot.Button;
    ADD_FAILURE() << "no palette button " << caption;
    return nullptr;
  }
  void Click(const std::string& caption) {
    if (QToolButton* b = PaletteButton(caption)) b->click();
  }
  std::vector<TLayoutObjectView*> Objects(int section) { return dlg_->SectionObjects(section); }
  // Places the palette item at the point of the section.
  TLayoutObjectView* Place(const std::string& caption, int section, QPoint at) {
    // The count tells whether the press placed anything. With one object before and two after, the
    // last in stacking order is the new one and is returned; with no growth, as after a cancelled
    // dialog, the result is null.
    const std::size_t before = Objects(section).size();
    Click(caption);
    // The press goes to the section panel itself, so an object already lying at that point can't
    // take it.
    Press(dlg_->SectionPanel(section), at);
    const auto objects = Objects(section);
    return objects.size() > before ? objects.back() : nullptr;
  }
  static QToolButton* Button(const char* name) { return DesignerToolButton(name); }
  // A line takes the font's height plus half of it, in whole pixels: a height of 15 gives 15 + 7 =
  // 22, and three lines give 66.
  static int LineHeight(const TLayoutObjectView& view) {
    const int h = QFontMetrics(ReportQFont(view.Object().Font)).height();
    return h + h / 2;
  }
  // The section's handle holds the selected objects, so its count is the size of the selection
  // there.
  int Selected(int section) { return dlg_->SectionHandle(section)->Count(); }

  TFrameHome home_;
  TLayoutCreationDialogs savedDialogs_;
  // Answers the modal dialogs that a test expects to open.
  TModalScript script_;
  std::unique_ptr<TMainForm> form_;
  TPrinterMarginsSource previousMargins_;
  // Not owned: the window is deleted through its own closing, and Close resets this to null.
  TLayoutDlg* dlg_ = nullptr;
};

// Data fields pressed one after another stay down together and become a single object at the next
// press on the paper. The address starts a new line, and its box is three line heights although
// the text has only two lines, because the address field itself takes more than one.
TEST_F(LayoutDlgEditingTest, CombinedDataFieldsBecomeOneObject) {
  struct TCase {
    const char* name;
    std::vector<const char*> presses;
    const char* text;
    int lines;  // line heights of the object
  };
  const TCase cases[] = {
      {"two names on one line", {"First Name", "Surname"}, "{First Name} {Surname}", 1},
      {"company and the multi-line address", {"Company", "Address"}, "{Company}\n{Address}", 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TLayoutDlg& dlg = Open("Entries");
    for (const char* p : c.presses) Click(p);
    for (const char* p : c.presses) EXPECT_TRUE(PaletteButton(p)->isChecked()) << p;
    EXPECT_TRUE(dlg.PlacingPending);
    Press(dlg.PaperPanel, QPoint(20, 30));
    ASSERT_EQ(Objects(dsBody).size(), 1u);
    const TLayoutObjectView* box = Objects(dsBody).front();
    EXPECT_EQ(box->DesignText(), c.text);
    EXPECT_EQ(box->pos(), QPoint(20, 30));
    EXPECT_EQ(box->height(), c.lines == 1 ? LineHeight(*box) : 3 * LineHeight(*box));
    // Placing uses up the pending fields: the buttons come up again, so a further press on the
    // paper would select and not place.
    EXPECT_FALSE(dlg.PlacingPending);
    for (const char* p : c.presses) EXPECT_FALSE(PaletteButton(p)->isChecked()) << p;
    EXPECT_TRUE(dlg.Modified());
    Close();
  }
}

// Unlike data fields, object items replace each other. Pressing the one that is down releases it,
// and so does the cancel button; both end the pending placement.
TEST_F(LayoutDlgEditingTest, ObjectItemsStandAloneAndCancelReleasesAll) {
  TLayoutDlg& dlg = Open("Entries");
  Click("First Name");
  dlg.FieldItems->setCurrentIndex(1);
  dlg.FieldItemsChange();
  EXPECT_FALSE(dlg.PlacingPending);  // a new palette starts with every button up
  Click("Rectangle");
  Click("Text");
  EXPECT_FALSE(PaletteButton("Rectangle")->isChecked());
  EXPECT_TRUE(PaletteButton("Text")->isChecked());
  Click("Text");
  EXPECT_FALSE(dlg.PlacingPending);
  Click("Page Number");
  EXPECT_TRUE(dlg.PlacingPending);
  Button("CancelDrop")->click();
  EXPECT_FALSE(PaletteButton("Page Number")->isChecked());
  EXPECT_FALSE(dlg.PlacingPending);
  // Pressing the empty paper shows that the cancel really dropped the item and didn't just raise
  // its button.
  Press(dlg.PaperPanel, QPoint(10, 10));
  EXPECT_TRUE(Objects(dsBody).empty());
}

// The date releases the field pressed before it and is released by the one pressed after it, while
// Description and Priority, both plain fields, stay down together.
TEST_F(LayoutDlgEditingTest, ADateFieldStandsAloneAmongTheDataFields) {
  Open("Alarms");
  Click("Entry Name");
  Click("Scheduled Date");
  EXPECT_FALSE(PaletteButton("Entry Name")->isChecked());
  EXPECT_TRUE(PaletteButton("Scheduled Date")->isChecked());
  Click("Description");
  Click("Priority");
  EXPECT_FALSE(PaletteButton("Scheduled Date")->isChecked());
  EXPECT_TRUE(PaletteButton("Description")->isChecked());
  EXPECT_TRUE(PaletteButton("Priority")->isChecked());
}

TEST_F(LayoutDlgEditingTest, EachKindOfObjectIsPlaced) {
  // Supplies the text that a dialog would ask for; returning true accepts it. TearDown restores
  // the real dialogs.
  LayoutCreationDialogs().EditStaticText = [](TLayoutObjectView& view) {
    SetFieldValue(0, "Hello", view.Object().Fields);
    return true;
  };
  const std::string picture = dir_.File("logo.png");
  // Writes a real image, so that the chosen path leads to a picture that can be loaded.
  QImage(50, 40, QImage::Format_RGB32).save(QString::fromStdString(picture));
  LayoutCreationDialogs().ChoosePicture = [&] { return picture; };
  Open("Entries", 1);
  SetReturnAddress("1 High Street");
  struct TCase {
    const char* caption;
    int kind;
  };
  const TCase cases[] = {{"Graphic Image", okGraphic},
                         {"Vertical Line", okVertLine},
                         {"Horizontal Line", okHorzLine},
                         {"Rectangle", okRectangle},
                         {"Text", okStaticText},
                         {"Date Printed", okDatePrinted},
                         {"Time Printed", okTimePrinted},
                         {"Page Number", okPageNumber},
                         {"Record Created", okRecordCreated},
                         {"Record Updated", okRecordUpdated},
                         {"Record Last Called", okRecordLastCalled},
                         {"Return Mail Address", okReturnAddress}};
  // Each object goes 40 pixels below the last, from y = 5 to y = 445 for the twelfth, so that each
  // expected position is different.
  int y = 5;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    TLayoutObjectView* view = Place(c.caption, dsBody, QPoint(15, y));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Object().Kind, c.kind);
    EXPECT_EQ(view->pos(), QPoint(15, y));
    EXPECT_EQ(view->Object().ShowDesignFrame, dlg_->ShowObjectBorders);
    y += 40;
  }
  EXPECT_EQ(Objects(dsBody).size(), std::size(cases));
  // A cancelled text places nothing and leaves nothing pending.
  LayoutCreationDialogs().EditStaticText = [](TLayoutObjectView&) { return false; };
  EXPECT_EQ(Place("Text", dsHeader, QPoint(5, 5)), nullptr);
  EXPECT_FALSE(dlg_->PlacingPending);
}

TEST_F(LayoutDlgEditingTest, APressOnAnObjectPlacesWhilePendingAndSelectsOtherwise) {
  Open("Entries");
  TLayoutObjectView* surname = Place("Surname", dsBody, QPoint(20, 20));
  ASSERT_NE(surname, nullptr);
  Click("Title");
  // With Title pending, the press on the object counts as a press on the section below it: (3, 3)
  // inside an object at (20, 20) places the new one at (23, 23). Nothing gets selected by it.
  Press(surname, QPoint(3, 3));
  ASSERT_EQ(Objects(dsBody).size(), 2u);
  EXPECT_EQ(Objects(dsBody).back()->pos(), QPoint(23, 23));
  EXPECT_EQ(Selected(dsBody), 0);
  // The same press with nothing pending now selects the object under it.
  Press(surname, QPoint(3, 3));
  EXPECT_EQ(Selected(dsBody), 1);
  EXPECT_EQ(dlg_->SectionHandle(dsBody)->Child(0), surname);
}

TEST_F(LayoutDlgEditingTest, SelectionStaysInOneSectionAndShiftAddsWithinIt) {
  Open("Entries");
  TLayoutObjectView* body1 = Place("Surname", dsBody, QPoint(20, 20));
  TLayoutObjectView* body2 = Place("Title", dsBody, QPoint(20, 80));
  TLayoutObjectView* header = Place("Company", dsHeader, QPoint(10, 5));
  ASSERT_TRUE(body1 && body2 && header);
  Press(body1, QPoint(2, 2));
  Press(body2, QPoint(2, 2), Qt::ShiftModifier);
  EXPECT_EQ(Selected(dsBody), 2);
  // Shift adds only within one section. A Shift press in the header drops both body objects and
  // leaves the header object selected alone.
  Press(header, QPoint(2, 2), Qt::ShiftModifier);
  EXPECT_EQ(Selected(dsBody), 0);
  EXPECT_EQ(Selected(dsHeader), 1);
  Press(body1, QPoint(2, 2));
  // Without Shift, each press replaces the selection, so only the second object remains.
  Press(body2, QPoint(2, 2));
  EXPECT_EQ(Selected(dsBody), 1);
  EXPECT_EQ(dlg_->SectionHandle(dsBody)->Child(0), body2);
  EXPECT_EQ(Selected(dsHeader), 0);
}

TEST_F(LayoutDlgEditingTest, ButtonsAndMenusFollowTheSelection) {
  Open("Entries");
  TLayoutObjectView* a = Place("Surname", dsBody, QPoint(20, 20));
  TLayoutObjectView* b = Place("Title", dsBody, QPoint(60, 80));
  // Placing an object doesn't select it, so the delete button is still disabled after two
  // placements.
  EXPECT_FALSE(Button("Del2")->isEnabled());
  Press(a, QPoint(2, 2));
  // The property editor needs exactly one selected object and alignment needs at least two, so the
  // two buttons change over when the second object is added.
  EXPECT_TRUE(Button("Editor2")->isEnabled());
  EXPECT_FALSE(Button("Tops2")->isEnabled());
  Press(b, QPoint(2, 2), Qt::ShiftModifier);
  EXPECT_FALSE(Button("Editor2")->isEnabled());
  for (const char* name : {"LeftEdges2", "RightEdges2", "Tops2", "Bottoms2", "Font2", "Del2"})
    EXPECT_TRUE(Button(name)->isEnabled()) << name;
  // The menu items get their states when the menu is about to open, so the handler is called here
  // in place of opening it. The popup menu has its own handler, called below.
  dlg_->Edit1Click();
  EXPECT_FALSE(dlg_->Objects1->findChild<QAction*>("Editor1")->isEnabled());
  EXPECT_TRUE(dlg_->Objects1->findChild<QAction*>("AlignObjects1")->isEnabled());
  EXPECT_TRUE(dlg_->Objects1->findChild<QAction*>("JustifyLeft1")->isChecked());
  dlg_->PopupMenu1Popup();
  EXPECT_FALSE(dlg_->PopupMenu1->findChild<QAction*>("Editor3")->isEnabled());
  EXPECT_TRUE(dlg_->PopupMenu1->findChild<QAction*>("Del3")->isEnabled());
  EXPECT_EQ(dlg_->PopupMenu1->findChild<QAction*>("Borders3")->isChecked(), dlg_->ShowObjectBorders);
}

TEST_F(LayoutDlgEditingTest, AlignmentBySenderNameAndASeparatorDoesNothing) {
  Open("Entries");
  TLayoutObjectView* a = Place("Surname", dsBody, QPoint(20, 20));
  TLayoutObjectView* b = Place("Title", dsBody, QPoint(60, 80));
  Press(a, QPoint(2, 2));
  Press(b, QPoint(2, 2), Qt::ShiftModifier);
  // The handler chooses the edge by the sender's object name. A plain QObject named like a
  // separator matches no edge, so nothing moves.
  QObject separator;
  separator.setObjectName("N4");
  dlg_->Tops1Click(&separator);
  EXPECT_EQ(b->pos(), QPoint(60, 80));
  // The second object takes the first one's top, going from (60, 80) to (60, 20), and then its
  // left edge, ending at (20, 20).
  Button("Tops2")->click();
  EXPECT_EQ(b->pos(), QPoint(60, 20));
  dlg_->Objects1->findChild<QAction*>("LeftEdges1")->trigger();
  EXPECT_EQ(b->pos(), QPoint(20, 20));
}

TEST_F(LayoutDlgEditingTest, TextAlignmentGoesToTheSelectionAndToNewObjects) {
  Open("Entries");
  TLayoutObjectView* a = Place("Surname", dsBody, QPoint(20, 20));
  Press(a, QPoint(2, 2));
  dlg_->SetModified(false);
  Button("JustifyCenter2")->click();
  // The stored alignment is 2 for centred and 1 for right, as the last check shows. The designer
  // keeps the same value for objects placed later.
  EXPECT_EQ(a->Object().Alignment, 2);
  EXPECT_EQ(dlg_->TextAlignment, 2);
  EXPECT_TRUE(Button("JustifyCenter2")->isChecked());
  EXPECT_FALSE(Button("JustifyLeft2")->isChecked());
  EXPECT_TRUE(dlg_->Modified());
  // Deleting the object leaves nothing selected, so the next command can change only the alignment
  // for new objects.
  dlg_->Del2Click();
  dlg_->Objects1->findChild<QAction*>("JustifyRight1")->trigger();
  EXPECT_EQ(Place("Title", dsBody, QPoint(5, 5))->Object().Alignment, 1);
}

TEST_F(LayoutDlgEditingTest, DeleteFreesTheSelectionAndBordersReachEveryObject) {
  Open("Entries");
  Place("Surname", dsBody, QPoint(20, 20));
  TLayoutObjectView* b = Place("Title", dsBody, QPoint(60, 80));
  TLayoutObjectView* f = Place("Company", dsFooter, QPoint(5, 5));
  Press(b, QPoint(2, 2));
  dlg_->SetModified(false);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // The key goes to the designer window, which applies it to the current selection.
  QCoreApplication::sendEvent(dlg_, &del);
  EXPECT_EQ(Objects(dsBody).size(), 1u);
  EXPECT_EQ(Selected(dsBody), 0);
  EXPECT_TRUE(dlg_->Modified());
  const bool borders = dlg_->ShowObjectBorders;
  // The borders command ignores the selection: it switches objects in both the body and the
  // footer, neither of them selected here.
  Button("Borders2")->click();
  EXPECT_EQ(dlg_->ShowObjectBorders, !borders);
  EXPECT_EQ(Button("Borders2")->isChecked(), !borders);
  EXPECT_EQ(Objects(dsBody).front()->Object().ShowDesignFrame, !borders);
  EXPECT_EQ(f->Object().ShowDesignFrame, !borders);
}

TEST_F(LayoutDlgEditingTest, StatusTextsDescribeLayoutPaperAndSelection) {
  Open("Entries");
  EXPECT_EQ(ToAnsi(form_->PaperTemplate->text()), "Entries");
  EXPECT_EQ(ToAnsi(form_->PaperType->text()), "210 mm x 297 mm");
  // Each panel is as wide as its text between two "W"s.
  for (QLabel* panel : {form_->PaperTemplate, form_->PaperType})
    EXPECT_EQ(panel->width(), panel->fontMetrics().horizontalAdvance("W" + panel->text() + "W"));
  EXPECT_EQ(ToAnsi(form_->SelectionStats->text()), "No Objects Selected");
  TLayoutObjectView* a = Place("Surname", dsBody, QPoint(20, 20));
  TLayoutObjectView* b = Place("Title", dsBody, QPoint(60, 80));
  Press(a, QPoint(2, 2));
  const std::string one = ToAnsi(form_->SelectionStats->text());
  // rfind from position 0 returns 0 only if the text begins with the given words. The millimetre
  // figures that follow are left unchecked.
  EXPECT_EQ(one.rfind("Surname Object  (", 0), 0u) << one;
  // The square brackets hold the object's size in pixels, taken from the widget because it depends
  // on the font.
  EXPECT_NE(one.find(" mm)  [" + std::to_string(a->width()) + " x " + std::to_string(a->height()) + "]"),
            std::string::npos)
      << one;
  Press(b, QPoint(2, 2), Qt::ShiftModifier);
  EXPECT_EQ(ToAnsi(form_->SelectionStats->text()).rfind("2 Objects Selected  (", 0), 0u);
  dlg_->SetModified(false);
  // Closes the layout but leaves the designer window open, so the texts are emptied, saving is
  // disabled and opening another layout is still possible.
  dlg_->Close2Click();
  EXPECT_EQ(form_->PaperTemplate->text(), QString());
  EXPECT_EQ(form_->PaperType->text(), QString());
  EXPECT_EQ(form_->SelectionStats->text(), QString());
  EXPECT_FALSE(Button("SaveBtn")->isEnabled());
  EXPECT_TRUE(Button("LayoutOpenBtn")->isEnabled());
}

TEST_F(LayoutDlgEditingTest, RulerMarkersOfAFooterSelectionLieBelowTheBody) {
  Open("Entries");
  TLayoutObjectView* f = Place("Company", dsFooter, QPoint(10, 6));
  ASSERT_NE(f, nullptr);
  for (bool header : {true, false}) {
    SCOPED_TRACE(header ? "header shown" : "header hidden");
    // The second round hides the header, which moves the footer up by the header's height.
    if (!header) dlg_->EnableHeaders1Click();
    // Pressing the object again brings the markers up to date with the new arrangement.
    Press(f, QPoint(2, 2));
    // The vertical ruler runs through all the sections, so a footer object's y is offset by the
    // body and any shown header. With a header of 50 and a body of 400, y = 6 is marked at the top
    // margin plus 456. The horizontal ruler needs only the left margin.
    const int below = (dlg_->HeaderView->isHidden() ? 0 : dlg_->HeaderView->height()) + dlg_->PaperPanel->height();
    EXPECT_EQ(dlg_->VRuler->Marker1(), dlg_->MarginTop + 6 + below);
    EXPECT_EQ(dlg_->VRuler->Marker2(), dlg_->MarginTop + 6 + below + f->height());
    EXPECT_EQ(dlg_->HRuler->Marker1(), dlg_->MarginLeft + 10);
    EXPECT_EQ(dlg_->HRuler->Marker2(), dlg_->MarginLeft + 10 + f->width());
  }
  // With nothing selected the markers return to 0.
  dlg_->Del2Click();
  EXPECT_EQ(dlg_->VRuler->Marker1(), 0);
  EXPECT_EQ(dlg_->HRuler->Marker2(), 0);
}

TEST_F(LayoutDlgEditingTest, PaletteCaptionsAreFittedToTheScrollBox) {
  Open("Entries");
  // Narrow enough that the long caption can't fit. The resize handler is then called directly to
  // fit the buttons to the new width.
  dlg_->ButtonPanel->setFixedWidth(60);
  QCoreApplication::processEvents();
  dlg_->DataScrollResize();
  QToolButton* b = PaletteButton("Sort Character");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->text().endsWith(QStringLiteral("..."))) << b->text().toStdString();
  EXPECT_EQ(b->width(), dlg_->DataScroll->viewport()->width() - 8);
}

// A font dialog that records whether it was asked and answers a bold Courier.
class TBoldFontDialog : public IFontDialog {
 public:
  // Installs itself for its own lifetime and puts the previous dialog back when it goes out of
  // scope, so it must be destroyed in the reverse order of any nested one.
  TBoldFontDialog() : previous_(SetFontDialog(this)) {}
  ~TBoldFontDialog() override { SetFontDialog(previous_); }
  std::optional<QFont> ChooseFont(const QFont& initial, const QString&) override {
    ++asked;
    QFont f = initial;
    f.setFamily(QStringLiteral("Courier"));
    f.setBold(true);
    return f;
  }
  int asked = 0;

 private:
  // Not owned, only kept to be reinstalled.
  IFontDialog* previous_;
};

TEST_F(LayoutDlgEditingTest, FontEditorSizeAndStackingActOnTheSelection) {
  Open("Entries", 1);
  TLayoutObjectView* line = Place("Vertical Line", dsBody, QPoint(300, 20));
  TLayoutObjectView* page = Place("Page Number", dsBody, QPoint(20, 20));
  TLayoutObjectView* date = Place("Date Printed", dsBody, QPoint(20, 60));
  ASSERT_TRUE(line && page && date);
  TBoldFontDialog fonts;
  // The line alone has no text, so the dialog isn't opened. Adding the page number to the
  // selection makes the same command ask once.
  Press(line, QPoint(1, 1));
  dlg_->Font2Click();
  EXPECT_EQ(fonts.asked, 0);  // a line has no text
  Press(page, QPoint(1, 1), Qt::ShiftModifier);
  dlg_->Font2Click();
  EXPECT_EQ(fonts.asked, 1);
  // Bit 1 of Style carries the bold that the dialog above answered.
  EXPECT_TRUE(page->Object().Font.Style & 1);
  EXPECT_TRUE(line->Object().Font.Style & 1);  // every selected object takes the font

  // Front and back by the sender's name, in the section panel's stacking order.
  auto order = [&] { return Objects(dsBody); };
  Press(line, QPoint(1, 1));
  dlg_->BringtoFront1Click(dlg_->PopupMenu1->findChild<QAction*>("BringtoFront3"));
  EXPECT_EQ(order().back(), line);
  dlg_->BringtoFront1Click(dlg_->Objects1->findChild<QAction*>("SendtoBack1"));
  EXPECT_EQ(order().front(), line);

  // The property editor on the first selected object; OK marks the layout changed.
  TLayoutObjectView* edited = nullptr;
  // Replaces the editor with one that records its object and reports OK. It refers to a local
  // variable, so the previous editor is put back right after the click.
  const TLayoutObjectEditor previous = SetLayoutObjectEditor([&](TLayoutObjectView& v) {
    edited = &v;
    return true;
  });
  Press(date, QPoint(1, 1));
  dlg_->SetModified(false);
  dlg_->Editor3Click();
  SetLayoutObjectEditor(previous);
  EXPECT_EQ(edited, date);
  EXPECT_TRUE(dlg_->Modified());

  // Sizing keeps both selected around their new sizes.
  Press(page, QPoint(1, 1));
  Press(date, QPoint(1, 1), Qt::ShiftModifier);
  // Measured before the command changes the widths; growing must bring both objects to this value.
  const int widest = std::max(page->width(), date->width());
  script_.Answer([](QDialog& d) {
    // The cast relies on the size dialog being the next modal dialog to open.
    static_cast<TSizeObjDlg&>(d).WidthGrow->setChecked(true);
    return static_cast<int>(mrOK);
  });
  dlg_->Size1Click();
  EXPECT_EQ(page->width(), widest);
  EXPECT_EQ(date->width(), widest);
  EXPECT_EQ(Selected(dsBody), 2);
  // The handle must enclose the objects at their new size, not at the one they had when selected.
  EXPECT_TRUE(dlg_->SectionHandle(dsBody)->geometry().contains(date->geometry()));
}

TEST_F(LayoutDlgEditingTest, MovingTheSelectionByKeyMovesTheMarkersAndPlacingShowsTheLayoutCursor) {
  Open("Entries");
  TLayoutObjectView* box = Place("Surname", dsBody, QPoint(20, 20));
  Press(box, QPoint(2, 2));
  const int before = dlg_->HRuler->Marker1();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(dlg_, &right);
  // One key press moves the object by one pixel, and the ruler marker follows without a new
  // selection.
  EXPECT_EQ(box->x(), 21);
  EXPECT_EQ(dlg_->HRuler->Marker1(), before + 1);
  Click("Title");
  for (int section : {dsBody, dsHeader, dsFooter})
    EXPECT_EQ(dlg_->SectionPanel(section)->cursor().shape(), dlg_->LayoutCursor.shape()) << section;
  dlg_->CancelDropClick();
  // The panel gives up its own cursor altogether and uses its parent's again, rather than being
  // set to an arrow.
  EXPECT_FALSE(dlg_->PaperPanel->testAttribute(Qt::WA_SetCursor));
}

TEST_F(LayoutDlgEditingTest, TheSortCharacterIsPlacedUnderItsOneLetterName) {
  Open("Entries");
  TLayoutObjectView* box = Place("Sort Character", dsBody, QPoint(20, 20));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->DesignText(), "{I}");
  // The object stores the field by its code, 18; the caption on the button and the name in the
  // braces are only ways of showing it.
  EXPECT_EQ(box->Object().Fields.At(0)->Code, 18);
}

TEST_F(LayoutDlgEditingTest, ObjectsMenuCaptionsAndHints) {
  Open("Entries");
  const std::tuple<const char*, const char*, const char*> items[] = {
      {"Del1", "&Delete Objects", "Delete the Currently Highlighted Object(s)"},
      {"AlignObjects1", "Align &Objects", "Objects Alignment Menu"},
      {"LeftEdges1", "&Left Edges", "Align the Currently Selected Objects to their Left Edge"},
      {"RightEdges1", "&Right Edges", "Align the Currently Selected Objects to their Right Edge"},
      {"Tops1", "&Tops", "Align the Currently Selected Objects to their Top Edge"},
      {"Bottoms1", "&Bottoms", "Align the Currently Selected Objects to their Bottom Edge"},
      {"AlignText1", "&Align Text", "Text Alignment Menu"},
      {"JustifyLeft1", "&Left", "Align Text in Selected Objects to the Left"},
      {"JustifyRight1", "&Right", "Align Text in Selected Objects to the Right"},
      {"JustifyCenter1", "&Centre", "Align Text in Selected Objects to the Centre"},
      {"Size1", "&Size...", "Adjust the Size of the Selected Object or Objects"},
      {"Font1", "Change Text &Font...", "Change the Font used for the Currently Selected Objects"},
      {"Editor1", "&Property Editor...", "Edit the Selected Object's Properties "},
      {"BringtoFront1", "Bring to &Front", "Bring the Currently Selected Objects to the Front of the Display"},
      {"SendtoBack1", "Send to &Back", "Send the Currently Selected Objects to the Back of the Display"},
  };
  EXPECT_EQ(dlg_->Objects1->title(), QStringLiteral("&Objects"));
  EXPECT_EQ(dlg_->Objects1->menuAction()->statusTip(), QStringLiteral("Object Related Commands"));
  const int objects = static_cast<int>(dlg_->MainMenu1.indexOf(dlg_->Objects1));
  // The Objects menu must stand directly before the Window menu.
  EXPECT_EQ(objects + 1, dlg_->MainMenu1.indexOf(dlg_->Window1));
  for (const auto& [name, caption, hint] : items) {
    SCOPED_TRACE(name);
    // findChild searches all levels, so the items inside the alignment submenus are found from the
    // top menu as well.
    const QAction* item = dlg_->Objects1->findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QLatin1String(caption));
    EXPECT_EQ(item->statusTip(), QLatin1String(hint));
  }
  for (const char* name : {"JustifyLeft3", "JustifyRight3", "JustifyCenter3", "LeftEdges3", "RightEdges3", "Tops3",
                           "Bottoms3", "Size3", "Font3", "Editor3", "BringtoFront3", "SendtoBack3", "Del3", "Borders3"})
    EXPECT_NE(dlg_->PopupMenu1->findChild<QAction*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(dlg_->SectionHandle(dsBody)->PopupMenu(), dlg_->PopupMenu1);
}

TEST_F(LayoutDlgEditingTest, OpenedForABookTheDataPaletteShowsTheBooksCaptions) {
  RegisterBookWindow();
  // Installs the command that this test calls in place of Open, so that the designer is opened for
  // a book.
  InstallPageDesignerCommand();
  SetTemplateFieldCaption(Book(), 0, 1, "Given Name");
  // The renamed caption is saved first, since the book window opens the book from its file.
  ASSERT_TRUE(SaveBook(Book(), false));
  auto* book = dynamic_cast<TBook*>(form_->OpenBookWindow(dir_.File("TEST.ADR"), true, false));
  ASSERT_NE(book, nullptr);
  PrintCommands().OpenPageDesigner(book->BookData());
  QCoreApplication::processEvents();
  // Handing the window to dlg_ lets the helpers work on it and lets TearDown close it.
  dlg_ = OpenDesigner();
  ASSERT_NE(dlg_, nullptr);
  dlg_->OpenLayout(FindLayoutByName("Entries"));
  EXPECT_EQ(Place("Given Name", dsBody, QPoint(10, 10))->DesignText(), "{Given Name}");
  int shown = 0;
  // Slots without an item are unused and don't count.
  for (const auto& slot : dlg_->Palette) shown += slot.Item ? 1 : 0;
  EXPECT_EQ(shown, 17);  // no sort fields with a book
}

}  // namespace
