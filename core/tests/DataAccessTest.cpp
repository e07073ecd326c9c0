/*
 * Checks the routines through which windows reach a book: editing the current entry, storing,
 * deleting and undoing listed entries, and the sub-lists of an entry such as addresses, index
 * keys, reminders, documents and calls. Many tests follow the window's path: start or load a
 * current entry, change it with the setters, store it, then compare the book, the list lines and
 * the undo stack. Entries are recognised across copies by their stamp, so a book must not hold the
 * same stamp twice. Answers to questions are queued before the call that asks, and time is read
 * from a clock the test moves itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/DiaryData.h"
#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/ReminderDialogs.h"
#include "core/UIServices.h"
#include "core/tests/support/BookFixture.h"

namespace {

// The undo limit handed to the storing and deleting calls. No test here pushes more than three
// steps, so none is dropped for lack of room.
constexpr int kLimit = 10;

class DataAccessTest : public BookFixture {
 protected:
  void SetUp() override {
    BookFixture::SetUp();
    // Resets what the routines keep between calls. TheClipboard expects no copied entry at its
    // start, although other tests copy one and do not free it.
    InitDataAccess();
  }
  void TearDown() override {
    // Runs before the base clean-up, so nothing the routines still hold from this test is carried
    // past the end of its book.
    InitDataAccess();
    BookFixture::TearDown();
  }

  // Fills the list as the book window does: every entry with its sort text.
  void FillList() {
    // The lines hold plain pointers into the book's entries and do not own them. Entries added
    // with AddNamed after this call have no line, which several tests use to stand for an entry
    // hidden by a search.
    list_.Clear();
    list_.BeginUpdate();
    for (const auto& e : Book().Entries()) list_.Add(e->SortText(Book().DefaultKeys(), -1), e.get());
    list_.EndUpdate();
  }
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < list_.Count(); ++i) texts.push_back(list_.TextAt(i));
    return texts;
  }
  // Adds an entry the way the window does: a blank current entry, a surname, Apply.
  TRecord* AddThroughWindow(const std::string& surname) {
    // The null source makes AddListedEntry store the current entry prepared here. The result is
    // the entry in the book, not the current entry, which stays a separate object.
    NewCurrentEntry(Book());
    SetEntryField(Book(), efSurname, surname);
    return AddListedEntry(Book(), nullptr, &list_, true, kLimit);
  }

  TIndexListModel list_;
};

// ---------------------------------------------------------------------------------------------
// The current entry

TEST_F(DataAccessTest, NewCurrentEntryTakesDefaultCategoriesKeysAndTemplates) {
  // Built-in book: "Business" and "Personal" not default, template "Address 1" default.
  NewCurrentEntry(Book());
  EXPECT_EQ(GetEntryCategoryCount(Book()), 0);
  ASSERT_EQ(GetEntryAddressCount(Book()), 1);
  EXPECT_EQ(GetEntryAddressTemplate(Book(), 0), 1);
  EXPECT_EQ(GetEntryAddressText(Book(), 0), "");
  // The new entry starts with the three keys of the book, whose fields are 0, 1 and 2 in that
  // order.
  ASSERT_EQ(GetEntryIndexKeyCount(Book()), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetEntryIndexKeyField(Book(), i), i);

  // Default categories in list order; every default template from item 1 on.
  Book().Categories().SetDefault(1, true);
  Book().Categories().SetDefault(0, true);
  TCaptions captions;
  TShowFlags shows{};
  const int t = Book().Templates().AddTemplate("Holiday", captions, shows, true, false, 0);
  NewCurrentEntry(Book());
  ASSERT_EQ(GetEntryCategoryCount(Book()), 2);
  // The entry keeps the number of a category, not its position in the list, so positions are
  // translated with NumberOf.
  EXPECT_EQ(GetEntryCategory(Book(), 0), Book().Categories().NumberOf(0));
  EXPECT_EQ(GetEntryCategory(Book(), 1), Book().Categories().NumberOf(1));
  ASSERT_EQ(GetEntryAddressCount(Book()), 2);
  EXPECT_EQ(GetEntryAddressTemplate(Book(), 1), Book().Templates().NumberOf(t));
}

TEST_F(DataAccessTest, NewCurrentEntryHasANewStampAndNoDates) {
  NewCurrentEntry(Book());
  const TDateTime first = GetCurrentEntryStamp(Book());
  NewCurrentEntry(Book());
  // The clock is not moved between the two calls, yet the second stamp must be greater; a stamp
  // equal to the bare time would give two entries the same identity.
  EXPECT_GT(GetCurrentEntryStamp(Book()), first);
  EXPECT_EQ(GetEntryCreatedText(Book()), "Creation Date is Unavailable");
  EXPECT_EQ(GetEntryUpdatedText(Book()), "Record has not been updated");
  EXPECT_EQ(GetLastCalledText(Book()), "No Call details recorded");
}

TEST_F(DataAccessTest, CurrentEntryFieldsAndNotes) {
  NewCurrentEntry(Book());
  // An entry whose index fields are empty has no text to show, so a fixed text takes its place
  // until a title or surname is set.
  EXPECT_EQ(GetCurrentEntryDisplayText(Book()), "<No Index Specified>");
  SetEntryField(Book(), efTitle, "Mr");
  SetEntryField(Book(), efSurname, "Smith");
  EXPECT_EQ(GetCurrentEntryDisplayText(Book()), "Mr Smith");
  // Single fields are cut at 255 characters; the notes below keep their full length.
  SetEntryField(Book(), efUser1, std::string(300, 'x'));
  EXPECT_EQ(GetEntryField(Book(), efUser1).size(), 255u);

  // The blank and the line end after the 400 letters are dropped, so the length is 400 and not
  // 403.
  SetEntryNotes(Book(), std::string(400, 'n') + " \r\n");
  EXPECT_EQ(GetEntryNotesLength(Book()), 400);
  EXPECT_EQ(GetEntryField(Book(), efNotes).size(), 255u);  // cut here, whole in GetEntryNotes
  SetEntryNotes(Book(), {});
  EXPECT_EQ(GetEntryNotes(Book()), "");

  SetLastCalledNow(Book());
  EXPECT_EQ(Book().CurrentEntry()->LastCalled(), clock_.now);
}

TEST_F(DataAccessTest, RoutinesOnABookWithoutCurrentEntryAnswerNeutralValues) {
  // A book may have no current entry. The getters then answer as for an empty one, and telephone
  // numbers report that they use the defaults.
  Book().SetCurrentEntry(nullptr);
  EXPECT_EQ(GetEntryField(Book(), efSurname), "");
  EXPECT_EQ(GetEntryAddressCount(Book()), 0);
  EXPECT_TRUE(GetPhoneUseDefaults(Book(), 0, afTelephone1));
  SetEntryField(Book(), efSurname, "Made");  // a setter starts a blank entry first
  EXPECT_EQ(GetEntryField(Book(), efSurname), "Made");
}

// ---------------------------------------------------------------------------------------------
// Listed entries

TEST_F(DataAccessTest, ListedEntryTextsAreEmptyForEntriesNotInTheBook) {
  TRecord* smith = AddNamed("Smith", "John");
  // This record is never added to the book. The routines look an entry up in the book first, so a
  // stranger gives empty text or -1 even though its surname is set.
  TRecord loose;
  loose.SetField(efSurname, "Loose");
  EXPECT_EQ(GetEntryDisplayText(Book(), smith), "John Smith");
  EXPECT_EQ(GetEntryDisplayText(Book(), &loose), "");
  // The field number -1 asks for the display text; other numbers ask for one field.
  EXPECT_EQ(GetEntryFieldText(Book(), smith, -1), "John Smith");
  EXPECT_EQ(GetEntryFieldText(Book(), smith, dfSurname), "Smith");
  EXPECT_EQ(GetEntryFieldText(Book(), &loose, -1), "");
  EXPECT_EQ(GetEntryIndex(Book(), &loose), -1);
  EXPECT_EQ(IndexOfEntry(Book(), smith), 0);
  // Position 5 does not exist in a book of one entry, and 2 is the answer for that case.
  EXPECT_EQ(GetEntryAlarmState(Book(), 5), 2);
  EXPECT_FALSE(IsEntryTaggedAt(Book(), -1));
}

TEST_F(DataAccessTest, TagEntriesTagsAllOrOnlyTheListedOnes) {
  TRecord* a = AddNamed("A");
  AddNamed("B");
  TRecord* c = AddNamed("C");
  // B gets no line, so tagging through the list must pass it by. With a null list the same call
  // goes over the whole book, which raises the count from 1 to 3.
  list_.Add("A", a);
  list_.Add("C", c);
  TagEntries(Book(), true, &list_);
  EXPECT_EQ(GetTaggedCount(Book()), 2);
  EXPECT_FALSE(IsEntryTaggedAt(Book(), 1));
  ToggleEntryTag(*a);
  EXPECT_EQ(GetTaggedCount(Book()), 1);
  TagEntries(Book(), true, nullptr);
  EXPECT_EQ(GetTaggedCount(Book()), 3);
  TagEntries(Book(), false, nullptr);
  EXPECT_EQ(GetTaggedCount(Book()), 0);
}

TEST_F(DataAccessTest, StoreEntryOverATargetKeepsItsStampAndPushesItsOldState) {
  TRecord* target = AddNamed("Old");
  const TDateTime stamp = target->Stamp();
  TRecord source;  // another stamp, e.g. a pasted entry applied while updating
  source.SetField(efSurname, "New");
  // Moving the clock separates the time of the update from the time the entry was made, so the
  // check of Updated cannot succeed by chance.
  clock_.now += 1.0;
  // The result is the target's position. The contents are replaced inside the same object, so
  // pointers held by list lines stay good, and the stamp of the source is not taken over, since
  // later undo steps look for the old one.
  EXPECT_EQ(StoreEntry(Book(), target, source, true, kLimit), 0);
  EXPECT_EQ(target->GetField(efSurname), "New");
  EXPECT_EQ(target->Stamp(), stamp);
  EXPECT_EQ(target->Updated(), clock_.now);
  ASSERT_EQ(Book().Undo().Count(), 1);
  EXPECT_EQ(Book().Undo().Last()->Kind(), ukChanged);
  EXPECT_EQ(Book().Undo().Last()->Copy()->GetField(efSurname), "Old");
}

TEST_F(DataAccessTest, StoreEntryOfATargetNotInTheBookStoresNothing) {
  TRecord loose;
  TRecord source;
  source.SetField(efSurname, "X");
  // A target outside the book is refused with -1: nothing is copied into it, nothing is appended
  // and no undo step is pushed.
  EXPECT_EQ(StoreEntry(Book(), &loose, source, true, kLimit), -1);
  EXPECT_EQ(loose.GetField(efSurname), "");
  EXPECT_EQ(Book().Undo().Count(), 0);

  AddNamed("B");
  AddNamed("A");
  FillList();
  list_.SetItemIndex(1);
  UpdateListedEntry(Book(), &loose, &source, &list_, true, kLimit);
  EXPECT_EQ(list_.ItemIndex(), 0);
  EXPECT_EQ(list_.Count(), 2);
}

TEST_F(DataAccessTest, StoreEntryWithoutTargetAppendsACopyCreatedNow) {
  TRecord source;
  source.SetField(efSurname, "Copy");
  source.SetCreated(DT(2000, 1, 1));
  // A null target means append. The source stays with the caller and the book gets its own copy,
  // whose creation date is the present time and not the source's date in 2000. The fourth argument
  // is false, so no undo step appears.
  EXPECT_EQ(StoreEntry(Book(), nullptr, source, false, kLimit), 0);
  const TRecord* stored = GetEntry(Book(), 0);
  EXPECT_NE(stored, &source);
  EXPECT_EQ(stored->Stamp(), source.Stamp());  // new to this book: the stamp is kept
  EXPECT_EQ(stored->Created(), clock_.now);
  EXPECT_EQ(Book().Undo().Count(), 0);
}

TEST_F(DataAccessTest, StoringTheSameCurrentEntryTwiceGivesTwoStamps) {
  NewCurrentEntry(Book());
  SetEntryField(Book(), efSurname, "Twice");
  AddCurrentEntry(Book());
  // The first store may keep the current entry's stamp because the book does not have it yet. The
  // second finds it taken and must make a new one, or a search by stamp could not tell the two
  // entries apart.
  AddCurrentEntry(Book());
  ASSERT_EQ(GetEntryCount(Book()), 2);
  EXPECT_NE(GetEntry(Book(), 0)->Stamp(), GetEntry(Book(), 1)->Stamp());
  EXPECT_EQ(GetEntry(Book(), 0)->Stamp(), GetCurrentEntryStamp(Book()));
}

TEST_F(DataAccessTest, AStoredCopyOfANewCurrentEntryMakesTheNextStoreCheckTheStamp) {
  NewCurrentEntry(Book());
  const TRecord copy = *Book().CurrentEntry();
  // The copy carries the current entry's stamp into the book before the current entry itself is
  // stored. The store below therefore cannot rely on the current entry being new and has to
  // compare its stamp with those in the book.
  AddListedEntry(Book(), &copy, nullptr, false, kLimit);
  AddCurrentEntry(Book());
  ASSERT_EQ(GetEntryCount(Book()), 2);
  EXPECT_NE(GetEntry(Book(), 0)->Stamp(), GetEntry(Book(), 1)->Stamp());
}

TEST_F(DataAccessTest, UpdateListedEntryMovesTheLineAndKeepsTheSelectedPosition) {
  TRecord* adams = AddNamed("Adams");
  AddNamed("Brown");
  AddNamed("Clark");
  FillList();
  list_.SetItemIndex(0);
  LoadCurrentEntry(Book(), *adams);
  SetEntryField(Book(), efSurname, "Zeta");
  // The null source stands for the current entry. The new sort text moves the line from position 0
  // to 2, while the selection stays at position 0 and so now rests on Brown.
  UpdateListedEntry(Book(), adams, nullptr, &list_, true, kLimit);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Brown", "Clark", "Zeta"}));
  EXPECT_EQ(list_.EntryAt(2), adams);
  EXPECT_EQ(list_.ItemIndex(), 0);
  EXPECT_EQ(adams->GetField(efSurname), "Zeta");
}

TEST_F(DataAccessTest, UpdateListedEntrySelectsThePositionTheTargetsLineHad) {
  AddNamed("Adams");
  AddNamed("Brown");
  TRecord* clark = AddNamed("Clark");
  FillList();
  list_.SetItemIndex(0);
  // The change is made on a copy and handed over as the source, so the current entry plays no part
  // in this update.
  TRecord renamed(*clark);
  renamed.SetField(efSurname, "Aaron");
  UpdateListedEntry(Book(), clark, &renamed, &list_, false, kLimit);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Aaron", "Adams", "Brown"}));
  EXPECT_EQ(list_.ItemIndex(), 2);  // where Clark's line was, not the line selected before

  // A target without a line (hidden by a search) gets one, and no line is selected.
  TRecord* hidden = AddNamed("Hidden");
  list_.SetItemIndex(1);
  TRecord shown(*hidden);
  UpdateListedEntry(Book(), hidden, &shown, &list_, false, kLimit);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Aaron", "Adams", "Brown", "Hidden"}));
  EXPECT_EQ(list_.EntryAt(3), hidden);
  EXPECT_EQ(list_.ItemIndex(), -1);
}

TEST_F(DataAccessTest, ABookOpenedInTheMemoryOfAFreedOneChecksTheStampsItStores) {
  // The first book starts a new entry; a copy of it is stored in another book.
  std::optional<TBookData> first(std::in_place, dir_.File("FIRST.ADR"));
  // The stamp of this new entry travels on through the clipboard: copied here, pasted into the
  // other book and stored there unchanged, as that book does not hold it yet.
  NewCurrentEntry(*first);
  const TDateTime stamp = GetCurrentEntryStamp(*first);
  CopyEntry(*first);
  TBookData other(dir_.File("OTHER.ADR"));
  ASSERT_TRUE(PasteEntry(other));
  AddCurrentEntry(other);
  ASSERT_EQ(GetEntry(other, 0)->Stamp(), stamp);

  // The first book is freed; the book that takes its place holds that entry (as read from the
  // other book's file) and duplicates it.
  first.reset();
  // An optional builds its value inside itself, so the new book stands at the same address as the
  // freed one. Whatever was remembered for a book at that address must not be applied to this one.
  first.emplace(dir_.File("THIRD.ADR"));
  // The entry goes straight into the list, not through a storing routine, so the routines are not
  // told that its stamp is now in use in this book.
  first->Entries().Add(std::make_unique<TRecord>(*GetEntry(other, 0)));
  LoadCurrentEntry(*first, *GetEntry(*first, 0));
  AddCurrentEntry(*first);
  ASSERT_EQ(GetEntryCount(*first), 2);
  // If the store still trusted the stamp as new, both entries would carry it and this comparison
  // would fail.
  EXPECT_NE(GetEntry(*first, 1)->Stamp(), stamp);
}

TEST_F(DataAccessTest, AddListedEntryAddsAndSelectsTheLine) {
  AddNamed("Brown");
  FillList();
  TRecord* added = AddThroughWindow("Adams");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Adams", "Brown"}));
  EXPECT_EQ(list_.ItemIndex(), 0);
  EXPECT_EQ(list_.EntryAt(0), added);
  ASSERT_EQ(Book().Undo().Count(), 1);
  EXPECT_EQ(Book().Undo().Last()->Kind(), ukAdded);
  // The step names the added entry by its stamp, which is how undoing can find it again without
  // holding a pointer to it.
  EXPECT_EQ(Book().Undo().Last()->EntryStamp(), added->Stamp());
}

// ---------------------------------------------------------------------------------------------
// Deleting

struct SingleDeleteCase {
  // The button pressed, the value DeleteEntry must return, and whether the entry, its line and an
  // undo step change as a result.
  int answer;
  int result;
  bool deleted;
};

class SingleDelete : public DataAccessTest, public ::testing::WithParamInterface<SingleDeleteCase> {};

TEST_P(SingleDelete, OnlyYesDeletes) {
  TRecord* e = AddNamed("Smith", "John");
  FillList();
  list_.SetItemIndex(0);
  // The answer has to be queued before the call, because the question is asked and answered inside
  // DeleteEntry.
  ui_.Answer(GetParam().answer);
  bool yesToAll = false;
  // The first flag asks the user, the second pushes an undo step and the third marks a single
  // deletion, which offers Yes and No without "all" or Cancel. yesToAll is read and written by the
  // call and stays false here.
  EXPECT_EQ(DeleteEntry(Book(), e, &list_, true, true, kLimit, true, yesToAll), GetParam().result);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1006);
  EXPECT_EQ(ui_.messages[0].text, "Delete Address Book Entry for:\n\nJohn Smith");
  EXPECT_EQ(ui_.messages[0].kind, mkConfirmation);
  EXPECT_EQ(ui_.messages[0].buttons, bsYesNo);
  EXPECT_EQ(GetEntryCount(Book()), GetParam().deleted ? 0 : 1);
  EXPECT_EQ(list_.Count(), GetParam().deleted ? 0 : 1);
  EXPECT_EQ(Book().Undo().Count(), GetParam().deleted ? 1 : 0);
  EXPECT_FALSE(yesToAll);
}

INSTANTIATE_TEST_SUITE_P(Answers, SingleDelete,
                         ::testing::Values(SingleDeleteCase{mrYes, mrYes, true}, SingleDeleteCase{mrNo, mrNo, false},
                                           // the window's close box answers Cancel
                                           SingleDeleteCase{mrCancel, mrCancel, false}));

TEST_F(DataAccessTest, YesToAllAsksOnceForSeveralEntries) {
  AddNamed("A");
  AddNamed("B");
  AddNamed("C");
  FillList();
  ui_.Answer(mrYesToAll);
  bool yesToAll = false;
  std::vector<int> results;
  // Going from the last line up keeps the positions still to be visited unchanged when a line is
  // removed. C is asked about and answers for B and A: the first call returns mrYesToAll and sets
  // yesToAll, the other two return mrYes without a question.
  for (int line = list_.Count() - 1; line >= 0; --line)
    results.push_back(DeleteEntry(Book(), list_.EntryAt(line), &list_, true, true, kLimit, false, yesToAll));
  EXPECT_EQ(results, (std::vector<int>{mrYesToAll, mrYes, mrYes}));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].buttons, bsYesAllYesNoCancel);
  EXPECT_TRUE(yesToAll);
  EXPECT_EQ(GetEntryCount(Book()), 0);
  EXPECT_EQ(Book().Undo().Count(), 3);
}

TEST_F(DataAccessTest, CancelOrNoInASeriesDeletesNothing) {
  TRecord* a = AddNamed("A");
  for (int answer : {mrCancel, mrNo}) {
    ui_.Answer(answer);
    bool yesToAll = false;
    // The answer is returned as given, so a caller working through several entries can tell No,
    // which skips one, from Cancel. The null list shows that the call also works without lines.
    EXPECT_EQ(DeleteEntry(Book(), a, nullptr, true, true, kLimit, false, yesToAll), answer);
    EXPECT_FALSE(yesToAll);
  }
  EXPECT_EQ(GetEntryCount(Book()), 1);
}

TEST_F(DataAccessTest, DeletingMovesTheSelectionToTheSamePositionOrTheLastLine) {
  AddNamed("A");
  AddNamed("B");
  AddNamed("C");
  FillList();
  bool yesToAll = false;
  // Of A, B and C the middle one goes; C moves up to position 1 and is selected there. Deleting it
  // as well leaves one line, so position 1 no longer exists and the selection falls back to 0.
  DeleteEntry(Book(), list_.EntryAt(1), &list_, false, false, kLimit, true, yesToAll);
  EXPECT_EQ(list_.ItemIndex(), 1);
  EXPECT_EQ(list_.TextAt(1), "C");
  DeleteEntry(Book(), list_.EntryAt(1), &list_, false, false, kLimit, true, yesToAll);
  EXPECT_EQ(list_.ItemIndex(), 0);  // past the end: the last line

  // An entry without a line leaves the lines alone and clears the selection.
  TRecord* hidden = AddNamed("Hidden");
  DeleteEntry(Book(), hidden, &list_, false, false, kLimit, true, yesToAll);
  EXPECT_EQ(list_.Count(), 1);
  EXPECT_EQ(list_.ItemIndex(), -1);
  EXPECT_EQ(GetEntryCount(Book()), 1);
}

TEST_F(DataAccessTest, DeletingAnEntryNotInTheBookRemovesNothingAndPushesNoStep) {
  AddNamed("A");
  FillList();
  list_.SetItemIndex(0);
  TRecord loose;
  ui_.Answer(mrYes);
  bool yesToAll = false;
  // The question is asked and the answer returned even for a stranger, so mrYes alone does not
  // prove that something was deleted. The book, lines, selection and undo stack stay as they were.
  EXPECT_EQ(DeleteEntry(Book(), &loose, &list_, true, true, kLimit, true, yesToAll), mrYes);
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(GetEntryCount(Book()), 1);
  EXPECT_EQ(list_.Count(), 1);
  EXPECT_EQ(list_.ItemIndex(), 0);
  EXPECT_EQ(Book().Undo().Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Undo

TEST_F(DataAccessTest, UndoOfAnAddRemovesTheEntryAndItsLine) {
  AddNamed("Brown");
  FillList();
  // The surname sorts before Brown, so the undo has to remove the line at position 0 and not
  // simply the last one. AddNamed pushed no step, which makes this add the only one on the stack.
  AddThroughWindow("Adams");
  ASSERT_TRUE(CanUndo(Book()));
  UndoLastChange(Book(), &list_, kLimit);
  EXPECT_EQ(Surnames(), (std::vector<std::string>{"Brown"}));
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Brown"}));
  EXPECT_FALSE(CanUndo(Book()));
  EXPECT_EQ(ui_.beeps, 1);  // the stack became empty
}

TEST_F(DataAccessTest, UndoOfADeleteBringsTheEntryBackWithItsStampAndCreatedDate) {
  TRecord* e = AddNamed("Smith");
  // The creation date differs from the clock, and the clock is moved again before the undo. An
  // undo that added the entry as a new one would give it the present time and fail the check
  // below.
  e->SetCreated(DT(2001, 2, 3));
  const TDateTime stamp = e->Stamp();
  FillList();
  bool yesToAll = false;
  DeleteEntry(Book(), e, &list_, false, true, kLimit, true, yesToAll);
  ASSERT_EQ(GetEntryCount(Book()), 0);
  clock_.now += 5.0;
  UndoLastChange(Book(), &list_, kLimit);
  ASSERT_EQ(GetEntryCount(Book()), 1);
  // The entry is fetched from the book again instead of using e, since the deletion ended the life
  // of the old object.
  const TRecord* back = GetEntry(Book(), 0);
  EXPECT_EQ(back->Stamp(), stamp);
  EXPECT_EQ(back->Created(), DT(2001, 2, 3));
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Smith"}));
  EXPECT_EQ(list_.EntryAt(0), back);
  EXPECT_EQ(list_.ItemIndex(), 0);
}

TEST_F(DataAccessTest, UndoOfAChangePutsTheSavedCopyBack) {
  TRecord* e = AddNamed("Before");
  FillList();
  LoadCurrentEntry(Book(), *e);
  SetEntryField(Book(), efSurname, "After");
  UpdateListedEntry(Book(), e, nullptr, &list_, true, kLimit);
  // The saved copy is written back into the same entry, so e can still be used and the count stays
  // at 1.
  UndoLastChange(Book(), &list_, kLimit);
  EXPECT_EQ(e->GetField(efSurname), "Before");
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Before"}));
  EXPECT_EQ(GetEntryCount(Book()), 1);
}

TEST_F(DataAccessTest, UndoOfAChangeWhoseEntryWasDeletedAddsTheCopyAgain) {
  TRecord* e = AddNamed("Before");
  const TDateTime stamp = e->Stamp();
  FillList();
  LoadCurrentEntry(Book(), *e);
  SetEntryField(Book(), efSurname, "After");
  UpdateListedEntry(Book(), e, nullptr, &list_, true, kLimit);
  bool yesToAll = false;
  // The deletion asks for no undo step, so the change of the surname remains the last step,
  // although its entry is gone from the book.
  DeleteEntry(Book(), e, &list_, false, false, kLimit, true, yesToAll);  // no step of its own
  // The stamp of the step finds no entry to write to. The copy is then added, with the surname
  // from before the change and the old stamp, and gets a line again.
  UndoLastChange(Book(), &list_, kLimit);
  ASSERT_EQ(GetEntryCount(Book()), 1);
  EXPECT_EQ(GetEntry(Book(), 0)->GetField(efSurname), "Before");
  EXPECT_EQ(GetEntry(Book(), 0)->Stamp(), stamp);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"Before"}));
}

TEST_F(DataAccessTest, APastedCopyTakesANewStampAndUndoRemovesTheCopyNotTheOriginal) {
  TRecord* original = AddThroughWindow("Smith");
  // Drops the step of the add above, so the only step later on is the one of the pasted copy.
  Book().Undo().Clear();
  const TDateTime originalStamp = original->Stamp();
  LoadCurrentEntry(Book(), *original);

  CopyEntry(Book());
  ASSERT_TRUE(HasCopiedEntry());
  NewCurrentEntry(Book());  // the window starts adding
  ASSERT_TRUE(PasteEntry(Book()));
  EXPECT_EQ(GetCurrentEntryStamp(Book()), originalStamp);  // the working copy carries it
  // The book already holds the pasted stamp, so the stored copy must take a new one. Undoing an
  // add looks the entry up by stamp; with two equal stamps it could remove the original instead of
  // the copy.
  TRecord* copy = AddListedEntry(Book(), nullptr, &list_, true, kLimit);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->Stamp(), originalStamp);
  EXPECT_EQ(original->Stamp(), originalStamp);
  EXPECT_EQ(FindEntryByStamp(Book(), originalStamp), original);
  EXPECT_EQ(FindEntryByStamp(Book(), copy->Stamp()), copy);

  UndoLastChange(Book(), &list_, kLimit);
  ASSERT_EQ(GetEntryCount(Book()), 1);
  EXPECT_EQ(GetEntry(Book(), 0), original);
  EXPECT_EQ(list_.Count(), 1);
  EXPECT_EQ(list_.EntryAt(0), original);
}

TEST_F(DataAccessTest, APastedEntryStoredInAnotherBookKeepsItsStamp) {
  TRecord* original = AddNamed("Smith");
  LoadCurrentEntry(Book(), *original);
  CopyEntry(Book());
  TBookData other(dir_.File("OTHER.ADR"));
  ASSERT_TRUE(PasteEntry(other));
  // The other book does not hold the stamp, so it is kept. That lets FindEntryLike find the
  // counterpart of the original in a different book.
  TRecord* stored = AddListedEntry(other, nullptr, nullptr, true, kLimit);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Stamp(), original->Stamp());
  EXPECT_EQ(FindEntryLike(other, *original), stored);
}

TEST_F(DataAccessTest, TheClipboard) {
  EXPECT_FALSE(HasCopiedEntry());
  // With nothing copied, pasting answers false, which callers must check before they go on with
  // the current entry.
  EXPECT_FALSE(PasteEntry(Book()));
  NewCurrentEntry(Book());
  SetEntryField(Book(), efSurname, "Held");
  CopyEntry(Book());
  SetEntryField(Book(), efSurname, "Changed");  // the clipboard holds a copy
  ASSERT_TRUE(PasteEntry(Book()));
  EXPECT_EQ(GetEntryField(Book(), efSurname), "Held");
  FreeCopiedEntry();
  EXPECT_FALSE(HasCopiedEntry());
}

TEST_F(DataAccessTest, RemoveEntryAtPushesACopyAndFreesTheEntry) {
  AddNamed("A");
  AddNamed("B");
  // Works by position and asks nothing. The step holds a copy of A, so the undo does not depend on
  // the entry that is removed.
  RemoveEntryAt(Book(), 0, true, kLimit);
  EXPECT_EQ(Surnames(), (std::vector<std::string>{"B"}));
  ASSERT_EQ(Book().Undo().Count(), 1);
  EXPECT_EQ(Book().Undo().Last()->Kind(), ukDeleted);
  EXPECT_EQ(Book().Undo().Last()->Copy()->GetField(efSurname), "A");
  RemoveEntryAt(Book(), 7, true, kLimit);  // nothing out of range
  EXPECT_EQ(Book().Undo().Count(), 1);
}

// ---------------------------------------------------------------------------------------------
// Update marks and dates

TEST_F(DataAccessTest, MarkBookUpdatedCountsChangesSinceTheSave) {
  // Saving sets the number of changes back to zero, so five marks count up to 5. The number is
  // returned so that a caller can act on it, and the same call moves the book's updated date to
  // the present.
  Book().MarkSaved();
  int count = 0;
  for (int i = 0; i < 5; ++i) count = MarkBookUpdated(Book());
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(IsBookModified(Book()));
  EXPECT_EQ(Book().Updated(), clock_.now);

  // A diary keeps a count of its own, which starts at 1 here although the book has already reached
  // 5.
  TDiaryData diary(dir_.File("D.VDY"));
  diary.MarkSaved();
  EXPECT_EQ(MarkDiaryUpdated(diary), 1);
  EXPECT_EQ(MarkDiaryUpdated(diary), 2);
  EXPECT_TRUE(IsDiaryModified(diary));
}

TEST_F(DataAccessTest, DateTextsOfBooksAndDiaries) {
  SetBookCreated(Book(), 0.0);
  // 0.5 is a time of day without a day, so it counts as no date, just like 0.0.
  SetBookUpdated(Book(), 0.5);
  EXPECT_EQ(GetBookCreatedText(Book()), "Creation Date is Unavailable");
  EXPECT_EQ(GetBookUpdatedText(Book()), "Last Updated Date is Unavailable");
  SetBookCreated(Book(), DT(2024, 3, 10, 14, 5));
  EXPECT_EQ(GetBookCreatedText(Book()), "Sunday, 10 March 2024 at 14:05");

  TDiaryData diary(dir_.File("D.VDY"));
  diary.SetCreated(0.0);
  diary.SetUpdated(DT(2024, 1, 2, 9, 30));
  EXPECT_EQ(GetDiaryCreatedText(diary), "Creation Date is Unavailable");
  EXPECT_EQ(GetDiaryUpdatedText(diary), "Tuesday, 2 January 2024 at 09:30");
}

TEST_F(DataAccessTest, FreeingABookEmptiesASelectionThatHoldsIt) {
  AddNamed("A");
  // Kept to name the book while the selection is built and checked; it must not be used after
  // FreeBookData(book_) below.
  TBookData* raw = book_.get();
  BuildRecordSelection(*raw, psAllEntries, pdEntries, -1, nullptr);
  ASSERT_TRUE(RecordSelectionUses(*raw));
  auto other = std::make_unique<TBookData>(dir_.File("OTHER.ADR"));
  FreeBookData(other);
  EXPECT_EQ(other, nullptr);
  EXPECT_TRUE(HasRecordSelection());  // another book's freeing leaves it
  // The selection refers to entries of this book, so it has to go together with the book.
  // FreeBookData also sets the owner's pointer to null, which the check below relies on.
  FreeBookData(book_);
  EXPECT_EQ(book_, nullptr);
  EXPECT_FALSE(HasRecordSelection());

  auto diary = std::make_unique<TDiaryData>(dir_.File("D.VDY"));
  // A diary can be held by the selection in the same way, and freeing the diary must drop it too.
  BuildRecordSelection(*diary, pdDiaryEvents);
  ASSERT_TRUE(RecordSelectionUses(*diary));
  FreeDiaryData(diary);
  EXPECT_FALSE(HasRecordSelection());
}

// =============================================================================================
// Lists of the current entry

TEST_F(DataAccessTest, AddressStoreAndFieldLimits) {
  NewCurrentEntry(Book());  // one address of template 1
  // The index -1 appends: the templates become 1, 7 and the result is the new position, 1.
  EXPECT_EQ(StoreEntryAddress(Book(), -1, 7), 1);
  // An index in the list inserts before that address and does not replace it: the templates are
  // now 9, 1, 7, which is why template 7 is found at position 2 and position 3 is the first one
  // outside.
  EXPECT_EQ(StoreEntryAddress(Book(), 0, 9), 0);
  EXPECT_EQ(GetEntryAddressTemplate(Book(), 0), 9);
  EXPECT_EQ(GetEntryAddressTemplate(Book(), 2), 7);
  EXPECT_EQ(IndexOfEntryAddress(Book(), 1), 1);
  EXPECT_EQ(GetEntryAddressTemplate(Book(), 3), -1);

  std::vector<std::string> names;
  ListEntryAddressTemplates(Book(), names);
  EXPECT_EQ(names, (std::vector<std::string>{"Address 1"}));  // 7 and 9 name no template

  // The first line alone is longer than 255 characters. The field getter cuts the text there,
  // while the text getter returns it whole and the line getter, counting from 1, still finds the
  // second line.
  const std::string longText = std::string(300, 'a') + "\r\nSecond line";
  SetEntryAddressText(Book(), 1, longText);
  EXPECT_EQ(GetEntryAddressText(Book(), 1), longText);
  EXPECT_EQ(GetEntryAddressField(Book(), 1, afAddress).size(), 255u);
  EXPECT_EQ(GetEntryAddressLine(Book(), 1, 2), "Second line");
  SetEntryAddressField(Book(), 1, afCompany, std::string(300, 'c'));
  EXPECT_EQ(GetEntryAddressField(Book(), 1, afCompany).size(), 255u);

  // From 9, 1, 7 the exchange gives 7, 1, 9. Moving the first to position 2 then shifts the others
  // down to 1, 9, 7, and the deletion leaves 9, 7.
  ExchangeEntryAddresses(Book(), 0, 2);
  EXPECT_EQ(GetEntryAddressTemplate(Book(), 0), 7);
  MoveEntryAddress(Book(), 0, 2);
  EXPECT_EQ(GetEntryAddressTemplate(Book(), 2), 7);
  DeleteEntryAddress(Book(), 0);
  EXPECT_EQ(GetEntryAddressCount(Book()), 2);
}

TEST_F(DataAccessTest, DialOptionsNeutralValues) {
  NewCurrentEntry(Book());  // address 0 exists
  struct Case {
    int a, f;
    bool useDefaults, usePrefix, charge, log;
  };
  // An address that does not exist answers true to all four questions. An address that exists
  // answers true to the defaults alone, both for a field that is not a telephone number and for a
  // number without options of its own.
  for (const Case c : {Case{5, afTelephone1, true, true, true, true},        // no such address
                       Case{-1, afTelephone2, true, true, true, true},       // no such address
                       Case{0, afCompany, true, false, false, false},        // not a telephone field
                       Case{0, afTelephone1, true, false, false, false}}) {  // a new number
    SCOPED_TRACE(testing::Message() << c.a << "/" << c.f);
    EXPECT_EQ(GetPhoneUseDefaults(Book(), c.a, c.f), c.useDefaults);
    EXPECT_EQ(GetPhoneUsePrefix(Book(), c.a, c.f), c.usePrefix);
    EXPECT_EQ(GetPhoneChargeDialling(Book(), c.a, c.f), c.charge);
    EXPECT_EQ(GetPhoneLogCall(Book(), c.a, c.f), c.log);
  }
  // The options belong to one number of one address. Charging is not set here and must stay false
  // while the others change.
  SetPhoneUseDefaults(Book(), 0, afTelephone3, false);
  SetPhoneUsePrefix(Book(), 0, afTelephone3, true);
  SetPhonePrefix(Book(), 0, afTelephone3, "9,");
  SetPhoneLogCall(Book(), 0, afTelephone3, true);
  EXPECT_FALSE(GetPhoneUseDefaults(Book(), 0, afTelephone3));
  EXPECT_TRUE(GetPhoneUsePrefix(Book(), 0, afTelephone3));
  EXPECT_EQ(GetPhonePrefix(Book(), 0, afTelephone3), "9,");
  EXPECT_TRUE(GetPhoneLogCall(Book(), 0, afTelephone3));
  EXPECT_FALSE(GetPhoneChargeDialling(Book(), 0, afTelephone3));
}

TEST_F(DataAccessTest, SubListAccessorsOutsideTheListsAnswerNeutralValuesAndChangeNothing) {
  NewCurrentEntry(Book());  // one address, three keys, no reminders, documents or calls
  SetEntryAddressText(Book(), 0, "One\r\nTwo");
  const TBookData& b = Book();
  // A complete reminder that belongs to no list, used to show that lookup and removal go by
  // membership and not by contents.
  TReminders stranger(DT(2024, 1, 1), DT(2024, 1, 1), "x", "", false, rfOnceOnly, 1, 0, 5);
  struct Case {
    const char* what;
    // Each check is held as a function with a name, so a failure says which group of getters
    // answered wrongly.
    std::function<bool()> holds;
  };
  const std::vector<Case> getters = {
      {"address template", [&] { return GetEntryAddressTemplate(b, 1) == -1 && IndexOfEntryAddress(b, 99) == -1; }},
      {"address texts",
       [&] {
         // The address has two lines counted from 1, so both 0 and 3 lie outside. Position 0 with
         // field 99 tests a bad field in an address that exists.
         return GetEntryAddressField(b, 1, afCompany).empty() && GetEntryAddressField(b, 0, 99).empty() &&
                GetEntryAddressText(b, -1).empty() && GetEntryAddressLine(b, 0, 3).empty() &&
                GetEntryAddressLine(b, 0, 0).empty() && GetEntryAddressLine(b, 5, 1).empty();
       }},
      {"prefix", [&] { return GetPhonePrefix(b, 9, afTelephone1).empty(); }},
      {"categories", [&] { return GetEntryCategory(b, -1) == -1; }},
      {"index keys", [&] { return GetEntryIndexKeyField(b, 9) == -1 && !IsEntryIndexKeySortBy(b, -1); }},
      {"reminder objects",
       [&] {
         return GetEntryReminder(Book(), 0) == nullptr && IndexOfCurrentEntryReminder(b, &stranger) == -1 &&
                IndexOfCurrentEntryReminder(b, nullptr) == -1 && IndexOfEntryReminder(b, 99, &stranger) == -1;
       }},
      {"reminder values",
       [&] {
         return GetEntryReminderDescription(b, 0).empty() && GetEntryReminderNotes(b, 0).empty() &&
                !GetEntryReminderHasTime(b, 0) && !IsEntryReminderCompleted(b, -1) &&
                GetEntryReminderSortKey(b, 0).empty();
       }},
      {"any reminder", [&] { return !GetReminderCompletedOf(nullptr) && GetReminderDescriptionOf(nullptr).empty(); }},
      {"documents",
       [&] {
         return GetDocumentFileName(b, 0).empty() && GetDocumentDescription(b, -1).empty() &&
                GetDocumentCaption(b, 0).empty() && IndexOfEntryDocument(b, nullptr) == -1;
       }},
      {"calls", [&] { return IndexOfCall(b, nullptr) == -1; }},
  };
  for (const auto& c : getters) EXPECT_TRUE(c.holds()) << c.what;

  // The calls from here to DeleteCall name a position, field or object that the entry does not
  // have, and they must return without a change. In the moves and exchanges one of the two
  // positions is good, so both have to be checked before anything is shifted.
  DeleteEntryAddress(Book(), 3);
  MoveEntryAddress(Book(), 0, 5);
  ExchangeEntryAddresses(Book(), -1, 0);
  SetEntryAddressField(Book(), 2, afCompany, "x");
  SetEntryAddressText(Book(), 2, "x");
  SetPhoneUseDefaults(Book(), 2, afTelephone1, false);
  // The address exists but the company is no telephone number, so there is no prefix to store and
  // the getter still answers empty below.
  SetPhonePrefix(Book(), 0, afCompany, "9");
  SetEntryIndexKeySortBy(Book(), 7, false);
  DeleteEntryIndexKey(Book(), -1);
  MoveEntryIndexKey(Book(), 0, 7);
  ExchangeEntryIndexKeys(Book(), 0, 7);
  RemoveEntryReminder(Book(), &stranger);
  RemoveEntryReminder(Book(), nullptr);
  SetDocumentFileName(Book(), 0, "x");
  SetDocumentDescription(Book(), -1, "x");
  DeleteEntryDocument(Book(), 0);
  DeleteCall(Book(), -1);
  // The counts, texts and key order must equal the state set up at the start of the test.
  EXPECT_EQ(GetEntryAddressCount(Book()), 1);
  EXPECT_EQ(GetEntryAddressText(Book(), 0), "One\r\nTwo");
  EXPECT_TRUE(GetPhoneUseDefaults(Book(), 0, afTelephone1));
  EXPECT_EQ(GetPhonePrefix(Book(), 0, afCompany), "");
  EXPECT_EQ(GetEntryIndexKeyCount(Book()), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetEntryIndexKeyField(Book(), i), i);
  EXPECT_EQ(GetEntryDocumentCount(Book()), 0);
  EXPECT_EQ(GetEntryReminderCount(Book()), 0);
}

TEST_F(DataAccessTest, EntryHasCategoryByName) {
  NewCurrentEntry(Book());
  // The entry stores the category's number, while the question below is put by name. The name is
  // compared without regard to case, and a name unknown to the book answers false.
  AddEntryCategory(Book(), Book().Categories().NumberOf(0));  // "Business"
  EXPECT_TRUE(EntryHasCategory(Book(), "business"));
  EXPECT_FALSE(EntryHasCategory(Book(), "Personal"));
  EXPECT_FALSE(EntryHasCategory(Book(), "Nobody Has This"));
  ClearEntryCategories(Book());
  EXPECT_FALSE(EntryHasCategory(Book(), "Business"));
  EXPECT_EQ(GetEntryCategory(Book(), 0), -1);
}

TEST_F(DataAccessTest, OwnIndexKeys) {
  NewCurrentEntry(Book());  // keys 0, 1, 2
  // As with addresses, an index in the list inserts and -1 appends. The keys become 21, 0, 1, 2
  // and then 21, 0, 1, 2, 4, so the second call returns 4.
  EXPECT_EQ(StoreEntryIndexKey(Book(), 0, 21, true), 0);
  EXPECT_EQ(StoreEntryIndexKey(Book(), -1, 4, false), 4);
  EXPECT_EQ(GetEntryIndexKeyField(Book(), 0), 21);
  EXPECT_TRUE(IsEntryIndexKeyField(Book(), 4));
  EXPECT_FALSE(IsEntryIndexKeyField(Book(), 5));
  SetEntryIndexKeySortBy(Book(), 4, true);
  EXPECT_TRUE(IsEntryIndexKeySortBy(Book(), 4));
  // The exchange gives 4, 0, 1, 2, 21. Moving the first key to the end gives 0, 1, 2, 21, 4, and
  // deleting position 4 removes the moved key and leaves four.
  ExchangeEntryIndexKeys(Book(), 0, 4);
  EXPECT_EQ(GetEntryIndexKeyField(Book(), 0), 4);
  MoveEntryIndexKey(Book(), 0, 4);
  EXPECT_EQ(GetEntryIndexKeyField(Book(), 4), 4);
  DeleteEntryIndexKey(Book(), 4);
  EXPECT_EQ(GetEntryIndexKeyCount(Book()), 4);

  TIndexList saved = CopyEntryIndexKeys(Book());
  ClearEntryIndexKeys(Book());
  // With true the saved keys are not put into the entry and its list stays empty; with false the
  // entry takes a copy of them.
  SetEntryIndexKeys(Book(), saved, true);
  EXPECT_EQ(GetEntryIndexKeyCount(Book()), 0);
  SetEntryIndexKeys(Book(), saved, false);
  EXPECT_EQ(GetEntryIndexKeyCount(Book()), 4);
  saved.Clear();  // the entry holds its own copy
  EXPECT_EQ(GetEntryIndexKeyCount(Book()), 4);

  ApplyDefaultIndexKeys(Book());
  EXPECT_EQ(GetEntryIndexKeyCount(Book()), 3);
  // The mark for using the book's keys is kept apart from the list of keys and can be turned off
  // after the book's keys have been applied.
  SetEntryUsesDefaultKeys(Book(), false);
  EXPECT_FALSE(GetEntryUsesDefaultKeys(Book()));
}

// Notes each dialog call as a line of text and gives the same settable answer to the ones that
// ask. Comparing the lines shows which dialog was reached, in which order and with which flags,
// without opening a window.
class TFakeReminderDialogs : public IReminderDialogs {
 public:
  bool EditReminderDialog(IAlarmOwner*, const std::string& title, bool adding, int advance, TReminders&) override {
    calls.push_back("edit " + title + (adding ? " adding " : " editing ") + std::to_string(advance));
    return answer;
  }
  void ViewReminderDialog(IAlarmOwner*, const std::string& title, TReminders&) override {
    calls.push_back("view " + title);
  }
  bool AcknowledgeReminderDialog(IAlarmOwner*, const std::string& title, bool& deleteIt, bool ask,
                                 TReminders&) override {
    calls.push_back("ack " + title + (ask ? " ask" : ""));
    // Set whatever the answer is, so the test can see that the value reaches the caller even when
    // the dialog was cancelled.
    deleteIt = true;
    return answer;
  }
  bool DeleteReminderDialog(IAlarmOwner*, const std::string& title, bool forEntry, bool ask, TReminders&) override {
    calls.push_back("delete " + title + (forEntry ? " entry" : " diary") + (ask ? " ask" : ""));
    return answer;
  }
  std::vector<std::string> calls;
  bool answer = true;
};

TEST_F(DataAccessTest, ReminderDialogsAreReachedThroughTheInstalledDialogs) {
  NewCurrentEntry(Book());
  TReminders* r = AddEntryReminder(Book(), DT(2024, 3, 12), DT(2024, 3, 12), "Dentist", "", false, rfOnceOnly, 1, 0, 5);
  ASSERT_NE(r, nullptr);
  // With no dialogs installed an edit counts as cancelled, so callers get false and not a failure.
  EXPECT_FALSE(EditReminder(*r, nullptr, "TEST.ADR", false, 2));  // nothing installed: cancelled

  TFakeReminderDialogs dialogs;
  // The dialogs object lives in this test, so the earlier pointer is kept and put back before the
  // end; otherwise later calls would reach a destroyed object.
  IReminderDialogs* const previous = SetReminderDialogs(&dialogs);
  EXPECT_TRUE(EditReminder(*r, nullptr, "TEST.ADR", false, 2));
  r->SetCompleted(true);
  // The refusal comes before the dialog is reached: it beeps, and the list of calls below holds
  // one "editing" line, not two.
  EXPECT_FALSE(EditReminder(*r, nullptr, "TEST.ADR", false, 2));  // completed: refused
  EXPECT_EQ(ui_.beeps, 1);
  dialogs.answer = false;
  // Adding skips the check for completed reminders, so the dialog is reached although this
  // reminder is still marked completed; the false comes from the dialog's answer.
  EXPECT_FALSE(EditReminder(*r, nullptr, "TEST.ADR", true, 3));  // a new one always asks
  ViewReminder(*r, nullptr, "TEST.ADR");
  bool deleteIt = false;
  EXPECT_FALSE(AcknowledgeReminder(*r, nullptr, "TEST.ADR", deleteIt, true));
  EXPECT_TRUE(deleteIt);
  EXPECT_FALSE(DeleteReminder(*r, nullptr, "TEST.ADR", true, false));
  SetReminderDialogs(previous);
  // Title, flags and advance days must arrive unchanged, here 2 for the edit and 3 for the add.
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"edit TEST.ADR editing 2", "edit TEST.ADR adding 3",
                                                     "view TEST.ADR", "ack TEST.ADR ask", "delete TEST.ADR entry"}));
}

TEST_F(DataAccessTest, EntryReminderValues) {
  NewCurrentEntry(Book());
  AddEntryReminder(Book(), DT(2024, 3, 20, 9, 0), DT(2024, 3, 20, 9, 0), "Zoo", "notes", true, rfOnceOnly, 1, 0, 7);
  AddEntryReminder(Book(), DT(2024, 3, 15), DT(2024, 3, 15), "Alpha", "", false, rfOnceOnly, 1, 0, 3);
  EXPECT_EQ(GetEntryReminderCount(Book()), 2);
  EXPECT_EQ(GetEntryReminderDescription(Book(), 0), "Zoo");
  EXPECT_EQ(GetEntryReminderNotes(Book(), 0), "notes");
  EXPECT_TRUE(GetEntryReminderHasTime(Book(), 0));
  EXPECT_EQ(GetEntryReminderPriorityText(Book(), 0), "7");
  // A position outside the list gives a neutral value of the fitting type: empty text, the present
  // time as date, 2 as status and -1 as frequency.
  EXPECT_EQ(GetEntryReminderPriorityText(Book(), 9), "");
  EXPECT_EQ(GetEntryReminderDate(Book(), 9), clock_.now);
  EXPECT_EQ(GetEntryReminderStatus(Book(), 9), 2);
  EXPECT_EQ(GetEntryReminderFrequency(Book(), 9), -1);

  // The sort key follows the book's reminder order.
  Book().SetReminderSortOrder(kReminderSortDescription);
  EXPECT_EQ(GetEntryReminderSortKey(Book(), 0), Book().CurrentEntry()->Reminders().SortKeyOf(0, 3));
  // Sorted by description, Alpha comes before Zoo although it was added second. The keys are
  // compared as text, so they can serve directly as sort text of a list.
  EXPECT_LT(GetEntryReminderSortKey(Book(), 1), GetEntryReminderSortKey(Book(), 0));

  TReminders* alpha = GetEntryReminder(Book(), 1);
  // The position is looked up from the object, and the removal below also takes the object, so
  // neither depends on where the reminder stands in the list.
  EXPECT_EQ(IndexOfCurrentEntryReminder(Book(), alpha), 1);
  RemoveEntryReminder(Book(), alpha);
  EXPECT_EQ(GetEntryReminderCount(Book()), 1);
  EXPECT_EQ(GetReminderDescriptionOf(GetEntryReminder(Book(), 0)), "Zoo");
  EXPECT_EQ(GetReminderDateOf(nullptr), clock_.now);
  EXPECT_EQ(GetReminderFrequencyOf(nullptr), -1);
}

TEST_F(DataAccessTest, FillEventDescriptionsSortsWithoutRepeats) {
  TRecord* a = AddNamed("A");
  TRecord* b = AddNamed("B");
  a->Reminders().Add(std::make_unique<TReminders>(DT(2024, 1, 1), DT(2024, 1, 1), "dentist", "", false, 1, 1, 0, 5));
  a->Reminders().Add(std::make_unique<TReminders>(DT(2024, 1, 1), DT(2024, 1, 1), "", "", false, 1, 1, 0, 5));
  b->Reminders().Add(
      std::make_unique<TReminders>(DT(2024, 1, 1), DT(2024, 1, 1), "Annual Review", "", false, 1, 1, 0, 5));
  // The names offered at the start are kept and joined with those found in the entries. "dentist"
  // equals "Dentist" apart from case and is not added again, the empty description is left out,
  // and the result is sorted.
  std::vector<std::string> items{"Birthday", "Dentist", "Anniversary"};
  FillEventDescriptions(Book(), items);
  EXPECT_EQ(items, (std::vector<std::string>{"Anniversary", "Annual Review", "Birthday", "Dentist"}));

  TDiaryData diary(dir_.File("D.VDY"));
  diary.Events().Add(std::make_unique<TReminders>(DT(2024, 1, 1), DT(2024, 1, 1), "Meeting", "", false, 1, 1, 0, 5));
  std::vector<std::string> diaryItems{"Holiday"};
  FillEventDescriptions(diary, diaryItems);
  EXPECT_EQ(diaryItems, (std::vector<std::string>{"Holiday", "Meeting"}));
}

TEST_F(DataAccessTest, AddingADocumentAlreadyLinkedTwiceAsksTwice) {
  NewCurrentEntry(Book());
  ASSERT_NE(AddEntryDocument(Book(), "Letter", "/home/u/letter.txt"), nullptr);
  // The first add found no earlier link and asked nothing. This one finds one link to the same
  // file and asks once.
  ui_.Answer(mrYes);
  ASSERT_NE(AddEntryDocument(Book(), "Letter again", "/home/u/letter.txt"), nullptr);
  ASSERT_EQ(ui_.messages.size(), 1u);
  // Two links to the file now exist, and the question is put for each. The first Yes is not
  // enough: the No that follows stops the add, which returns null and leaves two documents.
  ui_.Answer(mrYes);
  ui_.Answer(mrNo);
  EXPECT_EQ(AddEntryDocument(Book(), "Third", "/home/u/letter.txt"), nullptr);
  ASSERT_EQ(ui_.messages.size(), 3u);
  EXPECT_EQ(ui_.messages[2].heading, 1011);
  EXPECT_EQ(ui_.messages[2].kind, mkConfirmation);
  EXPECT_EQ(ui_.messages[2].buttons, bsYesNo);
  EXPECT_EQ(ui_.messages[2].text,
            "The specified file: \"/home/u/letter.txt\" is already defined to this Entry\n\n"
            "Are you sure you wish to add this file again ?");
  EXPECT_EQ(GetEntryDocumentCount(Book()), 2);

  EXPECT_EQ(GetDocumentCaption(Book(), 1), "Letter again");
  // The caption shows the description or the file name, depending on this setting of the book; the
  // document itself is not changed.
  Book().SetDocsByDescription(false);
  EXPECT_EQ(GetDocumentCaption(Book(), 1), "/home/u/letter.txt");
  EXPECT_EQ(IndexOfEntryDocument(Book(), GetEntryDocumentItem(Book(), 1)), 1);
  // The later document moves up, so its description is now found at position 0.
  DeleteEntryDocument(Book(), 0);
  EXPECT_EQ(GetDocumentDescription(Book(), 0), "Letter again");
}

TEST_F(DataAccessTest, CallLogValuesAndNeutralValues) {
  NewCurrentEntry(Book());
  TLog* call = AddCall(Book(), DT(2024, 3, 9, 10, 15), DT(2024, 3, 9, 10, 20), "01234 567", "About the offer");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(IndexOfCall(Book(), call), 0);
  EXPECT_EQ(GetCallNumber(Book(), 0), "01234 567");
  EXPECT_EQ(GetCallDurationText(Book(), 0), "00:05:00");
  // Outside the list, number and comment answer "N/A", while the duration is empty and the start
  // and end are 0.0.
  EXPECT_EQ(GetCallNumber(Book(), -1), "N/A");
  EXPECT_EQ(GetCallComment(Book(), 1), "N/A");
  EXPECT_EQ(GetCallDurationText(Book(), -1), "");
  EXPECT_EQ(GetCallStart(Book(), 3), 0.0);
  EXPECT_EQ(GetCallEnd(Book(), -1), 0.0);

  EXPECT_EQ(UpdateCall(Book(), 4, 1.0, 2.0, "x", "y"), nullptr);
  // The call is changed in place and the same object returned, so a pointer a caller already holds
  // stays good. A position that does not exist gave null above.
  EXPECT_EQ(UpdateCall(Book(), 0, DT(2023, 12, 31, 23, 59), DT(2024, 1, 1, 0, 1), "999", "New"), call);
  EXPECT_EQ(GetCallComment(Book(), 0), "New");

  AddCall(Book(), DT(2022, 5, 6, 7, 8), DT(2022, 5, 6, 7, 9), "1", "");
  std::vector<TCallLine> lines;
  ListCallsForLog(Book(), lines);
  ASSERT_EQ(lines.size(), 2u);
  // The line text is the start as year, month, day, hour, minute and second without separators, so
  // sorting by text is sorting by time. The routine itself keeps the order of the calls: 2023
  // stands before 2022 here.
  EXPECT_EQ(lines[0].text, "20231231235900");
  EXPECT_EQ(lines[0].call, call);
  EXPECT_EQ(lines[1].text, "20220506070800");

  DeleteCall(Book(), 7);  // nothing out of range
  DeleteCall(Book(), 1);
  // The copy is independent of the entry: the call deleted next is still in it and comes back when
  // the log is set again.
  TLogList saved = CopyEntryCallLog(Book());
  DeleteCall(Book(), 0);
  SetEntryCallLog(Book(), saved, false);
  EXPECT_EQ(GetCallNumber(Book(), 0), "999");
}

TEST_F(DataAccessTest, AddCallToEntryOnlyForListedEntries) {
  TRecord* listed = AddNamed("Listed");
  TRecord loose;
  // The call goes to the listed entry itself and not to the current entry. For a record outside
  // the book the same routine adds nothing.
  AddCallToEntry(Book(), listed, 1.0, 2.0, "1", "c");
  AddCallToEntry(Book(), &loose, 1.0, 2.0, "1", "c");
  EXPECT_EQ(listed->Calls().Count(), 1);
  EXPECT_EQ(loose.Calls().Count(), 0);
}

}  // namespace
