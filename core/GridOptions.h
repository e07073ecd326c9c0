// The page designer's alignment grid: the values the grid dialog (GridOptionsDialog) offers and
// accepts, which of its controls are enabled, and the steps the move and size handles take from
// the designer settings (core/LayoutList.h GridOn, GridX, GridY).
#pragma once

class TStretchHandleGeometry;

// The grid dialog's spin edits run from 2 to 32 pixels.
inline constexpr int kGridStepMin = 2;
inline constexpr int kGridStepMax = 32;

struct TGridOptions {
  bool On = true;
  int StepX = 8;
  int StepY = 8;
  friend bool operator==(const TGridOptions&, const TGridOptions&) = default;
};

// A step held in the spin edits' range.
int ClampGridStep(int step);
// What the dialog shows for stored settings (steps from a file may lie anywhere) and what OK
// returns for the values entered: steps held in 2..32.
TGridOptions GridDialogValues(const TGridOptions& values);
// "Enable Grid Alignment" enables the two labels and spin edits.
inline bool GridStepControlsEnabled(const TGridOptions& values) { return values.On; }
// Applies the settings to a handle: the grid off snaps to every pixel, on to the stored steps
// (held in 2..32).
void ApplyGridOptions(const TGridOptions& values, TStretchHandleGeometry& handle);
