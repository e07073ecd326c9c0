// Program-wide flags of the windows that exist once at most.
#pragma once

// The calendar window (CalView) exists; every caller of its event refresh tests this first.
inline bool CalendarOpen = false;
// The print preview or the page designer exists; CloseBlockingWindows closes it and refuses the
// close that asked (main, book and calendar windows).
inline bool PreviewOpen = false;
inline bool DesignerOpen = false;
// True while the main window closes its children; book and diary windows then skip their
// calendar and alarm notifications.
inline bool MainClosing = false;
