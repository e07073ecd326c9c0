// The page designer's small dialogs, each shown modally over the main window and true on OK:
// the alignment grid, the return-address text and sizing the selected objects.
#pragma once

#include "core/GridOptions.h"

class TStretchHandle;

// "Page Designer" grid options: the grid on or off and its steps across and down (held in 2 to
// 32 both as shown and as answered).
bool GridOptionsDialog(TGridOptions& grid);
// "Return Mail Address": edits the layout list's return-address text (at most 32000 bytes).
bool EditReturnAddress();
// "Size Objects": gives the objects attached to the handle the chosen widths and heights (each
// keeps its left and top) and attaches them to the handle again; false without objects.
bool SizeObjectsDialog(TStretchHandle& handle);
