/*
 * Holds alignment steps within the dialog's range and passes them to a handle; a stored step of 0
 * becomes 2, and 100 becomes 32.
 */
#include "core/GridOptions.h"

#include <algorithm>

#include "core/StretchHandleGeometry.h"

int ClampGridStep(int step) { return std::clamp(step, kGridStepMin, kGridStepMax); }

TGridOptions GridDialogValues(const TGridOptions& values) {
  return {values.On, ClampGridStep(values.StepX), ClampGridStep(values.StepY)};
}

void ApplyGridOptions(const TGridOptions& values, TStretchHandleGeometry& handle) {
  handle.SetSnapToGrid(values.On);
  // With the grid off, the handle's steps are left as they were.
  if (!values.On) return;
  const TGridOptions held = GridDialogValues(values);
  handle.SetGridX(held.StepX);
  handle.SetGridY(held.StepY);
}
