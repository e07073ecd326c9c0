// A clock for tests that stands where the test puts it. While the object lives it is the
// program's clock; when it goes, the clock that was in place before it is back.
#pragma once

#include <cstdint>

#include "core/DateTime.h"

class TFixedClock : public IClock {
 public:
  explicit TFixedClock(TDateTime at = 0.0) : now(at), previous_(&Clock()) { SetClock(this); }
  ~TFixedClock() override { SetClock(previous_ == &SystemClock() ? nullptr : previous_); }
  TFixedClock(const TFixedClock&) = delete;
  TFixedClock& operator=(const TFixedClock&) = delete;

  TDateTime Now() override { return now; }
  std::int64_t MonotonicMs() override { return ms; }

  TDateTime now;        // the wall-clock date and time
  std::int64_t ms = 0;  // the monotonic count

 private:
  IClock* previous_;
};
