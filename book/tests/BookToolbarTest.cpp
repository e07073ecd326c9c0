// The main window's address book page: every button reaches the handler of the active book
// window once and does nothing while a window of another kind is active; the print links with
// and without Shift; the double clicks of the book's status indicators.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QToolButton>
#include <memory>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/BookToolCommands.h"
#include "book/BookToolbar.h"
#include "book/tests/BookInMainForm.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/DataAccess.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/Strings.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScopedOptions.h"
#include "frame/MainForm.h"
#include "frame/PrintCommands.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// A child of any kind that also answers the book's commands, logging each call.
class TRecordingBookChild : public TFakeChild, public IBookToolCommands {
 public:
  // The kind is free, so the same recorder can pose as a diary or a calendar. That shows whether a
  // command is sent by the kind of the active window or merely to whatever child answers it.
  explicit TRecordingBookChild(TChildKind kind) : TFakeChild(kind, "") {}

  // The child keeps ownership. The indicator test sets a search on the book through this pointer.
  TBookData* BookData() const override { return book_.get(); }
  // Writes the link number and adds " shift" only when it is held, so link 1 gives
  // "PrintLinkedQuickReport 1" or "PrintLinkedQuickReport 1 shift".
  void PrintLinkedQuickReport(int link, bool shiftHeld) override {
    calls.push_back("PrintLinkedQuickReport " + std::to_string(link) + (shiftHeld ? " shift" : ""));
  }
  void UndoBtnClick() override { calls.push_back("UndoBtnClick"); }
  void B_IndexKeyClick() override { calls.push_back("B_IndexKeyClick"); }
  void B_AddressesClick() override { calls.push_back("B_AddressesClick"); }
  void AddMenuClick() override { calls.push_back("AddMenuClick"); }
  void UpdateMenuClick() override { calls.push_back("UpdateMenuClick"); }
  void OKMenuClick() override { calls.push_back("OKMenuClick"); }
  void CancelMenuClick() override { calls.push_back("CancelMenuClick"); }
  void DeleteBtnClick() override { calls.push_back("DeleteBtnClick"); }
  void InsertWP1Click() override { calls.push_back("InsertWP1Click"); }
  void SetFilterClick() override { calls.push_back("SetFilterClick"); }
  void RemoveFilterClick() override { calls.push_back("RemoveFilterClick"); }
  void DialNumber1Click() override { calls.push_back("DialNumber1Click"); }
  void FillEntryList() override { calls.push_back("FillEntryList"); }
  void ShowEntryPage(int page) override { calls.push_back("ShowEntryPage " + std::to_string(page)); }
  void Save1Click() override { calls.push_back("Save1Click"); }

  // Grows in call order until a test clears it, so comparing the whole list also shows calls that
  // are repeated or out of place.
  std::vector<std::string> calls;

 private:
  std::unique_ptr<TBookData> book_ = std::make_unique<TBookData>("BOOK.ADR");
};

// A button's object name, its expected hint and the exact log line that one press must leave. A
// null hint means that the table doesn't check it, as with the print links, whose hints depend on
// the options.
struct TButtonCase {
  const char* button;
  const char* hint;
  const char* call;
};

// Drives both the hint test and the press tests, so a button added here is covered by each. Object
// names are matched with their case, which is why "Addbtn" is spelt differently from "UpdateBtn".
// The Close, Calendar and Help buttons are left out because they log no command in the child.
const TButtonCase kBookPage[] = {
    {"UndoBtn", "Undo Last Update", "UndoBtnClick"},
    {"B_IndexKey", "Define Index Keys for Entry", "B_IndexKeyClick"},
    {"B_Addresses", "Select Address Templates for Entry", "B_AddressesClick"},
    {"Addbtn", "Add an Entry", "AddMenuClick"},
    {"UpdateBtn", "Update Entry", "UpdateMenuClick"},
    {"OKBtn", "Apply Update", "OKMenuClick"},
    {"CancelBtn", "Cancel Update", "CancelMenuClick"},
    {"DeleteBtn", "Delete Entry", "DeleteBtnClick"},
    {"InsertBtn", "Insert to Word Processor", "InsertWP1Click"},
    {"FilterOnBtn", "Search", "SetFilterClick"},
    {"FilterOffBtn", "Remove Search", "RemoveFilterClick"},
    {"DialBtn", "Dial Number", "DialNumber1Click"},
    {"PrintLink1", nullptr, "PrintLinkedQuickReport 1"},
    {"PrintLink2", nullptr, "PrintLinkedQuickReport 2"},
};

class BookToolbarTest : public TBookInMainForm {
 protected:
  // Hands the new child to the form and makes it the active one. Pending events are run before
  // returning, so that the activation has settled when the test presses a button.
  TRecordingBookChild* Add(TChildKind kind) {
    auto* child = new TRecordingBookChild(kind);
    form_->AddMdiChild(child);
    ActivateChild(*child);
    QCoreApplication::processEvents();
    return child;
  }
  QToolButton* Button(const char* name) { return form_->findChild<QToolButton*>(QLatin1String(name)); }
  // Presses the button as the user would; the book window enables its buttons itself, here all.
  void Press(const char* name) {
    QToolButton* b = Button(name);
    // ASSERT leaves only this helper, not the test that called it, so the name is written out to
    // show which button was missing.
    ASSERT_TRUE(b) << name;
    // A click on a disabled button does nothing, and a test that expects no calls would then pass
    // without having tried anything.
    b->setEnabled(true);
    b->click();
  }

  TScopedOptions options_;
};

TEST_F(BookToolbarTest, ThePageHoldsEveryButtonWithItsHintAndTheEditButtonsStartDisabled) {
  const QWidget* page = form_->findChild<QWidget*>(QStringLiteral("BookTools"));
  ASSERT_TRUE(page);
  for (const TButtonCase& c : kBookPage) {
    QToolButton* b = Button(c.button);
    ASSERT_TRUE(b) << c.button;
    // The button must sit directly on the page, since this compares the immediate parent.
    EXPECT_EQ(b->parentWidget(), page) << c.button;
    if (!c.hint) continue;
    EXPECT_EQ(b->toolTip(), QLatin1String(c.hint)) << c.button;
    EXPECT_EQ(b->statusTip(), QLatin1String(c.hint)) << c.button;
  }
  for (const char* name : {"CloseBtn", "CalendarBtn", "HelpBtn"}) EXPECT_EQ(Button(name)->parentWidget(), page);
  EXPECT_EQ(Button("CloseBtn")->toolTip(), QStringLiteral("Close Address Book"));
  EXPECT_EQ(Button("CalendarBtn")->toolTip(), QStringLiteral("View the Calendar"));
  EXPECT_EQ(Button("HelpBtn")->toolTip(), QStringLiteral("Context Help"));
  // The print links' hints name the linked reports.
  EXPECT_EQ(Button("PrintLink1")->toolTip().toStdString(), HintToolTip(ReportLinkHint(1, Options().ReportLinks[0])));

  // No book window has been opened in this test, so this is the state the form itself gives the
  // buttons. The ones for editing wait for a window to enable them.
  for (const char* name : {"UndoBtn", "B_IndexKey", "B_Addresses", "UpdateBtn", "OKBtn", "CancelBtn"})
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  // These are enabled even without a book, so a press on them must be harmless then, which the
  // next test checks.
  for (const char* name : {"Addbtn", "DeleteBtn", "FilterOnBtn", "DialBtn", "CloseBtn", "HelpBtn"})
    EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

TEST_F(BookToolbarTest, EachButtonReachesTheBookWindowOnceAndNothingElse) {
  TRecordingBookChild* book = Add(TChildKind::Book);
  for (const TButtonCase& c : kBookPage) {
    // Emptied before each press, so that comparing with a list of one line proves a single call
    // and no other.
    book->calls.clear();
    Press(c.button);
    EXPECT_EQ(book->calls, std::vector<std::string>{c.call}) << c.button;
  }

  // A window of another kind that happens to answer the same commands gets none of them.
  for (TChildKind kind : {TChildKind::Calendar, TChildKind::Diary, TChildKind::Preview, TChildKind::Designer}) {
    // The book window stays open behind the new one, so the test can also see that a press doesn't
    // fall back to it.
    TRecordingBookChild* other = Add(kind);
    // Without this, an empty log could simply mean that the new window never became active.
    ASSERT_EQ(form_->ActiveMdiChild(), other);
    book->calls.clear();
    // All buttons are pressed before the logs are read, so a failure names the kind of window, and
    // the logged lines tell which button got through.
    for (const TButtonCase& c : kBookPage) Press(c.button);
    EXPECT_EQ(other->calls, std::vector<std::string>{}) << int(kind);
    EXPECT_EQ(book->calls, std::vector<std::string>{}) << int(kind);
  }

  // With no child at all nothing happens either.
  for (IMdiChild* child : form_->MdiChildren()) TMdiChildWindow::Of(*child)->close();
  // Runs the pending events so that the closing is complete before the form is asked for its
  // active child.
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->ActiveMdiChild(), nullptr);
  // There is no log left to look at, so these presses only have to return without a crash.
  for (const TButtonCase& c : kBookPage) Press(c.button);
}

TEST_F(BookToolbarTest, CloseAndCalendarButtons) {
  int calendars = 0;
  // This fixture doesn't look after the hooks, so the test saves this one itself. The replacement
  // refers to a local counter and must be gone before the test ends.
  const auto saved = BookWindowHooks().ShowCalendar;
  BookWindowHooks().ShowCalendar = [&calendars] { ++calendars; };
  TRecordingBookChild* book = Add(TChildKind::Book);
  Press("CalendarBtn");
  // The calendar is reached through the hook and not through a command of the child.
  EXPECT_EQ(calendars, 1);
  Press("CloseBtn");
  // The child leaves the form only once the pending events have run, so they run before the list
  // of children is checked.
  QCoreApplication::processEvents();
  // The child must be asked just once whether it may close.
  EXPECT_EQ(book->queries, 1);
  EXPECT_TRUE(form_->MdiChildren().empty());
  BookWindowHooks().ShowCalendar = saved;
}

TEST_F(BookToolbarTest, PrintLinksPassShiftAsThePreview) {
  TRecordingBookChild* book = Add(TChildKind::Book);
  // click() can't say whether Shift is held, so the function behind the buttons is called directly
  // with the flag.
  BookToolButtonClick(QStringLiteral("PrintLink1"), true);
  BookToolButtonClick(QStringLiteral("PrintLink2"), false);
  BookToolButtonClick(QStringLiteral("PrintLink2"), true);
  // A name that belongs to no button is ignored, so four calls leave three lines in the log.
  BookToolButtonClick(QStringLiteral("NoSuchBtn"), true);
  EXPECT_EQ(book->calls, (std::vector<std::string>{"PrintLinkedQuickReport 1 shift", "PrintLinkedQuickReport 2",
                                                   "PrintLinkedQuickReport 2 shift"}));
}

TEST_F(BookToolbarTest, PrintLinksOfARealBookRunTheLinkedReportOrTheWizard) {
  // A copy of all the commands, put back in the last line. The recorders refer to the local list,
  // so they must not outlive this test.
  const TPrintCommands saved = PrintCommands();
  std::vector<std::string> calls;
  PrintCommands().RunQuickReport = [&calls](const std::string& name, const TPrintData& d, bool preview) {
    // Adds " without book" when no book was passed, so the plain lines expected below also prove
    // that the book came along.
    calls.push_back("run " + name + (preview ? " preview" : "") + (d.Book ? "" : " without book"));
  };
  PrintCommands().RunPrintWizard = [&calls](const TPrintData&) { calls.push_back("wizard"); };

  // A real book window inside the real form, so the press runs the whole way from the button to
  // the print command.
  ASSERT_TRUE(AsBook(form_->OpenBookWindow(MakeBook("BOOK.ADR", {"Carter"}), true, false)));
  QCoreApplication::processEvents();
  // Links count from 1 and this list from 0: link 1 takes "Labels" and link 2 the second text,
  // which stands for no report.
  Options().ReportLinks = {"Labels", LoadStr(353), LoadStr(353)};

  Press("PrintLink1");  // no Shift: printed
  BookToolButtonClick(QStringLiteral("PrintLink1"), true);
  Press("PrintLink2");  // nothing linked: the print wizard
  EXPECT_EQ(calls, (std::vector<std::string>{"run Labels", "run Labels preview", "wizard"}));
  PrintCommands() = saved;
}

TEST_F(BookToolbarTest, RealBookWindowAddsAndCancelsFromTheButtons) {
  // The book has no entries, so adding has to work from an empty list.
  TBook* book = AsBook(form_->OpenBookWindow(MakeBook("BOOK.ADR", {}), true, false));
  ASSERT_TRUE(book);
  QCoreApplication::processEvents();
  // Uses the buttons directly and not Press, which would enable them first and hide whether the
  // book window does so itself.
  ASSERT_TRUE(Button("Addbtn")->isEnabled());
  Button("Addbtn")->click();
  EXPECT_EQ(book->Updating(), esAdding);
  EXPECT_TRUE(Button("CancelBtn")->isEnabled());
  // While an entry is being added a second one can't be started, and Cancel becomes the way back
  // to viewing.
  EXPECT_FALSE(Button("Addbtn")->isEnabled());
  Button("CancelBtn")->click();
  EXPECT_EQ(book->Updating(), esViewing);
}

TEST_F(BookToolbarTest, IndicatorDoubleClicksReachTheActiveBookWindow) {
  ConnectBookIndicators();
  // If the second call connected the panels again, each double click below would be logged twice.
  ConnectBookIndicators();  // connected once only
  TRecordingBookChild* book = Add(TChildKind::Book);
  // The signals are emitted directly, so no mouse events are needed. The note indicator leads to
  // page 1, the calendar one to page 2, and the one for unsaved changes saves.
  emit form_->TrayNote->DoubleClicked();
  emit form_->TrayCal->DoubleClicked();
  emit form_->TrayDirty->DoubleClicked();
  emit form_->Status_Filter->DoubleClicked();  // no search: the list stays
  // Gives the book a search for entries starting with "sm", so the same double click now has
  // something to act on. Of the two on the filter panel, only the second logs FillEntryList.
  SetFilterStartsWith(*book->BookData(), true);
  SetFilterStartText(*book->BookData(), "sm");
  emit form_->Status_Filter->DoubleClicked();
  EXPECT_EQ(book->calls,
            (std::vector<std::string>{"ShowEntryPage 1", "ShowEntryPage 2", "Save1Click", "FillEntryList"}));

  // The diary is now the active window while the book is still open behind it. The indicators must
  // reach neither, although the recorder would answer the commands.
  TRecordingBookChild* diary = Add(TChildKind::Diary);
  book->calls.clear();
  for (TStatusPanel* panel : {form_->TrayNote, form_->TrayCal, form_->TrayDirty, form_->Status_Filter})
    emit panel->DoubleClicked();
  EXPECT_TRUE(book->calls.empty());
  EXPECT_TRUE(diary->calls.empty());
}

}  // namespace
