// The Qt side of the common routines: form placement and the screen font applied to and taken
// from widgets, the recent-files menu, hints, and the start-up of the common services (program
// file, version, screen resolution, the event pump of waits, the protected store).
#pragma once

#include <QColor>
#include <QFont>
#include <array>
#include <string>

#include "core/CommonFiles.h"

class QAction;
class QMenu;
class QObject;
class QWidget;

// Applies a placement read by RestoreFormPlacement to a top-level form: the bounds, then the
// state (1 maximised, 2 minimised, 3 normal, other values leave the state). Child widgets are
// left alone.
void ApplyFormPlacement(QWidget& form, const TFormPlacement& placement);
// The placement of a top-level form for SaveFormPlacement.
TFormPlacement FormPlacementOf(const QWidget& form);

// The screen font of the settings ("MS Sans Serif" maps to the system's sans-serif font; the size
// in points at the screen's resolution) and its colour.
QFont FontFromSettings(const TFontSettings& settings);
QColor FontColourFromSettings(const TFontSettings& settings);
// The settings of a font and colour (the system's sans-serif font is stored as "MS Sans Serif").
TFontSettings FontSettingsOf(const QFont& font, const QColor& colour);

// Shows the recent files in the five actions after the separator of the menu: "&1 name" ..., an
// empty slot's action hidden; the separator is visible exactly when slot 0 is used.
void RefreshMRUMenu(QAction* separator, QMenu* menu);

// Gives a widget or an action a hint of the form "tool tip|status text".
void ApplyHint(QObject* target, const std::string& hint);
// The hints of the three print-link buttons with the names of their linked quick reports.
void UpdateReportLinkHints(QObject* printLink1, QObject* printLink2, QObject* printLink3,
                           const std::array<std::string, 3>& linkNames);

// The event pump of DelaySeconds on Qt: runs the event loop for the given time.
void QtEventPump(int maxWaitMs);

// At start-up, once the application object exists: records the program file and its version,
// reads the screen's resolution, installs the event pump and the protected store.
void InstallCommonServices();
