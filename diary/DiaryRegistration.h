// What the diary folder adds to the program at start-up: the reminder dialogs for the data
// core, and the diary, calendar and alarm windows with the main window's hooks they fill.
#pragma once

void RegisterDiaryParts();
