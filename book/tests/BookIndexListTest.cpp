// The index list of the book window against its book: the remembered selection, the scroll
// position after storing an entry, the popup menu, a selection that cannot move while an entry
// is edited, the window settings that a closing save keeps for the next opening, and the record
// selection of a print run that holds the book's entries.
#include <QMouseEvent>
#include <cstdio>
#include <filesystem>

#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "core/RecordSelection.h"
#include "core/SavedSearches.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// The two digits keep text order equal to number order: "Name09" sorts before "Name10", where
// "Name9" would not. Up to 100 entries, list line i therefore holds entry i.
std::vector<TEntrySpec> Numbered(int n) {
  std::vector<TEntrySpec> entries(n);
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Name%02d", i);
    entries[i].surname = name;
  }
  return entries;
}

const std::vector<TEntrySpec> kThree = {
    {"", "John", "smith", "Smith & Co", "1 High Street\r\nLeeds", "0113 496 0000", "", false},
    {"", "Anne", "Brown", "", "2 Low Road\r\nYork", "", "Likes tea", false},
    {"Dr", "", "adams", "", "", "", "", false},
};

// The events go to the viewport, which is where an item view takes its mouse input, at the centre
// of the line. The release carries no held buttons, since that state describes what is still down
// after the event.
void Click(TVelmoListBox* box, int line, Qt::MouseButton button = Qt::LeftButton) {
  const QRect r = box->visualRect(box->model()->index(line, 0));
  const QPointF at = r.center();
  QMouseEvent press(QEvent::MouseButtonPress, at, box->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, box->viewport()->mapToGlobal(at), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &release);
}

// Type-ahead works from the text of the event and not from the key code, so a letter needs both.
// Keys such as Down need no text.
void Key(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}

// ---------------------------------------------------------------------------------------------
// The remembered selection

TEST_F(BookWindowTest, SaveSelectionReselectsTheStoredLineAndScrollsItsTopLine) {
  const std::string path = MakeBook("MANY.ADR", Numbered(60));
  TBook* b = Open(path);
  b->IndexList().SetItemIndex(40);
  // Called after the line is set, so that the window takes up the entry on that line.
  b->ListBoxChange();
  b->ListBox->SetTopIndex(30);
  // Guards the premise: if the list were tall enough to limit the scrolling, the check after
  // reopening would prove nothing.
  ASSERT_EQ(b->ListBox->TopIndex(), 30);
  b->Save1Click();
  CloseAll();

  Options().SaveSelection = true;
  b = Open(path);
  EXPECT_EQ(b->IndexList().ItemIndex(), 40);
  EXPECT_EQ(b->ListBox->TopIndex(), 30);
  EXPECT_EQ(b->F_Name->text(), "Name40");
  CloseAll();

  Options().SaveSelection = false;
  b = Open(path);
  EXPECT_EQ(b->IndexList().ItemIndex(), 0);
  EXPECT_EQ(b->F_Name->text(), "Name00");
}

TEST_F(BookWindowTest, SaveSelectionWithAStoredLineBeyondTheListSelectsTheFirst) {
  const std::string path = MakeBook("FEW.ADR", Numbered(3));
  {
    auto book = LoadBook(path);
    ASSERT_TRUE(book);
    SetBookListIndex(*book, 7);  // entries were deleted by another program
    SetBookTopIndex(*book, 5);
    ASSERT_TRUE(SaveBook(*book, false));
  }
  Options().SaveSelection = true;
  TBook* b = Open(path);
  EXPECT_EQ(b->IndexList().ItemIndex(), 0);
  EXPECT_EQ(b->ListBox->TopIndex(), 0);
  EXPECT_EQ(b->F_Name->text(), "Name00");
}

// ---------------------------------------------------------------------------------------------
// Scrolling to a stored entry

TEST_F(BookWindowTest, StoringAnEntryScrollsItsLineTowardsTheMiddle) {
  TBook* b = Open(MakeBook("MANY.ADR", Numbered(100)));
  // The rows that fit in the window's height, less one, and h is a little under half of them. With
  // a height of 500 and rows of 16, n is 31 - 1 = 30 and h is 15 - 1 = 14.
  const int n = b->height() / b->ListBox->ItemHeight() - 1;
  const int h = n / 2 - 1;
  ASSERT_GT(h, 3);

  // A line near the top: the list starts at line 0, not where it was scrolled to.
  b->ListBox->SetTopIndex(3);
  b->IndexList().SetItemIndex(3);
  b->ListBoxChange();
  b->UpdateMenuClick();
  // The added "x" sorts between "Name03" and "Name04", so the entry changes but its line number
  // doesn't. The same holds for "Name60x" further down.
  b->F_Name->setText("Name03x");
  b->OKMenuClick();
  EXPECT_EQ(b->IndexList().ItemIndex(), 3);
  EXPECT_EQ(b->ListBox->TopIndex(), 0);

  // Further down: the stored line stands h lines below the top.
  b->IndexList().SetItemIndex(60);
  b->ListBoxChange();
  b->UpdateMenuClick();
  b->F_Name->setText("Name60x");
  b->OKMenuClick();
  EXPECT_EQ(b->IndexList().TextAt(60), "Name60x");
  EXPECT_EQ(b->IndexList().ItemIndex(), 60);
  EXPECT_EQ(b->ListBox->TopIndex(), 60 - h);
}

// ---------------------------------------------------------------------------------------------
// The selection while editing

struct TEditingCase {
  const char* name;
  bool adding;  // Add instead of Update
  int how;      // 0 a mouse click on another line, 1 Down, 2 type-ahead, 3 right button
};

TEST_F(BookWindowTest, TheSelectionCannotMoveWhileAnEntryIsEdited) {
  const TEditingCase cases[] = {
      {"update, click", false, 0},        {"update, Down", false, 1}, {"update, typing", false, 2},
      {"update, right button", false, 3}, {"add, click", true, 0},    {"add, typing", true, 2},
  };
  const std::string path = MakeBook("THREE.ADR", kThree);
  for (const TEditingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the previous case's window first, so that the path can be opened again.
    CloseAll();
    TBook* b = Open(path);
    ASSERT_TRUE(b);
    b->IndexList().SetItemIndex(1);  // "Dr adams"
    b->ListBoxChange();
    TRecord* selected = b->IndexList().EntryAt(1);
    if (c.adding)
      b->AddMenuClick();
    else
      b->UpdateMenuClick();
    b->F_Name->setText("Edited");
    // The list is disabled during an edit. The events below are still sent straight to it, so the
    // test covers input that reaches the widget and not just the flag.
    ASSERT_FALSE(b->ListBox->isEnabled());

    switch (c.how) {
      case 0: Click(b->ListBox, 2); break;
      case 1: Key(b->ListBox, Qt::Key_Down); break;
      case 2: Key(b->ListBox, Qt::Key_J, QStringLiteral("J")); break;
      case 3: Click(b->ListBox, 0, Qt::RightButton); break;
    }
    EXPECT_EQ(b->IndexList().ItemIndex(), 1);
    EXPECT_EQ(b->F_Name->text(), "Edited");
    EXPECT_EQ(b->Updating(), c.adding ? esAdding : esUpdating);

    b->OKMenuClick();
    TBookData& book = *b->BookData();
    // Adding appends the new entry at index 3 and leaves adams at index 2 alone. Updating changes
    // adams in place, so the count stays at 3 and the two other entries keep their surnames.
    if (c.adding) {
      ASSERT_EQ(GetEntryCount(book), 4);
      EXPECT_EQ(book.Entries().Get(2)->GetField(efSurname), "adams");
      EXPECT_EQ(book.Entries().Get(3)->GetField(efSurname), "Edited");
    } else {
      ASSERT_EQ(GetEntryCount(book), 3);
      EXPECT_EQ(selected->GetField(efSurname), "Edited");
      EXPECT_EQ(book.Entries().Get(0)->GetField(efSurname), "smith");
      EXPECT_EQ(book.Entries().Get(1)->GetField(efSurname), "Brown");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The popup menu of the list

TEST_F(BookWindowTest, TheListPopupNamesItsItemsAndFollowsTheToolButtons) {
  TBook* b = Open(MakeBook("THREE.ADR", kThree));
  std::vector<std::string> texts;
  for (QAction* a : b->ListboxPopUp->actions())
    if (!a->isSeparator()) texts.push_back(a->text().toStdString());
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Add Entry", "Update Entry", "Tag Entry", "Delete Entries...",
                                      "Set Display Filter...", "Remove Display Filter", "Select Index Keys...",
                                      "Select Address Templates...", "Dial Number...", "Telephone Call Log..."}));

  // The hooks are shared by all windows and outlast this one, so the stub is cleared again once
  // the item states have been checked.
  BookWindowHooks().ShowSearch = [](TBook&) { return false; };
  // The enabled states are set as the popup opens, so this has to run again after each change of
  // mode before the items are read.
  b->ListboxPopUpPopup();
  EXPECT_TRUE(b->AddEntry1->isEnabled());
  EXPECT_TRUE(b->UpdateEntry1->isEnabled());
  EXPECT_TRUE(b->SetDisplayFilter1->isEnabled());
  // Remove Display Filter is enabled here although no filter has been set.
  EXPECT_TRUE(b->RemoveDisplayFilter1->isEnabled());

  b->UpdateMenuClick();
  b->ListboxPopUpPopup();
  EXPECT_FALSE(b->AddEntry1->isEnabled());
  EXPECT_FALSE(b->UpdateEntry1->isEnabled());
  EXPECT_FALSE(b->SetDisplayFilter1->isEnabled());
  EXPECT_FALSE(b->RemoveDisplayFilter1->isEnabled());
  b->CancelMenuClick();
  BookWindowHooks().ShowSearch = {};

  // Remove Display Filter lists every entry again.
  SetFilterStartsWith(*b->BookData(), true);
  // Only "John smith" starts with this text, so one of the three lines is left.
  SetFilterStartText(*b->BookData(), "John");
  b->FillEntryList();
  ASSERT_EQ(b->IndexList().Count(), 1);
  b->ListboxPopUpPopup();
  b->RemoveDisplayFilter1->trigger();
  EXPECT_EQ(b->IndexList().Count(), 3);
  CloseAll();

  // The second argument opens the book locked. The items that change entries are then disabled,
  // while removing the filter only changes what is listed and stays enabled.
  TBook* locked = Open(MakeBook("LOCKED.ADR", kThree), true);
  locked->ListboxPopUpPopup();
  EXPECT_FALSE(locked->AddEntry1->isEnabled());
  EXPECT_FALSE(locked->UpdateEntry1->isEnabled());
  EXPECT_TRUE(locked->RemoveDisplayFilter1->isEnabled());
}

// The filter lets John through and hides Anne. Going to Anne's reminder adds her line without
// dropping the filter, so the list holds two lines and only hers is marked as failing the search.
TEST_F(BookWindowTest, ALineShownForAReminderIsDrawnInItalics) {
  TBook* b = Open(MakeBook("THREE.ADR", kThree));
  TBookData& book = *b->BookData();
  SetFilterStartsWith(book, true);
  SetFilterStartText(book, "John");
  b->FillEntryList();
  TAlarm alarm(b, book.Entries().Get(1), nullptr);
  // The answer is queued before the call, because GotoAlarmMessage asks its question while it
  // runs.
  ui_.Answer(mrYes);
  b->GotoAlarmMessage(alarm);
  ASSERT_EQ(b->IndexList().Count(), 2);
  const int anne = b->IndexList().IndexOfEntry(book.Entries().Get(1));
  const int john = b->IndexList().IndexOfEntry(book.Entries().Get(0));
  EXPECT_FALSE(b->ListBox->LineLook(anne).passesSearch);
  EXPECT_TRUE(b->ListBox->LineLook(john).passesSearch);
  // Until the list is filled again.
  b->FillEntryList();
  EXPECT_EQ(b->IndexList().Count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Window settings kept by the closing save

TEST_F(BookWindowTest, TheClosingSaveKeepsTheWindowSettingsForTheNextOpening) {
  // Nothing is saved explicitly here. The width and the page reach the file only through the two
  // closing calls.
  const std::string path = MakeBook("THREE.ADR", kThree);
  TBook* b = Open(path);
  b->SetListWidth(230);
  b->ShowEntryPage(3);
  ASSERT_TRUE(b->CloseQuery());
  ASSERT_TRUE(b->CloseChild());
  CloseAll();

  b = Open(path);
  EXPECT_EQ(b->ListWidth(), 230);
  EXPECT_EQ(b->CurrentPage(), 3);  // Lock Tab is on
  // QRect::right() is left plus width minus 1, so adding 1 gives the real edge. The pane ends at
  // 229, one pixel short of the list width of 230.
  EXPECT_EQ(b->LB_Panel->geometry().right() + 1, 229);
  // isVisibleTo asks whether the field would show if the window did, so the result doesn't depend
  // on the window being on screen.
  EXPECT_EQ(b->F_Others[0]->isVisibleTo(b), true);
}

TEST_F(BookWindowTest, WithTheBackupOptionOffClosingMakesNoBackupCopy) {
  Options().Backup = false;
  const std::string path = MakeBook("THREE.ADR", kThree);
  TBook* b = Open(path);
  // The duplicate makes a fourth entry, so closing has a change to write. The reread count of 4
  // proves that a save took place, without which a missing backup would mean nothing.
  b->Duplicate1Click();
  ASSERT_TRUE(b->CloseQuery());
  ASSERT_TRUE(b->CloseChild());
  auto reread = LoadBook(path);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->Entries().Count(), 4);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("THREE.BAK")));
}

// ---------------------------------------------------------------------------------------------
// Address labels of index keys

TEST_F(BookWindowTest, AnAddressKeyLabelIsRedOnlyOnTheFirstAddressTab) {
  // The entry has two keys of its own, the surname and the company of an address, and two
  // addresses. The company label should be red only for the address that supplies the key, while
  // the surname label doesn't depend on the address tab.
  Options().HighlightIndex = true;
  const std::string path = dir_.File("KEYS.ADR");
  {
    // The block ends the life of this book object before the window loads the file, so the window
    // works only from what was saved.
    TBookData book(path);
    TCaptions work{"Position", "Company", "Address", "Direct", "Office", "Mobile", "Fax", "", "", ""};
    TShowFlags shows;
    shows.fill(true);
    const int workT = book.Templates().AddTemplate("Work", work, shows, false, false, fmtFreeform);
    auto r = std::make_unique<TRecord>();
    r->SetField(efSurname, "Keyed");
    // The entry gives up the default keys, so the two added below are its own.
    r->SetUsesDefaultKeys(false);
    r->IndexKeys().Add(efSurname, true);
    // The base added to the field number marks the key as an address field and tells it apart from
    // entry fields such as efSurname.
    r->IndexKeys().Add(afCompany + kAddressKeyBase, false);
    const int a = r->Addresses().Add(1);
    r->Addresses().SetField(a, afCompany, "Home Co");
    // AddTemplate's result is not used directly as the address's template. NumberOf turns it into
    // the number that an address takes.
    const int w = r->Addresses().Add(book.Templates().NumberOf(workT));
    r->Addresses().SetField(w, afCompany, "Work Co");
    book.Entries().Add(std::move(r));
    ASSERT_TRUE(SaveBook(book, false));
  }
  TBook* b = Open(path);
  ASSERT_EQ(b->TabSet->count(), 2);
  EXPECT_EQ(b->L_Name->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(b->L_Company->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(b->F_Company->text(), "Home Co");
  b->TabSet->setCurrentIndex(1);
  EXPECT_EQ(b->F_Company->text(), "Work Co");
  // The Work address has a company too, but the key doesn't take it from there, so the label goes
  // back to black.
  EXPECT_EQ(b->L_Company->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_EQ(b->L_Name->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// The record selection of a print run or export

TEST_F(BookWindowTest, ARecordSelectionOfTheBookStopsTheCloseAndGoesWithTheBook) {
  // A record selection points to entries of the book. Closing is refused while one exists, and
  // whatever frees or replaces the entries has to drop the selection as well.
  TBook* b = Open(MakeBook("THREE.ADR", kThree));
  BuildRecordSelection(*b->BookData(), psAllEntries, pdEntries, -1, nullptr);
  ASSERT_TRUE(RecordSelectionUses(*b->BookData()));
  // Set to zero so that the single beep counted below can come only from the refused close.
  ui_.beeps = 0;
  EXPECT_FALSE(b->CloseQuery());
  EXPECT_EQ(ui_.beeps, 1);
  FreeRecordSelection();
  EXPECT_TRUE(b->CloseQuery());

  // Freeing the window frees the selection of its book, which would refer to freed entries.
  BuildRecordSelection(*b->BookData(), psAllEntries, pdEntries, -1, nullptr);
  CloseAll();
  EXPECT_FALSE(HasRecordSelection());

  // So does the reload of a locked book that another program changed.
  const std::string path = MakeBook("LOCKED.ADR", kThree);
  TBook* locked = Open(path, true);
  BuildRecordSelection(*locked->BookData(), psAllEntries, pdEntries, -1, nullptr);
  // Writes one entry over the three in the same file, as another program might. The count of 1
  // after the reload shows that the entries really were replaced, so the old selection could not
  // have stayed valid.
  MakeBook("LOCKED.ADR", {kThree[0]});
  locked->ReloadIfChanged();
  ASSERT_EQ(locked->IndexList().Count(), 1);
  EXPECT_FALSE(HasRecordSelection());
}

}  // namespace
