// Tool-bar page 5 of the main window, the page designer's: every button calls one handler that
// dispatches by the button's name to the active child when it is the designer, and does nothing
// otherwise; Return2Btn closes the active child whatever it is, SpeedButton9 is the popup help.
// The designer sets the buttons' enabled and down states itself (DesignerToolButton).
#pragma once

#include <QString>

class QObject;
class QToolButton;
class TMainForm;

// Builds page 5's buttons (at the main window's creation).
void CreateDesignerToolbar(TMainForm& form);
// The handler of every designer button: the sender's name picks the designer's handler.
void DesignerToolButtonClick(QObject* sender);
// Page 5's button of that name; none without the main window or for an unknown name.
QToolButton* DesignerToolButton(const char* name);
