// What the progress texts need of the main window's status bar. The main window implements it
// and registers itself; without a host the progress texts go nowhere.
#pragma once

#include <QString>

class IStatusBarHost {
 public:
  virtual ~IStatusBarHost() = default;
  // Writes the text into the panel Progress1, switches StatusBarPages to page 6 ("Progress")
  // and repaints the status bar at once (no return to the event loop is needed to see it).
  virtual void ShowProgressText(const QString& text) = 0;
  // Switches StatusBarPages back to the page of the current tool-bar page and repaints it at once.
  virtual void RestoreStatusPage() = 0;
};

// The registered host (nullptr: none). The caller keeps ownership and unregisters before it goes.
// Answers the host it replaces.
IStatusBarHost* SetStatusBarHost(IStatusBarHost* host);
IStatusBarHost* StatusBarHost();
