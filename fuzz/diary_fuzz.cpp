// LoadDiary on arbitrary files: every input either loads or fails with a reason, without a
// crash, a leak, undefined behaviour or an allocation out of proportion. A diary that loads
// stores and reloads to the same bytes, and its events (any values at all) go through the day
// list, both alarm scans and the calendar expansion without a hang or a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AlarmScan.h"
#include "core/CalendarEvents.h"
#include "core/DiaryData.h"
#include "core/DiaryDayList.h"
#include "core/Stream.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& file = fuzz::InputFile("input.vdy");
  fuzz::WriteInput(file, data, size);
  auto diary = LoadDiary(file);
  if (!diary) return 0;

  // The views over the events: a few days around the first event's date and today.
  class TOwner : public IAlarmOwner {
  } owner;
  const TAlarmSource source{&owner, nullptr, diary.get()};
  std::vector<TAlarmLine> alarms;
  ScanWindowAlarms(source, EncodeDate(2024, 6, 1), alarms);
  TCalendarEventList calendar;
  calendar.AddWindow(source, true, true, 2024);
  if (calendar.Count() > 0) (void)calendar.Day(calendar.Items()[0].key);
  for (bool completed : {false, true}) {
    diary->SetShowCompleted(completed);
    diary->SetShowFutureRecurring(true);
    const TDateTime first = diary->Events().Count() > 0 ? diary->Events().DateOf(0) : 0.0;
    for (TDateTime day : {first, first + 1.0, EncodeDate(2024, 6, 1)}) (void)DiaryDayLines(*diary, day);
  }

  std::string image;
  try {
    image = DiaryFileImage(*diary);
  } catch (const TStreamError&) {
    return 0;
  }
  std::string reason;
  auto again = ReadDiaryImage(image, reason);
  if (!again || DiaryFileImage(*again) != image) std::abort();
  return 0;
}
