// STOCKLIB: the predefined paper sizes. No state, no allocation; nothing is thrown across the
// C boundary.
#include "stocklib/StockLib.h"

#include <cstring>
#include <iterator>

#include "core/Real48.h"

namespace {

// "½" in Windows-1252.
#define HALF "\xBD"

// Continues the numbering of the public units, 0 for inches and 1 for millimetres. BuildPaper
// replaces it before the record is filled, so a caller never receives a 2.
enum : std::uint16_t { kCentimetres = 2 };  // table units only: delivered as millimetres

// A sheet without labels (envelopes and sheet papers).
struct TSheetRow {
  // The units are 0 or 1 as in the public header and go into the record unchanged, together with
  // the lengths.
  const char* name;
  std::uint16_t paperId;
  std::uint16_t units;
  double width;
  double height;
};

// A label sheet on one of two stock sheets; the lengths in the sheet's table units.
struct TLabelRow {
  // The vertical measure comes before the horizontal one in each pair, whereas TStockPaper has the
  // horizontal pitch first; keep this in mind when comparing a row with a record. The sheet's
  // size, units and paper number are not in the row: they are the same for a whole table and
  // PS_GET_PAPER supplies them.
  const char* name;
  double top;
  double left;
  // A pitch includes the gap to the next label. Where the labels touch, it equals the label's own
  // size, as with 3.81 and 3.81 in the first A4 row.
  double vertPitch;
  double horzPitch;
  double labelHeight;
  double labelWidth;
  // The grid of the sheet: 3 across and 7 down make 21 labels.
  std::uint16_t across;
  std::uint16_t down;
};

// A row's position is the index a caller asks for, so inserting or reordering rows changes what
// existing indexes deliver. It cannot be worked out from the paper number, which does not run in
// step: DL, at index 5, has 27 and C3, at index 6, has 29. Each row gives width then height, the
// reverse of the figures in its name: "110 x 220 mm" is stored as 220 and 110.
constexpr TSheetRow kEnvelopes[] = {
    {"Envelope #9, 3 7/8 x 8 7/8 in.", 19, 0, 8.875, 3.875},
    {"Envelope #10, 4 1/8 x 9" HALF " in.", 20, 0, 9.5, 4.125},
    {"Envelope #11, 4" HALF " x 10 3/8 in.", 21, 0, 10.375, 4.5},
    {"Envelope #12, 4" HALF " x 11 in.", 22, 0, 11, 4.5},
    {"Envelope #14, 5 x 11" HALF " in.", 23, 0, 11.5, 5},
    {"Envelope DL, 110 x 220 mm", 27, 1, 220, 110},
    {"Envelope C3, 324 x 458 mm", 29, 1, 458, 324},
    {"Envelope C4, 229 x 324 mm", 30, 1, 324, 229},
    {"Envelope C5, 162 x 229 mm", 28, 1, 229, 162},
    {"Envelope C6, 114 x 162 mm", 31, 1, 162, 114},
    {"Envelope C65, 114 x 229 mm", 32, 1, 229, 114},
    {"Envelope B4, 250 x 353 mm", 33, 1, 353, 250},
    {"Envelope B5, 176 x 250 mm", 34, 1, 250, 176},
    {"Envelope B6, 176 x 125 mm", 35, 1, 125, 176},
    {"Envelope, 110 x 230 mm", 36, 1, 230, 110},
    {"Envelope Monarch, 3 7/8 x 7" HALF " in.", 37, 0, 7.5, 3.875},
    {"Envelope, 3 5/8 x 6" HALF " in.", 38, 0, 6.5, 3.625},
};

// Here the width and height follow the order in the name, and the paper number is the index plus
// one: A4 is at index 8 and has number 9. The position is again the index that callers use.
constexpr TSheetRow kSheetPapers[] = {
    {"Letter, 8" HALF " x 11 in.", 1, 0, 8.5, 11},
    {"Letter Small, 8" HALF " x 11 in.", 2, 0, 8.5, 11},
    {"Tabloid, 11 x 17 in.", 3, 0, 11, 17},
    {"Ledger, 17 x 11 in.", 4, 0, 17, 11},
    {"Legal, 8" HALF " x 14 in.", 5, 0, 8.5, 14},
    {"Statement, 5" HALF " x 8" HALF " in.", 6, 0, 5.5, 8.5},
    {"Executive, 7" HALF " x 10" HALF " in.", 7, 0, 7.5, 10.5},
    {"A3, 297 x 420 mm", 8, 1, 297, 420},
    {"A4, 210 x 297 mm", 9, 1, 210, 297},
    {"A4 Small, 210 x 297 mm", 10, 1, 210, 297},
    {"A5, 148 x 210 mm", 11, 1, 148, 210},
    {"B4, 250 x 354 mm", 12, 1, 250, 354},
    {"B5, 182 x 257 mm", 13, 1, 182, 257},
    {"Folio, 8" HALF " x 13 in.", 14, 0, 8.5, 13},
    {"Quarto, 215 x 275 mm", 15, 1, 215, 275},
    {"Paper 10 x 14 in.", 16, 0, 10, 14},
    {"Paper 11 x 17 in.", 17, 0, 11, 17},
    {"Note, 8" HALF " x 11 in.", 18, 0, 8.5, 11},
};

// Label sheets 0-36: A4 (paper 9), the table in centimetres on a 21 x 29.7 sheet.
constexpr TLabelRow kA4Labels[] = {
    {"Avery J8160 Address Label", 1.59, 0.72, 3.81, 6.6, 3.81, 6.35, 3, 7},
    {"Avery J8162 Address Label", 1.37, 0.47, 3.39, 10.16, 3.39, 9.9, 2, 8},
    {"Avery J8163 Address Label", 1.59, 0.47, 3.81, 10.16, 3.81, 9.9, 2, 7},
    {"Avery J8165 Address Label", 1.33, 0.47, 6.77, 10.16, 6.77, 9.9, 2, 4},
    {"Avery J8360 Address Label", 1.59, 0.72, 3.81, 6.6, 3.81, 6.35, 3, 7},
    {"Avery J8362 Address Label", 1.37, 0.47, 3.39, 10.16, 3.39, 9.9, 2, 8},
    {"Avery J8363 Address Label", 1.59, 0.47, 3.81, 10.16, 3.81, 9.9, 2, 7},
    {"Avery J8365 Address Label", 1.33, 0.47, 6.77, 10.16, 6.77, 9.9, 2, 4},
    {"Avery J8560 Address Label", 1.59, 0.72, 3.81, 6.6, 3.81, 6.35, 3, 7},
    {"Avery J8562 Address Label", 1.37, 0.47, 3.39, 10.16, 3.39, 9.9, 2, 8},
    {"Avery J8563 Address Label", 1.59, 0.47, 3.81, 10.16, 3.81, 9.9, 2, 7},
    {"Avery J8565 Address Label", 1.33, 0.47, 6.77, 10.16, 6.77, 9.9, 2, 4},
    {"Avery L7160 Address Label", 1.59, 0.72, 3.81, 6.6, 3.81, 6.35, 3, 7},
    {"Avery L7161 Address Label", 0.95, 0.72, 4.66, 6.6, 4.66, 6.35, 3, 6},
    {"Avery L7162 Address Label", 1.37, 0.47, 3.39, 10.16, 3.39, 9.9, 2, 8},
    {"Avery L7163 Address Label", 1.59, 0.47, 3.81, 10.16, 3.81, 9.9, 2, 7},
    {"Avery L7164 Address Label", 0.47, 0.72, 7.2, 6.6, 7.2, 6.35, 3, 4},
    {"Avery L7165 Address Label", 1.33, 0.47, 6.77, 10.16, 6.77, 9.9, 2, 4},
    {"Avery L7166 Shipping Label", 0.95, 0.47, 9.31, 10.16, 9.31, 9.9, 2, 3},
    {"Avery L7167 Full Sheet Label", 0.47, 0.52, 28.64, 19.96, 28.64, 19.96, 1, 1},
    {"Avery L7168 Half Sheet Label", 0.57, 0.47, 14.35, 19.96, 14.35, 19.96, 1, 2},
    {"Avery L7551 Address Label", 1.14, 0.47, 2.12, 4.06, 2.12, 3.81, 5, 13},
    {"Avery L7562 Address Label", 1.37, 0.47, 3.39, 10.16, 3.39, 9.9, 2, 8},
    {"Avery L7563 Address Label", 1.59, 0.47, 3.81, 10.16, 3.81, 9.9, 2, 7},
    {"Avery L7565 Address Label", 1.33, 0.47, 6.77, 10.16, 6.77, 9.9, 2, 4},
    {"Avery L7651 Address Label", 1.14, 0.47, 2.12, 4.06, 2.12, 3.81, 5, 13},
    {"Avery L7654-F Video Tape Label", 0.95, 2.75, 4.66, 7.87, 4.66, 7.62, 2, 6},
    {"Avery L7654-S Video Tape Label", 1.33, 3.26, 1.69, 14.48, 1.69, 14.48, 1, 16},
    {"Avery L7655 Audio Tape Label", 2.32, 1.47, 4.2, 9.14, 4.2, 8.9, 2, 6},
    {"Avery L7656 35mm Slide Label", 1.67, 0.56, 1.27, 5.08, 1.11, 4.6, 4, 21},
    {"Avery L7663 Diskette Label", 1.42, 4.53, 3.37, 11.94, 3.37, 11.94, 1, 8},
    {"Avery L7664 Diskette Label", 0.52, 1.78, 7.2, 10.41, 7.2, 7, 2, 4},
    {"Avery L7701 Lever Arch Label", 2.54, 0.9, 6.2, 19.2, 6.2, 19.2, 1, 4},
    {"Avery L7702 Lever Arch Label", 1.27, 0.9, 3.9, 19.2, 3.9, 19.2, 1, 7},
    {"Inmac 6070 Address Label", 0.5, 0.7, 4.1, 6.6, 4.1, 6.4, 3, 7},
    {"Inmac 6098 Address Label", 1.5, 0.5, 3.7, 10.1, 3.7, 9.9, 2, 7},
    {"Inmac 6099 Address Label", 0.5, 0.5, 3.6, 10, 3.6, 9.8, 2, 8},
};

// Label sheets 37-76: Letter (paper 1), in inches on an 8.5 x 11 sheet.
constexpr TLabelRow kLetterLabels[] = {
    {"Avery 5095 Name Tag Label", 0.58, 0.69, 2.5, 3.75, 2.33, 3.38, 2, 4},
    {"Avery 5096 Diskette Label", 0.5, 0.13, 3, 2.75, 2.75, 2.75, 3, 3},
    {"Avery 5097 Diskette Label", 1, 0.16, 1.5, 4.19, 1.5, 4, 2, 6},
    {"Avery 5160 Address Label", 0.5, 0.19, 1, 2.75, 1, 2.63, 3, 10},
    {"Avery 5161 Address Label", 0.5, 0.16, 1, 4.19, 1, 4, 2, 10},
    {"Avery 5162 Address Label", 0.83, 0.16, 1.33, 4.19, 1.33, 4, 2, 7},
    {"Avery 5163 Shipping Label", 0.5, 0.16, 2, 4.19, 2, 4, 2, 5},
    {"Avery 5164 Shipping Label", 0.5, 0.16, 3.33, 4.19, 3.33, 4, 2, 3},
    {"Avery 5165 Full Sheet Label", 0, 0, 11, 8.5, 11, 8.5, 1, 1},
    {"Avery 5196 Diskette Label", 0.5, 0.13, 3, 2.75, 2.75, 2.75, 3, 3},
    {"Avery 5197 Diskette Label", 1, 0.16, 1.5, 4.19, 1.5, 4, 2, 6},
    {"Avery 5198 Audio Tape Label", 0.5, 0.5, 1.67, 4, 1.67, 3.5, 2, 6},
    {"Avery 5199-F Video Tape Label", 0.92, 1.07, 1.83, 3.3, 1.83, 3.06, 2, 5},
    {"Avery 5199-S Video Tape Label", 0.5, 1.34, 0.67, 5.81, 0.67, 5.81, 1, 15},
    {"Avery 5260 Address Label", 0.5, 0.19, 1, 2.75, 1, 2.63, 3, 10},
    {"Avery 5261 Address Label", 0.5, 0.16, 1, 4.19, 1, 4, 2, 10},
    {"Avery 5262 Address Label", 0.83, 0.16, 1.33, 4.19, 1.33, 4, 2, 7},
    {"Avery 5266 File Folder Label", 0.5, 0.53, 0.67, 4, 0.67, 3.44, 2, 15},
    {"Avery 5267 Return Address Label", 0.5, 0.28, 0.5, 2.06, 0.5, 1.75, 4, 20},
    {"Avery 5371 Business Card Label", 0.5, 0.75, 2, 3.5, 2, 3.5, 2, 5},
    {"Avery 5383 Name Tag Label", 1.17, 0.75, 2.17, 3.5, 2.17, 3.5, 2, 4},
    {"Avery 5384 Name Tag Label", 1.13, 0.25, 3, 4, 3, 4, 2, 3},
    {"Avery 5385 Rotary Card Label", 1.17, 0.25, 2.17, 4, 2.17, 4, 2, 4},
    {"Avery 5386 Rotary Card Label", 1, 1.75, 3, 5, 3, 5, 1, 3},
    {"Avery 5388 Index Card", 1, 1.75, 3, 5, 3, 5, 1, 3},
    {"Avery 5389 Postcard Label", 1.5, 1.75, 4, 6, 4, 6, 1, 2},
    {"Avery 5395 Name Tag Label", 0.58, 0.69, 2.5, 3.75, 2.33, 3.38, 2, 4},
    {"Avery 5660 Address Label", 0.5, 0, 1, 2.83, 1, 2.83, 3, 10},
    {"Avery 5662 Address Label", 0.83, 0, 1.33, 4.25, 1.33, 4.25, 2, 7},
    {"Avery 5663 Address Label", 0.5, 0, 2, 4.25, 2, 4.25, 2, 5},
    {"Avery 5883 Name Tag Label", 1.17, 0.75, 2.17, 3.5, 2.17, 3.5, 2, 4},
    {"Avery 5895 Name Tag Label", 0.58, 0.69, 2.5, 3.75, 2.33, 3.38, 2, 4},
    {"Avery 5896 Diskette Label", 0.5, 0.13, 3, 2.75, 2.75, 2.75, 3, 3},
    {"Avery 5897 Diskette Label", 1, 0.16, 1.5, 4.19, 1.5, 4, 2, 6},
    {"Avery 8160 Address Label", 0.5, 0.19, 1, 2.75, 1, 2.63, 3, 10},
    {"Avery 8162 Address Label", 0.83, 0.16, 1.33, 4.19, 1.33, 4, 2, 7},
    {"Avery 8163 Shipping Label", 0.5, 0.16, 2, 4.19, 2, 4, 2, 5},
    {"Avery 8660 Address Label", 0.5, 0, 1, 2.83, 1, 2.83, 3, 10},
    {"Avery 8662 Address Label", 0.83, 0, 1.33, 4.25, 1.33, 4.25, 2, 7},
    {"Avery 8663 Address Label", 0.5, 0, 2, 4.25, 2, 4.25, 2, 5},
};

#undef HALF

// The counts are taken from the tables themselves, so the range checks below follow the number of
// rows. They are made int to compare cleanly with the signed index.
constexpr int kEnvelopeCount = static_cast<int>(std::size(kEnvelopes));
constexpr int kA4LabelCount = static_cast<int>(std::size(kA4Labels));
// The two label tables share one run of indexes, 37 A4 rows followed by 40 Letter rows, 77 in all.
constexpr int kLabelCount = kA4LabelCount + static_cast<int>(std::size(kLetterLabels));
constexpr int kSheetPaperCount = static_cast<int>(std::size(kSheetPapers));
// Stops the build when a table gains or loses a row, because the highest indexes 16, 76 and 17 are
// part of the published interface. The label figure is a sum, so a row moved from one label table
// to the other would pass unnoticed here.
static_assert(kEnvelopeCount == 17 && kLabelCount == 77 && kSheetPaperCount == 18);

// Stores a length as a 6-byte real. The parameter is a reference to an array of exactly six bytes:
// a field of another size does not compile, and sizeof gives 6 rather than the size of a pointer.
// Zero is stored as six zero bytes.
void PutReal(std::uint8_t (&field)[6], double value) {
  const auto bytes = real48::Encode(value);
  std::memcpy(field, bytes.data(), sizeof field);
}

// Fills the record from one row's values. Centimetres become millimetres (every length x 10);
// the gaps are computed from the scaled values. Only the name's length byte and characters are
// written of the name field.
bool BuildPaper(TStockPaper& paper, const char* name, std::uint16_t paperId, std::uint16_t units, double width,
                double height, double top, double left, double vertPitch, double horzPitch, double labelHeight,
                double labelWidth, std::uint16_t across, std::uint16_t down) {
  // A row without a size is refused before anything is written. The comparison can be exact
  // because the values come straight from literals.
  if (width == 0.0 || height == 0.0) return false;
  // Has to happen before the lengths are stored and the gaps taken, or the record would mix two
  // units.
  if (units == kCentimetres) {
    units = kStockMillimetres;
    // The pointers lead to this function's own copies of the values, so the constant tables stay
    // as they are. A top margin of 1.59 becomes 15.9 and a sheet width of 21 becomes 210. Across
    // and down are counts and are left out.
    for (double* v : {&width, &height, &top, &left, &vertPitch, &horzPitch, &labelHeight, &labelWidth}) *v *= 10.0;
  }
  // The names use one byte per character, so strlen is also the character count.
  std::size_t length = std::strlen(name);
  // The length must fit its single byte, and 255 is also all the room that is left in Name behind
  // it.
  if (length > 255) length = 255;
  paper.Name[0] = static_cast<std::uint8_t>(length);
  // No terminating zero is copied; a reader has to go by the length byte. A name of 25 characters
  // fills Name[1] to Name[25], and Name[26] keeps its old value.
  std::memcpy(paper.Name + 1, name, length);
  paper.PaperId = paperId;
  paper.Units = units;
  PutReal(paper.Width, width);
  PutReal(paper.Height, height);
  PutReal(paper.TopMargin, top);
  PutReal(paper.LeftMargin, left);
  PutReal(paper.VertPitch, vertPitch);
  PutReal(paper.HorzPitch, horzPitch);
  PutReal(paper.LabelHeight, labelHeight);
  PutReal(paper.LabelWidth, labelWidth);
  // The difference is taken between the full doubles, not the shorter stored reals. For the first
  // A4 row it is 66.0 - 63.5 = 2.5 across and 38.1 - 38.1 = 0 down. With a pitch and label size of
  // zero, as for plain sheets, the gap is zero too.
  PutReal(paper.HorzGap, horzPitch - labelWidth);
  PutReal(paper.VertGap, vertPitch - labelHeight);
  paper.Across = across;
  paper.Down = down;
  return true;
}

// Passes zero for both margins, both pitches, both label sizes and the two counts. These zeros are
// really written, so nothing of an earlier paper in the caller's record survives there; zero
// across and down shows that the sheet has no labels.
bool BuildSheet(TStockPaper& paper, const TSheetRow& row) {
  return BuildPaper(paper, row.name, row.paperId, row.units, row.width, row.height, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Joins a label row with the sheet values of its table. Most of the arguments are doubles in a
// row, so the compiler would not notice two of them swapped.
bool BuildLabels(TStockPaper& paper, const TLabelRow& row, std::uint16_t paperId, std::uint16_t units, double width,
                 double height) {
  return BuildPaper(paper, row.name, paperId, units, width, height, row.top, row.left, row.vertPitch, row.horzPitch,
                    row.labelHeight, row.labelWidth, row.across, row.down);
}

}  // namespace

extern "C" {

// A caller has to loop up to and including this value. The 0 for an unknown kind looks like a kind
// with a single paper, so it cannot serve to test a kind; PS_GET_PAPER refuses such a kind even at
// index 0.
QDX_STOCKLIB_EXPORT std::int16_t PS_NUMBER_OF_PAPERS(std::int16_t kind) noexcept {
  switch (kind) {
    case kStockEnvelopes: return kEnvelopeCount - 1;
    case kStockLabelSheets: return kLabelCount - 1;
    case kStockSheetPapers: return kSheetPaperCount - 1;
    default: return 0;
  }
}

QDX_STOCKLIB_EXPORT std::uint8_t PS_GET_PAPER(std::int16_t kind, std::int16_t index, TStockPaper* paper) noexcept {
  // Negative indexes are turned away here for all kinds, which is why the cases below test only
  // the upper end.
  if (paper == nullptr || index < 0) return 0;
  // Built into a copy of the caller's record so that a refused row leaves it untouched.
  TStockPaper record;
  // The copy starts with the caller's bytes because BuildPaper writes only part of the name field;
  // starting empty, the copy back would change the bytes after the name.
  std::memcpy(&record, paper, sizeof record);
  bool filled = false;
  // Each case selects a row only after its range check, so an index past the end reads no table
  // and leaves filled false.
  switch (kind) {
    case kStockEnvelopes:
      if (index < kEnvelopeCount) filled = BuildSheet(record, kEnvelopes[index]);
      break;
    case kStockLabelSheets:
      // Index 36 is the last A4 row. Index 37 becomes row 0 of the Letter table and 76 its row 39.
      // The centimetres are turned into millimetres on the way, so one kind delivers A4 sheets in
      // millimetres and Letter sheets in inches, and a caller must look at Units for each record.
      if (index < kA4LabelCount)
        filled = BuildLabels(record, kA4Labels[index], 9, kCentimetres, 21, 29.7);
      else if (index < kLabelCount)
        filled = BuildLabels(record, kLetterLabels[index - kA4LabelCount], 1, kStockInches, 8.5, 11);
      break;
    case kStockSheetPapers:
      if (index < kSheetPaperCount) filled = BuildSheet(record, kSheetPapers[index]);
      break;
    default: break;
  }
  // One exit for an unknown kind, an index past the end and a row that BuildPaper refused.
  if (!filled) return 0;
  // The only write to the caller's record, made once everything has succeeded.
  std::memcpy(paper, &record, sizeof record);
  return 1;
}

}  // extern "C"
