/*
 * Builds the find and the replace dialog from one class and passes their button presses to the
 * window that should search. A click runs Send, which notes whether all matches are wanted, asks
 * Target for the receiver and calls it with the dialog itself, so the receiver reads the text and
 * options back through the dialog. Two static guarded pointers, one for each kind, hold the
 * dialogs between uses. Cancel only hides a dialog, so its text and options are still there when
 * Open shows it again.
 */
#include "frame/FindReplaceDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "frame/MainForm.h"
#include "platform/ModalSeam.h"

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  // Buttons in a QDialog are auto-default otherwise: a focused Cancel would take Enter for itself,
  // where now Enter stays with Find Next.
  b->setAutoDefault(false);
  return b;
}

// The pointer turns null when the main window destroys its dialog, and Dialog then builds a new
// one instead of using a dead object.
QPointer<TFindReplaceDialog>& Slot(bool replace) {
  static QPointer<TFindReplaceDialog> find, rep;
  return replace ? rep : find;
}

TFindReplaceDialog& Dialog(bool replace) {
  QPointer<TFindReplaceDialog>& slot = Slot(replace);
  if (!slot) slot = new TFindReplaceDialog(replace, MainFormWidget());
  return *slot;
}

QRadioButton* Radio(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
  auto* b = new QRadioButton(text, parent);
  b->setObjectName(QLatin1String(name));
  layout->addWidget(b);
  return b;
}

}  // namespace

TFindOptions AddFindOptions(QWidget* parent, QBoxLayout* layout, const char* const (&names)[4]) {
  TFindOptions o;
  auto* row = new QHBoxLayout;
  auto* boxes = new QVBoxLayout;
  o.WholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), parent);
  o.WholeWord->setObjectName(QLatin1String(names[0]));
  o.MatchCase = new QCheckBox(QStringLiteral("Match &case"), parent);
  o.MatchCase->setObjectName(QLatin1String(names[1]));
  boxes->addWidget(o.WholeWord);
  boxes->addWidget(o.MatchCase);
  row->addLayout(boxes);
  o.Direction = new QGroupBox(QStringLiteral("Direction"), parent);
  auto* dirRow = new QHBoxLayout(o.Direction);
  o.Up = Radio(o.Direction, dirRow, names[2], QStringLiteral("&Up"));
  o.Down = Radio(o.Direction, dirRow, names[3], QStringLiteral("&Down"));
  // The radio buttons exclude each other because they share the group box as parent, so this also
  // keeps Up unchecked.
  o.Down->setChecked(true);
  row->addWidget(o.Direction);
  layout->addLayout(row);
  return o;
}

TFindReplaceDialog::TFindReplaceDialog(bool replace, QWidget* parent) : QDialog(parent), replace_(replace) {
  setObjectName(QLatin1String(replace ? "ReplaceDialog1" : "FindDialog1"));
  setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
  setModal(false);
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* grid = new QGridLayout;
  auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  FindEdit = new QLineEdit(this);
  FindEdit->setObjectName(QStringLiteral("FindEdit"));
  FindEdit->setMinimumWidth(220);
  findLabel->setBuddy(FindEdit);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(FindEdit, 0, 1);
  if (replace) {
    auto* repLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    ReplaceEdit = new QLineEdit(this);
    ReplaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
    repLabel->setBuddy(ReplaceEdit);
    grid->addWidget(repLabel, 1, 0);
    grid->addWidget(ReplaceEdit, 1, 1);
  }
  left->addLayout(grid);
  static const char* const kNames[4] = {"WholeWordBox", "MatchCaseBox", "UpBtn", "DownBtn"};
  const TFindOptions options = AddFindOptions(this, left, kNames);
  WholeWordBox = options.WholeWord;
  MatchCaseBox = options.MatchCase;
  UpBtn = options.Up;
  DownBtn = options.Down;
  // Down stays checked in the hidden group, so Down() answers true for the replace dialog.
  QGroupBox* direction = options.Direction;
  // The replace dialog searches downwards, as the desktop's replace dialogs do.
  if (replace) direction->hide();
  left->addStretch(1);
  outer->addLayout(left, 1);

  auto* buttons = new QVBoxLayout;
  FindNextBtn = Button(this, "FindNextBtn", QStringLiteral("&Find Next"));
  FindNextBtn->setDefault(true);
  buttons->addWidget(FindNextBtn);
  connect(FindNextBtn, &QPushButton::clicked, this, [this] { Send(false, false); });
  if (replace) {
    ReplaceBtn = Button(this, "ReplaceBtn", QStringLiteral("&Replace"));
    ReplaceAllBtn = Button(this, "ReplaceAllBtn", QStringLiteral("Replace &All"));
    buttons->addWidget(ReplaceBtn);
    buttons->addWidget(ReplaceAllBtn);
    connect(ReplaceBtn, &QPushButton::clicked, this, [this] { Send(true, false); });
    connect(ReplaceAllBtn, &QPushButton::clicked, this, [this] { Send(true, true); });
  }
  CancelBtn = Button(this, "CancelBtn", QStringLiteral("Cancel"));
  buttons->addWidget(CancelBtn);
  buttons->addStretch(1);
  outer->addLayout(buttons);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::hide);
  connect(FindEdit, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  // textChanged has not fired for the empty field, so the buttons need this first call to start
  // disabled.
  UpdateButtons();
}

void TFindReplaceDialog::UpdateButtons() {
  const bool any = !FindEdit->text().isEmpty();
  FindNextBtn->setEnabled(any);
  if (ReplaceBtn) ReplaceBtn->setEnabled(any);
  if (ReplaceAllBtn) ReplaceAllBtn->setEnabled(any);
}

void TFindReplaceDialog::Open(QWidget* opener) {
  opener_ = opener;
  show();
  raise();
  activateWindow();
  FindEdit->setFocus();
  // The old text is selected, so typing replaces it.
  FindEdit->selectAll();
}

IFindReplaceTarget* TFindReplaceDialog::Target() const {
  // Inside the main window only the active book window searches; a window of another kind (or
  // none) gets nothing, even when a book opened the dialog.
  if (!MainForm) return dynamic_cast<IFindReplaceTarget*>(opener_.data());
  IMdiChild* child = MainForm->ActiveMdiChild();
  if (!child || child->ChildKind() != TChildKind::Book) return nullptr;
  // A cross-cast from the widget to the interface: it gives null when the widget's class does not
  // implement the interface, and Send then drops the event.
  return dynamic_cast<IFindReplaceTarget*>(child->ChildWidget());
}

void TFindReplaceDialog::Send(bool replaceEvent, bool all) {
  // Set before the event goes out, because the receiver asks ReplaceAllPressed while it handles
  // it; Find Next sets it back to false.
  replaceAll_ = all;
  IFindReplaceTarget* target = Target();
  if (!target) return;
  if (replaceEvent)
    target->ReplaceEvent(*this);
  else
    target->FindEvent(*this);
}

TFindReplaceDialog& FindDialog1() { return Dialog(false); }
TFindReplaceDialog& ReplaceDialog1() { return Dialog(true); }

void CloseReplaceDialog() {
  // Asks Slot and not Dialog, so that no dialog is built merely to be hidden.
  if (TFindReplaceDialog* d = Slot(true)) d->hide();
}
