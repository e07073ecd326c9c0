// The lines of the index-key and insert-field pickers: a field code (0 to 8 the entry's own
// fields, 20 to 26 the fields of an address), a blank and the field's caption. Entry captions
// come from template item 0, address captions from the given template (none: empty captions).
#pragma once

#include <map>
#include <string>

#include "core/TwoListPicker.h"

class TBookData;

// Fills the picker's available list with the sixteen fields; `texts` gets every line's text by
// code (for keys whose line has gone to the chosen list already).
void FillIndexFieldLines(const TBookData& book, int addressTemplateIndex, TTwoListPicker& picker,
                         std::map<int, std::string>& texts);
// Places the chosen line for a key: its field's line, or its number when no field has the code.
void PlaceIndexFieldLine(TTwoListPicker& picker, const std::map<int, std::string>& texts, int code);
