// The call clock of the main window's timer: while the call-logging window shows a call being
// timed, each tick writes the time elapsed since the call started into that window. The
// call-logging window installs its implementation; without one the step does nothing.
#pragma once

#include <string>

#include "core/DateTime.h"

class ICallClock {
 public:
  virtual ~ICallClock() = default;
  // The call-logging window is showing and its "Call Finished" button is visible.
  virtual bool IsTimingCall() const = 0;
  virtual TDateTime CallStart() const = 0;
  // Shows the elapsed time ("hh:mm:ss") in its label DTime.
  virtual void ShowCallDuration(const std::string& text) = 0;
};

ICallClock* CallClock();
// Installs the clock (nullptr removes it); answers the one it replaces. The caller keeps
// ownership.
ICallClock* SetCallClock(ICallClock* clock);

// The text the timer writes: the elapsed time now - start as "hh:mm:ss" (negative: 00:00:00).
std::string CallDurationText(TDateTime start, TDateTime now);
