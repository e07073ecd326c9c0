// The main window's find and replace dialogs (FindDialog1, ReplaceDialog1): non-modal dialogs
// with the text to find (and the replacement), "Match whole word only", "Match case" and the
// direction, whose buttons send their events to the active book window. Qt has no such
// dialogs, so these are the program's own.
//
// The dialogs belong to the main window while it exists (one each for the program); the events
// go to the active MDI child when it is a book window (IFindReplaceTarget) and nowhere while
// another kind of window or none is active. Without a main window they go to the window that
// opened the dialog last.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

class QBoxLayout;
class QGroupBox;
class TFindReplaceDialog;

// The options row that both find dialogs of the program show: "Match &whole word only" and
// "Match &case" beside the group "Direction" with "&Up" and "&Down" (chosen), added to the
// layout with the given object names (whole word, match case, up, down).
struct TFindOptions {
  QCheckBox* WholeWord;
  QCheckBox* MatchCase;
  QGroupBox* Direction;
  QRadioButton* Up;
  QRadioButton* Down;
};
TFindOptions AddFindOptions(QWidget* parent, QBoxLayout* layout, const char* const (&names)[4]);

// A window that searches (and replaces) on the dialogs' events.
class IFindReplaceTarget {
 public:
  virtual ~IFindReplaceTarget() = default;
  // "Find Next" of either dialog.
  virtual void FindEvent(TFindReplaceDialog& dialog) = 0;
  // "Replace" or "Replace All" of the replace dialog (ReplaceAllPressed tells which).
  virtual void ReplaceEvent(TFindReplaceDialog& dialog) = 0;
};

class TFindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  TFindReplaceDialog(bool replace, QWidget* parent);

  bool IsReplace() const { return replace_; }
  QString FindText() const { return FindEdit->text(); }
  QString ReplaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }
  bool MatchCase() const { return MatchCaseBox->isChecked(); }
  bool WholeWord() const { return WholeWordBox->isChecked(); }
  bool Down() const { return !UpBtn->isChecked(); }
  bool ReplaceAllPressed() const { return replaceAll_; }

  // Shows the dialog (not modal) and raises it; events then go to the active child, or to
  // `opener` when the active child takes none.
  void Open(QWidget* opener);

  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit = nullptr;
  QCheckBox* WholeWordBox;
  QCheckBox* MatchCaseBox;
  QRadioButton* UpBtn;
  QRadioButton* DownBtn;
  QPushButton* FindNextBtn;
  QPushButton* ReplaceBtn = nullptr;
  QPushButton* ReplaceAllBtn = nullptr;
  QPushButton* CancelBtn;

 private:
  IFindReplaceTarget* Target() const;
  void Send(bool replaceEvent, bool all);
  void UpdateButtons();

  bool replace_;
  bool replaceAll_ = false;
  QPointer<QWidget> opener_;
};

// The program's two dialogs (made on first use, owned by the main window when there is one).
TFindReplaceDialog& FindDialog1();
TFindReplaceDialog& ReplaceDialog1();
// Hides the replace dialog when it is open.
void CloseReplaceDialog();
