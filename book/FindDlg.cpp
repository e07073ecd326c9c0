/*
 * Asks for a text and searches the index list for it. Once the dialog is accepted, its controls
 * are written into the shared find rule, which is created on first use, and the direction goes
 * into the shared find state. FindEntry then searches by that rule and moves the selection to the
 * hit. Rule and direction outlive the dialog, so FindEntry can repeat a search without asking
 * again.
 */
#include "book/FindDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "book/Book.h"
#include "book/DialogParts.h"
#include "core/EntryFind.h"
#include "core/ProgramSettings.h"
#include "core/Search.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/FindReplaceDialog.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

TFindDlg::TFindDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindDlg"));
  setWindowTitle(QStringLiteral("Find Entry with Text"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* findRow = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(255);
  Edit1->setMinimumWidth(220);
  label->setBuddy(Edit1);
  findRow->addWidget(label);
  findRow->addWidget(Edit1, 1);
  left->addLayout(findRow);
  static const char* const kNames[4] = {"Whole", "Match", "D_Up", "D_Down"};
  const TFindOptions options = AddFindOptions(this, left, kNames);
  Whole = options.WholeWord;
  Match = options.MatchCase;
  D_Up = options.Up;
  D_Down = options.Down;
  outer->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  const TDialogButtons b = AddDialogButtons(*this, buttons, "FindNextBtn");
  b.OK->setText(QStringLiteral("&Find Next"));
  buttons->addStretch(1);
  outer->addLayout(buttons);
  connect(b.OK, &QPushButton::clicked, this, [this] { FindNextClick(); });
}

// A text of blanks alone is refused with a beep and the dialog stays open. Trimming serves this
// test only: the rule later gets the text as typed, so " Ann" keeps its leading blank.
void TFindDlg::FindNextClick() {
  if (Trim(ToAnsi(Edit1->text())).empty()) {
    Edit1->setFocus();
    MessageBeep();
    return;
  }
  accept();
}

bool FindEntry(TBook& book, bool next) {
  const TRule* rule = FindRule();
  if (!rule) return false;
  TIndexListModel& list = book.IndexList();
  const int line = FindListedEntry(list, *rule, list.ItemIndex(), EntryFindState().FindDownwards, next);
  // Without a hit the selection and the entry shown stay as they were.
  if (line < 0) return false;
  list.SetItemIndex(line);
  book.ListBoxChange();
  return true;
}

bool RunFindDialog(TBook& book) {
  TFindDlg dlg(&book);
  TEntryFindState& state = EntryFindState();
  dlg.Edit1->setText(FromAnsi(state.LastFindText));
  if (ExecModal(dlg) != mrOK) return true;
  if (!FindRule()) CreateFindRule();
  const std::string text = ToAnsi(dlg.Edit1->text());
  FindRule()->Set(-1, -1, true, text, dlg.Match->isChecked(), dlg.Whole->isChecked(), 0.0, 0.0);
  state.FindDownwards = dlg.D_Down->isChecked();
  // With `next` false the selected line itself can be the hit.
  const bool found = FindEntry(book, false);
  // A failed search clears the remembered text, so the dialog next opens with an empty edit,
  // although the rule still holds the text.
  state.LastFindText = found ? text : std::string();
  return found;
}
