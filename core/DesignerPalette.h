// The page designer's two palettes without widgets: which items each offers for a layout's data
// source (the data fields under the book's captions or the stored defaults, the object kinds), and
// which palette buttons stay down together. Data fields (kinds 0 and 1) may be down together and are
// then placed as one object; every other item stands alone. A placement takes the down items in
// button order.
#pragma once

#include <string>
#include <vector>

#include "core/LayoutFields.h"

class TBookData;

// The palette shows at most this many items.
inline constexpr int kPaletteItemLimit = 21;

// The palette tabs.
inline constexpr int kDataPaletteTab = 0;
inline constexpr int kObjectPaletteTab = 1;

// The data fields of a layout of the data source. Entries (1): codes 0-16 named by the book's
// captions (an empty caption "Field %.2d") when there is a book, else codes 0-18 named as the
// defaults file's templates name them (LoadFieldNameList); an empty name then reads
// "[%.2d] Unlabled". Reminders (2), telephone log (3) and diary events (4) have their fixed
// lists; any other data source has none.
std::vector<TLayoutRecord> DataPaletteItems(int dataSource, const TBookData* book, const std::string& defaultsFile);
// The object kinds: picture, lines, rectangle, text, date and time printed, page number; for
// entries also the record's dates and the return address.
std::vector<TLayoutRecord> ObjectPaletteItems(int dataSource);

// Whether two items may be down together: both data fields of one or several lines.
bool PaletteItemsCombine(int kindA, int kindB);

// The buttons down after a press: kinds[i] is the item kind of button i, down[i] whether it is
// down once the press has toggled button pressed. A pressed button that went down releases every
// other down button it does not combine with; one that went up changes nothing else.
std::vector<bool> PaletteDownAfterPress(const std::vector<int>& kinds, std::vector<bool> down, int pressed);
