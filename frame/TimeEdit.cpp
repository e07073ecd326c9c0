/*
 * Edits a time of day as text whose hour, minute and AM/PM parts are selected, typed over or
 * stepped. The rules work on a plain state object; the widget's event handlers copy text and
 * selection into it with TakeState, call one rule, and write the result back with ShowState. A
 * handler that skips the first copy would work on stale text. Time holds the last value that
 * converted, and a failed conversion falls back to it.
 */
#include "frame/TimeEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "core/UIServices.h"
#include "platform/TextCodec.h"

// ---------------------------------------------------------------------------------------------
// State

namespace {

// 1-based position of the first c in s, 0 when there is none.
int Pos(char c, const std::string& s) {
  // The 1-based result doubles as the 0-based index just after the character, which is how
  // SelectField uses it for a selection start.
  const auto at = s.find(c);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

TTimeEditState::TTimeEditState(const TFormatSettings* settings) : settings_(settings) {}

const TFormatSettings& TTimeEditState::Settings() const { return settings_ ? *settings_ : FormatSettings(); }

char TTimeEditState::TimeSeparator() const { return Settings().TimeSeparator; }

void TTimeEditState::SetTime(TDateTime t) {
  Time = t;
  HasValue = true;
  Text = FormatDateTime("t", t, Settings());
  SelStart = 0;
  SelLength = 0;
}

// In "10:30 PM" the separator is at 3 and the space at 6, so the hours select start 0 length 2,
// the minutes start 3 length 2, and AM/PM start 6 length 2. An unknown field leaves the text, the
// selection and Field as they were.
void TTimeEditState::SelectField(int field) {
  const char sep = TimeSeparator();
  const int size = static_cast<int>(Text.size());
  switch (field) {
    case tfHours: {
      const int length = Pos(sep, Text) - 1;
      SelStart = 0;
      // Without a separator, or with nothing before it, the whole text is selected.
      SelLength = length > 0 ? length : size;
      break;
    }
    case tfMinutes: {
      int p = Pos(sep, Text);
      if (p == 0) {
        Text += sep;
        p = static_cast<int>(Text.size());
      }
      SelStart = p;
      const int s = Pos(' ', Text);
      // When the space comes before the minutes or right at their start, as in "10: PM", there is
      // no minute text to measure and the selection runs to the end of the text.
      if (s == 0 || SelStart >= s - 1)
        SelLength = static_cast<int>(Text.size()) - SelStart;
      else
        SelLength = s - 1 - SelStart;
      break;
    }
    case tfAmPm: {
      int s = Pos(' ', Text);
      if (s == 0) {
        Text += ' ';
        s = static_cast<int>(Text.size());
      }
      SelStart = s;
      SelLength = std::min(2, static_cast<int>(Text.size()) - s);
      break;
    }
    default: return;
  }
  Field = field;
}

// For "10:30 PM", carets 0 to 3 pick the hours, 4 to 6 the minutes and 7 or more AM/PM. A caret
// directly behind the separator therefore still counts as hours.
void TTimeEditState::MouseUp(int caret) {
  const int p = Pos(TimeSeparator(), Text);
  const int s = Pos(' ', Text);
  if (caret <= p)
    SelectField(tfHours);
  else if (s > 0 && s < caret)
    SelectField(tfAmPm);
  else
    SelectField(tfMinutes);
}

void TTimeEditState::Enter() { SelectField(tfHours); }

bool TTimeEditState::KeyPress(char ch) {
  if (ch == '\b') return true;
  if (ch == TimeSeparator()) {
    // The separator and the space act as jump keys: they move the selection and are not typed
    // themselves.
    SelectField(tfMinutes);
    return false;
  }
  if (ch == ' ') {
    SelectField(tfAmPm);
    return false;
  }
  if (ch >= '0' && ch <= '9') return true;
  switch (ch) {
    case 'A':
    case 'a':
    case 'M':
    case 'm':
    case 'P':
    case 'p':
      // Only the first letter selects the part, so that it replaces the old marker; a second
      // letter, such as the M of PM, must find the selection left alone to be added behind it.
      if (Field != tfAmPm) SelectField(tfAmPm);
      return true;
    default: return false;
  }
}

bool TTimeEditState::Exit() {
  TDateTime t = 0.0;
  if (TryStrToTime(Text, t, Settings())) {
    // Setting the time also rewrites the text in the standard format, whatever way it was typed.
    SetTime(t);
    return true;
  }
  MessageBeep();
  Text = HasValue ? FormatDateTime("t", Time, Settings()) : std::string();
  SelStart = 0;
  SelLength = 0;
  return false;
}

void TTimeEditState::Step(int delta) {
  // The result is ignored: a text that does not convert beeps, and the step then starts from the
  // previous Time, 0.0 if none was set.
  Exit();
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(Time, h, m, s, ms);
  switch (Field) {
    case tfHours: h += delta; break;
    case tfMinutes: m += delta; break;
    case tfAmPm: h += 12 * delta; break;
    default: break;
  }
  // Minutes carry into the hour before the hour wraps: 23:59 plus a minute becomes 24:00 and then
  // 00:00. Downwards, 00:00 less a minute becomes hour -1, minute 59, and then 23:59. The date is
  // not involved, and seconds are dropped.
  if (m >= 60) {
    m -= 60;
    h += 1;
  }
  if (h > 23) h -= 24;
  if (m < 0) {
    m += 60;
    h -= 1;
  }
  if (h < 0) h += 24;
  SetTime(EncodeTime(h, m, 0, 0));
  // SetTime has reset the selection, so the part is selected again and the next step hits the same
  // one.
  SelectField(Field);
}

void TTimeEditState::Resized(TDateTime now) {
  if (!HasValue) SetTime(now);
}

// ---------------------------------------------------------------------------------------------
// Spin button

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::NoFocus);
  up_->setObjectName(QStringLiteral("UpButton"));
  down_->setObjectName(QStringLiteral("DownButton"));
  for (QToolButton* b : {up_, down_}) {
    // A button that took the focus on a click would make the edit lose it and run its exit
    // conversion.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(100);
    b->setAutoRaise(false);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] {
    if (OnUpClick) OnUpClick(this);
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    if (OnDownClick) OnDownClick(this);
  });
}

void TSpinButton::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // With an odd height the lower button gets the extra pixel: 21 splits into 10 and 11.
  const int upHeight = height() / 2;
  up_->setGeometry(0, 0, width(), upHeight);
  down_->setGeometry(0, upHeight, width(), height() - upHeight);
}

// ---------------------------------------------------------------------------------------------
// Edit

TTimeEdit::TTimeEdit(QWidget* parent) : QLineEdit(parent), Button(new TSpinButton(this)) {
  Button->setObjectName(QStringLiteral("Button"));
  Button->OnUpClick = [this](QObject*) { Step(+1); };
  Button->OnDownClick = [this](QObject*) { Step(-1); };
  Button->show();
}

void TTimeEdit::TakeState() {
  state_.Text = ToAnsi(text());
  state_.SelStart = hasSelectedText() ? selectionStart() : cursorPosition();
  state_.SelLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

void TTimeEdit::ShowState() {
  const QString shown = FromAnsi(state_.Text);
  // QLineEdit::setText clears the undo history and moves the cursor, so it is called only for a
  // real change.
  if (shown != text()) setText(shown);
  setSelection(state_.SelStart, state_.SelLength);
}

void TTimeEdit::SetTime(TDateTime t) {
  TakeState();
  state_.SetTime(t);
  ShowState();
}

// The state is filled before the notification too, so a handler that reads State() sees the text
// as typed.
bool TTimeEdit::ExitText() {
  TakeState();
  if (OnExit) OnExit(this);
  TakeState();  // the notification may have changed the text
  const bool ok = state_.Exit();
  ShowState();
  return ok;
}

// A step takes over the typed text as leaving the edit would, so OnExit fires here as well,
// although the focus need not have moved.
void TTimeEdit::Step(int delta) {
  TakeState();
  if (OnExit) OnExit(this);
  TakeState();
  state_.Step(delta);
  // Saved before setFocus, because focusInEvent calls Enter, which sets Field back to tfHours.
  const int field = state_.Field;
  ShowState();
  setFocus(Qt::OtherFocusReason);  // entering selects the hours; the stepped part is selected again
  TakeState();
  state_.SelectField(field);
  ShowState();
}

void TTimeEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Runs after the base class, whose own selection on a Tab would otherwise replace the hours.
  TakeState();
  state_.Enter();
  ShowState();
}

void TTimeEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Only a move of the focus to another control leaves the edit; switching windows or opening
  // the context menu does not.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (!ExitText()) setFocus(Qt::OtherFocusReason);
}

void TTimeEdit::mouseReleaseEvent(QMouseEvent* e) {
  // A dragged selection counts by its left end, and MouseUp then replaces it with one whole part.
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  QLineEdit::mouseReleaseEvent(e);
  TakeState();
  state_.MouseUp(caret);
  ShowState();
}

void TTimeEdit::keyPressEvent(QKeyEvent* e) {
  const QString typed = e->text();
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // Only plain single characters and Backspace go through the rules; shortcuts, arrows and Delete
  // go straight to QLineEdit.
  if (plain && typed.size() == 1 && (typed[0].isPrint() || typed[0] == QLatin1Char('\b'))) {
    const std::string ch = ToAnsi(typed);
    TakeState();
    const bool passes = ch.size() == 1 && state_.KeyPress(ch[0]);
    // The new selection must be in the widget before the base class inserts the character, so that
    // it overwrites the selected part.
    ShowState();
    if (!passes) {
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TTimeEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const int h = height();
  // The button is half as wide as the edit is high, 11 for a height of 22, and the same width
  // becomes the right text margin so that the text does not run beneath it.
  const int w = h / 2;
  Button->setGeometry(width() - w, 0, w, h);
  Button->update();
  setTextMargins(0, 0, w, 0);
  if (!state_.HasValue) SetTime(Now());
}
