/*
 * Waits in slices of at most 100 ms, running the installed event pump in each, or sleeping without
 * one; a shared flag refuses a wait started from inside another.
 */
#include "core/EventWait.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "core/DateTime.h"

namespace {

TEventPump& EventPump() {
  static TEventPump pump;
  return pump;
}

bool g_delayRunning = false;

}  // namespace

void SetEventPump(TEventPump pump) { EventPump() = std::move(pump); }

bool DelayInProgress() { return g_delayRunning; }

bool DelaySeconds(int n) {
  if (g_delayRunning) return false;
  g_delayRunning = true;
  // The destructor clears the flag also when the pump throws; otherwise later waits would be
  // refused.
  struct Reset {
    ~Reset() { g_delayRunning = false; }
  } reset;
  const std::int64_t deadline = MonotonicMs() + static_cast<std::int64_t>(std::max(n, 0)) * 1000;
  for (std::int64_t now = MonotonicMs(); now < deadline; now = MonotonicMs()) {
    const int slice = static_cast<int>(std::min<std::int64_t>(deadline - now, 100));
    if (EventPump())
      EventPump()(slice);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(slice, 20)));
  }
  return true;
}
