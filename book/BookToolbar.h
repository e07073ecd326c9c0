// The main window's tool-bar page 1, the address book's: its buttons, each acting on the active
// child only when it is a book window, and the double clicks of the book's status indicators.
#pragma once

#include <QString>

class IBookToolCommands;
class TMainForm;

// Adds the buttons to page 1 of a main window being created.
void CreateBookButtons(TMainForm& form);
// Registers the page with the main window (at start-up).
void InstallBookToolbar();
// A click of the page's button of that name (Shift held or not); a name of no book button, or an
// active child that is no book window, does nothing.
void BookToolButtonClick(const QString& name, bool shiftHeld);
// The book window behind the active child; nullptr when it is of another kind or there is none.
IBookToolCommands* ActiveBookCommands();
// The double clicks of "Status_Filter", "TrayNote", "TrayCal" and "TrayDirty" reach the active
// book window (connected once per main window, once the status bar exists).
void ConnectBookIndicators();
