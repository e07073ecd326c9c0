// What the printing folder adds to the program at start-up: the paper, layout and quick-report
// units (their lists empty, the paper-size library as the stock source), the picture loader of
// layout objects, their property editors and the dialogs placing them asks, the print commands
// of the book and diary windows and the main window, and the hints of the print-link buttons.
#pragma once

void RegisterLayoutParts();
