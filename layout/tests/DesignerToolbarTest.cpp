// The main window's designer tool-bar page: every button with its hint, each click reaching the
// designer only while it is the active child, Return closing whatever child is active; and the
// designer opened from the print command while the main window hides its MainToolBar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "book/Book.h"
#include "core/BookData.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintFiles.h"
#include "core/PrintLists.h"
#include "core/tests/support/PrintFixture.h"
#include "frame/MainForm.h"
#include "frame/PrintCommands.h"
#include "frame/ProgramFlags.h"
#include "frame/ToolPage.h"
#include "frame/tests/FrameTestSupport.h"
#include "layout/DesignerToolbar.h"
#include "layout/LayoutDlg.h"
#include "layout/PreviewDlg.h"
#include "layout/RunPrtDlg.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// A main window with the designer's tool-bar page and print command registered, on top of the
// print files of PrintFixture. The registrations are program-wide, so TearDown has to take back
// what a later test could trip over.
class DesignerToolbarTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // The creator of the page and the command are registered before the main form exists, so the
    // form finds them when it is built.
    RegisterToolButtons("designer", CreateDesignerToolbar);
    InstallPageDesignerCommand();
    form_ = std::make_unique<TMainForm>();
    form_->resize(1000, 700);
    form_->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The form goes first, together with its child windows, while the lists and files they use are
    // still there. The book factory, the preview flag and the command are reset after it, and the
    // base fixture goes last.
    form_.reset();
    TChildFactory::Register(TChildKind::Book, {});
    PreviewOpen = false;
    PrintCommands().OpenPageDesigner = nullptr;
    PrintFixture::TearDown();
  }
  // Gives null for a name that is not on the page, so a misspelt name in a test crashes at the
  // click unless it is checked first.
  QToolButton* Button(const char* name) { return form_->ToolbarPage[5]->findChild<QToolButton*>(QLatin1String(name)); }
  // The designer with a layout open in it (the greeting answered by Cancel).
  TLayoutDlg* OpenWithLayout() {
    // Local to this helper, so it covers the greeting alone; a test that expects further dialogs
    // brings its own script.
    TModalScript script;
    PrintCommands().OpenPageDesigner(nullptr);
    // The greeting is not shown inside the command but from the event loop, so it has to be run
    // here while the script still stands.
    QCoreApplication::processEvents();
    TLayoutDlg* dlg = OpenDesigner();
    EXPECT_NE(dlg, nullptr);
    // Added only now because the print lists are loaded by opening the designer. The empty
    // sections are then saved so that OpenLayout has an object file to read.
    TLayout* layout = AddLayout("Labels", 1);
    layout->PaperId = PaperIdByName("A4 Labels 3 x 7");
    SaveLayoutObjects(layout->Id, TLayoutSections{});
    dlg->OpenLayout(layout);
    return dlg;
  }

  std::unique_ptr<TMainForm> form_;
};

// The count is compared as well as the names, so a button added to the page without an entry here
// fails too.
TEST_F(DesignerToolbarTest, EveryButtonOfThePageWithItsHint) {
  const std::pair<const char*, const char*> buttons[] = {
      {"LayoutNewBtn", "Create a New Layout"},
      {"LayoutOpenBtn", "Open a Layout"},
      {"SaveBtn", "Save Changes"},
      {"LayoutCloseBtn", "Closes Current Layout"},
      {"PreviewBtn", "Previews Layout Design"},
      {"CancelDrop", "Cancels Object Placements"},
      {"LeftEdges2", "Align Left Edges"},
      {"RightEdges2", "Align Right Edges"},
      {"Tops2", "Align Tops"},
      {"Bottoms2", "Align Bottoms"},
      {"JustifyLeft2", "Align Text to the Left"},
      {"JustifyCenter2", "Align Text Centrally"},
      {"JustifyRight2", "Align Text to the Right"},
      {"Font2", "Change Field Font"},
      {"Editor2", "Object Property Editor"},
      {"Del2", "Delete Selected Objects"},
      {"Borders2", "Toggle Showing of Borders"},
      {"Return2Btn", "Return to Velmo Address"},
      {"SpeedButton9", "Context Help"},
  };
  const QList<QToolButton*> onPage = form_->ToolbarPage[5]->findChildren<QToolButton*>();
  EXPECT_EQ(onPage.size(), static_cast<qsizetype>(std::size(buttons)));
  for (const auto& [name, hint] : buttons) {
    SCOPED_TRACE(name);
    QToolButton* b = Button(name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip(), QString::fromLatin1(hint));
    // The lookup by name has to give the very button on the page, not another one like it; an
    // unknown name gives null.
    EXPECT_EQ(DesignerToolButton(name), b);
  }
  EXPECT_EQ(DesignerToolButton("NoSuchButton"), nullptr);
}

// Goes through one session: the designer alone, a second child in front of it, then the designer
// again until it closes. The window count and the current layout show which child a click reached.
TEST_F(DesignerToolbarTest, TheButtonsActOnTheDesignerOnlyWhileItIsActive) {
  TLayoutDlg* dlg = OpenWithLayout();
  ASSERT_NE(dlg->CurrentLayout(), nullptr);
  EXPECT_TRUE(DesignerOpen);
  // isVisibleTo asks whether the bar would show if the form does, so the result does not depend on
  // the state of the form itself.
  EXPECT_FALSE(form_->MainToolBar->isVisibleTo(form_.get()));
  EXPECT_EQ(form_->MdiChildren().size(), 1u);

  auto* other = new TFakeChild(TChildKind::Book, "/tmp/OTHER.ADR");
  form_->AddMdiChild(other);
  ActivateChild(*other);
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->ActiveMdiChild(), other);
  Button("LayoutCloseBtn")->click();
  EXPECT_NE(dlg->CurrentLayout(), nullptr);  // not the designer: nothing

  // Return closes the active child whatever it is.
  Button("Return2Btn")->click();
  QCoreApplication::processEvents();
  // The count was two with the fake child and is one again: Return took the active child and left
  // the designer open.
  EXPECT_EQ(form_->MdiChildren().size(), 1u);

  // Activated by hand, so the test does not depend on which window moves up when another one
  // closes.
  ActivateChild(*dlg);
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->ActiveMdiChild(), dlg);
  Button("LayoutCloseBtn")->click();
  // The layout is closed but the window stays; nothing was changed, so no question comes in
  // between.
  EXPECT_EQ(dlg->CurrentLayout(), nullptr);

  Button("Return2Btn")->click();
  QCoreApplication::processEvents();
  // With the designer gone its open flag is cleared, the print lists are freed and the main tool
  // bar is back.
  EXPECT_TRUE(form_->MdiChildren().empty());
  EXPECT_FALSE(DesignerOpen);
  EXPECT_FALSE(PrintListsLoaded());
  EXPECT_TRUE(form_->MainToolBar->isVisibleTo(form_.get()));
}

// The command is given twice before events run, so the second call has to find the first designer
// rather than make another one.
TEST_F(DesignerToolbarTest, OneDesignerAtMostAndNoneWithoutPapers) {
  TModalScript script;
  PrintCommands().OpenPageDesigner(nullptr);
  PrintCommands().OpenPageDesigner(nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->MdiChildren().size(), 1u);
  // The greeting came once.
  EXPECT_EQ(script.asked.size(), 1u);
  OpenDesigner()->Close1Click();
  // The closed window is destroyed by a deferred delete. Sending that event directly removes it
  // now, and only then can the check for no designer hold.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenDesigner(), nullptr);

  // Papers come from the stock library or from the paper file. With both gone there is nothing to
  // design on, and the command opens no window at all.
  NoStockLibrary();
  std::filesystem::remove(Config("QUILLDEX.TPP"));
  PrintCommands().OpenPageDesigner(nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(OpenDesigner(), nullptr);
  EXPECT_TRUE(form_->MdiChildren().empty());
}

TEST_F(DesignerToolbarTest, TheDesignerKeepsTheBookWindowAndPreviewsFromItsEntries) {
  // Without this OpenBookWindow has no maker for a real TBook, and the cast below would give null.
  // TearDown replaces the registration with an empty one.
  RegisterBookWindow();
  AddNamed("Smith");
  // The window opens the book from disk, so the entry has to be written there first.
  ASSERT_TRUE(SaveBook(Book(), false));
  auto* book = dynamic_cast<TBook*>(form_->OpenBookWindow(dir_.File("TEST.ADR"), true, false));
  ASSERT_NE(book, nullptr);
  {
    TModalScript script;
    PrintCommands().OpenPageDesigner(book->BookData());
    QCoreApplication::processEvents();
  }
  TLayoutDlg* dlg = OpenDesigner();
  ASSERT_NE(dlg, nullptr);
  // The command is given only the data, and the designer finds the window that belongs to it.
  EXPECT_EQ(dlg->BookWindow(), book);
  EXPECT_EQ(dlg->BookData(), book->BookData());

  TLayout* layout = AddLayout("Labels", 1);
  layout->PaperId = PaperIdByName("A4 Labels 3 x 7");
  SaveLayoutObjects(layout->Id, TLayoutSections{});
  dlg->OpenLayout(layout);
  dlg->Tools1Click();
  EXPECT_TRUE(dlg->Preview1->isEnabled());
  // Removed so that finding the file again after the preview proves that the preview saved the
  // design.
  std::filesystem::remove(LayoutObjectFileName(layout->Id));
  TModalScript script;
  // FormActivate starts the run that would begin when the dialog comes up. Returning mrNone sets
  // no result from here and leaves the dialog's own.
  script.Answer([](QDialog& d) {
    static_cast<TRunPrtDlg&>(d).FormActivate();
    return static_cast<int>(mrNone);
  });
  dlg->Preview1Click();
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].className, QStringLiteral("TRunPrtDlg"));
  // Saved first, then shown in the preview window.
  EXPECT_TRUE(std::filesystem::exists(LayoutObjectFileName(layout->Id)));
  EXPECT_TRUE(PreviewOpen);

  // A file that could not be read is not written over by a preview.
  const std::string file = LayoutObjectFileName(layout->Id);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "damaged";
  dlg->OpenLayout(layout);
  // The failed read is remembered by the designer, and this is what keeps the preview below from
  // saving its empty design over the file.
  ASSERT_TRUE(dlg->LoadFailed());
  script.Answer([](QDialog& d) {
    static_cast<TRunPrtDlg&>(d).FormActivate();
    return static_cast<int>(mrNone);
  });
  dlg->Preview1Click();
  std::ifstream in(file, std::ios::binary);
  // Compared byte for byte, since a file that merely exists could still have been rewritten.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "damaged");
}

}  // namespace

// The paper panels and buttons belong to the main form and outlive the designer, so the first one
// could leave its texts there for the second.
TEST_F(DesignerToolbarTest, TheGreetingShowsNoLayoutsPanelsOrButtonsFromAnEarlierDesigner) {
  TLayoutDlg* dlg = OpenWithLayout();
  ASSERT_NE(dlg, nullptr);
  // Makes sure there is a text that could be left over; otherwise the empty panels below would
  // prove nothing.
  ASSERT_FALSE(form_->PaperTemplate->text().isEmpty());
  dlg->Close1Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(OpenDesigner(), nullptr);

  // While the chooser greets, no layout is current in the new designer.
  QString paperTemplate, paperType;
  // Both start as true, so they end as false only if the script ran and found the buttons
  // disabled.
  bool saveEnabled = true, previewEnabled = true;
  TModalScript script;
  // The values are taken while the greeting is up, as that is the moment in question, and are
  // compared after it has closed.
  script.Answer([&](QDialog&) {
    paperTemplate = form_->PaperTemplate->text();
    paperType = form_->PaperType->text();
    saveEnabled = Button("SaveBtn")->isEnabled();
    previewEnabled = Button("PreviewBtn")->isEnabled();
    return static_cast<int>(mrCancel);
  });
  PrintCommands().OpenPageDesigner(nullptr);
  QCoreApplication::processEvents();
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(paperTemplate, QString());
  EXPECT_EQ(paperType, QString());
  EXPECT_FALSE(saveEnabled);
  EXPECT_FALSE(previewEnabled);
}
