// The book window's menus and the switch of the active window, over a book of 100 and one of
// 100,000 entries: the same time whatever the book's size, since the enabling reads the counts
// the book keeps and the merge of the menu bar touches only the menus.
//
// BM_BookMenuOpen opens each of the book window's menus in turn (their enabling as they open);
// BM_SwitchActiveBook makes the book the active window and then another one (the merged menu
// bar, the Alt letters, the tool-bar page and the window's own activation work).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <map>
#include <memory>

#include "bench/BenchWorkDir.h"
#include "book/Book.h"
#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/tests/support/SampleBook.h"
#include "frame/MainForm.h"

namespace {

std::unique_ptr<TMainForm> g_form;

TMainForm& Form() {
  if (!g_form) {
    RegisterBookWindow();
    g_form = std::make_unique<TMainForm>();
    g_form->show();
    QCoreApplication::processEvents();
  }
  return *g_form;
}

// A book window on a saved book of n entries, opened once.
TBook& BookOf(int n) {
  static std::map<int, TBook*> books;
  TBook*& book = books[n];
  if (!book) {
    const std::string path = WorkDir() + "/menu" + std::to_string(n) + ".ADR";
    auto data = sample_book::MakeBook(path, n);
    if (!SaveBook(*data, false)) std::abort();
    book = dynamic_cast<TBook*>(Form().OpenBookWindow(path, true, false));
    if (!book) std::abort();
    QCoreApplication::processEvents();
  }
  return *book;
}

void BM_BookMenuOpen(benchmark::State& state) {
  TBook& book = BookOf(static_cast<int>(state.range(0)));
  ActivateChild(book);
  for (auto _ : state) {
    for (QMenu* menu : book.ChildMenus()) emit menu->aboutToShow();
    emit book.ListboxPopUp->aboutToShow();
  }
}
BENCHMARK(BM_BookMenuOpen)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SwitchActiveBook(benchmark::State& state) {
  TBook& other = BookOf(10);
  TBook& book = BookOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ActivateChild(book);
    ActivateChild(other);
  }
}
BENCHMARK(BM_SwitchActiveBook)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("XDG_CONFIG_HOME", WorkDir().c_str(), 1);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int result = RunBenchmarksInWorkDir(argc, argv);
  g_form.reset();
  return result;
}
