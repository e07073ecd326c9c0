// The one entry point through which every modal dialog of the program is shown, and the
// placement of dialogs over the main window.
//
// ExecModal answers the dialog's modal result as the program counts them (core/UIServices.h:
// mrOK 1, mrCancel 2, ... mrNo 7). A dialog that was rejected (QDialog::reject, Esc on a plain
// QDialog, the close box) answers mrCancel; QDialog::Accepted is mrOK.
//
// Tests replace the modal loop with a handler (TModalScript below), which receives the dialog
// after it was placed and shown (so its show handlers have run), may set its fields or click its
// buttons, and answers a modal result; nothing waits for a user and nothing needs a display.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

// Where ExecModal puts a dialog before showing it.
enum class TModalPlacement {
  OverMainForm,  // CentreOnMainForm: every dialog but the about box
  AsPlaced,      // the dialog keeps the position it gave itself (the about box)
};

// Places the dialog (CentreOnMainForm unless told otherwise), shows it modally and answers its
// modal result. The dialog is not freed; its creator frees it.
int ExecModal(QDialog& dlg, TModalPlacement placement = TModalPlacement::OverMainForm);

// How many dialogs ExecModal is showing at this moment (nested dialogs count each); the periodic
// scans of the main window do not run while it is above 0.
int ModalDepth();

// The main window that dialogs are centred over; nullptr (the default) centres them on the
// screen's available area. The registration is cleared when the widget is destroyed.
void SetMainFormWidget(QWidget* mainForm);
QWidget* MainFormWidget();

// The bounds that CentreOnMainForm gives a form of outer size `form`, with `mainForm` the main
// window's outer bounds and `screen` the screen's bounds (all in desktop coordinates):
// 1. left = M.left + M.width / 2 - W / 2, top = M.top + M.height / 2 - H / 2;
// 2. a left before the screen's left edge becomes that edge; then, if the form reaches past the
//    screen's right edge, left = S.left + S.width / 2 - W / 2 (centred on the screen, which may
//    put it before the left edge when the form is wider than the screen);
// 3. the same for top and height.
// Divisions truncate towards zero. The size is unchanged.
QRect CentredBounds(const QRect& mainForm, const QRect& screen, const QSize& form);

// Moves a top-level form that is about to be shown to CentredBounds over the registered main
// window on the main window's screen (without one: over the primary screen's available area).
void CentreOnMainForm(QWidget& form);

// How ExecModal shows dialogs; an empty handler is the real modal loop.
using TModalHandler = std::function<int(QDialog&)>;
// Installs a handler and answers the one it replaces.
TModalHandler SetModalHandler(TModalHandler handler);

// A test double for the modal loop: installs itself for its lifetime (restoring the previous
// handler afterwards), records every dialog that was asked and answers from a script.
//
// Each answer is either a modal result or a function that works the dialog (sets fields, clicks
// buttons, sends keys) and answers a result. After the answer the dialog is ended with that
// result if it is still open; an answer of mrNone (0) ends an open dialog through reject() and
// otherwise takes the result the dialog ended with. Without a scripted answer a dialog is
// rejected (mrCancel) - the same as the user closing it.
class TModalScript {
 public:
  struct Asked {
    QString objectName;
    QString className;
    QString title;
    QRect bounds;  // the outer bounds the dialog was shown with
    int result;    // what ExecModal answered
  };

  TModalScript();
  ~TModalScript();
  TModalScript(const TModalScript&) = delete;
  TModalScript& operator=(const TModalScript&) = delete;

  void Answer(int result);
  void Answer(std::function<int(QDialog&)> work);

  // The object names of the dialogs asked so far, in order.
  std::vector<QString> Names() const;

  std::vector<Asked> asked;

 private:
  int Run(QDialog& dlg);

  std::deque<std::function<int(QDialog&)>> answers_;
  TModalHandler previous_;
};
