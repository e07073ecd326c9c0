// The page designer's two palettes without widgets: which items each offers for a layout's data
// source (the data fields under the book's captions or the stored defaults, the object kinds), and
// which of the palette buttons are down. Data fields (kinds 0 and 1) may be down together and are
// then placed as one object; every other item stands alone. The designer's buttons show this
// state; a placement takes the down items in button order.
#pragma once

#include <string>
#include <vector>

#include "core/LayoutFields.h"

class TBookData;

// The palette has this many buttons; more items are not shown.
inline constexpr int kPaletteButtons = 21;

// The palette tabs.
enum : int { ptDataPalette = 0, ptObjectPalette = 1 };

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

class TDesignerPalette {
 public:
  // Every button up and without item.
  void Reset();
  // Reset, then the items on the buttons from the first (at most kPaletteButtons).
  void Fill(const std::vector<TLayoutRecord>& items);

  int Count() const { return static_cast<int>(items_.size()); }
  // The item of a shown button; none out of range.
  const TLayoutRecord* Item(int button) const;
  bool IsDown(int button) const;
  // Any button down: a placement is pending.
  bool Pending() const { return downCount_ > 0; }

  // A press toggles the button; a button that went down releases every down button it does not
  // combine with. Answers whether the pressed button is down afterwards.
  bool Press(int button);
  void Release(int button);
  void ReleaseAll();
  // The down buttons in button order (what a placement takes).
  std::vector<int> DownButtons() const;

 private:
  std::vector<TLayoutRecord> items_;
  std::vector<bool> down_;
  int downCount_ = 0;
};
