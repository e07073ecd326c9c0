// The page designer's description of its selection and paper, without widgets: the texts of the
// main window's status panels (the paper's size, what is selected and how large it is) and where
// the rulers mark the selection. Sizes of a selection are given by its handle, which is 5 pixels
// wider and higher than the objects it surrounds and starts 2 pixels before them.
#pragma once

#include <string>

#include "core/StretchHandleGeometry.h"

class TPaper;

// What the selection text needs of a single selected object.
struct TSelectedObject {
  int Kind = 0;
  int FieldCount = 0;
  std::string FirstFieldName;
};

// One object: "Static Text", its field's name or "Merged Data" (several fields), followed by
// " Object"; several: "%d Objects Selected"; none: "No Objects Selected".
std::string SelectionObjectText(int count, const TSelectedObject& first);
// The objects' text, their size in the paper's units and in pixels; empty without a paper.
std::string SelectionStatsText(const std::string& objects, const TPixelRect& handle, const TPaper* paper);
// The label's (label sheets) or the sheet's width and height in the paper's own units, swapped
// for a layout that is not portrait. A length that is negative or not a number shows as 0.
std::string PaperTypeText(const TPaper& paper, bool portrait);

// Where the sections and the printable area lie under the rulers, in pixels.
struct TSectionPlacement {
  bool HeaderShown = false;
  int HeaderHeight = 0;  // the header view
  int BodyHeight = 0;    // the body panel
  int LeftMargin = 0;    // the printer's unprintable margins
  int TopMargin = 0;
};

// How far down the paper a section's panel starts: 0 for the header, the shown header's height
// for the body, that and the body's height for the footer.
int SectionRulerOffset(int section, const TSectionPlacement& place);

struct TRulerMarkers {
  int HFrom = 0, HTo = 0;
  int VFrom = 0, VTo = 0;
  friend bool operator==(const TRulerMarkers&, const TRulerMarkers&) = default;
};
// The rulers' markers around the objects of the handle (section coordinates) in a section.
TRulerMarkers SelectionRulerMarkers(const TPixelRect& handle, int section, const TSectionPlacement& place);
