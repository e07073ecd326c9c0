// The print preview's zoom box (ComboBox1) on the main window's tool-bar page 4: a list of
// percentages and the two fits, and a text the user may type. Choosing an item, or Enter in the
// box, applies the text to the active child when it is the preview. Typed keys: digits and
// Backspace (and the keys that move in the text) pass, Enter applies and is swallowed, any other
// key beeps and is swallowed.
#pragma once

#include <QString>

class QComboBox;
class QWidget;
class IPreviewWindow;

// The box, on the page (the caller places it).
QComboBox* CreateZoomBox(QWidget* page);
// The text applied: "P..." page width, "F..." full page, otherwise the digits as a percentage;
// no digits or below 1 beeps (the zoom stays), above 1000 is 1000.
void ApplyZoomText(IPreviewWindow& preview, const QString& text);
