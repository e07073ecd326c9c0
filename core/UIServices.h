// What the data core needs of the user interface: the message dialog, the beep, the screen
// cursor and the progress texts of the main window's status bar. The program installs its Qt
// implementation at start-up; tests install a recording double that answers dialogs.
#pragma once

#include <string>
#include <string_view>

// Message kinds of the message dialog.
enum TMsgKind : int { mkWarning = 0, mkError = 1, mkInformation = 2, mkConfirmation = 3, mkNone = 4 };

// Button sets: 0 OK; 1 OK Cancel; 2 Yes No; 3 Abort Retry Ignore; 4 Yes No Cancel;
// 5 Yes-to-All Yes No Cancel.
enum TButtonSet : int {
  bsOK = 0,
  bsOKCancel = 1,
  bsYesNo = 2,
  bsAbortRetryIgnore = 3,
  bsYesNoCancel = 4,
  bsYesAllYesNoCancel = 5
};

// Added to a button set with a No button (bsYesNo | bsDefaultNo): No is the default button and
// has the focus. For every question whose Yes throws the user's changes away, so that Enter
// keeps them.
inline constexpr int bsDefaultNo = 0x100;
// The button set without its flags.
inline constexpr int ButtonSetOf(int buttons) { return buttons & 0xFF; }

// Dialog results (the standard modal results).
enum TModalResult : int {
  mrNone = 0,
  mrOK = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYesToAll = 5,
  mrYes = 6,
  mrNo = 7
};

// Screen cursors the program sets.
enum TCursorKind : int { crDefault = 0, crHourGlass = -11 };

class IUIServices {
 public:
  virtual ~IUIServices() = default;
  // Shows the message dialog: heading string number, text (cut at 255), kind 0-4, button set
  // 0-5; answers the pressed button's result (2 for the close box).
  virtual int ShowMessageDlg(int heading, const std::string& text, int kind, int buttons) = 0;
  // The default system beep.
  virtual void Beep() = 0;
  virtual int ScreenCursor() const = 0;
  virtual void SetScreenCursor(int cursor) = 0;
  // Writes a progress text into the status bar's progress page, shown at once.
  virtual void ShowProgressStatus(const std::string& text) = 0;
  // Switches the status bar back to the page of the current tool-bar page.
  virtual void RestoreStatusPage() = 0;
};

// The installed services; a silent one (every dialog answers its cancel result) until the
// program or a test installs its own.
IUIServices& UI();
// Installs services (nullptr restores the silent one). The caller keeps ownership. Answers the
// services it replaces (nullptr for the silent ones).
IUIServices* SetUIServices(IUIServices* services);

// Shortcuts through UI().
int ShowMessageDlg(int heading, std::string_view text, int kind, int buttons);
void MessageBeep();
void ShowProgressStatus(std::string_view text);
void RestoreStatusPage();

// The result of the cancel button of a set (Esc), as the silent services answer.
int CancelResultOf(int buttons);

// Sets the hourglass for the lifetime of the object and puts the previous cursor back.
class TBusyCursor {
 public:
  TBusyCursor() : saved_(UI().ScreenCursor()) { UI().SetScreenCursor(crHourGlass); }
  ~TBusyCursor() { UI().SetScreenCursor(saved_); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  int saved_;
};
