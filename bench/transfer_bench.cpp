// The CSV export of generated books of 10,000 and 100,000 entries through the default entries
// template, and the import of those files into an empty book through the default book import
// template (the whole import: lines split, fields joined, entries stored). After the runs the
// same files are written and read by python3's csv module (bench/csv_reference.py) as the
// reference: its writer writing the same rows, its reader merely splitting them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchWorkDir.h"
#include "core/BookData.h"
#include "core/CsvExport.h"
#include "core/CsvImport.h"
#include "core/ExportTemplates.h"
#include "core/ImportTemplates.h"
#include "core/Record.h"
#include "core/RecordSelection.h"
#include "core/tests/support/SampleBook.h"

namespace {

TBookData& Book(int n) {
  static std::map<int, std::unique_ptr<TBookData>> books;
  auto& book = books[n];
  if (!book) book = sample_book::MakeBook(WorkDir() + "/book-" + std::to_string(n) + ".adr", n);
  return *book;
}

std::string CsvFile(int n) { return WorkDir() + "/entries-" + std::to_string(n) + ".csv"; }

const TExport& EntriesTemplate() {
  static const auto list = DefaultExportTemplates();
  return *list->At(0);
}

// The export of n entries, written once for the import.
const std::string& ExportedFile(int n) {
  static std::map<int, std::string> files;
  auto it = files.find(n);
  if (it != files.end()) return it->second;
  BuildRecordSelection(Book(n), psAllEntries, pdEntries, -1, nullptr);
  ExportEntries(Book(n), psAllEntries, CsvFile(n), nullptr, EntriesTemplate(), nullptr, kExportFirstAddress);
  FreeRecordSelection();
  return files.emplace(n, CsvFile(n)).first->second;
}

void BM_ExportEntries(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TBookData& book = Book(n);
  const std::string file = WorkDir() + "/out-" + std::to_string(n) + ".csv";
  BuildRecordSelection(book, psAllEntries, pdEntries, -1, nullptr);
  for (auto _ : state)
    ExportEntries(book, psAllEntries, file, nullptr, EntriesTemplate(), nullptr, kExportFirstAddress);
  FreeRecordSelection();
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ExportEntries)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_ImportIntoBook(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& file = ExportedFile(n);
  static const auto imports = DefaultImportTemplates();
  for (auto _ : state) {
    state.PauseTiming();
    auto book = std::make_unique<TBookData>(WorkDir() + "/import.adr");
    state.ResumeTiming();
    ImportIntoBook(*book, file, *imports->At(0), nullptr);
    state.PauseTiming();
    if (book->Entries().Count() != n) state.SkipWithError("not every line was imported");
    book.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ImportIntoBook)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  setenv("XDG_CONFIG_HOME", WorkDir().c_str(), 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The reference on the same rows.
  std::fflush(stdout);
  const std::string command = std::string("python3 '") + QDX_SOURCE_DIR + "/bench/csv_reference.py' '" +
                              ExportedFile(10000) + "' '" + ExportedFile(100000) + "'";
  const int status = std::system(command.c_str());
  std::filesystem::remove_all(WorkDir());
  return status == 0 ? 0 : 1;
}
