// The enabling of the book window's menus as they open, over the window's states.
#include <QMenu>
#include <functional>

#include "book/BookDialogs.h"
#include "book/BookHost.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "core/UIServices.h"
#include "frame/OptionsDlg.h"
#include "frame/PrintCommands.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Opens real book windows on small temporary books, brings each into a state and checks which menu
// items are enabled, what they say and what they do. The items are brought up to date when a menu
// is about to show, so a test first puts the window into its state, then emits aboutToShow itself,
// and only then reads the actions. The hooks replaced here are shared by the whole process, so
// SetUp keeps copies and TearDown puts them back.
class BookMenusTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    // Copied before the hooks change, so that TearDown can put the whole set back. That also
    // covers the ShowCalendar hook of the View menu test, whose lambda refers to a local counter
    // that is gone once the test ends.
    saved_ = BookWindowHooks();
    RegisterBookDialogs();
    // The same stubs serve all rows of the state table, so a difference in Import1 or Export1
    // between rows comes from the window's state and not from the hooks.
    BookWindowHooks().ImportIntoBook = [](TBook&) { return false; };
    BookWindowHooks().ExportBook = [](TBook&) {};
    savedDesigner_ = PrintCommands().OpenPageDesigner;
    PrintCommands().OpenPageDesigner = [](TBookData*) {};
  }
  void TearDown() override {
    // The hooks go back before the base TearDown destroys the windows, so the windows go while the
    // saved hooks are in force.
    BookWindowHooks() = saved_;
    PrintCommands().OpenPageDesigner = savedDesigner_;
    BookWindowTest::TearDown();
  }
  TBookWindowHooks saved_;
  std::function<void(TBookData*)> savedDesigner_;
};

TEST_F(BookMenusTest, ItemsFollowTheWindowsStateWhenTheMenusOpen) {
  // One window state and the enabling expected in it. The print flag stands for both Print1 and
  // QuickReports1, and tag for four actions.
  struct Row {
    const char* name;
    int entries;
    bool readOnly;
    std::function<void(TBook&)> setUp;
    // The rows fill these by position, so a new flag has to go into the same place in each row. In
    // the "adding" row, for example, the single true is the seventh value, preferences.
    bool lock, saveAs, print, exportItem, import, tag, preferences, add, deleteEntries, save;
  };
  const auto none = [](TBook&) {};
  // An empty book keeps import and add but loses what needs an entry: print, export, tag and
  // delete. Without a selection only the tag items go, while delete stays enabled. A locked book
  // keeps just lock, save as, print and export among the flags.
  const std::vector<Row> rows = {
      {"viewing", 2, false, none, true, true, true, true, true, true, true, true, true, false},
      {"adding", 2, false, [](TBook& b) { b.AddMenuClick(); }, false, false, false, false, false, false, true, false,
       false, false},
      {"locked", 2, true, none, true, true, true, true, false, false, false, false, false, false},
      {"empty", 0, false, none, true, true, false, false, true, false, true, true, false, false},
      {"no selection", 2, false, [](TBook& b) { b.IndexList().SetItemIndex(-1); }, true, true, true, true, true, false,
       true, true, true, false},
      {"modified", 2, false, [](TBook& b) { b.Duplicate1Click(); }, true, true, true, true, true, true, true, true,
       true, true},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<TEntrySpec> entries(static_cast<std::size_t>(r.entries));
    for (TEntrySpec& e : entries) e.surname = "Lee";
    // Windows of earlier rows stay open until TearDown, so each row gets a file of its own,
    // MENU1.ADR to MENU6.ADR.
    TBook* b = Open(MakeBook("MENU" + std::to_string(++n) + ".ADR", entries), r.readOnly);
    ASSERT_NE(b, nullptr);
    r.setUp(*b);
    // Nothing really opens the menus here, so their signals are sent by hand. This has to come
    // after setUp, or the items would show the state before it.
    emit b->File1->aboutToShow();
    emit b->Options1->aboutToShow();
    emit b->ListboxPopUp->aboutToShow();
    EXPECT_EQ(b->Lock1->isEnabled(), r.lock);
    // The text names what a click would do, so a book opened read-only offers to unlock.
    EXPECT_EQ(b->Lock1->text(), r.readOnly ? "Un&lock Address Book" : "&Lock Address Book");
    EXPECT_EQ(b->Saveas1->isEnabled(), r.saveAs);
    EXPECT_EQ(b->Print1->isEnabled(), r.print);
    EXPECT_EQ(b->QuickReports1->isEnabled(), r.print);
    EXPECT_EQ(b->Export1->isEnabled(), r.exportItem);
    EXPECT_EQ(b->Import1->isEnabled(), r.import);
    for (QAction* item : {b->TagEntry1, b->TagSelection, b->RemoveTags1, b->TagEntry2})
      EXPECT_EQ(item->isEnabled(), r.tag) << item->objectName().toStdString();
    EXPECT_EQ(b->Preferences1->isEnabled(), r.preferences);
    EXPECT_EQ(b->AddEntry1->isEnabled(), r.add);
    EXPECT_EQ(b->DeleteEntries1->isEnabled(), r.deleteEntries);
    // These items take no flag from the row: they have to stay enabled in each state, even while
    // an entry is being added or the book is locked.
    EXPECT_TRUE(b->TelephoneCallLog1->isEnabled());
    EXPECT_TRUE(b->AddressBookInfo1->isEnabled());
    EXPECT_EQ(b->Save1->isEnabled(), r.save);
    EXPECT_TRUE(b->PageSetup->isEnabled());
    for (QAction* item : {b->FileItems.NewBook1, b->FileItems.NewDiary1, b->FileItems.OpenBook1,
                          b->FileItems.OpenDiary1, b->FileItems.Exit1, b->Close1})
      EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
  }
}

TEST_F(BookMenusTest, ViewMenuPagesTakeTheBooksCaptionsAndShowTheirPage) {
  TEntrySpec e;
  e.surname = "Lee";
  TBook* b = Open(MakeBook("VIEW.ADR", {e}));
  ASSERT_NE(b, nullptr);
  // Set before the View menu opens, because that is when the items take their captions. The item
  // keeps the ampersand and gains a word, "&Dates Page", while the status tip drops it, "View the
  // Dates".
  SetBookPageCaption(*b->BookData(), 2, "&Dates");
  int calendars = 0;
  BookWindowHooks().ShowCalendar = [&calendars] { ++calendars; };
  emit b->View1->aboutToShow();
  EXPECT_EQ(b->PageItems[2]->text(), "&Dates Page");
  EXPECT_EQ(b->PageItems[2]->statusTip(), "View the Dates");
  // Listed in page order, so the position is the page number: page 0 has F5 and page 4 has F9. The
  // last page breaks the run with F4.
  const std::vector<QKeySequence> keys = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F4};
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(b->PageItems[i]->shortcut(), keys[i]);
  EXPECT_EQ(b->Calendar1->shortcut(), QKeySequence(Qt::Key_F12));
  EXPECT_TRUE(b->Calendar1->isEnabled());
  // Page 2 comes first, so that going to page 0 afterwards is a real change of tab.
  b->PageItems[2]->trigger();
  EXPECT_EQ(b->Tabs->currentIndex(), 2);
  b->PageItems[0]->trigger();
  EXPECT_EQ(b->Tabs->currentIndex(), 0);
  b->Calendar1->trigger();
  EXPECT_EQ(calendars, 1);
}

TEST_F(BookMenusTest, ToolsOptionsOpensTheGeneralOptionsOnTheFirstPage) {
  TEntrySpec e;
  TBook* b = Open(MakeBook("TOOLS.ADR", {e}));
  ASSERT_NE(b, nullptr);
  // Stays -1 if the dialog never runs, which tells that apart from a dialog opened on some page.
  int page = -1;
  TModalScript script;
  // The answer has to be in place before the trigger, because the dialog is answered while trigger
  // is still running. The tab is read inside, while the dialog exists, and the cast to a reference
  // throws if another kind of dialog appears.
  script.Answer([&page](QDialog& d) {
    page = dynamic_cast<TOptionsDlg&>(d).Tabs->currentIndex();
    return mrCancel;
  });
  b->General1->trigger();
  EXPECT_EQ(page, opGeneral);
  EXPECT_EQ(script.Names(), (std::vector<QString>{"OptionsDlg"}));
}

}  // namespace
