/*
 * Drags splitters on a small form by calling the tracker directly, without mouse events. Each drag
 * is BeginTrack with a splitter and its pane, any number of TrackTo calls in the splitter's own
 * coordinates, then EndTrack, which gives the pane its new size. In between a bar shows the
 * position by inverting what lies under it. The splitters stay where they are, so the expected
 * sizes follow from the fixed geometry.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "frame/SplitControl.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

class SplitControlTest : public ::testing::Test {
 protected:
  // The pieces touch without gaps: top ends at 100 where hsplit begins, left starts at 106 below
  // it and ends at 150 where vsplit begins. The form is shown because visibility and position on
  // the screen are examined.
  void SetUp() override {
    form.setGeometry(100, 100, 400, 300);
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    form.setPalette(pal);
    form.setAutoFillBackground(true);
    top = new QWidget(&form);
    top->setGeometry(0, 0, 400, 100);
    hsplit = new QWidget(&form);
    hsplit->setGeometry(0, 100, 400, 6);
    left = new QWidget(&form);
    left->setGeometry(0, 106, 150, 194);
    vsplit = new QWidget(&form);
    vsplit->setGeometry(150, 106, 4, 194);
    form.show();
    QApplication::processEvents();
  }

  QWidget form;
  QWidget* top = nullptr;
  QWidget* hsplit = nullptr;
  QWidget* left = nullptr;
  QWidget* vsplit = nullptr;
  TSplitControl tracker{&form};
};

// Both panes are first made smaller than the space up to their splitter. Without any movement the
// height goes from 90 to 100 and the width from 120 to 150, so the size comes from the splitter's
// position and not from the pane's old size.
TEST_F(SplitControlTest, PressAndReleaseLeavesThePaneAtTheSplittersEdge) {
  top->resize(400, 90);
  tracker.BeginTrack(hsplit, top);
  EXPECT_TRUE(tracker.IsTracking());
  EXPECT_TRUE(tracker.Horizontal);
  tracker.EndTrack();
  EXPECT_FALSE(tracker.IsTracking());
  EXPECT_EQ(top->height(), 100);

  left->resize(120, 194);
  tracker.BeginTrack(vsplit, left);
  EXPECT_FALSE(tracker.Horizontal);
  tracker.EndTrack();
  EXPECT_EQ(left->width(), 150);
}

struct TrackCase {
  bool horizontal;
  int x, y;      // TrackTo, in the splitter's coordinates
  int expected;  // the pane's new height or width
};

TEST_F(SplitControlTest, DragSetsThePaneWithinTheFormLimits) {
  // The result is the splitter's edge plus the movement: 100 + 40 = 140, 150 - 50 = 100. The
  // coordinate along the splitter is ignored, hence the 999. A drag too far stops 4 pixels before
  // the form's edge.
  const TrackCase cases[] = {
      {true, 0, 40, 140},    {true, 999, -30, 70}, {true, 0, 1000, 300 - 4},  // past the far edge
      {false, 20, 999, 170}, {false, -50, 0, 100}, {false, 1000, 0, 400 - 4},
  };
  for (const auto& c : cases) {
    top->setGeometry(0, 0, 400, 100);
    left->setGeometry(0, 106, 150, 194);
    if (c.horizontal)
      tracker.BeginTrack(hsplit, top);
    else
      tracker.BeginTrack(vsplit, left);
    tracker.TrackTo(c.x, c.y);
    tracker.EndTrack();
    if (c.horizontal) {
      EXPECT_EQ(top->height(), c.expected) << c.y;
      EXPECT_EQ(top->width(), 400);
    } else {
      EXPECT_EQ(left->width(), c.expected) << c.x;
      EXPECT_EQ(left->height(), 194);
    }
  }
}

TEST_F(SplitControlTest, PaneInsideAnotherParentIsMappedThroughTheScreen) {
  // A name row: a panel holding the title part and its splitter.
  auto* row = new QWidget(&form);
  row->setGeometry(50, 200, 300, 20);
  auto* title = new QWidget(row);
  title->setGeometry(0, 0, 80, 20);
  auto* split = new QWidget(row);
  split->setGeometry(80, 0, 4, 20);
  tracker.BeginTrack(split, title);
  tracker.TrackTo(30, 7);
  tracker.EndTrack();
  // 80 + 30, measured inside the row. In the form's coordinates the same point is 50 + 80 + 30 =
  // 160, so an unmapped position would make the title too wide.
  EXPECT_EQ(title->width(), 110);
}

TEST_F(SplitControlTest, BarFollowsTheMouseOverTheControlsAndGoesAway) {
  const QColor under = form.grab().toImage().pixelColor(200, 120);
  tracker.BeginTrack(hsplit, top);
  ASSERT_NE(tracker.Bar(), nullptr);
  EXPECT_TRUE(tracker.Bar()->isVisible());
  // The bar is centred on the dragged edge, half its thickness before it: 100 - 3 = 97, and 150 -
  // 2 = 148 for the vertical one further down.
  EXPECT_EQ(tracker.Bar()->geometry(), QRect(0, 97, 400, 6));
  tracker.TrackTo(0, 20);
  EXPECT_EQ(tracker.Bar()->geometry(), QRect(0, 117, 400, 6));
  // Above every control of the form, inverting what lies beneath.
  EXPECT_EQ(form.children().last(), tracker.Bar());
  // The point at y 120 is covered only after the drag, when the bar spans 117 to 122. At rest it
  // ended above it, so the earlier colour can serve for comparison.
  const QColor inverted = form.grab().toImage().pixelColor(200, 120);
  EXPECT_EQ(inverted.red(), 255 - under.red());
  EXPECT_EQ(inverted.green(), 255 - under.green());
  EXPECT_EQ(inverted.blue(), 255 - under.blue());
  tracker.EndTrack();
  EXPECT_FALSE(tracker.Bar()->isVisible());
  EXPECT_EQ(form.grab().toImage().pixelColor(200, 120), under);

  tracker.BeginTrack(vsplit, left);
  EXPECT_EQ(tracker.Bar()->geometry(), QRect(148, 106, 4, 194));
  tracker.EndTrack();
}

TEST_F(SplitControlTest, TrackingWithoutADragDoesNothing) {
  tracker.TrackTo(10, 10);
  tracker.EndTrack();
  EXPECT_FALSE(tracker.IsTracking());
  EXPECT_EQ(top->height(), 100);
}

}  // namespace
