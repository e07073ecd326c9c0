/*
 * Refuses an action by showing an error and answering true; the updating test comes first, so a
 * book both updating and read-only shows only string 318.
 */
#include "core/BookLock.h"

#include "core/Strings.h"
#include "core/UIServices.h"

bool CheckBookLocked(const TRecord* entry, const TReminders* /*reminder*/, const IBookLockState* owner,
                     bool checkReadOnly) {
  if (!entry || !owner) return false;
  if (owner->IsBookUpdating()) {
    ShowMessageDlg(1000, FmtLoadStr(318, {owner->BookFileTitle()}), mkError, bsOK);
    return true;
  }
  if (checkReadOnly && owner->IsBookReadOnly()) {
    ShowMessageDlg(1000, FmtLoadStr(319, {owner->BookFileTitle()}), mkError, bsOK);
    return true;
  }
  return false;
}
