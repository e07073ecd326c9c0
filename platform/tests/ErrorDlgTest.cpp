/*
 * Runs the message dialog without a user. A test passes Show a work function; it is queued in the
 * modal script, the Qt services build the dialog, and where the modal loop would run the script
 * calls the function with the live dialog. The function checks the controls or presses something,
 * and what it returns decides the result unless it is mrNone, which leaves the dialog's own result
 * in force. The button tables hold the expected behaviour per button set, and several tests walk
 * through them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>
#include <string>

#include "core/UIServices.h"
#include "core/tests/support/RecordingUI.h"
#include "platform/ErrorDlg.h"
#include "platform/ModalSeam.h"
#include "platform/QtUIServices.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Shows the message dialog through the Qt services; the dialog's beep and cursor go to the
// recording services, its modal loop to the script.
class ErrorDlgTest : public ::testing::Test {
 protected:
  // The work function must be queued first, since ShowMessageDlg returns only when the dialog is
  // done. Checks inside it use EXPECT: the ASSERT forms return without a value and do not compile
  // in a function that returns int.
  int Show(int buttons, std::function<int(TErrorDlg&)> work, int heading = 1000, const std::string& text = "Text",
           int kind = mkWarning) {
    script.Answer([work](QDialog& d) {
      auto* dlg = qobject_cast<TErrorDlg*>(&d);
      // A dialog of another class is recorded as a failure instead of being used through a null
      // pointer.
      if (!dlg) {
        ADD_FAILURE() << "not the message dialog";
        return int(mrNone);
      }
      return work(*dlg);
    });
    return qt.ShowMessageDlg(heading, text, kind, buttons);
  }

  static void Key(TErrorDlg& dlg, int key) {
    // Keys go to the widget with the focus, as they would from the keyboard, and reach the dialog
    // from there if the widget does not take them.
    QWidget* target = dlg.focusWidget() ? dlg.focusWidget() : &dlg;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }

  TRecordingUI ui;
  TModalScript script;
  TQtUIServices qt;
};

constexpr int kStillOpen = 99;  // what a work function answers when the dialog did not close

// What one button must look like and do. An entry left as {} has a null caption, which stands for
// a hidden button, and its other values are not looked at.
struct TButtonCase {
  const char* caption;  // nullptr: hidden
  int result;
  bool isDefault, focused, cancel;
};

// Per button set: Button2, Button3, Button4, Button5.
const TButtonCase kSets[6][4] = {
    {{"OK", 1, true, true, false}, {}, {}, {}},
    {{"Cancel", 2, false, false, true}, {"OK", 1, true, true, false}, {}, {}},
    {{"No", 7, false, false, true}, {"Yes", 6, true, true, false}, {}, {}},
    {{"Abort", 3, true, true, false}, {"Retry", 4, false, false, true}, {"Ignore", 5, false, false, false}, {}},
    {{"Cancel", 2, false, false, true}, {"No", 7, false, false, false}, {"Yes", 6, true, true, false}, {}},
    {{"Cancel", 2, false, false, true},
     {"No", 7, false, false, false},
     {"Yes", 6, true, true, false},
     {"Yes to All", 5, false, false, false}},
};

// The index follows the columns of kSets, so both orders must change together.
QPushButton* ButtonOf(TErrorDlg& dlg, int i) {
  QPushButton* all[4] = {dlg.Button2, dlg.Button3, dlg.Button4, dlg.Button5};
  return all[i];
}

TEST_F(ErrorDlgTest, ButtonSets) {
  for (int set = 0; set < 6; ++set) {
    Show(set, [set](TErrorDlg& dlg) {
      for (int i = 0; i < 4; ++i) {
        const TButtonCase& c = kSets[set][i];
        QPushButton* b = ButtonOf(dlg, i);
        // The lambda runs for many buttons, so a failure needs the set and the button named.
        SCOPED_TRACE(testing::Message() << "set " << set << " " << b->objectName().toStdString());
        EXPECT_EQ(b->isVisible(), c.caption != nullptr);
        if (!c.caption) continue;
        EXPECT_EQ(b->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(dlg.ButtonResult(b), c.result);
        EXPECT_EQ(b->isDefault(), c.isDefault);
        EXPECT_EQ(dlg.focusWidget() == b, c.focused);
        EXPECT_EQ(dlg.CancelButton() == b, c.cancel);
      }
      if (set == 0) {
        // With OK alone there is no button for Esc, which is why Esc leaves that set open in the
        // key test.
        EXPECT_EQ(dlg.CancelButton(), nullptr);
      }
      return int(mrOK);
    });
  }
}

TEST_F(ErrorDlgTest, EveryButtonGivesItsResult) {
  for (int set = 0; set < 6; ++set) {
    for (int i = 0; i < 4; ++i) {
      const TButtonCase& c = kSets[set][i];
      if (!c.caption) continue;
      // A click ends the dialog, so a new one is shown for each visible button.
      const int r = Show(set, [i](TErrorDlg& dlg) {
        ButtonOf(dlg, i)->click();
        // mrNone lets the result set by the click come through; another value would hide it.
        return int(mrNone);
      });
      EXPECT_EQ(r, c.result) << "set " << set << " " << c.caption;
    }
  }
}

TEST_F(ErrorDlgTest, EnterEscAndCloseBox) {
  // Expected results for Enter and Esc per set; kStillOpen: the key does nothing.
  const struct {
    // The numbers repeat the default and cancel flags of kSets. In set 3, Enter gives Abort (3)
    // and Esc gives Retry (4).
    int set, enter, esc;
  } cases[] = {{0, 1, kStillOpen}, {1, 1, 2}, {2, 6, 7}, {3, 3, 4}, {4, 6, 2}, {5, 6, 2}};
  for (const auto& c : cases) {
    const auto press = [](int key) {
      return [key](TErrorDlg& dlg) {
        Key(dlg, key);
        // After a key that closed the dialog the work function stays neutral; if it is still
        // visible, 99 comes back, which no button has as its result.
        return dlg.isVisible() ? kStillOpen : int(mrNone);
      };
    };
    EXPECT_EQ(Show(c.set, press(Qt::Key_Return)), c.enter) << "Enter, set " << c.set;
    EXPECT_EQ(Show(c.set, press(Qt::Key_Escape)), c.esc) << "Esc, set " << c.set;
    const int closed = Show(c.set, [](TErrorDlg& dlg) {
      dlg.close();
      return dlg.isVisible() ? kStillOpen : int(mrNone);
    });
    // The close box is not the same as Esc: the Yes/No set gives 7 for Esc but 2 here, and the OK
    // set, which ignores Esc, can still be closed.
    EXPECT_EQ(closed, mrCancel) << "close box, set " << c.set;
  }
}

TEST_F(ErrorDlgTest, AQuestionWhoseYesThrowsChangesAwayDefaultsToNo) {
  // Enter answers No; Esc still answers the set's cancel result.
  const struct {
    int set, enter, esc;
  } cases[] = {{bsYesNo, mrNo, mrNo}, {bsYesNoCancel, mrNo, mrCancel}, {bsYesAllYesNoCancel, mrNo, mrCancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // The default is a flag combined with the set number, so the same buttons appear and only the
    // default and the focus move.
    const int buttons = c.set | bsDefaultNo;
    Show(buttons, [](TErrorDlg& dlg) {
      for (int i = 0; i < 4; ++i) {
        QPushButton* b = ButtonOf(dlg, i);
        if (!b->isVisible()) continue;
        // The flag must move both the default mark and the focus to No, and take them away from
        // Yes.
        const bool no = dlg.ButtonResult(b) == mrNo;
        EXPECT_EQ(b->isDefault(), no) << b->text().toStdString();
        EXPECT_EQ(dlg.focusWidget() == b, no) << b->text().toStdString();
      }
      return int(mrOK);
    });
    EXPECT_EQ(Show(buttons,
                   [](TErrorDlg& dlg) {
                     Key(dlg, Qt::Key_Return);
                     return dlg.isVisible() ? kStillOpen : int(mrNone);
                   }),
              c.enter);
    EXPECT_EQ(Show(buttons,
                   [](TErrorDlg& dlg) {
                     Key(dlg, Qt::Key_Escape);
                     return dlg.isVisible() ? kStillOpen : int(mrNone);
                   }),
              c.esc);
  }
}

TEST_F(ErrorDlgTest, ALongPathGivesUpItsMiddleAndTheReasonShows) {
  // The path has 11 + 300 + 12 = 323 characters. With the reason the text has 348, so a plain cut
  // after 255 would lose both the file name and the reason.
  const std::string path = "/home/user/" + std::string(300, 'd') + "/Friends.ADR";
  const std::string reason = "No space left on device";
  Show(
      bsOK,
      [&](TErrorDlg& dlg) {
        const QString shown = dlg.ErrText->text();
        EXPECT_TRUE(shown.endsWith(QString::fromLatin1(reason.c_str()))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Friends.ADR"))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << shown.toStdString();
        // Every line fits the box.
        for (const QString& line : shown.split(u'\n'))
          EXPECT_LE(dlg.ErrText->fontMetrics().horizontalAdvance(line), dlg.ErrText->width()) << line.toStdString();
        return int(mrOK);
      },
      1001, path + "\n\n" + reason, mkError);
}

TEST_F(ErrorDlgTest, TitlesIconsHeadingAndText) {
  // The position in this list is the kind number passed to Show.
  const char* titles[] = {"Warning - Please Note", "Error Encountered", "Information - Please Note",
                          "Confirmation Required", "Unknown Message Type"};
  for (int kind = 0; kind <= 4; ++kind) {
    Show(
        bsOK,
        [&](TErrorDlg& dlg) {
          EXPECT_EQ(dlg.Err1->text(), QString::fromLatin1(titles[kind])) << kind;
          // The icon must be missing for mkNone and present for the other four kinds.
          EXPECT_EQ(dlg.ErrIcon->pixmap().isNull(), kind == mkNone) << kind;
          EXPECT_EQ(dlg.Err2->text(), QStringLiteral("Access Error"));
          return int(mrOK);
        },
        1001, "x", kind);
  }
  // A heading without a string is empty; "&" stays literal; a long text shows its first 255.
  const std::string longText = "Tom & Jerry " + std::string(288, 'x');
  ASSERT_EQ(longText.size(), 300u);
  Show(
      bsOK,
      [&](TErrorDlg& dlg) {
        EXPECT_EQ(dlg.Err2->text(), QString());
        EXPECT_EQ(dlg.ErrText->text(), QString::fromLatin1(longText.substr(0, 255).c_str()));
        // Plain text keeps characters such as "<" in a message from being read as markup.
        EXPECT_EQ(dlg.ErrText->textFormat(), Qt::PlainText);
        EXPECT_TRUE(dlg.ErrText->wordWrap());
        return int(mrOK);
      },
      9999, longText, mkError);
}

TEST_F(ErrorDlgTest, BeepAndCursorWhileShown) {
  // The hourglass stands for work in progress: the dialog must save it, show the normal pointer
  // while it waits for an answer, and put the hourglass back.
  ui.cursor = crHourGlass;
  ui.beeps = 0;
  Show(bsOK, [this](TErrorDlg& dlg) {
    EXPECT_EQ(ui.cursor, crDefault);
    EXPECT_EQ(dlg.SavedCursor, crHourGlass);
    EXPECT_EQ(ui.beeps, 1);
    return int(mrOK);
  });
  EXPECT_EQ(ui.cursor, crHourGlass);
}

TEST_F(ErrorDlgTest, FormAndControls) {
  // The set with four buttons is used, so that each button is in use while its place is checked.
  Show(bsYesAllYesNoCancel, [](TErrorDlg& dlg) {
    EXPECT_EQ(dlg.objectName(), QStringLiteral("ErrorDlg"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Velmo Address Message"));
    EXPECT_EQ(dlg.size(), QSize(424, 271));
    EXPECT_EQ(dlg.findChild<QGroupBox*>(QStringLiteral("GroupBox1")), dlg.GroupBox1);
    EXPECT_EQ(dlg.findChild<QGroupBox*>(QStringLiteral("GroupBox2")), dlg.GroupBox2);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("ErrIcon")), dlg.ErrIcon);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Err1")), dlg.Err1);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Err2")), dlg.Err2);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("ErrText")), dlg.ErrText);
    EXPECT_EQ(dlg.GroupBox1->size(), QSize(416, 57));
    EXPECT_EQ(dlg.GroupBox2->size(), QSize(416, 171));
    EXPECT_EQ(dlg.ErrIcon->geometry(), QRect(8, 16, 32, 32));
    EXPECT_EQ(dlg.Err1->size(), QSize(353, 24));
    EXPECT_EQ(dlg.ErrText->size(), QSize(394, 128));
    EXPECT_EQ(dlg.Err1->font().pixelSize(), 17);
    EXPECT_TRUE(dlg.Err1->font().bold());
    EXPECT_EQ(dlg.Err2->font().pixelSize(), 13);
    EXPECT_TRUE(dlg.Err2->font().bold());
    EXPECT_EQ(dlg.ErrText->font().pixelSize(), 13);
    const struct {
      const char* name;
      // Numbering runs from right to left: Button2 is at the right edge, 330 + 89 = 419 of the
      // width 424.
      int x;
    } buttons[] = {{"Button2", 330}, {"Button3", 240}, {"Button4", 149}, {"Button5", 57}};
    for (const auto& b : buttons) {
      auto* button = dlg.findChild<QPushButton*>(QLatin1String(b.name));
      EXPECT_NE(button, nullptr) << b.name;
      // A missing button is already reported above; this check only keeps the test from using a
      // null pointer.
      if (button) {
        EXPECT_EQ(button->geometry(), QRect(b.x, 234, 89, 30)) << b.name;
      }
    }
    return int(mrOK);
  });
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0].objectName, QStringLiteral("ErrorDlg"));
  EXPECT_EQ(script.asked[0].className, QStringLiteral("TErrorDlg"));
}

TEST_F(ErrorDlgTest, DialogIsFreedAlsoOnException) {
  // A QPointer turns null when its object is destroyed, so it shows whether the dialog is gone by
  // the time Show returns.
  QPointer<TErrorDlg> seen;
  Show(bsOK, [&](TErrorDlg& dlg) {
    seen = &dlg;
    return int(mrOK);
  });
  EXPECT_TRUE(seen.isNull());
  ui.cursor = crHourGlass;
  EXPECT_THROW(Show(bsOK,
                    [&](TErrorDlg& dlg) -> int {
                      seen = &dlg;
                      throw std::runtime_error("boom");
                    }),
               std::runtime_error);
  EXPECT_TRUE(seen.isNull());
  // The cursor must come back on the way out of an exception too, not just after a normal close.
  EXPECT_EQ(ui.cursor, crHourGlass);
}

// The Qt services themselves: cursor through the application's override cursor.
TEST(QtUIServicesTest, HourglassIsTheOverrideCursor) {
  TQtUIServices qt;
  // The checks below count on no override being left over from earlier tests.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  qt.SetScreenCursor(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(qt.ScreenCursor(), crHourGlass);
  qt.SetScreenCursor(crHourGlass);  // again: still one override
  // Qt keeps override cursors on a stack. Had the second hourglass been pushed as well, this one
  // reset would leave the first in place and the next check would fail.
  qt.SetScreenCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(qt.ScreenCursor(), crDefault);
}

}  // namespace
