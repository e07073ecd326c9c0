// The sort lines that the print wizard and the quick-report editor offer for an address book, and
// how a line maps to a report's sort field. The lines follow the book's own captions, so a user
// sorts by the names the entry form shows; sort field 5 (the whole address) has no line.
#pragma once

#include <string>
#include <vector>

class TBookData;

// The captions in order: entry fields 0..2, address fields 0, 1 and 3..6 of template 1, entry
// fields 3..8 (an empty caption becomes "Field: NN - Unlabled"), then the address lines as
// template 1's postal format names them.
std::vector<std::string> ReportSortCaptions(const TBookData& book);

// The report's sort field of caption line `line` (0-based; lines above 4 skip field 5); -1 for a
// line below 0.
int SortFieldOfCaptionLine(int line);
// The caption line of a sort field; -1 for -1, 5, or a field no line has.
int CaptionLineOfSortField(int field, int lineCount);
