// The application's state as the timer asks it: whether this program is the active
// application, which of its windows is active, and minimising it. The program uses Qt's; tests
// install a fake.
#pragma once

class QWidget;

class IApplicationState {
 public:
  virtual ~IApplicationState() = default;
  virtual bool IsActiveApplication() const = 0;
  // The active top-level window of this program; nullptr while another application is active.
  virtual QWidget* ActiveWindow() const = 0;
  // Minimises the program's main window.
  virtual void MinimiseApplication() = 0;
};

IApplicationState& ApplicationState();
// Installs a state (nullptr restores Qt's); answers the one it replaces.
IApplicationState* SetApplicationState(IApplicationState* state);
