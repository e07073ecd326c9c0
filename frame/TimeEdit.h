// A one-line edit for a time of day with a small up/down spin button inside its right edge. The
// user clicks or tabs into the hour, minute or AM/PM part and steps it with the spin button, or
// types a time; leaving the edit converts the text. Texts use the short time format ("t") and
// the time separator of the program's format settings; the AM/PM part is the text after the
// first space.
//
// TTimeEditState holds the rules on a text and its selection without any widget; TTimeEdit
// hands it the edit's text and selection before each step and shows what it answers.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <string>

#include "core/DateFormat.h"
#include "core/DateTime.h"

class QToolButton;

enum : int { tfHours = 0, tfMinutes = 1, tfAmPm = 2 };

class TTimeEditState {
 public:
  // Uses the program's format settings unless given others (which must outlive the state).
  explicit TTimeEditState(const TFormatSettings* settings = nullptr);

  // The edit as the widget has it: its text (Windows-1252) and selection (0-based start, length;
  // with no selection the start is the caret).
  std::string Text;
  int SelStart = 0;
  int SelLength = 0;

  // The time shown (0.0 with a value is midnight) and whether one was ever set.
  TDateTime Time = 0.0;
  bool HasValue = false;
  // The part selected: tfHours, tfMinutes or tfAmPm.
  int Field = tfHours;

  // Time, the value flag and the text ("t" format).
  void SetTime(TDateTime t);
  // Selects a part of the text (appending a time separator for the minutes or a space for the
  // AM/PM part when the text has none) and makes it the current part.
  void SelectField(int field);
  // The mouse button was released with the caret at `caret`.
  void MouseUp(int caret);
  // The edit got the focus.
  void Enter();
  // A typed character: true when it goes on into the text.
  bool KeyPress(char ch);
  // The edit lost the focus: converts the text. A text that is no time beeps, puts the text of
  // the previous time back and answers false (the edit takes the focus back).
  bool Exit();
  // Takes over the typed text as Exit does, then steps the current part by delta (+1 or -1)
  // and selects it again.
  void Step(int delta);
  // The edit was sized: shows `now` when no time was ever set.
  void Resized(TDateTime now);

  char TimeSeparator() const;

 private:
  const TFormatSettings& Settings() const;
  const TFormatSettings* settings_;
};

// The toolkit's small spin button: an up and a down arrow, each repeating while held.
class TSpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit TSpinButton(QWidget* parent = nullptr);

  std::function<void(QObject* sender)> OnUpClick;
  std::function<void(QObject* sender)> OnDownClick;

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

class TTimeEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TTimeEdit(QWidget* parent = nullptr);

  TSpinButton* Button;

  TDateTime Time() const { return state_.Time; }
  bool HasValue() const { return state_.HasValue; }
  int Field() const { return state_.Field; }
  void SetTime(TDateTime t);
  // The spin button's steps (+1 up, -1 down).
  void Step(int delta);

  // The exit notification, fired when the edit loses the focus before the text is converted.
  std::function<void(QObject* sender)> OnExit;

  const TTimeEditState& State() const { return state_; }

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void TakeState();
  void ShowState();
  // The exit notification and the conversion; false when the text was no time.
  bool ExitText();

  TTimeEditState state_;
};
