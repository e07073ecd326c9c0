/*
 * Checks where a dialog is placed over the main window. The first test runs CentredBounds, pure
 * rectangle arithmetic, over a table; the next two run CentreOnMainForm on real widgets and take
 * their expected position from CentredBounds, so they rely on the table having proved it. The
 * registered main window is shared program state: tests set or clear it before use.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

struct TCentreCase {
  const char* what;
  QRect main;
  QRect screen;
  QSize form;
  QPoint expected;
};

// Each axis is settled on its own. In the last case the left edge would be 2900 + 300 - 212 =
// 2988, and 2988 + 424 passes the right edge 3200, so it becomes 1920 + 640 - 212 = 2348; the top,
// 200 - 135 = 65, fits and stays.
const TCentreCase kCases[] = {
    {"maximised main window on 640 x 480", {0, 0, 640, 480}, {0, 0, 640, 480}, {424, 271}, {108, 105}},
    {"odd sizes truncate", {0, 0, 641, 481}, {0, 0, 640, 480}, {425, 273}, {108, 104}},
    {"fits but would start left of and above the screen: 0",
     {-300, -200, 400, 300},
     {0, 0, 640, 480},
     {424, 271},
     {0, 0}},
    {"would overflow right and bottom: centred on the screen",
     {500, 400, 640, 480},
     {0, 0, 640, 480},
     {424, 271},
     {108, 105}},
    {"exactly reaching the right edge stays", {108, 0, 640, 480}, {0, 0, 640, 480}, {424, 271}, {216, 105}},
    {"wider than the screen: centred on it, left negative", {0, 0, 640, 480}, {0, 0, 640, 480}, {700, 271}, {-30, 105}},
    // 320 - 350 (701 / 2 truncates to 350); not (640 - 701) / 2 rounded down.
    {"wider than the screen, odd width", {0, 0, 640, 480}, {0, 0, 640, 480}, {701, 271}, {-30, 105}},
    // 320 - 322: each half truncated on its own.
    {"wider than an odd screen", {0, 0, 641, 480}, {0, 0, 641, 480}, {644, 271}, {-2, 105}},
    {"taller than the screen: top negative", {0, 0, 640, 480}, {0, 0, 640, 480}, {424, 500}, {108, -10}},
    {"second screen: its left edge counts as 0", {1800, 0, 300, 400}, {1920, 0, 1280, 1024}, {424, 271}, {1920, 65}},
    {"second screen overflow: centred on that screen",
     {2900, 0, 600, 400},
     {1920, 0, 1280, 1024},
     {424, 271},
     {2348, 65}},
};

TEST(CentreTest, PlacementRules) {
  for (const TCentreCase& c : kCases) {
    const QRect r = CentredBounds(c.main, c.screen, c.form);
    EXPECT_EQ(r.topLeft(), c.expected) << c.what;
    EXPECT_EQ(r.size(), c.form) << c.what;
  }
}

TEST(CentreTest, CentresOverTheRegisteredMainWindow) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  QWidget main;
  main.setGeometry(40, 30, 500, 400);
  SetMainFormWidget(&main);
  QDialog dlg;
  dlg.setFixedSize(200, 100);
  CentreOnMainForm(dlg);
  // Without frame margins this is 40 + 250 - 100 = 190 and 30 + 200 - 50 = 180.
  const QRect expected = CentredBounds(main.frameGeometry(), screen->geometry(), QSize(200, 100));
  EXPECT_EQ(dlg.frameGeometry().topLeft(), expected.topLeft());
  EXPECT_EQ(dlg.size(), QSize(200, 100));
  SetMainFormWidget(nullptr);
}

TEST(CentreTest, WithoutMainWindowCentresOnTheScreen) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  SetMainFormWidget(nullptr);
  QDialog dlg;
  dlg.setFixedSize(300, 150);
  CentreOnMainForm(dlg);
  // The available area stands in for the main window, while the full screen still sets the limits.
  const QRect expected = CentredBounds(screen->availableGeometry(), screen->geometry(), QSize(300, 150));
  EXPECT_EQ(dlg.pos(), expected.topLeft());
}

TEST(CentreTest, FreedMainWindowIsForgotten) {
  auto* main = new QWidget;
  SetMainFormWidget(main);
  EXPECT_EQ(MainFormWidget(), main);
  // The registration does not own the widget; deleting it must clear the pointer, or the next
  // dialog would be centred on freed memory.
  delete main;
  EXPECT_EQ(MainFormWidget(), nullptr);
}

}  // namespace
