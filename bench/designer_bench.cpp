// The page designer with large layouts: a per-layout file of 500 and of 5,000 body objects read
// into the designer window (BM_DesignerLoad: every object becomes a widget on the body panel) and
// written back (BM_DesignerSave), and every body object selected by a Shift-press on it
// (BM_DesignerShiftSelect). Ten times the objects should take at most about twelve times as long.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <map>
#include <memory>

#include "bench/BenchWorkDir.h"
#include "core/CommonText.h"
#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "core/PaperList.h"
#include "core/PrintLists.h"
#include "core/ProgramSettings.h"
#include "layout/LayoutDlg.h"
#include "layout/StretchHandle.h"

namespace {

// The print lists (kept loaded for the whole run) with an A4 listing and one layout per size.
TLayout* LayoutOf(int objects) {
  static std::map<int, TLayout*> layouts;
  if (auto found = layouts.find(objects); found != layouts.end()) return found->second;
  static TPaper* paper = [] {
    Options().ConfigDirectory = WorkDir();
    SetScreenPixelsPerInch(96, 96);
    SetPrinterMarginsSource([](const std::string&, const TPaper&, bool) { return TPrinterMarginsMM{}; });
    LoadPrintLists();
    TPaper* p = AddPaper("A4 listing", ptListing);
    p->Units = puMillimetres;
    p->WinPaper = 9;
    p->SheetWidth = 210, p->SheetHeight = 297;
    if (!SavePaperList()) std::abort();
    return p;
  }();
  TLayout* layout = AddLayout("Objects " + std::to_string(objects), 1);
  layout->PaperId = paper->Id;
  TLayoutSections sections;
  for (int i = 0; i < objects; ++i) {
    auto o = CreateLayoutObject(i % 2 ? okDataField : okStaticText, 1, "Surname", 2, false, 0);
    o->Left = (i % 20) * 9.5, o->Top = (i / 20 % 50) * 5.5, o->Width = 9, o->Height = 5;
    sections[lsBody].push_back(std::move(o));
  }
  if (!SaveLayoutObjects(layout->Id, sections) || !SaveLayoutList()) std::abort();
  layouts[objects] = layout;
  return layout;
}

TLayoutDlg& Designer() {
  static std::unique_ptr<TLayoutDlg> dlg = [] {
    auto d = std::make_unique<TLayoutDlg>(nullptr, nullptr);
    d->resize(1000, 800);
    return d;
  }();
  return *dlg;
}

void BM_DesignerLoad(benchmark::State& state) {
  TLayout* layout = LayoutOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Designer().OpenLayout(layout);
    // What the event loop does after a load, before the next one.
    QCoreApplication::sendPostedEvents();
    if (Designer().SectionObjects(0).size() != static_cast<std::size_t>(state.range(0)))
      state.SkipWithError("objects missing");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DesignerSave(benchmark::State& state) {
  TLayout* layout = LayoutOf(static_cast<int>(state.range(0)));
  Designer().OpenLayout(layout);
  for (auto _ : state)
    if (!Designer().SaveBtnClick()) state.SkipWithError("the save failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DesignerShiftSelect(benchmark::State& state) {
  TLayout* layout = LayoutOf(static_cast<int>(state.range(0)));
  Designer().OpenLayout(layout);
  const std::vector<TLayoutObjectView*> objects = Designer().SectionObjects(0);
  for (auto _ : state) {
    Designer().SectionHandle(0)->Detach();
    for (TLayoutObjectView* view : objects) {
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), view->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                        Qt::LeftButton, Qt::ShiftModifier);
      QCoreApplication::sendEvent(view, &press);
    }
    if (Designer().SectionHandle(0)->Count() != state.range(0)) state.SkipWithError("objects not selected");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_DesignerLoad)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignerSave)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignerShiftSelect)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("XDG_CONFIG_HOME", WorkDir().c_str(), 1);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int result = RunBenchmarksInWorkDir(argc, argv);
  return result;
}
