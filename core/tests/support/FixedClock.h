// A clock for tests that stands where the test puts it and moves only when the test steps it.
// While the object lives it is the program's clock; when it goes, the clock that was in place
// before it is back.
#pragma once

#include <cstdint>

#include "core/DateTime.h"

class TFixedClock : public IClock {
 public:
  explicit TFixedClock(TDateTime at = 0.0, std::int64_t monotonicMs = 0)
      : now(at), ms(monotonicMs), previous_(SetClock(this)) {}
  ~TFixedClock() override { SetClock(previous_); }
  TFixedClock(const TFixedClock&) = delete;
  TFixedClock& operator=(const TFixedClock&) = delete;

  TDateTime Now() override { return now; }
  std::int64_t MonotonicMs() override { return ms; }

  // Steps the wall clock and the monotonic count by the same time.
  void Advance(std::int64_t milliseconds) {
    ms += milliseconds;
    now += static_cast<double>(milliseconds) / 86'400'000.0;
  }

  TDateTime now;        // the wall-clock date and time
  std::int64_t ms = 0;  // the monotonic count

 private:
  IClock* previous_;
};
