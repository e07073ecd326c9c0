// The book's dialogs: index keys, address templates, categories, book options and the search.
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include "book/BookDialogs.h"
#include "book/CatAddDlg.h"
#include "book/DialogParts.h"
#include "book/FilterForm.h"
#include "book/IndexKeyDlg.h"
#include "book/InfoForm.h"
#include "book/PickerLists.h"
#include "book/Preferences.h"
#include "book/Templates.h"
#include "book/TemplatesDlg.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/FileNames.h"
#include "core/SavedSearches.h"
#include "core/tests/support/ScopedOptions.h"
#include "platform/ModalSeam.h"

namespace {

// Opens the book's dialogs over a book window, works their controls from inside queued answers and
// checks what the book data kept. Several dialogs change the data while still open, so a test
// often looks at it twice: inside the answer, and again once the dialog was accepted or cancelled.
// Answers go into script_ and ui_ first, and the call that runs the dialog comes after them. The
// answers refer to the test's local variables, which works because the dialog runs before the test
// function returns.
class BookDialogsTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    // The copy is taken before RegisterBookDialogs, so that TearDown puts back the hooks that
    // stood before this test.
    saved_ = BookWindowHooks();
    RegisterBookDialogs();
  }
  void TearDown() override {
    BookWindowHooks() = saved_;
    BookWindowTest::TearDown();
  }
  // The entry has no title, which shows later as a leading blank in its index text.
  TBook* OpenOne() {
    TEntrySpec e;
    e.first = "Ann";
    e.surname = "Smith";
    e.company = "Acme";
    return Open(MakeBook("ONE.ADR", {e}));
  }
  static std::vector<std::string> Items(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }

  TModalScript script_;
  TBookWindowHooks saved_;
};

// Each click in the dialog changes the entry's keys in the book data at once, so Cancel has to
// undo them. The entry starts on the default keys with three of them, and ends there again.
TEST_F(BookDialogsTest, IndexKeysChangeLiveAndCancelBringsTheOwnKeysBack) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  script_.Answer([&](QDialog& d) -> int {
    auto& dlg = static_cast<TIndexKeyDlg&>(d);
    EXPECT_TRUE(dlg.RadioButton1->isChecked());
    EXPECT_FALSE(dlg.ListBox2->isEnabled());
    EXPECT_EQ(Items(dlg.ListBox2), (std::vector<std::string>{"Title", "First Name", "Surname"}));
    // The empty title is the first key and leaves its separating blank in front of the first name.
    EXPECT_EQ(dlg.Indextext->text(), " Ann Smith");
    dlg.RadioButton2->click();
    EXPECT_TRUE(dlg.ListBox2->isEnabled());
    EXPECT_FALSE(GetEntryUsesDefaultKeys(data));
    // Company, from the entry's first address, as the last key.
    const auto& available = dlg.Lists->Picker.Lines(TTwoListPicker::Available);
    int company = -1;
    // Looks the field up by its key instead of relying on its position. The index found is then
    // used as the row of ListBox1, so the picker's lines and the list's rows must run in the same
    // order.
    for (std::size_t i = 0; i < available.size(); ++i)
      if (available[i].key == 21) company = static_cast<int>(i);
    EXPECT_GE(company, 0);
    dlg.ListBox1->setCurrentRow(company);
    dlg.AddBtn->click();
    EXPECT_EQ(GetEntryIndexKeyCount(data), 4);
    EXPECT_EQ(GetEntryIndexKeyField(data, 3), 21);
    // A new key starts with sorting switched on; SortBtn turns it off. SortBtn and UpBtn act on
    // the key just added, so it is still the selected one.
    EXPECT_TRUE(IsEntryIndexKeySortBy(data, 3));
    EXPECT_EQ(dlg.Indextext->text(), " Ann Smith Acme");
    dlg.SortBtn->click();
    EXPECT_FALSE(IsEntryIndexKeySortBy(data, 3));
    dlg.UpBtn->click();
    // One step up takes the company from position 3 to position 2.
    EXPECT_EQ(GetEntryIndexKeyField(data, 2), 21);
    return mrCancel;
  });
  b->B_IndexKeyClick();
  EXPECT_EQ(GetEntryIndexKeyCount(data), 3);
  EXPECT_TRUE(GetEntryUsesDefaultKeys(data));
}

// Types a name and clicks OK, then reports what the dialog itself decided: a refused name leaves
// its result not accepted, and the answer becomes mrCancel.
std::function<int(QDialog&)> NameAndOK(const char* name) {
  return [name](QDialog& d) -> int {
    d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromLatin1(name));
    QPushButton* ok = d.findChild<QPushButton*>(QStringLiteral("OKBtn"));
    // The dialogs name their OK button differently, so the second name is tried when the first is
    // not found.
    if (!ok) ok = d.findChild<QPushButton*>(QStringLiteral("Button1"));
    ok->click();
    return d.result() == QDialog::Accepted ? mrOK : mrCancel;
  };
}

// The name passed in selects the mode: a filled one edits that category, an empty one adds a new
// category.
TEST_F(BookDialogsTest, CategoryNamesAreCheckedAndNewOnesStored) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  StoreCategory(data, -1, "Friends", false, false);
  StoreCategory(data, -1, "Work", false, false);
  std::string name = "Friends";
  // Friends changed to FRIENDS is refused as a name already in use, even though it is the category
  // being edited.
  script_.Answer(NameAndOK("FRIENDS"));
  EXPECT_FALSE(RunCategoryDialog(b, data, name));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1004);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 36), "A Category with the name \"FRIENDS\" i");
  // Blanks around the unchanged name do no harm, and the dialog is accepted.
  script_.Answer(NameAndOK(" Friends "));
  EXPECT_TRUE(RunCategoryDialog(b, data, name));
  name.clear();
  QString caption;
  script_.Answer([&](QDialog& d) {
    caption = d.windowTitle();
    static_cast<TCatAddDlg&>(d).Default->setChecked(true);
    return NameAndOK("Club")(d);
  });
  EXPECT_TRUE(RunCategoryDialog(b, data, name));
  EXPECT_EQ(caption, "Add a New Category");
  const int club = IndexOfCategoryName(data, "Club");
  ASSERT_GE(club, 0);
  EXPECT_TRUE(IsCategoryDefault(data, club));
  // The new category gets a number of its own, not one already used by Work.
  EXPECT_NE(GetCategoryNumberByName(data, "Club"), GetCategoryNumberByName(data, "Work"));
}

TEST_F(BookDialogsTest, ANewTemplateStartsFromTheBaseAndDefaultKeepsTheFormats) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  std::string name;
  script_.Answer([&](QDialog& d) -> int {
    auto& dlg = static_cast<TTemplates&>(d);
    EXPECT_TRUE(dlg.Edit1->text().isEmpty());
    // The captions come from the base template, although the new template has no name yet.
    EXPECT_EQ(dlg.Caption[1]->text().toStdString(), GetTemplateFieldCaption(data, GetBaseTemplate(data), 1));
    dlg.DefaultClick();
    // The second click checks that resetting does not pile up the formats: the box must still hold
    // 4.
    dlg.DefaultClick();
    EXPECT_EQ(dlg.FormatBox->count(), 4);
    dlg.FormatBox->setCurrentIndex(2);
    return NameAndOK("Holiday")(d);
  });
  EXPECT_TRUE(RunTemplateDialog(b, data, name));
  EXPECT_TRUE(ui_.messages.empty());  // a new template never asks about the format
  const int t = IndexOfTemplateName(data, "Holiday");
  ASSERT_GE(t, 1);
  // The row chosen in the box is stored as the format number.
  EXPECT_EQ(GetTemplateAddressFormat(data, t), 2);
}

TEST_F(BookDialogsTest, LeavingTheFreeformFormatAsksAndNoKeepsTheDialogOpen) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  ASSERT_EQ(GetTemplateAddressFormat(data, 1), 0);
  std::string name = GetTemplateName(data, 1);
  // The answer to the question that OK raises because the format goes from 0 to 3. No stops the
  // dialog from being accepted, so format 0 stays stored.
  ui_.Answer(mrNo);
  script_.Answer([&](QDialog& d) -> int {
    static_cast<TTemplates&>(d).FormatBox->setCurrentIndex(3);
    return NameAndOK(name.c_str())(d);
  });
  EXPECT_FALSE(RunTemplateDialog(b, data, name));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1007);
  EXPECT_EQ(GetTemplateAddressFormat(data, 1), 0);
}

// The entry's only address is deleted in the data while the dialog is open. OK is then refused
// because no template is left, and Cancel has to bring the address back.
TEST_F(BookDialogsTest, NoTemplateLeftIsRefusedAndCancelRestoresTheAddressData) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  bool refused = false;
  script_.Answer([&](QDialog& d) -> int {
    auto& dlg = static_cast<TTemplatesDlg&>(d);
    EXPECT_EQ(dlg.ListBox2->count(), 1);
    ui_.Answer(mrYes);
    dlg.DelBtn->click();
    EXPECT_EQ(GetEntryAddressCount(data), 0);
    dlg.Button1->click();
    // Still visible after the click on Button1 means that the dialog did not close.
    refused = dlg.isVisible();
    return mrCancel;
  });
  EXPECT_FALSE(RunTemplatesDialog(*b));
  EXPECT_TRUE(refused);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[0].heading, 1007);
  EXPECT_EQ(ui_.messages[1].text, "At Least one Address Template must be Selected.");
  ASSERT_EQ(GetEntryAddressCount(data), 1);
  // Checks a field's content too, since an address restored without its data would also give a
  // count of 1.
  EXPECT_EQ(GetEntryAddressField(data, 0, 1), "Acme");
}

// Runs the given work on the dialog and then either clicks OK or leaves it to be cancelled. Unlike
// NameAndOK it returns mrOK without looking at the dialog's result.
std::function<int(QDialog&)> WorkPreferences(std::function<void(TPreferences&)> work, bool ok) {
  return [work, ok](QDialog& d) -> int {
    auto& dlg = static_cast<TPreferences&>(d);
    work(dlg);
    if (ok) dlg.OKBtn->click();
    return ok ? mrOK : mrCancel;
  };
}

// Selects a list row by its exact text. The assertion returns from this helper alone, so after a
// failure the caller carries on with the old selection.
void SelectName(QListWidget* list, const char* name) {
  const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << name;
  list->setCurrentItem(found.first());
}

// Deleting only marks a category while the dialog is open. Cancel drops the mark, Restore takes it
// off, and OK removes what is still marked.
TEST_F(BookDialogsTest, BookOptionsDeleteRestoreOKAndCancel) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  StoreCategory(data, -1, "Friends", false, false);
  StoreCategory(data, -1, "Work", false, false);
  // Deleted then Cancel: kept.
  ui_.Answer(mrOK);
  script_.Answer(WorkPreferences(
      [](TPreferences& p) {
        SelectName(p.Cats.List, "Friends");
        p.DeleteClick(false);
        // A marked category can be restored but not edited, and its Delete button gives way. The
        // visibility is asked relative to the dialog, so it does not depend on the dialog being on
        // screen.
        EXPECT_FALSE(p.Cats.Delete->isVisibleTo(&p));
        EXPECT_TRUE(p.Cats.Restore->isEnabled());
        EXPECT_FALSE(p.Cats.Edit->isEnabled());
      },
      false));
  EXPECT_FALSE(ShowBookOptions(*b, 3));
  EXPECT_GE(IndexOfCategoryName(data, "Friends"), 0);
  // The name alone would still be found for a marked category, so the mark is checked as well.
  EXPECT_FALSE(IsCategoryDeleted(data, IndexOfCategoryName(data, "Friends")));
  // Deleted and restored, then OK: kept; deleted and OK: gone.
  ui_.Answer(mrOK);
  ui_.Answer(mrOK);
  script_.Answer(WorkPreferences(
      [](TPreferences& p) {
        SelectName(p.Cats.List, "Friends");
        p.DeleteClick(false);
        p.RestoreClick(false);
        SelectName(p.Cats.List, "Work");
        p.DeleteClick(false);
      },
      true));
  EXPECT_TRUE(ShowBookOptions(*b, 3));
  EXPECT_GE(IndexOfCategoryName(data, "Friends"), 0);
  EXPECT_LT(IndexOfCategoryName(data, "Work"), 0);
  // One question for each of the three deletions in both runs; Restore asks nothing.
  EXPECT_EQ(ui_.messages.size(), 3u);
  EXPECT_EQ(ui_.messages[0].heading, 1006);
}

TEST_F(BookDialogsTest, BookOptionsKeepTheFirstTemplateAndHandTheBaseOver) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  TCaptions captions{};
  TShowFlags shows{};
  const int second = StoreTemplate(data, -1, "Second", captions, shows, false, false, 0, true);
  // Without Second as the base, the handover checked below would prove nothing.
  ASSERT_EQ(GetBaseTemplate(data), second);
  const std::string first = GetTemplateName(data, 1);
  ui_.Answer(mrOK);  // the refusal
  ui_.Answer(mrOK);  // the deletion
  script_.Answer(WorkPreferences(
      [&](TPreferences& p) {
        SelectName(p.Templates.List, first.c_str());
        p.DeleteClick(true);
        // The first template is refused with a message and does not even get the deletion mark.
        EXPECT_FALSE(IsTemplateDeleted(data, 1));
        SelectName(p.Templates.List, "Second");
        p.DeleteClick(true);
        // The base moves to template 1 as soon as Second is marked, before OK.
        EXPECT_EQ(GetBaseTemplate(data), 1);
      },
      true));
  EXPECT_TRUE(ShowBookOptions(*b, 4));
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[1].heading, 1006);
  EXPECT_LT(IndexOfTemplateName(data, "Second"), 0);
}

// The same edits are made twice. Cancel stores neither the field nor the caption and writes no
// defaults file, even with Default3 checked; OK then stores both.
TEST_F(BookDialogsTest, BookOptionsStoreTheFieldsOnOKAndSaveAsDefaultWithCancelWritesNothing) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  script_.Answer(WorkPreferences(
      [](TPreferences& p) {
        p.Default3->setChecked(true);
        SetToggleShown(p.FieldShown[9], false);
        p.F_Page[1]->setText(QStringLiteral("Memo"));
      },
      false));
  EXPECT_FALSE(ShowBookOptions(*b, 0));
  EXPECT_FALSE(FileExists(BookDefaultsFileName()));
  // The field is still shown here, so the second run really has something to switch off.
  EXPECT_TRUE(IsTemplateFieldShown(data, 0, 9));
  script_.Answer(WorkPreferences(
      [](TPreferences& p) {
        EXPECT_EQ(p.Tabset->currentIndex(), 0);
        SetToggleShown(p.FieldShown[9], false);
        p.F_Page[1]->setText(QStringLiteral("Memo"));
      },
      true));
  EXPECT_TRUE(ShowBookOptions(*b, 0));
  EXPECT_FALSE(IsTemplateFieldShown(data, 0, 9));
  EXPECT_EQ(GetBookPageCaption(data, 1), "Memo");
}

TEST_F(BookDialogsTest, BookOptionsHintsShowOnlyWithTheTooltipsOption) {
  TBook* b = OpenOne();
  TScopedOptions keep;
  for (const bool tooltips : {true, false}) {
    SCOPED_TRACE(tooltips);
    Options().Tooltips = tooltips;
    QString shown;
    script_.Answer(WorkPreferences(
        [&shown](TPreferences& p) {
          QToolTip::hideText();
          QWidget* toggle = p.FieldShown[0];
          // A help event sent straight to the toggle asks for its hint without a hover or a delay.
          // It needs the point twice, in the toggle's own coordinates and in those of the screen.
          QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), toggle->mapToGlobal(QPoint(2, 2)));
          QApplication::sendEvent(toggle, &help);
          shown = QToolTip::text();
          QToolTip::hideText();
        },
        false));
    ShowBookOptions(*b, 0);
    // With the option off the same event must leave no text.
    EXPECT_EQ(shown, tooltips ? QStringLiteral("Toggles the Displaying of this Field") : QString());
  }
}

TEST_F(BookDialogsTest, BookOptionsShowTheDefaultKeysWithTheirMarks) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  script_.Answer(WorkPreferences(
      [&](TPreferences& p) {
        // The page number given to ShowBookOptions is the index of the tab that opens.
        EXPECT_EQ(p.Tabset->currentIndex(), 2);
        EXPECT_EQ(p.ListBox2->count(), GetIndexKeyCount(data));
        p.ListBox2->setCurrentRow(0);
        p.SortBtn->click();
      },
      false));
  // Read before the dialog runs: the click in the answer above happens inside ShowBookOptions, not
  // when the answer is queued.
  const bool before = IsIndexKeySortBy(data, 0);
  EXPECT_FALSE(ShowBookOptions(*b, 2));
  EXPECT_EQ(IsIndexKeySortBy(data, 0), before);
}

std::function<int(QDialog&)> WorkSearch(std::function<int(TFilterForm&)> work) {
  return [work](QDialog& d) -> int { return work(static_cast<TFilterForm&>(d)); };
}

// Finds a field by the start of its item data. The prefixes end in a blank, so that -1 12 cannot
// match a longer number such as 120. The result is -1 when nothing matches.
int FieldIndex(TFilterForm& f, const char* prefix) {
  for (int i = 0; i < f.Fields->count(); ++i)
    if (f.Fields->itemData(i).toString().startsWith(QLatin1String(prefix))) return i;
  return -1;
}

// Each check must hold the dialog where it is. The blank index text blocks OK once; with both
// Exclude boxes checked, changing the page, changing the search and OK are each blocked, which
// makes 1 + 3 = 4 messages.
TEST_F(BookDialogsTest, SearchChecksBlockOKPagesAndTheActiveSearch) {
  TBook* b = OpenOne();
  ApplySavedSearch(*b->BookData(), "Other");
  // Applied last, so the unnamed search is the active one and Other is there to switch to.
  ApplySavedSearch(*b->BookData(), "<Untitled>");
  QString caption;
  script_.Answer(WorkSearch([&](TFilterForm& f) {
    caption = f.windowTitle();
    f.Index1->setChecked(true);
    f.Index2->setText(QStringLiteral("   "));
    f.Button1->click();
    EXPECT_TRUE(f.isVisible());
    f.Index1->setChecked(false);
    f.Exclude[0]->setChecked(true);
    f.Exclude[1]->setChecked(true);
    f.Pages->setCurrentIndex(1);
    // The change to page 1 was refused and the first page is back.
    EXPECT_EQ(f.Pages->currentIndex(), 0);
    f.FilterListChange(f.FilterList->findText(QStringLiteral("Other")));
    EXPECT_EQ(f.FilterList->currentText(), "<Untitled>");
    f.Button1->click();
    EXPECT_TRUE(f.isVisible());
    return mrCancel;
  }));
  b->SetFilterClick();
  EXPECT_EQ(caption, "Search Address Book: ONE.ADR");
  ASSERT_EQ(ui_.messages.size(), 4u);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 20), "If the Display is to");
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(ui_.messages[i].text.substr(0, 20), "Both the \"Exclude Ta");
}

// The kind of field picks the rule page: 0 for text, 1 for dates. Both kinds are then added and
// stored together.
TEST_F(BookDialogsTest, SearchRulesOfTextAndDates) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  script_.Answer(WorkSearch([&](TFilterForm& f) {
    f.Pages->setCurrentIndex(1);
    f.Fields->setCurrentIndex(FieldIndex(f, "-1 12 "));  // reminder notes: text
    EXPECT_EQ(f.Rules->currentIndex(), 0);
    f.Fields->setCurrentIndex(FieldIndex(f, "-1 13 "));  // entry created: dates
    EXPECT_EQ(f.Rules->currentIndex(), 1);
    f.DateBox->setText(QStringLiteral("05/06/2020"));
    f.EDateBox->setText(QStringLiteral("01/06/2020"));
    f.Button5->click();
    // The first date is later than the second, so a message appears and no rule is added.
    EXPECT_EQ(f.RuleList->topLevelItemCount(), 0);
    f.EDateBox->setText(QStringLiteral("05/06/2020"));
    f.Button5->click();
    // Equal dates are allowed and cover a single day.
    EXPECT_EQ(f.RuleList->topLevelItemCount(), 1);
    f.Fields->setCurrentIndex(0);
    f.Edit1->setText(QStringLiteral("Smith"));
    f.Button5->click();
    EXPECT_EQ(f.RuleList->topLevelItemCount(), 2);
    f.Button1->click();
    return f.result() == QDialog::Accepted ? mrOK : mrCancel;
  }));
  b->SetFilterClick();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 25), "The \"First\" Date may not ");
  TRuleLines rules;
  FillSearchRules(data, rules);
  EXPECT_EQ(rules.Count(), 2);
  // Two rules stored by one OK count as one change.
  EXPECT_EQ(data.ChangesSinceSave(), 1);
}

// Deleting a saved search takes effect in the data at once, so Cancel has to put it back.
TEST_F(BookDialogsTest, SearchCancelBringsADeletedSavedSearchBack) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  ApplySavedSearch(data, "Friends");
  ApplySavedSearch(data, "<Untitled>");
  script_.Answer(WorkSearch([&](TFilterForm& f) {
    f.Pages->setCurrentIndex(2);
    EXPECT_EQ(f.Filter1->count(), 1);  // "<Untitled>" is not listed
    f.Filter1->setCurrentRow(0);
    ui_.Answer(mrYes);
    f.Delbtn->click();
    EXPECT_LT(IndexOfSavedSearch(data, "Friends"), 0);
    return mrCancel;
  }));
  b->SetFilterClick();
  EXPECT_GE(IndexOfSavedSearch(data, "Friends"), 0);
}

TEST_F(BookDialogsTest, SaveAsIsUnavailableOnAReadOnlyBook) {
  TBook* b = Open(MakeBook("RO.ADR", {}), true);
  bool anyEnabled = false;
  script_.Answer(WorkSearch([&](TFilterForm& f) {
    // The state is gathered over the three pages, so the button being enabled on one of them is
    // enough to fail the test.
    for (int p = 0; p < 3; ++p) {
      f.Pages->setCurrentIndex(p);
      anyEnabled = anyEnabled || f.Button4->isEnabled();
    }
    return mrCancel;
  }));
  RunFilterForm(*b);
  EXPECT_FALSE(anyEnabled);
}

// DropAt takes the target list first and the source list second, then the source row and the point
// of the drop.
TEST_F(BookDialogsTest, IndexKeyDropsAppendBelowTheLastKeyAndRemoveOntoTheFields) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  script_.Answer([&](QDialog& d) -> int {
    auto& dlg = static_cast<TIndexKeyDlg&>(d);
    dlg.RadioButton2->click();
    dlg.resize(600, 500);
    // Lets the layout settle after the resize, so that the viewport height below is the real one.
    // The point lies 2 pixels above its lower edge, under the last key.
    QApplication::processEvents();
    const QPoint below(5, dlg.ListBox2->viewport()->height() - 2);
    using L = TTwoListPicker;
    // A drop from the list of available fields onto itself is refused.
    EXPECT_FALSE(dlg.Lists->DropAt(L::Available, L::Available, 0, QPoint(5, 5)));
    EXPECT_TRUE(dlg.Lists->DropAt(L::Chosen, L::Available, 0, below));
    EXPECT_EQ(GetEntryIndexKeyCount(data), 4);
    EXPECT_EQ(dlg.ListBox2->count(), 4);
    EXPECT_TRUE(dlg.Lists->DropAt(L::Available, L::Chosen, 0, QPoint(5, 5)));
    EXPECT_EQ(GetEntryIndexKeyCount(data), 3);
    // The drop removed the title from position 0, so the first name, field 1, has moved up.
    EXPECT_EQ(GetEntryIndexKeyField(data, 0), 1);
    return mrOK;
  });
  b->B_IndexKeyClick();
  EXPECT_FALSE(GetEntryUsesDefaultKeys(data));
}

// The same checks run on a writable and a locked book; only the access text and the names differ.
TEST_F(BookDialogsTest, BookInfoShowsTheBooksDetailsAndAccess) {
  struct Case {
    const char* what;
    bool readOnly;
    const char* access;
  };
  for (const Case& c : {Case{"writable", false, "Update"}, Case{"locked", true, "Locked"}}) {
    SCOPED_TRACE(c.what);
    TEntrySpec e;
    e.surname = "Lee";
    const std::string path = MakeBook(c.readOnly ? "Locked.adr" : "Open.adr", {e, e});
    TBook* b = Open(path, c.readOnly);
    ASSERT_NE(b, nullptr);
    script_.Answer([&](QDialog& d) -> int {
      // A cast by reference throws if another dialog was opened, instead of reading the wrong
      // type.
      auto& info = dynamic_cast<TInfoForm&>(d);
      EXPECT_EQ(info.windowTitle(), "Address Book Information");
      EXPECT_EQ(info.L_Name->text(), "Address Book Name:");
      EXPECT_EQ(info.L_Created->text(), "Book Created:");
      EXPECT_EQ(info.L_Entries->text(), "Entries");
      // The name is shown in capitals, while the file name below keeps the path as it was made.
      EXPECT_EQ(info.I_Name->text(), c.readOnly ? "LOCKED.ADR" : "OPEN.ADR");
      EXPECT_EQ(info.I_FileName->text().toStdString(), path);
      EXPECT_EQ(info.I_Entries->text(), "2");
      EXPECT_EQ(info.I_Created->text().toStdString(), GetBookCreatedText(*b->BookData()));
      EXPECT_EQ(info.I_Updated->text().toStdString(), GetBookUpdatedText(*b->BookData()));
      EXPECT_EQ(info.I_Access->text(), c.access);
      return mrOK;
    });
    b->AddressBookInfo1Click();
  }
  EXPECT_EQ(script_.Names(), (std::vector<QString>{"InfoForm", "InfoForm"}));
}

TEST_F(BookDialogsTest, ConfigureAddressBookOpensTheFirstPageAndTheWindowFollowsTheNewCaptions) {
  TBook* b = OpenOne();
  script_.Answer(WorkPreferences(
      [](TPreferences& p) {
        EXPECT_EQ(p.Tabset->currentIndex(), 0);
        p.F_Page[1]->setText(QStringLiteral("&Homes"));
      },
      true));
  // Sent by hand, because the menu is not really opened; the state of its item is read right after
  // it.
  b->Options1->aboutToShow();
  ASSERT_TRUE(b->Preferences1->isEnabled());
  b->Preferences1->trigger();
  EXPECT_EQ(b->Tabs->tabText(1), "&Homes");
  EXPECT_EQ(GetBookPageCaption(*b->BookData(), 1), "&Homes");
  EXPECT_EQ(b->ListBox->model()->rowCount(), 1);
  // A locked book opens nothing.
  TEntrySpec e;
  TBook* locked = Open(MakeBook("LOCK.ADR", {e}), true);
  locked->Options1->aboutToShow();
  EXPECT_FALSE(locked->Preferences1->isEnabled());
  // Calls the handler directly, past the disabled menu item. The single name recorded below shows
  // that it opened no second dialog.
  locked->Preferences1Click();
  EXPECT_EQ(script_.Names(), (std::vector<QString>{"Preferences"}));
}

}  // namespace
