// The guard for actions on an address book.
#pragma once

#include <string>

class TRecord;
class TReminders;

// What the guard needs to know of a book window.
class IBookLockState {
 public:
  virtual ~IBookLockState() = default;
  // An entry is being added or updated (the window's edit state is not "viewing").
  virtual bool IsBookUpdating() const = 0;
  virtual bool IsBookReadOnly() const = 0;
  // The upper-case file name without its directory.
  virtual std::string BookFileTitle() const = 0;
};

// True when the action is refused. A missing entry (a diary event) or window is never refused.
// A window being updated shows string 318 and refuses; with checkReadOnly a read-only book shows
// string 319 and refuses (heading 1000, kind error, button set 0).
bool CheckBookLocked(const TRecord* entry, const TReminders* reminder, const IBookLockState* owner, bool checkReadOnly);
