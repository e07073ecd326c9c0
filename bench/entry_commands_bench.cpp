// Commands of the address book window over every listed entry of generated books of 10,000 and
// 100,000 entries: finding the one entry that holds a text when it is the last listed line,
// and deleting every listed entry in one walk (no confirmation, undo level 10). Both should
// grow near-linearly.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "bench/BenchWorkDir.h"
#include "core/BookData.h"
#include "core/DeleteEntries.h"
#include "core/EntryFind.h"
#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/Search.h"
#include "core/tests/support/SampleBook.h"

namespace {

std::unique_ptr<TBookData> MakeBook(int n) {
  return sample_book::MakeBook(WorkDir() + "/cmd-" + std::to_string(n) + ".adr", n);
}

void FillList(TBookData& book, TIndexListModel& list) {
  list.Clear();
  list.BeginUpdate();
  for (const auto& entry : book.Entries()) list.Add(entry->SortText(book.DefaultKeys(), scSortByKeys), entry.get());
  list.EndUpdate();
}

void BM_FindEntry(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto book = MakeBook(n);
  TIndexListModel list;
  FillList(*book, list);
  const std::string text = "Zqxjkv Unmatched";
  list.EntryAt(list.Count() - 1)->SetField(efUser6, text);
  TRule rule;
  rule.Set(-1, -1, true, text, false, false, 0.0, 0.0);
  for (auto _ : state) {
    const int found = FindListedEntry(list, rule, 0, true, false);
    if (found != list.Count() - 1) state.SkipWithError("not found at the last line");
    benchmark::DoNotOptimize(found);
  }
  state.SetComplexityN(n);
}

void BM_DeleteListedEntries(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto book = MakeBook(n);
    TIndexListModel list;
    FillList(*book, list);
    list.SetItemIndex(0);
    state.ResumeTiming();
    const TDeleteWalkResult r = DeleteListedEntries(*book, list, false, false, true, 10);
    if (r.Deleted != n || book->Entries().Count() != 0) state.SkipWithError("entries left");
    state.PauseTiming();
    book.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_FindEntry)->Apply(Sizes);
BENCHMARK(BM_DeleteListedEntries)->Apply(Sizes)->Iterations(3);

int main(int argc, char** argv) { return RunBenchmarksInWorkDir(argc, argv); }
