/*
 * Works out, from the edit state, the lock and a few facts about the window, which controls are
 * enabled and what typing or Apply leads to. SetLocked and SetState both force viewing while the
 * lock is on, so an edit and a lock never coexist. ToolStateFor keeps nothing between calls, so
 * the window has to ask again after each change.
 */
#include "book/EditController.h"

TToolState ToolStateFor(bool editing, const TEditContext& c) {
  TToolState t;
  const bool e = editing;
  const bool L = c.HasLines;
  const bool R = c.Locked;
  t.InsertBtn = L && !e && c.WordProcessorDefined;
  t.UpdateBtn = L && !e && !R;
  t.Addbtn = !e && !R;
  t.SaveAs = !e;
  t.PrintLink = !e;
  t.DeleteBtn = t.UpdateBtn;
  t.Duplicate = t.UpdateBtn;
  t.OKBtn = e;
  t.CancelBtn = e;
  t.UndoBtn = c.CanUndo && !e && !R;
  t.FilterOnBtn = !e;
  t.FilterOffBtn = !e;
  t.DialBtn = !e && c.AddressTabShown && c.HasDialableNumber;
  for (int i = 0; i < 4; ++i) t.PhoneBtn[i] = !e && c.AddressTabShown && c.PhoneHasText[i];
  // On while editing, and while viewing an unlocked book with lines; viewing an empty or locked
  // book turns both off.
  t.B_IndexKey = t.UpdateBtn || t.CancelBtn;
  t.B_Addresses = t.B_IndexKey;
  t.ListBox = !e;
  t.ShowAddressPage = !e && !c.LockTab;
  return t;
}

void TEditController::SetLocked(bool locked) {
  locked_ = locked;
  if (locked_) state_ = esViewing;
}

int TEditController::SetState(int state) {
  if (state < esViewing || state > esUpdating) state = esViewing;
  state_ = locked_ ? esViewing : state;
  return state_;
}

TTypingReaction TEditController::TypingReaction(bool hasSelectedLine, bool fastEdit) const {
  if (Filling() || Editing() || locked_) return TTypingReaction::Ignore;
  if (!fastEdit && !FastEditForced()) return TTypingReaction::Revert;
  return hasSelectedLine ? TTypingReaction::BeginUpdate : TTypingReaction::BeginAdd;
}

TApplyAction TEditController::ApplyActionFor(int state, bool hasSelectedLine) const {
  if (locked_) return TApplyAction::None;
  if (state == esAdding) return TApplyAction::AddNew;
  return hasSelectedLine ? TApplyAction::StoreOverSelected : TApplyAction::None;
}
