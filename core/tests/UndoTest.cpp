/*
 * Checks the list of undo steps: how pushes trim it, how it is emptied, and what each kind of step
 * remembers. An added step holds the entry's stamp, a deleted step a copy of the record, and a
 * changed step both. Steps look entries up by stamp in whatever TRecordList they are given, so
 * they hold no pointer that a reload could leave dangling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Record.h"
#include "core/Stream.h"
#include "core/Undo.h"
#include "core/tests/support/RecordingUI.h"

namespace {

TRecord Named(const std::string& surname) {
  TRecord r;
  r.SetField(efSurname, surname);
  return r;
}

// The surnames of the saved copies, oldest step first.
std::vector<std::string> CopyNames(const TUndoList& undo) {
  std::vector<std::string> names;
  // A step without a copy, such as an added one, shows as "-" and so still counts in the order.
  for (const auto& step : undo) names.push_back(step->Copy() ? step->Copy()->GetField(efSurname) : "-");
  return names;
}

TEST(Undo, PushesBeyondTheLimitDropTheOldestSteps) {
  TUndoList undo;
  for (const char* name : {"one", "two", "three", "four"}) undo.PushDeleted(Named(name), 3);
  EXPECT_EQ(CopyNames(undo), (std::vector<std::string>{"two", "three", "four"}));
}

TEST(Undo, ALowerLimitTakesEffectAtTheNextPush) {
  TUndoList undo;
  for (int i = 0; i < 10; ++i) undo.PushDeleted(Named(std::to_string(i)), 10);
  ASSERT_EQ(undo.Count(), 10);
  // The new step counts towards the limit: of 0 to 9 the four newest stay beside it.
  undo.PushDeleted(Named("new"), 5);
  EXPECT_EQ(CopyNames(undo), (std::vector<std::string>{"6", "7", "8", "9", "new"}));
  EXPECT_EQ(undo.Last()->Copy()->GetField(efSurname), "new");
}

// Limits of 0 and -3 act like 1, so the step just pushed is kept whatever limit comes with it.
TEST(Undo, ALimitBelowOneKeepsOnlyTheNewestStep) {
  TUndoList undo;
  undo.PushDeleted(Named("a"), 10);
  undo.PushDeleted(Named("b"), 0);
  EXPECT_EQ(CopyNames(undo), (std::vector<std::string>{"b"}));
  undo.PushDeleted(Named("c"), -3);
  EXPECT_EQ(CopyNames(undo), (std::vector<std::string>{"c"}));
}

// The beep marks the drop that empties the list; a drop on a list already empty stays silent.
TEST(Undo, DroppingTheLastKeptStepBeepsOnce) {
  TRecordingUI ui;
  TUndoList undo;
  EXPECT_EQ(undo.Last(), nullptr);
  undo.DropLast();  // nothing to drop
  EXPECT_EQ(ui.beeps, 0);

  undo.PushDeleted(Named("a"), 10);
  undo.PushDeleted(Named("b"), 10);
  undo.DropLast();
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_EQ(CopyNames(undo), (std::vector<std::string>{"a"}));
  undo.DropLast();
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(undo.Empty());
  EXPECT_EQ(undo.Last(), nullptr);
}

TEST(Undo, StepsFindTheirEntriesByStampNotByPosition) {
  TRecordList entries;
  entries.AddCopy(Named("first"));
  entries.AddCopy(Named("second"));
  TUndoList undo;
  // Step 0 belongs to entry 1 and step 1 to entry 0, so a lookup by position would find the wrong
  // ones.
  undo.PushAdded(*entries.Get(1), 10);
  undo.PushChanged(*entries.Get(0), 10);

  const TUndo* added = undo.At(0);
  EXPECT_EQ(added->Kind(), ukAdded);
  EXPECT_TRUE(added->HasEntry());
  EXPECT_EQ(added->Copy(), nullptr);
  EXPECT_EQ(added->EntryStamp(), entries.StampOf(1));

  // The list is read anew (every entry a new object, as after a reload): the steps still find
  // their entries.
  TStream image;
  entries.Store(image);
  // Storing leaves the stream at its end, and the list below reads from the current position.
  image.Seek(0);
  TRecordList reloaded(image, 10);
  EXPECT_EQ(added->FindEntry(reloaded), reloaded.Get(1));
  EXPECT_EQ(undo.Last()->FindEntry(reloaded), reloaded.Get(0));
  EXPECT_EQ(undo.Last()->IndexOfEntry(reloaded), 0);

  // Once the entry is gone the step finds none.
  reloaded.Delete(1);
  EXPECT_EQ(added->FindEntry(reloaded), nullptr);
  EXPECT_EQ(added->IndexOfEntry(reloaded), -1);
}

TEST(Undo, ChangedStepsHoldTheEntryAsItWasBeforeTheChange) {
  TRecordList entries;
  entries.AddCopy(Named("before"));
  TRecord& listed = *entries.Get(0);
  listed.Addresses().Add(1);
  TUndoList undo;
  // The push has to come before the edits, because the copy is taken here. It includes the
  // addresses, so the later change of the company does not reach it.
  undo.PushChanged(listed, 10);
  listed.SetField(efSurname, "after");
  listed.Addresses().SetField(0, afCompany, "changed");

  const TUndo* step = undo.Last();
  EXPECT_EQ(step->Kind(), ukChanged);
  ASSERT_NE(step->Copy(), nullptr);
  EXPECT_EQ(step->Copy()->GetField(efSurname), "before");
  EXPECT_EQ(step->Copy()->Addresses().FieldOf(0, afCompany), "");
  EXPECT_EQ(step->Copy()->Stamp(), listed.Stamp());
  EXPECT_EQ(step->FindEntry(entries), &listed);
}

TEST(Undo, DeletedStepsKeepACopyAndNoReference) {
  TRecordList entries;
  entries.AddCopy(Named("gone"));
  // Read before the delete, as the entry cannot be asked afterwards.
  const TDateTime stamp = entries.StampOf(0);
  TUndoList undo;
  undo.PushDeleted(*entries.Get(0), 10);
  entries.Delete(0);

  const TUndo* step = undo.Last();
  EXPECT_EQ(step->Kind(), ukDeleted);
  EXPECT_FALSE(step->HasEntry());
  // Stamp 0.0 means no entry to look up; the old stamp survives in the copy alone.
  EXPECT_EQ(step->EntryStamp(), 0.0);
  EXPECT_EQ(step->FindEntry(entries), nullptr);
  ASSERT_NE(step->Copy(), nullptr);
  EXPECT_EQ(step->Copy()->GetField(efSurname), "gone");
  EXPECT_EQ(step->Copy()->Stamp(), stamp);
}

}  // namespace
