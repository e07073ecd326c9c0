/*
 * Answers questions about the application through one replaceable object: an installed state if
 * there is one, otherwise a Qt-backed instance created on first use.
 */
#include "frame/ApplicationState.h"

#include <QApplication>
#include <QGuiApplication>

#include "frame/MainForm.h"

namespace {

class TQtApplicationState : public IApplicationState {
 public:
  bool IsActiveApplication() const override { return QGuiApplication::applicationState() == Qt::ApplicationActive; }
  QWidget* ActiveWindow() const override { return QApplication::activeWindow(); }
  void MinimiseApplication() override {
    if (MainForm) MainForm->showMinimized();
  }
};

IApplicationState* g_state = nullptr;

}  // namespace

IApplicationState& ApplicationState() {
  static TQtApplicationState qtState;
  return g_state ? *g_state : qtState;
}

// Only the pointer is kept, so an installed state must outlive its use here.
IApplicationState* SetApplicationState(IApplicationState* state) {
  IApplicationState* previous = g_state;
  g_state = state;
  return previous;
}
