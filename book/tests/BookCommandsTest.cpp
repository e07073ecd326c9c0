// The book window's commands on whole entries: deleting, undo, tags, copy and paste, finding
// entries and finding and replacing in the notes.
#include <QPushButton>

#include "book/DeleteEntriesDlg.h"
#include "book/FindDlg.h"
#include "book/TagForm.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "core/EntryFind.h"
#include "core/SavedSearches.h"
#include "frame/FindReplaceDialog.h"
#include "platform/ModalSeam.h"

namespace {

std::vector<TEntrySpec> Five() {
  std::vector<TEntrySpec> v;
  for (const char* n : {"Adams", "Brown", "Cole", "Dean", "Evans"}) {
    TEntrySpec e;
    e.surname = n;
    v.push_back(e);
  }
  return v;
}

// Answers a dialog by checking the named radio button and returning mrOK itself, without clicking
// a button. The name must exist in the dialog, because the result of findChild is used unchecked.
std::function<int(QDialog&)> Choose(const char* radio) {
  return [radio](QDialog& d) {
    d.findChild<QRadioButton*>(QLatin1String(radio))->setChecked(true);
    return mrOK;
  };
}

class BookCommandsTest : public BookWindowTest {
 protected:
  TModalScript script_;
};

// Cancel ends the run but keeps what was already deleted: Evans is gone, Dean was declined, and
// Brown and Adams are not asked about, which makes three questions for five entries.
TEST_F(BookCommandsTest, DeletingListedEntriesAsksEachUntilCancel) {
  TBook* b = Open(MakeBook("FIVE.ADR", Five()));
  script_.Answer(Choose("AllDisplayed"));
  // From the last line: Evans yes, Dean no, Cole cancel.
  ui_.Answer(mrYes);
  ui_.Answer(mrNo);
  ui_.Answer(mrCancel);
  b->DeleteMenu->trigger();
  EXPECT_EQ(script_.Names(), (std::vector<QString>{"DeleteEntries"}));
  EXPECT_EQ(ui_.messages.size(), 3u);
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"Adams", "Brown", "Cole", "Dean"}));
  EXPECT_EQ(host_.texts["Status_Number"], "4 of 4");
  EXPECT_EQ(b->BookData()->ChangesSinceSave(), 1);
}

// The entries deleted are those both tagged and listed. Adams, Cole and Evans are tagged, the
// search lists Adams to Dean, so Adams and Cole go.
TEST_F(BookCommandsTest, YesToAllDeletesTheTaggedListedEntriesOnly) {
  std::vector<TEntrySpec> v = Five();
  v[0].tagged = v[2].tagged = v[4].tagged = true;
  for (int i = 0; i < 4; ++i) v[static_cast<std::size_t>(i)].notes = "listed";
  TBook* b = Open(MakeBook("FIVE.ADR", v));
  TRuleLines rules;
  rules.Add(std::string(), CreateRule(-1, -1, true, "listed", false, false, 0.0, 0.0));
  SetSearchRules(*b->BookData(), rules);
  b->FillEntryList();
  // Proves that the search hides Evans before the deletion; otherwise the final count of 3 would
  // say nothing about hidden entries.
  ASSERT_EQ(Lines(*b).size(), 4u);
  script_.Answer(Choose("AllTaggedEntries"));
  ui_.Answer(mrYesToAll);
  b->DeleteMenu->trigger();
  // Yes to All at the first entry covers the second, so one question is asked for two deletions.
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"Brown", "Dean"}));
  // Evans, tagged but hidden by the search, stays.
  EXPECT_EQ(GetEntryCount(*b->BookData()), 3);
}

TEST_F(BookCommandsTest, UndoOfADeleteBringsTheEntryBackWithItsStamp) {
  Options().ConfirmDeletes = false;
  TBook* b = Open(MakeBook("FIVE.ADR", Five()));
  b->IndexList().SetItemIndex(1);
  // Setting the selection from the program does not run the list's click handler, so the window
  // has to be told to show the entry.
  b->ListBoxChange();
  const TDateTime stamp = b->IndexList().EntryAt(1)->Stamp();
  b->DeleteBtnClick();
  EXPECT_EQ(Lines(*b).size(), 4u);
  EXPECT_EQ(b->F_Name->text(), "Cole");
  b->Edit1Click();
  ASSERT_TRUE(b->Undo1->isEnabled());
  b->Undo1->trigger();
  EXPECT_EQ(Lines(*b).size(), 5u);
  EXPECT_EQ(b->F_Name->text(), "Brown");
  EXPECT_EQ(b->IndexList().EntryAt(b->IndexList().ItemIndex())->Stamp(), stamp);
  // The one deletion has been undone, so nothing is left to undo.
  b->Edit1Click();
  EXPECT_FALSE(b->Undo1->isEnabled());
}

// A tag set on a single entry reaches both the listed entry and the current entry, yet leaves Save
// disabled.
TEST_F(BookCommandsTest, TogglingATagCountsNoChange) {
  TBook* b = Open(MakeBook("FIVE.ADR", Five()));
  b->UpdateEntryCommandItems();
  EXPECT_EQ(b->TagEntry1->text(), "&Tag Entry");
  b->TagEntry1->trigger();
  EXPECT_TRUE(b->IndexList().EntryAt(0)->Tagged());
  EXPECT_TRUE(IsCurrentEntryTagged(*b->BookData()));
  b->UpdateEntryCommandItems();
  EXPECT_EQ(b->TagEntry1->text(), "Remove &Tag");
  EXPECT_EQ(b->TagEntry2->text(), "Remove Tag from Entry");
  b->File1Click();
  EXPECT_FALSE(b->Save1->isEnabled());
}

TEST_F(BookCommandsTest, TagDialogChoosesAndCountsForManyEntries) {
  TBook* b = Open(MakeBook("FIVE.ADR", Five()));
  b->TagEntryClick();
  // The selected entry is tagged already: only the listed or all entries can be tagged.
  bool selectedEnabled = true;
  script_.Answer([&](QDialog& d) {
    auto& form = static_cast<TTagForm&>(d);
    selectedEnabled = form.SelectedEntry->isEnabled();
    EXPECT_TRUE(form.AllDisplayed->isChecked());
    return mrOK;
  });
  b->TagSelection->trigger();
  EXPECT_FALSE(selectedEnabled);
  EXPECT_EQ(GetTaggedCount(*b->BookData()), 5);
  // The count is 1 after the single tag and the run over the whole list together, so changes are
  // not counted per entry.
  EXPECT_EQ(b->BookData()->ChangesSinceSave(), 1);
  QString caption;
  script_.Answer([&](QDialog& d) {
    caption = d.windowTitle();
    return Choose("AllEntries")(d);
  });
  b->RemoveTags1->trigger();
  EXPECT_EQ(caption, "Remove Tags from Entries");
  EXPECT_EQ(GetTaggedCount(*b->BookData()), 0);
}

// Pasting fills the fields and puts the window into esAdding; the book grows when OK is clicked.
// Cancel leaves it at 0 entries, and the copied entry can still be pasted again afterwards, twice
// here.
TEST_F(BookCommandsTest, APastedEntryIsAddedToTheOtherBookOnlyWhenApplied) {
  TBook* from = Open(MakeBook("FIVE.ADR", Five()));
  TBook* to = Open(MakeBook("OTHER.ADR", {}));
  from->IndexList().SetItemIndex(3);
  from->ListBoxChange();
  from->CopyEntry1->trigger();
  to->PasteEntry1Click();
  EXPECT_EQ(to->Updating(), esAdding);
  EXPECT_EQ(to->F_Name->text(), "Dean");
  to->CancelMenuClick();
  EXPECT_EQ(GetEntryCount(*to->BookData()), 0);
  to->PasteEntry1Click();
  to->OKMenuClick();
  EXPECT_EQ(Lines(*to), (std::vector<std::string>{"Dean"}));
  to->PasteEntry1Click();
  to->OKMenuClick();
  ASSERT_EQ(GetEntryCount(*to->BookData()), 2);
  // Two pastes of the same copy are separate entries, each with its own stamp.
  EXPECT_NE(GetEntry(*to->BookData(), 0)->Stamp(), GetEntry(*to->BookData(), 1)->Stamp());
}

// Starts the search with the dialog's own button, so the answer returns mrNone instead of a result
// of its own.
std::function<int(QDialog&)> FindText(const char* text, bool down) {
  return [text, down](QDialog& d) {
    auto& dlg = static_cast<TFindDlg&>(d);
    dlg.Edit1->setText(QString::fromLatin1(text));
    (down ? dlg.D_Down : dlg.D_Up)->setChecked(true);
    dlg.findChild<QPushButton*>(QStringLiteral("FindNextBtn"))->click();
    return mrNone;
  };
}

TEST_F(BookCommandsTest, FindAndFindNextInBothDirectionsUnderASearch) {
  std::vector<TEntrySpec> v = Five();
  for (TEntrySpec& e : v) e.notes = "met at the fair";
  TBook* b = Open(MakeBook("FIVE.ADR", v));
  SetFilterStartsWith(*b->BookData(), true);
  SetFilterStartText(*b->BookData(), "A");
  b->FillEntryList();
  ASSERT_EQ(Lines(*b).size(), 1u);
  // Cole holds the text but the search hides it.
  script_.Answer(FindText("Cole", true));
  b->Find1Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1009);
  // A search that finds nothing also clears the remembered text.
  EXPECT_EQ(EntryFindState().LastFindText, "");

  b->RemoveFilterClick();
  b->IndexList().SetItemIndex(1);
  b->ListBoxChange();
  script_.Answer(FindText("fair", true));
  b->Find1Click();
  // The search begins at the selected entry itself: Brown is selected and matches, so it is found
  // before Cole.
  EXPECT_EQ(b->F_Name->text(), "Brown");
  b->FindNext1Click();
  EXPECT_EQ(b->F_Name->text(), "Cole");
  EXPECT_EQ(EntryFindState().LastFindText, "fair");

  script_.Answer(FindText("fair", false));
  b->Find1Click();
  // Searching upwards also begins at the selected entry, Cole; two more steps pass Brown and reach
  // Adams.
  EXPECT_EQ(b->F_Name->text(), "Cole");
  b->FindNext1Click();
  b->FindNext1Click();
  EXPECT_EQ(b->F_Name->text(), "Adams");
  b->FindNext1Click();
  // Nothing lies above Adams, so this step gives the second message and clears the text.
  EXPECT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(EntryFindState().LastFindText, "");
  // Now Find Next opens the dialog again.
  b->FindNext1Click();
  // Three dialogs were answered above; the fourth name comes from Find Next with no remembered
  // text.
  EXPECT_EQ(script_.Names().size(), 4u);
}

TEST_F(BookCommandsTest, TheFindDialogRefusesBlanksWithABeep) {
  TBook* b = Open(MakeBook("FIVE.ADR", Five()));
  bool stayedOpen = false;
  script_.Answer([&](QDialog& d) {
    auto& dlg = static_cast<TFindDlg&>(d);
    dlg.Edit1->setText(QStringLiteral("   "));
    dlg.findChild<QPushButton*>(QStringLiteral("FindNextBtn"))->click();
    stayedOpen = dlg.isVisible();
    return mrCancel;
  });
  b->Find1Click();
  // The flag starts as false, so this also fails if the dialog was not run.
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(ui_.beeps, 1);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(BookCommandsTest, NotesReplaceAllAndFind) {
  Options().FastEdit = false;
  std::vector<TEntrySpec> v = Five();
  v[0].notes = "tea, more tea and Tea";
  TBook* b = Open(MakeBook("FIVE.ADR", v));
  b->ShowEntryPage(1);
  b->NotesReplace1Click();
  TFindReplaceDialog& rep = ReplaceDialog1();
  EXPECT_TRUE(rep.isVisible());
  rep.FindEdit->setText(QStringLiteral("tea"));
  rep.ReplaceEdit->setText(QStringLiteral("teas"));
  rep.ReplaceAllBtn->click();
  // Case is ignored, so Tea is replaced too, and replaced text is not searched again: teas
  // contains tea but does not become teass.
  EXPECT_EQ(b->F_Notes->toPlainText(), "teas, more teas and teas");
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(b->Updating(), esUpdating);
  // This dialog does not go through script_ and stays visible until it is hidden here.
  rep.hide();

  b->NotesFind1Click();
  TFindReplaceDialog& find = FindDialog1();
  find.FindEdit->setText(QStringLiteral("coffee"));
  find.FindNextBtn->click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1009);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 23), "Search Text: \"coffee\" \n");
  // A failed search leaves the cursor where it was.
  EXPECT_EQ(b->F_Notes->textCursor().position(), 0);
  find.FindEdit->setText(QStringLiteral("more"));
  find.FindNextBtn->click();
  EXPECT_EQ(b->F_Notes->textCursor().selectedText(), "more");
  find.hide();
}

}  // namespace

namespace {

// Of three presses of the key one deletes: with the list focused while viewing. The count stays at
// 4 while the entry is being updated, and again when a field has the focus.
TEST_F(BookCommandsTest, TheDeleteKeyDeletesFromTheIndexListOnlyWhileViewing) {
  Options().ConfirmDeletes = false;
  TBook* b = Open(MakeBook("FIVE.ADR", Five()));
  b->ListBox->setFocus();
  b->FormKeyDown(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(Lines(*b).size(), 4u);
  b->UpdateMenuClick();
  b->ListBox->setFocus();
  b->FormKeyDown(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(Lines(*b).size(), 4u);
  b->CancelMenuClick();
  b->F_Name->setFocus();
  b->FormKeyDown(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(Lines(*b).size(), 4u);
}

}  // namespace
