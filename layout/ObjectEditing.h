// Which property editor an object of the designer opens, by its class: data boxes the data
// object editor, static texts the static text editor, pictures the picture chooser, lines the
// line editor, rectangles the rectangle editor, return addresses the return-address editor,
// dates and times the date/time editor and page numbers its page-number mode. On OK the values
// go into the object and it is repainted.
#pragma once

class TLayoutObjectView;

// The object's editor; true after OK.
bool EditLayoutObject(TLayoutObjectView& view);
// Installs the editors for the designer's objects and the dialogs that placing new objects asks.
void InstallLayoutObjectEditors();
