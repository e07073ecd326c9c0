// The call log: listing an entry's 1,000 and 10,000 calls in the call log dialog's order (the
// four column texts of each line), and logging a call to an entry of a 10,000- and a
// 100,000-entry book, found by its stamp as the call-logging window does at OK.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench/BenchWorkDir.h"
#include "core/BookData.h"
#include "core/CallLogLines.h"
#include "core/DataAccess.h"
#include "core/DateTime.h"
#include "core/Record.h"
#include "core/tests/support/SampleBook.h"

namespace {

void BM_CallLogFill(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TBookData book(WorkDir() + "/calls.adr");
  book.LoadBuiltInDefaults();
  NewCurrentEntry(book);
  std::mt19937 random(7);
  const TDateTime first = EncodeDate(2020, 1, 1);
  for (int i = 0; i < n; ++i) {
    const TDateTime start = first + static_cast<double>(random() % 1500000) / 1440.0;
    AddCall(book, start, start + 0.004, "0113 496 " + std::to_string(1000 + i % 9000), "Called about the order");
  }
  for (auto _ : state) {
    auto lines = CallLogLines(book, "ddd ddddd");
    benchmark::DoNotOptimize(lines.data());
    if (static_cast<int>(lines.size()) != n) state.SkipWithError("lines missing");
  }
  state.SetComplexityN(n);
}

void BM_LogCall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto book = sample_book::MakeBook(WorkDir() + "/log-" + std::to_string(n) + ".adr", n);
  // An entry near the end, the far side of a search from the front.
  const TDateTime stamp = book->Entries().At(n - 2)->Stamp();
  const TDateTime start = EncodeDate(2024, 3, 10) + 0.5;
  for (auto _ : state) {
    TRecord* entry = FindEntryByStamp(*book, stamp);
    if (!entry) state.SkipWithError("entry not found");
    AddCallToEntry(*book, entry, start, start + 0.002, "0113 496 0000", "Logged call");
  }
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_CallLogFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_LogCall)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) { return RunBenchmarksInWorkDir(argc, argv); }
