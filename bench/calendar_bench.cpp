// The calendar view's event list and the alarm window's scan, both run on the UI thread:
// BM_CalendarExpansion lists daily events from 1 January 1900 with the day calendar in 2024
// (about 45,600 occurrences each, up to the horizon of 1 March 2025) and sorts them by day;
// BM_AlarmScan scans ten generated books for due alarms at noon on 1 January 2024 (the books'
// alarms fall through 2024, so a few are due). Both should grow near-linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorkDir.h"
#include "core/AlarmScan.h"
#include "core/BookData.h"
#include "core/CalendarEvents.h"
#include "core/DiaryData.h"
#include "core/tests/support/SampleBook.h"

namespace {

class TBenchOwner : public IAlarmOwner {};

void BM_CalendarExpansion(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  TDiaryData diary("BENCH.VDY");
  for (int i = 0; i < events; ++i)
    diary.Events().Add(std::make_unique<TReminders>(EncodeDate(1900, 1, 1), EncodeDate(9999, 12, 31), "Daily", "",
                                                    false, rfDaily, 1, 0, 5));
  TBenchOwner owner;
  TCalendarEventList list;
  for (auto _ : state) {
    list.Clear();
    list.AddWindow({&owner, nullptr, &diary}, true, true, 2024);
    benchmark::DoNotOptimize(list.Items().data());
  }
  state.counters["occurrences"] = list.Count();
  state.SetComplexityN(list.Count());
}

void BM_AlarmScan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<TBookData>> books;
  std::vector<TBenchOwner> owners(10);
  for (int b = 0; b < 10; ++b)
    books.push_back(sample_book::MakeBook(WorkDir() + "/alarm-" + std::to_string(b) + ".adr", n, 1 + b));
  const TDateTime now = EncodeDate(2024, 1, 1) + 0.5;
  std::vector<TAlarmLine> lines;
  for (auto _ : state) {
    lines.clear();
    for (int b = 0; b < 10; ++b)
      ScanWindowAlarms({&owners[static_cast<std::size_t>(b)], books[static_cast<std::size_t>(b)].get(), nullptr}, now,
                       lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["due"] = static_cast<double>(lines.size());
  state.SetComplexityN(10 * n);
}

}  // namespace

BENCHMARK(BM_CalendarExpansion)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_AlarmScan)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
