/*
 * Parses two typed dates in box order, stops at the first problem and records the box and the
 * numbered text that belong to it, so that the caller can show the text and set the focus.
 */
#include "core/DateRangeCheck.h"

#include "core/DateFormat.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

constexpr int kStrDateOutOfRange = 210;
constexpr int kStrDateInvalid = 212;
constexpr int kStrSecondDateBefore = 260;

}  // namespace

std::string TDateRangeCheck::Text() const {
  if (Message == kStrDateInvalid) return FmtLoadStr(kStrDateInvalid, {UpperCase(FormatSettings().ShortDateFormat)});
  return Message ? LoadStr(Message) : std::string();
}

TDateRangeCheck CheckDateRange(const std::string& first, const std::string& last) {
  TDateRangeCheck check;
  const TDateTime lowest = EncodeDate(1900, 1, 1);
  const TDateTime highest = EncodeDate(2100, 12, 31);
  TDateTime* days[2] = {&check.First, &check.Last};
  const std::string* texts[2] = {&first, &last};
  for (int box = 0; box < 2; ++box) {
    check.Box = box;
    if (!TryStrToDate(Trim(*texts[box]), *days[box])) {
      check.Message = kStrDateInvalid;
      return check;
    }
    if (*days[box] < lowest || *days[box] > highest) {
      check.Message = kStrDateOutOfRange;
      return check;
    }
  }
  // The loop has left Box at 1, so a reversed range points to the second date. Two equal dates
  // pass.
  if (check.First > check.Last) check.Message = kStrSecondDateBefore;
  return check;
}
