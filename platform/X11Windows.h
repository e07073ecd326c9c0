// The desktop that word-processor insertion reaches: the top-level windows of the X11 session,
// the simulated keystrokes (XTest) and the clipboard (QClipboard). Where the program does not run
// on X11 (another Qt platform such as offscreen or Wayland) no window is listed, so the search
// finds none and says so.
#pragma once

#include <memory>
#include <string>

#include "core/WordPro.h"

class TX11WindowList : public IWindowList {
 public:
  TX11WindowList();
  ~TX11WindowList() override;
  TX11WindowList(const TX11WindowList&) = delete;
  TX11WindowList& operator=(const TX11WindowList&) = delete;

  // True when the program runs on X11 ("xcb") and the display with its XTest extension can be
  // reached. The connection is opened at the first call.
  bool Available();

  // The front window first: the window manager's stacking list when it keeps one, otherwise the
  // root's mapped children (a client window found below a frame takes the frame's place). Titles
  // are the windows' names converted to Windows-1252.
  void EnumWindows(const std::function<bool(TWindowHandle, const std::string&)>& visit) override;
  bool IsMinimised(TWindowHandle window) override;
  void Restore(TWindowHandle window) override;
  // Raises the window and asks the window manager to activate it (or gives it the input focus
  // directly), then waits up to a second for the keyboard focus to arrive.
  bool Activate(TWindowHandle window) override;
  // Shift (16) and Insert (45); other keys are not simulated.
  void SendKeyEvent(int virtualKey, bool keyUp) override;

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

// The clipboard of the program's Qt session. Line ends CR LF become LF, as texts on this
// desktop have them; on X11 the primary selection receives the text as well, so that programs
// pasting the selection with Shift+Insert get it too.
class TQtClipboard : public ITextClipboard {
 public:
  bool SetText(const std::string& text) override;
};

// Installs the program-wide instances as the desktop of word-processor insertion.
void InstallDesktopInsertion();
