// A progress meter that records what the exports, imports and conversion set.
#pragma once

#include <vector>

#include "core/ProgressMeter.h"

class TRecordingMeter : public IProgressMeter {
 public:
  void SetMax(int value) override { max = value; }
  void SetValue(int value) override { values.push_back(value); }
  int max = 0;
  std::vector<int> values;
};
