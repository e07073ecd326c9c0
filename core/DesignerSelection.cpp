/*
 * Words the designer's selection and paper for the status panels and places the ruler markers.
 * SelectionObjectText names what is selected, and its result is passed to SelectionStatsText,
 * which adds the sizes. Both the stats and the markers first take the handle's border off, so they
 * describe the objects and not the handle.
 */
#include "core/DesignerSelection.h"

#include "core/CommonText.h"
#include "core/DesignerPaperSize.h"
#include "core/DesignerState.h"
#include "core/Format.h"
#include "core/LayoutObjects.h"
#include "core/PaperList.h"
#include "core/Strings.h"

namespace {

constexpr int kStrInchesSize = 394;
constexpr int kStrMillimetreSize = 395;
constexpr int kStrSelectionStats = 396;
constexpr int kStrObjectsSelected = 397;
constexpr int kStrNoObjectsSelected = 398;
constexpr int kStrStaticText = 399;
constexpr int kStrObject = 400;
constexpr int kStrMergedData = 401;

// The handle reaches 2 pixels before the objects and 3 beyond them.
constexpr int kHandleLead = 2;
// The sum of both overhangs, 2 + 3. It is taken off a handle's width or height to get the objects'
// own size.
constexpr int kHandleExtra = 5;

std::string SizeText(double width, double height, bool metric) {
  return FmtLoadStr(metric ? kStrMillimetreSize : kStrInchesSize, {width, height});
}

double ShownLength(double v, bool inches) {
  // The negated test also catches NaN, which would pass "v < 0".
  if (!(v >= 0)) return 0;
  // The limit is held in millimetres, so for inches it becomes about 393.7.
  const double most = inches ? kMaxDesignLengthMM / 25.4 : kMaxDesignLengthMM;
  return v > most ? most : v;
}

}  // namespace

std::string SelectionObjectText(int count, const TSelectedObject& first) {
  if (count <= 0) return LoadStr(kStrNoObjectsSelected);
  if (count > 1) return FmtLoadStr(kStrObjectsSelected, {count});
  std::string text;
  if (first.Kind == okStaticText)
    text = LoadStr(kStrStaticText);
  else if (first.FieldCount > 1)
    text = LoadStr(kStrMergedData);
  else
    text = first.FirstFieldName;
  return text + LoadStr(kStrObject);
}

std::string SelectionStatsText(const std::string& objects, const TPixelRect& handle, const TPaper* paper) {
  if (!paper) return std::string();
  // A handle 105 pixels wide surrounds objects 100 pixels wide.
  const int width = handle.Width - kHandleExtra;
  const int height = handle.Height - kHandleExtra;
  const bool metric = paper->Units == puMillimetres;
  const std::string size = SizeText(PixelsToUnitsX(width, metric), PixelsToUnitsY(height, metric), metric);
  return FmtLoadStr(kStrSelectionStats, {objects, size, width, height});
}

std::string PaperTypeText(const TPaper& paper, bool portrait) {
  const bool labels = paper.Type == ptLabelSheet;
  const bool inches = paper.Units == puInches;
  double width = ShownLength(labels ? paper.LabelWidth : paper.SheetWidth, inches);
  double height = ShownLength(labels ? paper.LabelHeight : paper.SheetHeight, inches);
  // Swapped after limiting; both sides share one unit and one limit, so the order does not change
  // the result.
  if (!portrait) std::swap(width, height);
  return SizeText(width, height, !inches);
}

int SectionRulerOffset(int section, const TSectionPlacement& place) {
  // A hidden header takes no room even when its height is still set. With a shown header of 40 and
  // a body of 200, the body starts at 40 and the footer at 240.
  const int header = place.HeaderShown ? place.HeaderHeight : 0;
  switch (section) {
    case dsHeader: return 0;
    case dsFooter: return header + place.BodyHeight;
    default: return header;
  }
}

TRulerMarkers SelectionRulerMarkers(const TPixelRect& handle, int section, const TSectionPlacement& place) {
  TRulerMarkers m;
  // A handle at 10, 55 wide, with a left margin of 20 marks 10 + 20 + 2 = 32 to 32 + 55 - 5 = 82.
  m.HFrom = handle.Left + place.LeftMargin + kHandleLead;
  m.HTo = m.HFrom + handle.Width - kHandleExtra;
  m.VFrom = handle.Top + place.TopMargin + kHandleLead + SectionRulerOffset(section, place);
  m.VTo = m.VFrom + handle.Height - kHandleExtra;
  return m;
}
