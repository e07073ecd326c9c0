/*
 * Checks the index list from its model up to its drawing. The TypeAhead tests call TypeAheadChar
 * with a model, the text typed so far, which it updates, and a time taken from a fixed clock, so
 * pauses are exact. The fixture tests connect a TVelmoListBox to a model, send it key events and
 * record its clicks; lines and selections are changed in the model, and the box has to follow. The
 * drawing tests render the box into an image and look for pixels of the expected colours.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <chrono>
#include <string>
#include <vector>

#include "book/VelmoListBox.h"
#include "core/DateTime.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// The model sorts its lines, so the row numbers used after a fill are sorted positions, not
// positions in texts.
void Fill(TIndexListModel& m, const std::vector<std::string>& texts) {
  m.BeginUpdate();
  for (const auto& t : texts) m.Add(t, nullptr);
  m.EndUpdate();
}

TEST(TypeAhead, CaseVariantsAreNeighboursAndTheFirstIsFound) {
  TIndexListModel m;
  Fill(m, {"smith", "Brown", "Smith", "smyth", "Adams"});
  ASSERT_EQ(m.TextAt(0), "Adams");
  ASSERT_EQ(m.TextAt(1), "Brown");
  EXPECT_EQ(m.TextAt(2), "smith");  // equal texts keep the order they were added in
  EXPECT_EQ(m.TextAt(3), "Smith");
  EXPECT_EQ(m.TextAt(4), "smyth");

  // Time moves only when a test adds to clock.ms. Steps of 200 stay well within the pause of 1500
  // that starts a new word.
  TFixedClock clock{738000.5, 1'000'000};
  std::string typed;
  EXPECT_EQ(TypeAheadChar(m, typed, 's', clock.ms).line, 2);
  clock.ms += 200;
  EXPECT_EQ(TypeAheadChar(m, typed, 'M', clock.ms).line, 2);
  clock.ms += 200;
  const TTypeAheadResult r = TypeAheadChar(m, typed, 'i', clock.ms);
  EXPECT_EQ(r.kind, TTypeAheadKind::Select);
  EXPECT_EQ(r.line, 2);
  // The text is kept as typed, in mixed case, although the search ignores case.
  EXPECT_EQ(typed, "sMi");
  clock.ms += 200;
  EXPECT_EQ(TypeAheadChar(m, typed, '\b', clock.ms).line, 2);
  EXPECT_EQ(typed, "sM");
  clock.ms += 200;
  EXPECT_EQ(TypeAheadChar(m, typed, 'y', clock.ms).line, 4);
}

TEST(TypeAhead, PauseStartsAfreshAndMissesBeep) {
  TIndexListModel m;
  Fill(m, {"Brown", "Bryant", "Rogers"});
  TFixedClock clock{738000.5, 1'000'000};
  std::string typed;
  EXPECT_EQ(TypeAheadChar(m, typed, 'b', clock.ms).line, 0);
  clock.ms += 1501;
  // "r", not "br".
  EXPECT_EQ(TypeAheadChar(m, typed, 'r', clock.ms).line, 2);
  EXPECT_EQ(typed, "r");
  clock.ms += 1500;  // exactly the pause still continues
  const TTypeAheadResult miss = TypeAheadChar(m, typed, 'z', clock.ms);
  EXPECT_EQ(miss.kind, TTypeAheadKind::Beep);
  EXPECT_EQ(typed, "");
  // Backspace on nothing beeps; on one character goes back to the first line.
  EXPECT_EQ(TypeAheadChar(m, typed, '\b', clock.ms).kind, TTypeAheadKind::Beep);
  EXPECT_EQ(TypeAheadChar(m, typed, 'r', clock.ms).line, 2);
  const TTypeAheadResult back = TypeAheadChar(m, typed, '\b', clock.ms);
  EXPECT_EQ(back.kind, TTypeAheadKind::SelectFirst);
  EXPECT_EQ(back.line, 0);
  EXPECT_EQ(typed, "");
}

TEST(TypeAhead, TypedTextStaysWithinTheLongestLine) {
  TIndexListModel m;
  Fill(m, {std::string(255, 'a')});
  TFixedClock clock{738000.5, 1'000'000};
  std::string typed;
  for (int i = 0; i < 255; ++i) ASSERT_EQ(TypeAheadChar(m, typed, 'a', clock.ms).line, 0);
  // The 256th character makes the text longer than the only line, so it can match nothing, and the
  // miss empties the text. The clock stands still throughout, so no pause interferes.
  EXPECT_EQ(TypeAheadChar(m, typed, 'a', clock.ms).kind, TTypeAheadKind::Beep);
  EXPECT_EQ(typed, "");
}

// Gives each test a visible box on an empty model and records the selected line at each click.
// model is declared before box because members are destroyed in reverse order, and the box must go
// before the source it points to.
struct TListBoxFixture : ::testing::Test {
  TListBoxFixture() {
    box.resize(200, 200);
    box.SetSource(&model);
    box.OnClick = [this] { clicks.push_back(box.ItemIndex()); };
    box.show();
  }
  // sendEvent delivers the key before it returns, so a test can check the outcome on the next
  // line. Letters need their text as well as the key code.
  void Key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&box, &e);
  }
  TIndexListModel model;
  TVelmoListBox box;
  std::vector<int> clicks;
  TRecordingUI ui;
  TFixedClock clock{738000.5, 1'000'000};
};

TEST_F(TListBoxFixture, TypingSelectsAndShowsTheLineMissKeepsTheSelection) {
  Fill(model, {"Adams", "Brown", "Bryant", "Carter"});
  model.SetItemIndex(0);
  EXPECT_TRUE(clicks.empty());  // a selection set by the program does not run the click
  Key(Qt::Key_B, "b");
  Key(Qt::Key_R, "r");
  Key(Qt::Key_Y, "y");
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(box.currentIndex().row(), 2);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2}));
  Key(Qt::Key_X, "x");
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(box.TypedText, "");
}

TEST_F(TListBoxFixture, NavigationKeysEmptyTheTypedTextAndShowTheLine) {
  Fill(model, {"Adams", "Brown", "Bryant", "Carter"});
  model.SetItemIndex(0);
  Key(Qt::Key_B, "b");
  EXPECT_EQ(box.TypedText, "b");
  Key(Qt::Key_Down);
  EXPECT_EQ(box.TypedText, "");
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(clicks.back(), 2);
  Key(Qt::Key_End);
  EXPECT_EQ(box.ItemIndex(), 3);
  // Page Down on the last line does nothing.
  const auto n = clicks.size();
  Key(Qt::Key_PageDown);
  EXPECT_EQ(clicks.size(), n);
}

TEST_F(TListBoxFixture, PageDownMovesByThePageToTheLastLineAtMost) {
  std::vector<std::string> texts;
  // Numbers of equal width make the text order the same as the number order, so row i holds entry
  // i.
  for (int i = 0; i < 100; ++i) texts.push_back("Entry " + std::to_string(1000 + i));
  Fill(model, texts);
  model.SetItemIndex(0);
  const int n = box.PageLines();
  // With a page of one line, the step from 98 to 99 below would not show that the move stops at
  // the last line.
  ASSERT_GT(n, 1);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(box.ItemIndex(), n);
  model.SetItemIndex(98);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(box.ItemIndex(), 99);
  EXPECT_EQ(clicks.back(), 99);
}

TEST_F(TListBoxFixture, ModelChangesKeepTheViewInStep) {
  Fill(model, {"Brown", "Carter"});
  model.SetItemIndex(1);
  model.Add("Adams", nullptr);  // before the selected line: the selection moves with its line
  EXPECT_EQ(model.ItemIndex(), 2);
  EXPECT_EQ(box.currentIndex().row(), 2);
  EXPECT_EQ(box.model()->rowCount(), 3);
  model.Delete(0);
  EXPECT_EQ(box.currentIndex().row(), 1);
  // This deletes the selected line itself, which leaves no current line instead of moving to a
  // neighbour.
  model.Delete(1);
  EXPECT_FALSE(box.currentIndex().isValid());
  model.Clear();
  EXPECT_EQ(box.model()->rowCount(), 0);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TListBoxFixture, DrawsTheLookOfEachLine) {
  Fill(model, {"a", "b"});
  // The model keeps "a" and "b" for sorting, while the look supplies the text to draw; the two
  // roles read below tell them apart.
  box.LineLook = [](int line) {
    TIndexLineLook look;
    look.displayText = line == 0 ? "Overdue Tagged" : "Plain";
    look.alarmState = line == 0 ? -1 : 2;
    look.tagged = line == 0;
    return look;
  };
  box.TagColour = QColor(255, 0, 0);
  box.IndicateReminders = true;
  EXPECT_EQ(box.model()->data(box.model()->index(0, 0), Qt::DisplayRole).toString(), "Overdue Tagged");
  EXPECT_EQ(box.model()->data(box.model()->index(0, 0), Qt::UserRole).toString(), "a");

  QImage img(box.viewport()->size(), QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is filled before anything is searched for in it.
  img.fill(Qt::white);
  box.viewport()->render(&img);
  // The mark sits 2 pixels from the left; the tagged text is red from x = 22.
  bool markDrawn = false, redText = false, redBeforeText = false;
  for (int y = 0; y < box.ItemHeight(); ++y) {
    // The mark is matched by a loose range of reds, while the text needs a pixel of exactly the
    // tag colour.
    for (int x = 2; x < 18; ++x)
      if (QColor(img.pixel(x, y)).red() > 150 && QColor(img.pixel(x, y)).green() < 80) markDrawn = true;
    for (int x = 22; x < img.width(); ++x)
      if (img.pixel(x, y) == qRgb(255, 0, 0)) redText = true;
    for (int x = 18; x < 22; ++x)
      if (img.pixel(x, y) == qRgb(255, 0, 0)) redBeforeText = true;
  }
  EXPECT_TRUE(markDrawn);
  EXPECT_TRUE(redText);
  EXPECT_FALSE(redBeforeText);

  box.IndicateReminders = false;
  img.fill(Qt::white);
  box.viewport()->render(&img);
  bool markLeft = false;
  for (int y = 0; y < box.ItemHeight(); ++y)
    for (int x = 2; x < 4; ++x)
      if (QColor(img.pixel(x, y)).red() > 150 && QColor(img.pixel(x, y)).green() < 80) markLeft = true;
  EXPECT_FALSE(markLeft);
}

TEST_F(TListBoxFixture, ASelectedTaggedLineKeepsTheSelectionsTextColourAndShowsATagMark) {
  Fill(model, {"a", "b"});
  box.LineLook = [](int line) {
    TIndexLineLook look;
    look.displayText = "Tagged Entry";
    look.tagged = line == 0;
    return look;
  };
  box.TagColour = QColor(255, 0, 0);
  model.SetItemIndex(0);
  QImage img(box.viewport()->size(), QImage::Format_ARGB32);
  img.fill(Qt::white);
  box.viewport()->render(&img);
  const QRgb highlightedText = box.palette().color(QPalette::Active, QPalette::HighlightedText).rgb();
  // The last 10 columns are searched for the tag mark; everything left of them must be free of the
  // tag colour.
  const int textEnd = img.width() - 10;
  bool redText = false, selectionText = false, mark = false;
  for (int y = 0; y < box.ItemHeight(); ++y) {
    for (int x = 0; x < textEnd; ++x) {
      redText = redText || img.pixel(x, y) == qRgb(255, 0, 0);
      selectionText = selectionText || img.pixel(x, y) == highlightedText;
    }
    for (int x = textEnd; x < img.width(); ++x) mark = mark || img.pixel(x, y) == qRgb(255, 0, 0);
  }
  EXPECT_FALSE(redText);
  EXPECT_TRUE(selectionText);
  EXPECT_TRUE(mark);
}

TEST_F(TListBoxFixture, HundredThousandLinesFillAndScrollQuickly) {
  std::vector<std::string> texts;
  texts.reserve(100000);
  // 7919 shares no factor with 100000, so each number from 0 to 99999 comes up once, in scattered
  // order: i = 1 gives 7919 and i = 13 gives 102947 % 100000 = 2947. The largest product is about
  // 792 million, which fits an int.
  for (int i = 0; i < 100000; ++i) texts.push_back("Name " + std::to_string((i * 7919) % 100000));
  QElapsedTimer t;
  t.start();
  Fill(model, texts);
  model.SetItemIndex(0);
  box.SetTopIndex(50000);
  QImage img(box.viewport()->size(), QImage::Format_ARGB32);
  box.viewport()->render(&img);
  model.Add("Name 50000x", nullptr);
  Key(Qt::Key_N, "n");
  Key(Qt::Key_A, "a");
  // The limit is wall-clock time for the fill, the scroll, the drawing, one more insert and two
  // keys, so a slow or heavily loaded machine counts against it.
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_EQ(box.model()->rowCount(), 100001);
  EXPECT_EQ(box.ItemIndex(), 0);
}

}  // namespace
