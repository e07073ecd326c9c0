/*
 * Tests a time field in two layers. TTimeEditState holds text, selection, chosen part and time
 * without any window, so the first tests set these directly and call one operation. The TTimeEdit
 * tests then send keys, clicks and focus changes to a real widget and see the same rules at work.
 * Text becomes a time when the field is left or stepped, and text that is no time beeps and falls
 * back to the last valid one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <string>

#include "core/DateTime.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "frame/TimeEdit.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

TFormatSettings Settings24() {
  TFormatSettings fs;
  fs.ShortTimeFormat = "hh:nn";
  fs.TimeSeparator = ':';
  return fs;
}

TFormatSettings Settings12() {
  TFormatSettings fs;
  fs.ShortTimeFormat = "h:nn AM/PM";
  fs.TimeSeparator = ':';
  return fs;
}

// The states are given the address of these settings and not a copy, so they live as long as the
// program.
const TFormatSettings kFs24 = Settings24();
const TFormatSettings kFs12 = Settings12();

// Puts the text in directly, past SetTime, so that a test can begin with incomplete or invalid
// input. Never pass temporary settings, because the state is built on their address.
TTimeEditState StateWith(const TFormatSettings& fs, const std::string& text, int selStart = 0, int selLength = 0) {
  TTimeEditState st(&fs);
  st.Text = text;
  st.SelStart = selStart;
  st.SelLength = selLength;
  return st;
}

struct SelectCase {
  const char* text;
  int field;
  const char* textAfter;
  int selStart;
  int selLength;
};

// Selecting may change the text. A missing separator or space is appended and the caret put behind
// it, so that the user can type the part at once: "1030" becomes "1030:" with the caret at 5.
TEST(TimeEditState, SelectingAPart) {
  const SelectCase cases[] = {
      {"10:30 AM", tfHours, "10:30 AM", 0, 2},
      {"1030", tfHours, "1030", 0, 4},  // no separator: the whole text
      {":30", tfHours, ":30", 0, 3},    // nothing before the separator: the whole text
      {"10:30 AM", tfMinutes, "10:30 AM", 3, 2},
      {"10:30", tfMinutes, "10:30", 3, 2},    // no space: to the end
      {"1030", tfMinutes, "1030:", 5, 0},     // a separator is appended
      {"10: AM", tfMinutes, "10: AM", 3, 3},  // the caret is at the space: to the end
      {"10:30 AM", tfAmPm, "10:30 AM", 6, 2},
      {"10:30", tfAmPm, "10:30 ", 6, 0},  // a space is appended
      {"10:30 A", tfAmPm, "10:30 A", 6, 1},
  };
  for (const auto& c : cases) {
    TTimeEditState st = StateWith(kFs12, c.text);
    st.SelectField(c.field);
    EXPECT_EQ(st.Text, c.textAfter) << c.text << " field " << c.field;
    EXPECT_EQ(st.SelStart, c.selStart) << c.text << " field " << c.field;
    EXPECT_EQ(st.SelLength, c.selLength) << c.text << " field " << c.field;
    EXPECT_EQ(st.Field, c.field);
  }
}

struct CaretCase {
  const char* text;
  int caret;
  int field;
};

// In "10:30 AM" the separator is at index 2 and the space at 5. A caret up to 3 means hours, up to
// 6 minutes, and beyond that AM/PM. Without a separator only caret 0 means hours.
TEST(TimeEditState, MouseReleaseChoosesThePartByTheCaret) {
  const CaretCase cases[] = {
      {"10:30 AM", 0, tfHours},   {"10:30 AM", 2, tfHours},   {"10:30 AM", 3, tfHours},  // at or before ':'
      {"10:30 AM", 4, tfMinutes}, {"10:30 AM", 6, tfMinutes}, {"10:30 AM", 7, tfAmPm},  {"10:30 AM", 8, tfAmPm},
      {"10:30", 5, tfMinutes},    {"1030", 0, tfHours},       {"1030", 2, tfMinutes},
  };
  for (const auto& c : cases) {
    TTimeEditState st = StateWith(kFs12, c.text, c.caret);
    st.MouseUp(c.caret);
    EXPECT_EQ(st.Field, c.field) << c.text << " caret " << c.caret;
  }
}

struct KeyCase {
  char ch;
  int fieldBefore;
  bool passes;
  int fieldAfter;
  int selStart;
  int selLength;
};

// A result of true lets the character through to the edit field; the state never inserts it
// itself, so the text stays the same in each row. Separator and space are swallowed and only move
// the selection. The letters a, p and m pass and first select the AM/PM part, which they then
// overwrite.
TEST(TimeEditState, TypingFilter) {
  // "10:30 PM" with the hours (or, for the last rows, the AM/PM part) selected.
  const KeyCase cases[] = {
      {'x', tfHours, false, tfHours, 0, 2},   {'!', tfHours, false, tfHours, 0, 2},
      {':', tfHours, false, tfMinutes, 3, 2}, {' ', tfHours, false, tfAmPm, 6, 2},
      {'5', tfHours, true, tfHours, 0, 2},    {'\b', tfHours, true, tfHours, 0, 2},
      {'a', tfHours, true, tfAmPm, 6, 2},     {'P', tfMinutes, true, tfAmPm, 6, 2},
      {'m', tfHours, true, tfAmPm, 6, 2},     {'M', tfAmPm, true, tfAmPm, 7, 1},
  };
  for (const auto& c : cases) {
    TTimeEditState st = StateWith(kFs12, "10:30 PM");
    st.SelectField(c.fieldBefore);
    // If that part is already chosen, it must not be selected again. Otherwise typing the "M"
    // would overwrite the letter just entered before it.
    if (c.fieldBefore == tfAmPm) {  // the caret moved on inside the part
      st.SelStart = 7;
      st.SelLength = 1;
    }
    EXPECT_EQ(st.KeyPress(c.ch), c.passes) << c.ch;
    EXPECT_EQ(st.Text, "10:30 PM") << c.ch;
    EXPECT_EQ(st.Field, c.fieldAfter) << c.ch;
    EXPECT_EQ(st.SelStart, c.selStart) << c.ch;
    EXPECT_EQ(st.SelLength, c.selLength) << c.ch;
  }
}

struct StepCase {
  const TFormatSettings* fs;
  const char* text;
  int field;
  int delta;
  const char* expected;
};

// Minutes carry into the hours, and the day wraps at both ends. A step of the AM/PM part is 12
// hours: 15:30 becomes 27:30, which wraps to 03:30.
TEST(TimeEditState, SteppingWrapsAroundTheDay) {
  const StepCase cases[] = {
      {&kFs24, "23:59", tfMinutes, +1, "00:00"},  {&kFs24, "00:00", tfMinutes, -1, "23:59"},
      {&kFs24, "10:59", tfMinutes, +1, "11:00"},  {&kFs24, "11:00", tfMinutes, -1, "10:59"},
      {&kFs24, "23:15", tfHours, +1, "00:15"},    {&kFs24, "00:15", tfHours, -1, "23:15"},
      {&kFs24, "10:30", tfHours, +1, "11:30"},  // Without an AM/PM part, selecting it again appends the space.
      {&kFs24, "10:30", tfAmPm, +1, "22:30 "},    {&kFs24, "15:30", tfAmPm, +1, "03:30 "},
      {&kFs24, "03:30", tfAmPm, -1, "15:30 "},    {&kFs12, "11:15 PM", tfAmPm, +1, "11:15 AM"},
      {&kFs12, "5:00 AM", tfAmPm, -1, "5:00 PM"}, {&kFs12, "12:59 PM", tfMinutes, +1, "1:00 PM"},
  };
  for (const auto& c : cases) {
    TRecordingUI ui;
    TTimeEditState st = StateWith(*c.fs, c.text);
    // Set directly, since SelectField would already append a space to "10:30" before the step.
    st.Field = c.field;
    st.Step(c.delta);
    EXPECT_EQ(st.Text, c.expected) << c.text;
    EXPECT_TRUE(st.HasValue);
    EXPECT_EQ(st.Field, c.field);
    EXPECT_EQ(ui.beeps, 0);
  }
}

TEST(TimeEditState, SteppingDropsSecondsAndTheDateAndReselectsThePart) {
  TTimeEditState st(&kFs12);
  st.SetTime(EncodeDate(2024, 5, 6) + EncodeTime(9, 41, 27));
  st.Field = tfMinutes;
  st.Step(+1);
  // 9:41:27 on a date becomes exactly 9:42:00 with day 0: the step starts from the displayed text,
  // which has neither seconds nor date.
  EXPECT_DOUBLE_EQ(st.Time, EncodeTime(9, 42, 0));
  EXPECT_EQ(st.Text, "9:42 AM");
  // The hour has one digit here, so the minutes begin at 2 and not at 3. The selection follows the
  // new text.
  EXPECT_EQ(st.SelStart, 2);
  EXPECT_EQ(st.SelLength, 2);
}

TEST(TimeEditState, LeavingConvertsOrBeepsAndRestores) {
  TRecordingUI ui;
  TTimeEditState st(&kFs24);
  st.SetTime(EncodeTime(8, 15, 0));
  // Short input is accepted and written out in full: "9:5" becomes "09:05".
  st.Text = "9:5";
  EXPECT_TRUE(st.Exit());
  EXPECT_DOUBLE_EQ(st.Time, EncodeTime(9, 5, 0));
  EXPECT_EQ(st.Text, "09:05");
  st.Text = "25:99";
  EXPECT_FALSE(st.Exit());
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(st.Text, "09:05");
  EXPECT_DOUBLE_EQ(st.Time, EncodeTime(9, 5, 0));
  // Stepping a text that is no time beeps and steps the previous time.
  st.Text = "nonsense";
  st.Field = tfHours;
  // The text is discarded with a beep, but the step still takes place from the last valid time:
  // 09:05 becomes 10:05.
  st.Step(+1);
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_EQ(st.Text, "10:05");
}

TEST(TimeEditState, MidnightIsATime) {
  TTimeEditState st(&kFs24);
  // The argument is the present time, which is taken only while no time was ever set.
  st.Resized(EncodeTime(14, 0, 0));  // never set: shows now
  EXPECT_EQ(st.Text, "14:00");
  TTimeEditState midnight(&kFs24);
  midnight.SetTime(0.0);
  // Midnight is stored as 0.0, so the number cannot serve as a sign for "not set"; HasValue does.
  EXPECT_TRUE(midnight.HasValue);
  EXPECT_EQ(midnight.Text, "00:00");
  midnight.Resized(EncodeTime(14, 0, 0));
  EXPECT_EQ(midnight.Text, "00:00");
  EXPECT_DOUBLE_EQ(midnight.Time, 0.0);
}

// ---------------------------------------------------------------------------------------------
// The widget

class TimeEditTest : public ::testing::Test {
 protected:
  // The format settings are global. They are saved for TearDown and changed before the widget is
  // created, so that it shows 24-hour times whatever the locale.
  void SetUp() override {
    saved = FormatSettings();
    FormatSettings().ShortTimeFormat = "hh:nn";
    FormatSettings().TimeSeparator = ':';
    form.setGeometry(100, 100, 300, 100);
    edit = new TTimeEdit(&form);
    edit->setObjectName("ETime");
    other = new QPushButton("OK", &form);
    other->setGeometry(150, 10, 80, 24);
  }
  void TearDown() override { FormatSettings() = saved; }
  // Kept apart from SetUp because the first sizing fills an unset field with the current time, and
  // some tests set one before. The window is activated since a widget gets the focus only in an
  // active window.
  void Show() {
    edit->setGeometry(10, 10, 100, 21);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
  }
  // Delivers the key straight to the field and returns after it has been handled, so the result
  // can be checked in the next line.
  void Type(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
  }

  TFormatSettings saved;
  TFixedClock clock{DT(2024, 3, 1, 16, 45, 10)};
  QWidget form;
  TTimeEdit* edit = nullptr;
  QPushButton* other = nullptr;
};

TEST_F(TimeEditTest, FirstSizingShowsNowAndPlacesTheButton) {
  Show();
  EXPECT_EQ(edit->text(), "16:45");
  EXPECT_TRUE(edit->HasValue());
  EXPECT_EQ(edit->Button->objectName(), "Button");
  // The button takes the last 10 of the 100 pixels and the full height of 21.
  EXPECT_EQ(edit->Button->geometry(), QRect(100 - 10, 0, 10, 21));
  EXPECT_EQ(edit->Button->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TimeEditTest, MidnightSetBeforeSizingStays) {
  edit->SetTime(0.0);
  Show();
  EXPECT_EQ(edit->text(), "00:00");
  EXPECT_DOUBLE_EQ(edit->Time(), 0.0);
}

TEST_F(TimeEditTest, TypingFilterAndSeparatorMovesToTheMinutes) {
  edit->SetTime(EncodeTime(10, 30, 0));
  Show();
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), "10");  // entering selects the hours
  Type(Qt::Key_X, "x");
  EXPECT_EQ(edit->text(), "10:30");
  EXPECT_EQ(edit->selectedText(), "10");
  Type(Qt::Key_Colon, ":");
  EXPECT_EQ(edit->text(), "10:30");
  EXPECT_EQ(edit->Field(), tfMinutes);
  EXPECT_EQ(edit->selectedText(), "30");
  // The "4" replaces the selected "30" and the "5" goes behind it, so the minutes must not be
  // selected again between two digits.
  Type(Qt::Key_4, "4");
  Type(Qt::Key_5, "5");
  EXPECT_EQ(edit->text(), "10:45");
}

TEST_F(TimeEditTest, LeavingWithNoTimeBeepsRestoresAndKeepsTheFocus) {
  TRecordingUI ui;
  edit->SetTime(EncodeTime(7, 20, 0));
  Show();
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  edit->setText("25:99");
  int exits = 0;
  edit->OnExit = [&](QObject* sender) {
    EXPECT_EQ(sender, edit);
    ++exits;
  };
  // The focus has already moved when the text turns out to be invalid, so the field has to take it
  // back. OnExit is called all the same.
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(edit->text(), "07:20");
  EXPECT_TRUE(edit->hasFocus());

  edit->setText("8:05");
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_DOUBLE_EQ(edit->Time(), EncodeTime(8, 5, 0));
  EXPECT_EQ(edit->text(), "08:05");
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(TimeEditTest, SpinButtonStepsTheSelectedPart) {
  edit->SetTime(EncodeTime(23, 59, 0));
  Show();
  edit->setFocus();
  Type(Qt::Key_Colon, ":");  // minutes
  // Steps from 23:59 to 00:00 and keeps the minutes selected, so that clicks can be repeated. The
  // click must not take the focus either, because leaving the field ends the editing.
  edit->Button->UpButton()->click();
  EXPECT_EQ(edit->text(), "00:00");
  EXPECT_EQ(edit->selectedText(), "00");
  EXPECT_EQ(edit->selectionStart(), 3);
  edit->Button->DownButton()->click();
  EXPECT_EQ(edit->text(), "23:59");
  EXPECT_EQ(edit->Field(), tfMinutes);
  EXPECT_TRUE(edit->hasFocus());
}

}  // namespace
