/*
 * Keeps a pointer to the installed call clock and turns elapsed time into text.
 */
#include "frame/CallClock.h"

#include <cmath>

#include "core/Format.h"

namespace {
ICallClock* g_callClock = nullptr;
}

ICallClock* CallClock() { return g_callClock; }

ICallClock* SetCallClock(ICallClock* clock) {
  ICallClock* previous = g_callClock;
  g_callClock = clock;
  return previous;
}

std::string CallDurationText(TDateTime start, TDateTime now) {
  double seconds = std::round((now - start) * 86400.0);
  if (!(seconds > 0)) seconds = 0;
  // The cap is 99:59:59, which keeps the hours to two digits.
  if (seconds > 359999) seconds = 359999;
  const int s = static_cast<int>(seconds);
  return Format("%.2d:%.2d:%.2d", {s / 3600, s / 60 % 60, s % 60});
}
