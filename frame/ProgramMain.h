// The program's main block: the units initialise in a fixed order, a second start hands its
// file to the running program and ends, the splash shows while the main window loads, the three
// windows that live until the end are created and the event loop runs.
#pragma once

#include <functional>

class QWidget;

// The program's own units that initialise before the main window exists, in this order; the
// settings unit (SettingsUnitInit) always runs last, after them.
enum class TProgramUnit { QuickReports, Layouts, Papers, DataAccess };
// Registers a unit's initialisation (an empty function removes it).
void SetUnitInitialisation(TProgramUnit unit, std::function<void()> init);
// Runs the registered units in order, then SettingsUnitInit.
void InitProgramUnits();
// Registers the program's own units that this build has (the data-access unit: empty entry
// clipboard and record selection) in their places of the order.
void InstallProgramUnits();

// The windows created after the main window, in this order, living until the event loop ends.
enum class TProgramWindow { AlarmDlg, LogDlg };
using TProgramWindowCreator = std::function<QWidget*()>;
// Registers a creator (an empty function removes it); without one the window is not created.
void SetProgramWindowCreator(TProgramWindow window, TProgramWindowCreator creator);

// The steps of the main block; RunProgram runs them in the program's order.
struct TStartupSteps {
  std::function<void()> InitUnits;                 // 1. platform units, then the program's own
  std::function<bool()> IsAnotherInstanceRunning;  // 2. true: handed over to the running program
  std::function<void()> ShowSplashScreen;          // 4.
  std::function<void()> SetApplicationTitle;       // 5. title and help file
  std::function<void()> CreateMainForm;            // 5.
  std::function<void()> CreateAlarmDlg;            // 5.
  std::function<void()> CreateLogDlg;              // 5.
  std::function<void()> RunMessageLoop;            // 6. until the main window closes
};
// Runs the steps; when another instance runs, nothing after step 2 runs. Answers the exit code
// (0).
int RunProgram(const TStartupSteps& steps);

// Creates the splash window (SplashForm), shows it and paints it at once.
void ShowSplashScreen();

// The program entry.
int ProgramMain(int argc, char** argv);
