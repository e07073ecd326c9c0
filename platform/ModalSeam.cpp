#include "platform/ModalSeam.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <utility>

#include "core/UIServices.h"

namespace {

QPointer<QWidget> g_mainForm;
TModalHandler g_handler;
int g_depth = 0;

class TDepthGuard {
 public:
  TDepthGuard() { ++g_depth; }
  ~TDepthGuard() { --g_depth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;
};

// Ends a dialog that its handler left open, with the handler's answer r or, without one, as
// cancelled; answers r, or the dialog's own result when r is none.
int EndHandled(QDialog& dlg, const QPointer<QDialog>& alive, int r) {
  if (alive && dlg.isVisible()) {
    if (r != mrNone)
      dlg.done(r);
    else
      dlg.reject();
  }
  if (r == mrNone && alive) r = dlg.result();
  return r;
}

// The dialog shown without a modal loop: the handler works it, then it is ended if still open.
int RunHandled(QDialog& dlg, const TModalHandler& handler) {
  dlg.show();
  QPointer<QDialog> alive(&dlg);
  return EndHandled(dlg, alive, handler(dlg));
}

}  // namespace

int ExecModal(QDialog& dlg, TModalPlacement placement) {
  TDepthGuard depth;
  // A start-up splash stays on top of everything: it goes before a dialog that it would hide.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &dlg && w->isVisible() && w->windowType() == Qt::SplashScreen) w->hide();
  if (placement == TModalPlacement::OverMainForm) CentreOnMainForm(dlg);
  int r;
  if (g_handler) {
    const TModalHandler handler = g_handler;  // the handler may replace itself
    r = RunHandled(dlg, handler);
  } else {
    r = dlg.exec();
  }
  return r == QDialog::Rejected ? int(mrCancel) : r;
}

int ModalDepth() { return g_depth; }

void SetMainFormWidget(QWidget* mainForm) { g_mainForm = mainForm; }

QWidget* MainFormWidget() { return g_mainForm.data(); }

QRect CentredBounds(const QRect& mainForm, const QRect& screen, const QSize& form) {
  const int w = form.width();
  const int h = form.height();
  // C++ integer division truncates towards zero, as the placement rules ask.
  int left = mainForm.x() + mainForm.width() / 2 - w / 2;
  int top = mainForm.y() + mainForm.height() / 2 - h / 2;
  if (left < screen.x()) left = screen.x();
  if (left + w > screen.x() + screen.width()) left = screen.x() + screen.width() / 2 - w / 2;
  if (top < screen.y()) top = screen.y();
  if (top + h > screen.y() + screen.height()) top = screen.y() + screen.height() / 2 - h / 2;
  return QRect(left, top, w, h);
}

void CentreOnMainForm(QWidget& form) {
  QRect main;
  QScreen* screen = nullptr;
  if (QWidget* m = MainFormWidget()) {
    main = m->frameGeometry();
    screen = m->screen();
  } else {
    screen = QGuiApplication::primaryScreen();
    if (screen) main = screen->availableGeometry();
  }
  if (!screen) return;
  // Give the form the size that showing it would give it, so that it is placed by its real size.
  form.ensurePolished();
  if (!form.testAttribute(Qt::WA_Resized)) {
    form.adjustSize();
    form.setAttribute(Qt::WA_Resized, false);
  }
  const QRect bounds = CentredBounds(main, screen->geometry(), form.frameGeometry().size());
  form.move(bounds.topLeft());
}

TModalHandler SetModalHandler(TModalHandler handler) { return std::exchange(g_handler, std::move(handler)); }

// --- TModalScript ---------------------------------------------------------------------------

TModalScript::TModalScript() {
  previous_ = SetModalHandler([this](QDialog& dlg) { return Run(dlg); });
}

TModalScript::~TModalScript() { SetModalHandler(std::move(previous_)); }

void TModalScript::Answer(int result) {
  answers_.push_back([result](QDialog&) { return result; });
}

void TModalScript::Answer(std::function<int(QDialog&)> work) { answers_.push_back(std::move(work)); }

std::vector<QString> TModalScript::Names() const {
  std::vector<QString> names;
  names.reserve(asked.size());
  for (const Asked& a : asked) names.push_back(a.objectName);
  return names;
}

int TModalScript::Run(QDialog& dlg) {
  const std::size_t index = asked.size();
  asked.push_back({dlg.objectName(), QString::fromLatin1(dlg.metaObject()->className()), dlg.windowTitle(),
                   dlg.frameGeometry(), mrNone});
  std::function<int(QDialog&)> work;
  if (!answers_.empty()) {
    work = std::move(answers_.front());
    answers_.pop_front();
  }
  QPointer<QDialog> alive(&dlg);
  // End the dialog here so that the recorded result is the one ExecModal answers.
  const int r = EndHandled(dlg, alive, work ? work(dlg) : int(mrNone));
  asked[index].result = r == QDialog::Rejected ? int(mrCancel) : r;
  return r;
}
