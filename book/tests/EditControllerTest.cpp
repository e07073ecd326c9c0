/*
 * Checks the rules for what may be done to a book while viewing, adding, updating or locked,
 * without opening a window. The first four tests put a TEditController into a state, with or
 * without its lock and scoped guards, and compare its answers about typing, adding, updating and
 * applying. The last two fill a TEditContext, pass it with an editing flag to ToolStateFor, and
 * compare the returned button flags. Each test builds its own controller or context, so the tests
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>

#include "book/EditController.h"

namespace {

// One row of the typing table. state, locked, filling and forced prepare the controller, selected
// and fastEdit are passed to TypingReaction, and name is printed when the row fails.
struct TTypingCase {
  const char* name;
  int state;
  bool locked;
  bool filling;
  bool forced;
  bool selected;
  bool fastEdit;
  TTypingReaction expected;
};

TEST(EditController, TypingReactionTable) {
  const TTypingCase cases[] = {
      {"fast edit off reverts", esViewing, false, false, false, true, false, TTypingReaction::Revert},
      {"fast edit off, empty list reverts", esViewing, false, false, false, false, false, TTypingReaction::Revert},
      {"fast edit on updates the selected line", esViewing, false, false, false, true, true,
       TTypingReaction::BeginUpdate},
      {"fast edit on, no line adds", esViewing, false, false, false, false, true, TTypingReaction::BeginAdd},
      {"while adding nothing", esAdding, false, false, false, false, true, TTypingReaction::Ignore},
      {"while updating nothing", esUpdating, false, false, false, true, false, TTypingReaction::Ignore},
      {"a program fill is not typing", esViewing, false, true, false, true, true, TTypingReaction::Ignore},
      {"a program fill with fast edit off", esViewing, false, true, false, true, false, TTypingReaction::Ignore},
      {"a locked book never edits", esViewing, true, false, false, true, true, TTypingReaction::Ignore},
      {"the time stamp forces fast edit", esViewing, false, false, true, true, false, TTypingReaction::BeginUpdate},
  };
  for (const auto& c : cases) {
    TEditController ec;
    ec.SetState(c.state);
    ec.SetLocked(c.locked);
    // The guards work by scope. An optional lets a row start one conditionally and still hold it
    // until the end of the loop body; a guard declared inside the if would have ended before
    // TypingReaction is asked. Being declared after ec, they also end before it.
    std::optional<TEditController::TFillGuard> fill;
    std::optional<TEditController::TForceFastEdit> force;
    if (c.filling) fill.emplace(ec);
    if (c.forced) force.emplace(ec);
    EXPECT_EQ(ec.TypingReaction(c.selected, c.fastEdit), c.expected) << c.name;
  }
}

TEST(EditController, GuardsNestAndEnd) {
  TEditController ec;
  {
    TEditController::TFillGuard a(ec);
    {
      TEditController::TFillGuard b(ec);
      EXPECT_TRUE(ec.Filling());
    }
    // The end of the inner guard must not end the fill. A plain flag cleared by b would already
    // read false here.
    EXPECT_TRUE(ec.Filling());
  }
  EXPECT_FALSE(ec.Filling());
  { TEditController::TForceFastEdit f(ec); }
  // The forcing guard has ended, so these arguments revert again; the last row of the table gets
  // BeginUpdate from them while the guard is alive.
  EXPECT_EQ(ec.TypingReaction(true, false), TTypingReaction::Revert);
}

TEST(EditController, LockedBookStaysViewing) {
  TEditController ec;
  // SetState returns the state that is in force afterwards, which under a lock is not the one
  // asked for.
  EXPECT_EQ(ec.SetState(esUpdating), esUpdating);
  ec.SetLocked(true);
  EXPECT_EQ(ec.State(), esViewing);
  EXPECT_EQ(ec.SetState(esAdding), esViewing);
  EXPECT_FALSE(ec.CanAdd());
  EXPECT_FALSE(ec.CanUpdate(true));
  ec.SetLocked(false);
  EXPECT_TRUE(ec.CanAdd());
  EXPECT_FALSE(ec.CanUpdate(false));
  EXPECT_EQ(ec.SetState(esAdding), esAdding);
  EXPECT_FALSE(ec.CanAdd());  // not while editing
}

TEST(EditController, ApplyActions) {
  TEditController ec;
  // The state is an argument here, and the controller itself is not moved by SetState in this
  // test.
  EXPECT_EQ(ec.ApplyActionFor(esAdding, false), TApplyAction::AddNew);
  EXPECT_EQ(ec.ApplyActionFor(esAdding, true), TApplyAction::AddNew);
  EXPECT_EQ(ec.ApplyActionFor(esUpdating, true), TApplyAction::StoreOverSelected);
  // A dialog applying while viewing stores over the selected line, and over nothing without one.
  EXPECT_EQ(ec.ApplyActionFor(esViewing, true), TApplyAction::StoreOverSelected);
  EXPECT_EQ(ec.ApplyActionFor(esViewing, false), TApplyAction::None);
  ec.SetLocked(true);
  EXPECT_EQ(ec.ApplyActionFor(esAdding, false), TApplyAction::None);
  EXPECT_EQ(ec.ApplyActionFor(esViewing, true), TApplyAction::None);
}

TEST(EditController, ToolStateWhileViewingAndEditing) {
  TEditContext c;
  c.HasLines = true;
  c.CanUndo = true;
  c.WordProcessorDefined = true;
  c.AddressTabShown = true;
  c.HasDialableNumber = true;
  // Alternating values make a result that is shifted by one telephone fail the comparison below.
  c.PhoneHasText = {true, false, true, false};
  c.LockTab = false;

  const TToolState v = ToolStateFor(false, c);
  EXPECT_TRUE(v.InsertBtn && v.UpdateBtn && v.Addbtn && v.SaveAs && v.PrintLink && v.DeleteBtn && v.Duplicate);
  EXPECT_FALSE(v.OKBtn || v.CancelBtn);
  EXPECT_TRUE(v.UndoBtn && v.FilterOnBtn && v.FilterOffBtn && v.DialBtn);
  EXPECT_EQ(v.PhoneBtn, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_TRUE(v.B_IndexKey && v.B_Addresses && v.ListBox);
  EXPECT_TRUE(v.ShowAddressPage);

  const TToolState e = ToolStateFor(true, c);
  EXPECT_FALSE(e.InsertBtn || e.UpdateBtn || e.Addbtn || e.SaveAs || e.PrintLink || e.DeleteBtn || e.Duplicate);
  EXPECT_TRUE(e.OKBtn && e.CancelBtn);
  EXPECT_FALSE(e.UndoBtn || e.FilterOnBtn || e.FilterOffBtn || e.DialBtn);
  // An array initialised with empty braces is all false, so telephones 0 and 2 are off although
  // they have text.
  EXPECT_EQ(e.PhoneBtn, (std::array<bool, 4>{}));
  // The index keys and templates stay available while editing (through Cancel).
  EXPECT_TRUE(e.B_IndexKey && e.B_Addresses);
  EXPECT_FALSE(e.ListBox);
  EXPECT_FALSE(e.ShowAddressPage);

  // AddressTabShown is still true, so LockTab alone must hide the page while viewing.
  c.LockTab = true;
  EXPECT_FALSE(ToolStateFor(false, c).ShowAddressPage);
}

TEST(EditController, ToolStateOfLockedAndEmptyBooks) {
  TEditContext c;
  c.HasLines = true;
  c.Locked = true;
  // Undo is made available so that UndoBtn can be off only because of the lock.
  c.CanUndo = true;
  c.WordProcessorDefined = true;
  const TToolState r = ToolStateFor(false, c);
  EXPECT_FALSE(r.UpdateBtn || r.Addbtn || r.DeleteBtn || r.Duplicate || r.UndoBtn);
  EXPECT_FALSE(r.B_IndexKey || r.B_Addresses);
  EXPECT_TRUE(r.InsertBtn && r.SaveAs && r.FilterOnBtn && r.ListBox);

  TEditContext empty;
  empty.WordProcessorDefined = true;
  const TToolState n = ToolStateFor(false, empty);
  EXPECT_FALSE(n.InsertBtn || n.UpdateBtn || n.DeleteBtn || n.B_IndexKey);
  EXPECT_TRUE(n.Addbtn);
  // Without a word processor, insertion is off.
  c.WordProcessorDefined = false;
  // The same context gave InsertBtn true above; the word processor is the only difference.
  EXPECT_FALSE(ToolStateFor(false, c).InsertBtn);
}

}  // namespace
