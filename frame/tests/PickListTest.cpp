/*
 * Tests the pick list in two parts: the tab-stop arithmetic on its own, and the control with real
 * mouse and key events. Tab stops go from text to numbers, then to pixel positions, and finally
 * decide where drawn text lands. The fixture counts clicks and records the index at each change,
 * so the tests can tell the two notifications apart. Drawing is checked by painting item 0 into an
 * image and reading its pixels, without relying on the screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <string>
#include <vector>

#include "frame/PickList.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

struct TabStopCase {
  const char* text;
  const char* error;   // the exception's message, or none
  const char* stored;  // TabStops read back afterwards
  int count;
};

TEST(PickListTabStops, AssignmentSplitsChecksAndReadsBack) {
  // Parts are taken from left to right, and those before a bad one stay stored: "10;x;20" leaves
  // "10". An empty part is reported with the separator and the text behind it, so "10;;20"
  // complains about ";20". A blank is accepted before a number but not after it, and a number too
  // large for an integer is refused.
  const TabStopCase cases[] = {
      {"", nullptr, "", 0},
      {"10;20", nullptr, "10;20", 2},
      {"10", nullptr, "10", 1},
      {"10;", " is an invalid tab stop", "10", 1},
      {";10", ";10 is an invalid tab stop", "", 0},
      {"10;x;20", "x is an invalid tab stop", "10", 1},
      {"10;;20", ";20 is an invalid tab stop", "10", 1},
      {" 5;-3;$10", nullptr, " 5;-3;$10", 3},
      {"5 ", "5  is an invalid tab stop", "", 0},
      {"99999999999", "99999999999 is an invalid tab stop", "", 0},
  };
  for (const auto& c : cases) {
    TTabStopList list;
    // Filled beforehand to show that the old stops go even when the new text fails: "5 " leaves
    // none, not "7;8;9".
    list.SetText("7;8;9");  // replaced by every assignment
    if (c.error) {
      // Caught by hand because the message has to be compared too, and EXPECT_THROW checks only
      // the type.
      try {
        list.SetText(c.text);
        ADD_FAILURE() << "no exception for '" << c.text << "'";
      } catch (const ETabStopError& e) {
        EXPECT_STREQ(e.what(), c.error) << c.text;
      }
    } else {
      EXPECT_NO_THROW(list.SetText(c.text)) << c.text;
    }
    EXPECT_EQ(list.Text(), c.stored) << c.text;
    EXPECT_EQ(list.Count(), c.count) << c.text;
  }
}

TEST(PickListTabStops, PositionsAreAverageCharacterWidths) {
  TTabStopList list;
  list.SetText("10;20;$4");
  // With a width of 6, 10 becomes 60 and 20 becomes 120. "$4" is read as hexadecimal and gives 24,
  // and the positions keep the order of the text without being sorted.
  EXPECT_EQ(list.Positions(6), (std::vector<int>{60, 120, 24}));
}

struct TabCase {
  int x;
  std::vector<int> positions;
  int expected;
};

TEST(PickListTabStops, TabsMoveToTheNextStop) {
  const int avg = 5;  // default width 40
  // A tab always moves on from a stop it stands on, so 40 goes to 80. A single stop repeats: 30
  // goes to 60. Past the last of several stops the default width of 40 takes over, so 100 goes to
  // the next multiple, 120.
  const TabCase cases[] = {
      {0, {}, 40},        {39, {}, 40},         {40, {}, 80},          {3, {30}, 30}, {30, {30}, 60},
      {3, {30, 100}, 30}, {30, {30, 100}, 100}, {100, {30, 100}, 120}, {7, {0}, 7},  // a zero stop gives the tab no
                                                                                     // width
  };
  for (const auto& c : cases) EXPECT_EQ(NextTabX(c.x, c.positions, avg), c.expected) << c.x;
}

// ---------------------------------------------------------------------------------------------

class PickListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.setGeometry(100, 100, 200, 200);
    for (const char* text : {"Business", "Family", "Friends", "Suppliers"}) list.addItem(QString::fromLatin1(text));
    list.OnClick = [this](QObject*) { ++clicks; };
    list.OnChange = [this](QObject*) { changes.push_back(list.ItemIndex()); };
    list.show();
    // Lets the shown list finish its layout, so that the item rectangles used for clicking are
    // valid.
    QApplication::processEvents();
  }

  void ClickRow(int row) {
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Item views receive mouse events on their viewport, and the point is in its coordinates.
    // sendEvent delivers at once, so the counters are up to date when this returns.
    QApplication::sendEvent(list.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &release);
  }
  void Key(int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // Keys go to the list itself, unlike the mouse events.
    QApplication::sendEvent(&list, &press);
  }

  TPickList list;
  int clicks = 0;
  std::vector<int> changes;
};

TEST_F(PickListTest, DefaultsOfTheControl) {
  EXPECT_TRUE(list.UseTabStops());
  EXPECT_EQ(list.SelectedStyle(), psCheckbox);
  EXPECT_EQ(list.TabStops(), "");
  EXPECT_EQ(list.LastIndex(), -1);
  EXPECT_EQ(list.visualItemRect(list.item(1)).height(), list.ItemHeight());
  EXPECT_EQ(list.visualItemRect(list.item(1)).width(), list.viewport()->width());
}

TEST_F(PickListTest, ClickAndSpaceToggleInAMultipleSelectionList) {
  list.SetMultiSelect(true);
  // With extended selection off, a plain click toggles one row and leaves the others selected.
  list.SetExtendedSelect(false);
  ClickRow(1);
  ClickRow(3);
  EXPECT_FALSE(list.Selected(0));
  EXPECT_TRUE(list.Selected(1));
  EXPECT_TRUE(list.Selected(3));
  ClickRow(1);  // a second click clears it again; the index stays 1 -> no new OnChange
  EXPECT_FALSE(list.Selected(1));
  EXPECT_EQ(clicks, 3);
  // The index went from 1 to 3 and back to 1, which makes three changes. The two spaces that
  // follow keep it at 1, so they raise the clicks from 3 to 5 and add no change.
  EXPECT_EQ(changes, (std::vector<int>{1, 3, 1}));

  list.setFocus();
  Key(Qt::Key_Space, " ");
  EXPECT_TRUE(list.Selected(1));
  Key(Qt::Key_Space, " ");
  EXPECT_FALSE(list.Selected(1));
  EXPECT_EQ(clicks, 5);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_TRUE(list.Selected(3));
}

TEST_F(PickListTest, KeyboardFiresOnChangeOncePerNewIndexClickOnSelectedOnlyOnClick) {
  ClickRow(0);
  EXPECT_EQ(changes, std::vector<int>{0});
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ(changes, (std::vector<int>{0, 1, 2}));
  const int before = clicks;
  ClickRow(2);  // already selected
  EXPECT_EQ(clicks, before + 1);
  EXPECT_EQ(changes.size(), 3u);
  Key(Qt::Key_Up);
  EXPECT_EQ(changes.back(), 1);
  EXPECT_EQ(list.LastIndex(), 1);
}

// Handlers run for user input only, so a form can set the index without setting off its own
// reaction.
TEST_F(PickListTest, SetItemIndexBySoftwareFiresNothing) {
  list.SetItemIndex(2);
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_TRUE(list.Selected(2));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(PickListTest, SelectAllOnlyWhenSeveralMayBeSelected) {
  // In a single-selection list this must do nothing, not even select one row.
  list.SelectAll();
  for (int i = 0; i < list.count(); ++i) EXPECT_FALSE(list.Selected(i));
  list.SetMultiSelect(true);
  list.SelectAll();
  for (int i = 0; i < list.count(); ++i) EXPECT_TRUE(list.Selected(i));
  list.UnselectAll();
  for (int i = 0; i < list.count(); ++i) EXPECT_FALSE(list.Selected(i));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PickListTest, InvalidTabStopRaisesOnAssignmentOnly) {
  EXPECT_THROW(list.SetTabStops("10;"), ETabStopError);
  // The stop before the bad part was stored, so later drawing works with valid numbers only.
  EXPECT_EQ(list.TabStops(), "10");
  // Drawing after the failed assignment never raises.
  QImage image(200, 20, QImage::Format_RGB32);
  QPainter p(&image);
  EXPECT_NO_THROW(list.DrawItem(p, 0, QRect(0, 0, 200, 16), odSelected));
}

// Renders item 0 in a 16-pixel row and answers the picture.
QImage Render(TPickList& list, TOwnerDrawState state) {
  QImage image(200, 16, QImage::Format_RGB32);
  // A colour the list never uses, so that any pixel DrawItem leaves unpainted shows up as neither
  // base nor text colour.
  image.fill(Qt::magenta);
  QPainter p(&image);
  list.DrawItem(p, 0, QRect(0, 0, 200, 16), state);
  return image;
}

TEST_F(PickListTest, SelectedCheckboxItemShowsACrossAndNoHighlight) {
  QPalette pal = list.palette();
  // Fixed colours make the pixel checks independent of the desktop theme.
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  pal.setColor(QPalette::Highlight, Qt::blue);
  list.setPalette(pal);
  const QImage on = Render(list, odSelected);
  const QImage off = Render(list, 0);
  const QRgb white = QColor(Qt::white).rgb();
  const QRgb black = QColor(Qt::black).rgb();
  // Box outline from (2,1) to (15,14); the cross runs through its middle.
  EXPECT_EQ(on.pixel(2, 8), black);
  EXPECT_EQ(off.pixel(2, 8), black);
  EXPECT_EQ(on.pixel(8, 7), black);
  EXPECT_EQ(off.pixel(8, 7), white);
  EXPECT_EQ(on.pixel(0, 0), white);
  EXPECT_EQ(on.pixel(199, 15), white);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 200; ++x) EXPECT_NE(on.pixel(x, y), QColor(Qt::blue).rgb());
}

// The leftmost column at or after `from` with a dark pixel.
int FirstInk(const QImage& image, int from) {
  for (int x = from; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  return -1;
}

TEST_F(PickListTest, TabsExpandAtTheTabStops) {
  QPalette pal = list.palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  list.setPalette(pal);
  list.SetSelectedStyle(psBoldText);
  list.item(0)->setText(QStringLiteral("\tX"));
  list.SetTabStops("20");
  const int avg = QFontMetrics(list.font()).averageCharWidth();
  const int ink = FirstInk(Render(list, 0), 0);
  // One stop of 20 puts the X at 20 average widths. The range allows one pixel to the left and
  // less than one character to the right, because a glyph need not start exactly at its origin.
  EXPECT_GE(ink, 20 * avg - 1);
  EXPECT_LT(ink, 20 * avg + avg);
  // The tab starts at the left edge, so it must take the first stop, 10, and not the 30.
  list.SetTabStops("10;30");
  const int ink2 = FirstInk(Render(list, 0), 0);
  EXPECT_GE(ink2, 10 * avg - 1);
  EXPECT_LT(ink2, 10 * avg + avg);
}

TEST_F(PickListTest, OwnerDrawCallsTheFormsDrawing) {
  list.SetSelectedStyle(psOwnerDraw);
  std::vector<std::pair<int, TOwnerDrawState>> drawn;
  list.OnDrawItem = [&](TPickList* l, int index, QPainter& canvas, const QRect& rect, TOwnerDrawState state) {
    EXPECT_EQ(l, &list);
    // The brush is already set when the handler is called, with the highlight colour for a
    // selected item, which the checkbox style does not show.
    EXPECT_EQ(canvas.brush().color(), list.palette().color(state & odSelected ? QPalette::Highlight : QPalette::Base));
    EXPECT_EQ(rect.height(), 16);
    drawn.emplace_back(index, state);
  };
  Render(list, odSelected);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], (std::pair<int, TOwnerDrawState>{0, odSelected}));
}

TEST_F(PickListTest, ColumnsShareTheWidth) {
  list.SetColumns(2);
  // The new column width takes effect with the pending layout, so the events are processed before
  // the rectangle is read.
  QApplication::processEvents();
  const QRect first = list.visualItemRect(list.item(0));
  EXPECT_EQ(first.width(), list.viewport()->width() / 2);
}

}  // namespace
