// The buttons of the main window's tool-bar pages 2 (calendar) and 3 (diary), each acting on the
// active child only when it is of the page's kind, and the double click of the diary's
// unsaved-changes indicator (ConnectDiaryDirtyIcon, once the status bar exists).
#pragma once

class ICalendarToolCommands;
class IDiaryToolCommands;
class TMainForm;

// Adds the buttons to the pages of a main window being created.
void CreateCalendarAndDiaryButtons(TMainForm& form);
// Fills the main window's hook with it (at start-up).
void InstallToolbarButtons();
// The diary's unsaved-changes indicator saves the active diary on a double click (connected
// once per main window).
void ConnectDiaryDirtyIcon();
// The active child as a calendar or a diary window; nullptr when it is of another kind or there
// is none.
ICalendarToolCommands* ActiveCalendarCommands();
IDiaryToolCommands* ActiveDiaryCommands();
