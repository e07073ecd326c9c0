// The program's message dialog: a title and icon for the message kind, a heading from the
// string table, the text, and one of six button sets. Shown by ShowMessageDlg
// (platform/QtUIServices.h) through ExecModal.
#pragma once

#include <QDialog>
#include <string>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

class TErrorDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TErrorDlg(QWidget* parent = nullptr);
  ~TErrorDlg() override;

  // Stores the four values that the dialog shows when it is shown: heading string number,
  // text (cut at 255 characters), kind 0-4 and button set 0-5.
  void SetMessage(int heading, const std::string& text, int kind, int buttons);

  int Kind = 0;
  int Heading = 0;
  std::string Text;
  int Buttons = 0;
  // The screen cursor that was set when the dialog was shown; put back when it closes.
  int SavedCursor = 0;

  QGroupBox* GroupBox1;
  QLabel* ErrIcon;
  QLabel* Err1;
  QGroupBox* GroupBox2;
  QLabel* Err2;
  QLabel* ErrText;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;

  // The button that Esc presses in the current set (nullptr: Esc does nothing).
  QPushButton* CancelButton() const { return cancelButton_; }
  // The modal result that a button gives in the current set.
  int ButtonResult(const QPushButton* button) const;

  // Every way of ending the dialog passes here: the saved cursor is put back.
  void done(int result) override;
  // The close box (and reject()) ends the dialog with Cancel (2).
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void FormCloseQuery();
  QPushButton* ButtonAt(int index) const;

  QPushButton* cancelButton_ = nullptr;
  int results_[4] = {0, 0, 0, 5};  // Button2 .. Button5
  bool cursorSaved_ = false;
};
