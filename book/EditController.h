// The edit states of an address book window and what follows from them, without widgets: the
// state itself (viewing, adding a new entry, updating the selected entry), the commands that move
// between the states, the reaction to typing while viewing (Fast Edit), what Apply stores, and
// which tool buttons, menu items and list states the window shows in each state.
//
// The window drives it: it asks before it acts (CanAdd, TypingReaction, ApplyActionFor), sets
// the state it reached (SetState) and enables its controls from ToolStateFor. Filling the pages
// by the program is bracketed by a TFillGuard, so that change notifications the program causes
// itself never count as typing.
#pragma once

#include <array>

// Edit states (TBook::Updating).
enum : int {
  esViewing = 0,
  esAdding = 1,
  esUpdating = 2,
};

// What the window knows when it enables its controls.
struct TEditContext {
  bool HasLines = false;               // the index list has lines
  bool Locked = false;                 // the book is read-only
  bool CanUndo = false;                // the book's undo stack holds a step
  bool WordProcessorDefined = false;   // a word processor is selected (not "Not Defined")
  bool AddressTabShown = false;        // the entry has an address tab that is shown
  bool HasDialableNumber = false;      // the shown address has a number to dial
  std::array<bool, 4> PhoneHasText{};  // telephone edits 1..4 hold text after trimming
  bool LockTab = true;                 // the Lock Tab option
};

// The enabled state of the window's controls and of the main window's book tool buttons.
struct TToolState {
  bool InsertBtn = false;
  bool UpdateBtn = false;
  bool Addbtn = false;
  bool SaveAs = false;     // menu item "Save &as..."
  bool PrintLink = false;  // PrintLink1, PrintLink2
  bool DeleteBtn = false;
  bool Duplicate = false;  // menu item "Dup&licate Entry"
  bool OKBtn = false;
  bool CancelBtn = false;
  bool UndoBtn = false;  // and the menu item "&Undo"
  bool FilterOnBtn = false;
  bool FilterOffBtn = false;
  bool DialBtn = false;
  std::array<bool, 4> PhoneBtn{};  // B_Phone1..B_Phone4
  bool B_IndexKey = false;
  bool B_Addresses = false;
  bool ListBox = false;          // enabled, drawn black on the window colour; else grey
  bool ShowAddressPage = false;  // the notebook goes back to page 0 (Address)
};

// The controls' state for an edit state (editing: the state is not viewing).
TToolState ToolStateFor(bool editing, const TEditContext& context);

// What typing into a page while viewing leads to.
enum class TTypingReaction {
  Ignore,       // nothing (editing already, locked, or the program is filling the page)
  Revert,       // Fast Edit off: the selected entry is shown again, undoing the keystroke
  BeginAdd,     // Fast Edit on, no line selected: a new entry is started
  BeginUpdate,  // Fast Edit on, a line selected: the selected entry is updated
};

// What Apply stores.
enum class TApplyAction {
  None,               // nothing (locked; or no line to store over)
  AddNew,             // the current entry becomes a new entry
  StoreOverSelected,  // the current entry is stored over the entry of the selected line
};

class TEditController {
 public:
  // TBook::Updating.
  int State() const { return state_; }
  bool Editing() const { return state_ != esViewing; }

  bool Locked() const { return locked_; }
  // Locking drops any edit: a locked book is always viewed.
  void SetLocked(bool locked);

  // Sets the state; a locked book stays in viewing. Answers the state reached.
  int SetState(int state);

  // Add: not while editing, not in a locked book.
  bool CanAdd() const { return !Editing() && !locked_; }
  // Update: as Add, and the list must have lines.
  bool CanUpdate(bool hasLines) const { return CanAdd() && hasLines; }

  // Typing into a page (an edit, a memo or the category list). Fast Edit is the option's value;
  // while a TForceFastEdit lives it counts as on.
  TTypingReaction TypingReaction(bool hasSelectedLine, bool fastEdit) const;

  // What Apply with the given state stores (the window passes its current state; Duplicate
  // passes adding).
  TApplyAction ApplyActionFor(int state, bool hasSelectedLine) const;

  // While the program fills the pages, change notifications are not typing.
  bool Filling() const { return filling_ > 0; }
  class TFillGuard {
   public:
    explicit TFillGuard(TEditController& c) : c_(c) { ++c_.filling_; }
    ~TFillGuard() { --c_.filling_; }
    TFillGuard(const TFillGuard&) = delete;
    TFillGuard& operator=(const TFillGuard&) = delete;

   private:
    TEditController& c_;
  };

  // Fast Edit counts as on for the guard's lifetime (the time stamp command).
  bool FastEditForced() const { return forcedFastEdit_ > 0; }
  class TForceFastEdit {
   public:
    explicit TForceFastEdit(TEditController& c) : c_(c) { ++c_.forcedFastEdit_; }
    ~TForceFastEdit() { --c_.forcedFastEdit_; }
    TForceFastEdit(const TForceFastEdit&) = delete;
    TForceFastEdit& operator=(const TForceFastEdit&) = delete;

   private:
    TEditController& c_;
  };

 private:
  int state_ = esViewing;
  bool locked_ = false;
  int filling_ = 0;
  int forcedFastEdit_ = 0;
};
