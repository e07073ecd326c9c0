/*
 * Turns the calls that ListCallsForLog collects into display lines, ordered by comparing their
 * text as strings. The sort is stable, so calls with equal text stay in the order collected. Each
 * line keeps a pointer to its call without owning it.
 */
#include "core/CallLogLines.h"

#include <algorithm>

#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/EntryLists.h"

std::vector<TCallLogLine> CallLogLines(TBookData& book, const std::string& dateFormat) {
  std::vector<TCallLine> calls;
  ListCallsForLog(book, calls);
  std::stable_sort(calls.begin(), calls.end(), [](const TCallLine& a, const TCallLine& b) { return a.text < b.text; });
  std::vector<TCallLogLine> lines;
  lines.reserve(calls.size());
  for (const TCallLine& c : calls) {
    const TLog& call = *c.call;
    lines.push_back(TCallLogLine{call.GetNumber(), FormatDateTime(dateFormat, call.Start()),
                                 FormatDateTime("t", call.Start()), call.DurationText(), c.call});
  }
  return lines;
}
