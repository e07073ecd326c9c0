// What the exports, the imports and the book conversion need of a progress meter: the caller
// sets its maximum, the routine its value. The wizards hand in their meter widget; tests and
// benchmarks hand in none or a recording double.
#pragma once

class IProgressMeter {
 public:
  virtual ~IProgressMeter() = default;
  virtual void SetMax(int max) = 0;
  virtual void SetValue(int value) = 0;
};

inline void SetMeterMax(IProgressMeter* meter, int max) {
  if (meter) meter->SetMax(max);
}
inline void SetMeterValue(IProgressMeter* meter, int value) {
  if (meter) meter->SetValue(value);
}
