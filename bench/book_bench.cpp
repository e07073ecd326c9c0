// Address books of 1,000, 10,000 and 100,000 generated entries (two addresses, notes,
// categories, a reminder or two, now and then a document and a call): loading and saving the
// file, the index list filled with every entry's sort and display text, and a saved search with
// three rules over every entry. Each figure should grow near-linearly; the loaded book's memory
// is reported against its file size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorkDir.h"
#include "core/AtomicFile.h"
#include "core/BookData.h"
#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/Search.h"
#include "core/tests/support/SampleBook.h"

namespace {

std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The saved book file of n entries, made once.
const std::string& BookFile(int n) {
  static std::map<int, std::string> files;
  auto it = files.find(n);
  if (it != files.end()) return it->second;
  const std::string name = WorkDir() + "/book-" + std::to_string(n) + ".adr";
  auto book = sample_book::MakeBook(name, n);
  if (!SaveBook(*book, false)) std::abort();
  return files.emplace(n, name).first->second;
}

// The book of n entries, loaded once and kept.
TBookData& Book(int n) {
  static std::map<int, std::unique_ptr<TBookData>> books;
  auto& book = books[n];
  if (!book) book = LoadBook(BookFile(n));
  if (!book) std::abort();
  return *book;
}

std::size_t FileSize(const std::string& name) { return std::filesystem::file_size(name); }

void BM_LoadBook(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& file = BookFile(n);
  for (auto _ : state) {
    auto book = LoadBook(file);
    benchmark::DoNotOptimize(book.get());
    state.PauseTiming();
    book.reset();
    state.ResumeTiming();
  }
  // What a loaded book keeps in memory, against the size of its file.
  const std::size_t before = HeapInUse();
  auto book = LoadBook(file);
  const std::size_t after = HeapInUse();
  const double bytes = static_cast<double>(FileSize(file));
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["mem_per_file_byte"] = static_cast<double>(after - before) / bytes;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetComplexityN(n);
}

void BM_SaveBook(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TBookData& book = Book(n);
  for (auto _ : state) {
    book.SetModified(true);
    if (!SaveBook(book, false)) state.SkipWithError("save failed");
  }
  const double bytes = static_cast<double>(FileSize(book.FileName()));
  state.counters["file_MB"] = bytes / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetComplexityN(n);
}

// The index list of the book window filled with every entry: each entry's sort text (the
// line's text) and display text (what the line draws), the lines sorted with letter case
// ignored (CompareText), equal texts in entry order.
void BM_IndexListTexts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TBookData& book = Book(n);
  const TIndexList& keys = book.DefaultKeys();
  for (auto _ : state) {
    TIndexListModel model;
    std::vector<std::string> display;
    display.reserve(static_cast<std::size_t>(book.Entries().Count()));
    model.BeginUpdate();
    for (const auto& entry : book.Entries()) {
      const TRecord& e = *entry;
      model.Add(e.SortText(keys, scSortByKeys), entry.get());
      display.push_back(e.DisplayText(keys));
    }
    model.EndUpdate();
    benchmark::DoNotOptimize(display.data());
    if (model.Count() != n) state.SkipWithError("lines missing");
  }
  state.SetComplexityN(n);
}

void BM_SearchThreeRules(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TBookData& book = Book(n);
  const TFilter* search = book.Filters().At(book.Filters().IndexOfName("Oxford customers"));
  if (!search || search->Rules().Count() != 3) {
    state.SkipWithError("no search");
    return;
  }
  std::vector<std::string> sortTexts;
  for (const auto& entry : book.Entries()) sortTexts.push_back(entry->SortText(book.DefaultKeys(), scSortByKeys));
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    int i = 0;
    for (const auto& entry : book.Entries())
      if (search->Matches(*entry, sortTexts[static_cast<std::size_t>(i++)])) ++matches;
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
  state.SetComplexityN(n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_LoadBook)->Apply(Sizes);
BENCHMARK(BM_SaveBook)->Apply(Sizes);
BENCHMARK(BM_IndexListTexts)->Apply(Sizes);
BENCHMARK(BM_SearchThreeRules)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksInWorkDir(argc, argv); }
