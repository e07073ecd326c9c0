// The lines of the call log dialog: one per call of the current entry, oldest first (by the
// start as "yyyymmddhhnnss", calls of the same minute and second in log order), each with the
// four column texts and its call.
#pragma once

#include <string>
#include <vector>

class TBookData;
class TLog;

struct TCallLogLine {
  std::string number;
  std::string date;  // the start in the given date format ("Event Format")
  std::string time;  // the start formatted "t"
  std::string duration;
  const TLog* call = nullptr;
};

// Linear in the number of calls apart from the sort.
std::vector<TCallLogLine> CallLogLines(TBookData& book, const std::string& dateFormat);
