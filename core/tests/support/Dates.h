// Dates of the tests: day counts from a calendar date and a time of day, as the files and the
// clock hold them.
#pragma once

#include "core/DateTime.h"

inline TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

inline TDateTime DT(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return EncodeDate(y, m, d) + EncodeTime(h, n, s);
}
