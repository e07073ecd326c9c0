/*
 * Answers the data core's user-interface requests with Qt calls, through one static object that
 * InstallQtUIServices registers. Message dialogs run modally and hand back their result. The
 * cursor is kept as a number beside the override cursor it may cause, and progress texts go to
 * whichever status bar host is registered at that moment.
 */
#include "platform/QtUIServices.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

#include "platform/ErrorDlg.h"
#include "platform/ModalSeam.h"
#include "platform/StatusBarHost.h"
#include "platform/TextCodec.h"

int TQtUIServices::ShowMessageDlg(int heading, const std::string& text, int kind, int buttons) {
  // Owned by the window in front, so that it stands over a dialog that asks it.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (!owner) owner = MainFormWidget();
  QPointer<TErrorDlg> dlg = new TErrorDlg(owner);
  // Freed on every way out, also when showing it raises.
  struct TFree {
    // A QPointer turns null when the owner deletes the dialog first; the delete below then does
    // nothing.
    QPointer<TErrorDlg>& dlg;
    ~TFree() { delete dlg.data(); }
  } free{dlg};
  dlg->SetMessage(heading, text, kind, buttons);
  return ExecModal(*dlg);
}

void TQtUIServices::Beep() { QApplication::beep(); }

int TQtUIServices::ScreenCursor() const { return cursor_; }

void TQtUIServices::SetScreenCursor(int cursor) {
  cursor_ = cursor;
  if (cursor == crHourGlass) {
    // At most one override is pushed: a second hourglass changes it, so a single restore undoes
    // it.
    if (overridden_)
      QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
      QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    overridden_ = true;
  } else if (overridden_) {
    QApplication::restoreOverrideCursor();
    overridden_ = false;
  }
}

void TQtUIServices::ShowProgressStatus(const std::string& text) {
  if (IStatusBarHost* host = StatusBarHost()) host->ShowProgressText(FromAnsi(text));
}

void TQtUIServices::RestoreStatusPage() {
  if (IStatusBarHost* host = StatusBarHost()) host->RestoreStatusPage();
}

void InstallQtUIServices() {
  static TQtUIServices services;
  SetUIServices(&services);
}
