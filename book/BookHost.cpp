/*
 * Carries the calls of the book windows to the main window, finding panels and buttons by object
 * name on each call instead of keeping pointers to them. While MainForm is null, commands do
 * nothing and queries fall back to a neutral answer. BookHost() prefers the host in g_host and
 * otherwise uses the static main-window one, so a caller should ask again rather than hold the
 * reference across a SetBookHost call.
 */
#include "book/BookHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <utility>

#include "core/FileNames.h"
#include "frame/MainForm.h"
#include "frame/ProgramFlags.h"

namespace {

// The main window's status panels and tool buttons.
class TMainFormBookHost : public IBookHost {
 public:
  void SetStatusText(const char* panel, const QString& text, const QColor& colour) override {
    if (TStatusPanel* p = Panel(panel)) {
      p->setText(text);
      QPalette pal = p->palette();
      pal.setColor(QPalette::WindowText, colour);
      p->setPalette(pal);
    }
  }
  void ShowIndicator(const char* panel, bool visible) override {
    if (TStatusPanel* p = Panel(panel)) p->setVisible(visible);
  }
  void EnableToolButton(const char* name, bool enabled) override {
    if (!MainForm) return;
    if (auto* b = MainForm->findChild<QAbstractButton*>(QLatin1String(name))) b->setEnabled(enabled);
  }
  void RestoreStatusPage() override {
    if (MainForm) MainForm->RestoreStatusPage();
  }
  QFont ScreenFont() const override { return MainForm ? MainForm->ScreenFont() : QApplication::font(); }
  // Without a main window nothing can block a close, hence true.
  bool CloseBlockingWindows() override { return MainForm ? MainForm->CloseBlockingWindows() : true; }
  bool IsFileOpenElsewhere(const std::string& fileName, const QWidget* except) const override {
    if (!MainForm) return false;
    for (IMdiChild* child : MainForm->MdiChildren()) {
      // The asking window is passed over, or it would find its own file.
      if (!child || child->ChildWidget() == except) continue;
      if (child->ChildKind() != TChildKind::Book && child->ChildKind() != TChildKind::Diary) continue;
      // Another name of the same file (a link) counts as the file.
      if (child->ChildFileName() == fileName || SameFile(child->ChildFileName(), fileName)) return true;
    }
    return false;
  }
  std::string NormalisedFileName(const std::string& fileName) const override { return NormaliseFileName(fileName); }
  bool MainMinimised() const override { return MainForm && MainForm->isMinimized(); }
  void RestoreApplication() override {
    if (MainForm) MainForm->showNormal();
  }
  void BringMainToFront() override {
    if (!MainForm) return;
    MainForm->raise();
    MainForm->activateWindow();
  }

 private:
  static TStatusPanel* Panel(const char* name) {
    if (!MainForm) return nullptr;
    return MainForm->findChild<TStatusPanel*>(QLatin1String(name));
  }
};

IBookHost* g_host = nullptr;

}  // namespace

IBookHost& BookHost() {
  static TMainFormBookHost mainFormHost;
  return g_host ? *g_host : mainFormHost;
}

// Passing the answer back later undoes the change, even when it is nullptr. Only the pointer is
// held, so the host must live as long as it is installed.
IBookHost* SetBookHost(IBookHost* host) { return std::exchange(g_host, host); }

TBookWindowHooks& BookWindowHooks() {
  static TBookWindowHooks hooks;
  return hooks;
}
