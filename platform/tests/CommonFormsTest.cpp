/*
 * Exercises the helpers that forms have in common: placement, fonts, the recent-files menu, hints
 * and the delay. Placement and font tests are round trips: settings are applied to a widget or
 * font and then read back. Several helpers work on program-wide state (screen resolution,
 * recent-files list, event pump), so the tests that use it set it first and put it back or clear
 * it at the end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "core/CommonText.h"
#include "platform/CommonForms.h"
#include "platform/FormFont.h"
#include "platform/tests/support/QtTestApp.h"

TEST(CommonFormsTest, FormPlacement) {
  QWidget form;
  // The placement lists Top before Left, so 40, 30 becomes the point (30, 40).
  ApplyFormPlacement(form, TFormPlacement{kStateNormal, 40, 30, 500, 400});
  EXPECT_EQ(form.pos(), QPoint(30, 40));
  EXPECT_EQ(form.size(), QSize(500, 400));
  EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);

  ApplyFormPlacement(form, TFormPlacement{kStateMaximised, 40, 30, 500, 400});
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(FormPlacementOf(form).State, kStateMaximised);
  // An unknown state keeps the form's state and still applies the bounds.
  ApplyFormPlacement(form, TFormPlacement{7, 10, 20, 300, 200});
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  // Leaving the maximised state must clear the flag as well as set the bounds; otherwise the
  // values read back below would not be these.
  ApplyFormPlacement(form, TFormPlacement{kStateNormal, 10, 20, 300, 200});
  EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
  const TFormPlacement p = FormPlacementOf(form);
  EXPECT_EQ(p.State, kStateNormal);
  EXPECT_EQ(p.Top, 10);
  EXPECT_EQ(p.Left, 20);
  EXPECT_EQ(p.Width, 300);
  EXPECT_EQ(p.Height, 200);
  // Minimised must be read back as such, although the window also has normal bounds.
  ApplyFormPlacement(form, TFormPlacement{kStateMinimised, 10, 20, 300, 200});
  EXPECT_EQ(FormPlacementOf(form).State, kStateMinimised);

  // Child widgets are not forms.
  QWidget child(&form);
  child.setGeometry(1, 2, 3, 4);
  // The child has a parent, so the call must leave even its geometry alone.
  ApplyFormPlacement(child, TFormPlacement{kStateNormal, 50, 50, 50, 50});
  EXPECT_EQ(child.geometry(), QRect(1, 2, 3, 4));
}

TEST(CommonFormsTest, ScreenFont) {
  const int ppiX = ScreenPixelsPerInchX(), ppiY = ScreenPixelsPerInchY();
  // Point sizes turn into pixels through this resolution. At 96 per inch the default 8 points give
  // 8 * 96 / 72 = 10.67, rounded to 11 pixels; 11 * 72 / 96 = 8.25 gives 8 points again.
  SetScreenPixelsPerInch(96, 96);
  const TFontSettings def;
  const QFont f = FontFromSettings(def);
  // Compared with what FormFont yields for the name, not with a literal, so the test holds
  // whichever family that is.
  EXPECT_EQ(f.family(), FormFont("MS Sans Serif", 11).family());
  EXPECT_EQ(f.pixelSize(), 11);
  EXPECT_FALSE(f.bold() || f.italic() || f.underline() || f.strikeOut());
  EXPECT_EQ(FontColourFromSettings(def), QColor(0, 0, 0));

  const TFontSettings back = FontSettingsOf(f, QColor(0, 0, 0));
  // The settings must get back the name they were made with.
  EXPECT_EQ(back.Name, "MS Sans Serif");
  EXPECT_EQ(back.Size, 8);
  EXPECT_EQ(back.Color, 0);

  TFontSettings bold{"Serif", 12, RGBColour(0, 0, 128), true, true, true, true};
  const QFont g = FontFromSettings(bold);
  // 12 * 96 / 72 is exactly 16 pixels, so this size survives the round trip without rounding.
  EXPECT_EQ(g.pixelSize(), 16);
  EXPECT_TRUE(g.bold() && g.italic() && g.underline() && g.strikeOut());
  EXPECT_EQ(FontColourFromSettings(bold), QColor(0, 0, 128));
  const TFontSettings again = FontSettingsOf(g, QColor(0, 0, 128));
  EXPECT_EQ(again.Size, 12);
  EXPECT_EQ(again.Color, RGBColour(0, 0, 128));
  EXPECT_TRUE(again.Bold && again.Italic && again.Underline && again.StrikeOut);
  // The resolution outlives the test; later tests would compute other pixel sizes if it stayed at
  // 96.
  SetScreenPixelsPerInch(ppiX, ppiY);
}

TEST(CommonFormsTest, RecentFilesMenu) {
  for (auto& item : MRUList()) item = TMRUItem{};
  QMenu menu;
  menu.addAction("&Open...");
  QAction* separator = menu.addSeparator();
  std::vector<QAction*> items;
  // The slots are the actions that follow the separator. They exist beforehand, and a refresh only
  // fills, shows or hides them.
  for (int i = 0; i < kMRUCount; ++i) items.push_back(menu.addAction("x"));
  menu.addAction("E&xit");

  // With an empty list the separator is hidden too, so the menu does not show a stray line.
  RefreshMRUMenu(separator, &menu);
  EXPECT_FALSE(separator->isVisible());
  for (QAction* a : items) EXPECT_FALSE(a->isVisible());

  UpdateMRU("/home/u/Work.VDY", "VDY", true);
  UpdateMRU("/home/u/Tom & Ann.ADR", "ADR", true);
  RefreshMRUMenu(separator, &menu);
  EXPECT_TRUE(separator->isVisible());
  // The file added last comes first. Its "&" is doubled because a single one would mark a shortcut
  // letter; the "&" before the number is meant as one.
  EXPECT_EQ(items[0]->text(), "&1 /home/u/Tom && Ann.ADR");
  EXPECT_EQ(items[1]->text(), "&2 /home/u/Work.VDY");
  EXPECT_TRUE(items[0]->isVisible());
  EXPECT_TRUE(items[1]->isVisible());
  for (int i = 2; i < kMRUCount; ++i) EXPECT_FALSE(items[static_cast<std::size_t>(i)]->isVisible());
  for (auto& item : MRUList()) item = TMRUItem{};
}

TEST(CommonFormsTest, ALongRecentFileNameKeepsTheMenuNarrow) {
  for (auto& item : MRUList()) item = TMRUItem{};
  QMenu menu;
  QAction* separator = menu.addSeparator();
  QAction* item = menu.addAction("x");
  // The path has 8 + 400 + 17 = 425 characters, far over the limit of 70 average character widths
  // checked below. The middle must go, so that both the start of the path and the file name stay
  // readable.
  const std::string deep = "/home/u/" + std::string(400, 'f') + "/Friends & Co.ADR";
  UpdateMRU(deep, "ADR", true);
  RefreshMRUMenu(separator, &menu);
  const QString text = item->text();
  EXPECT_TRUE(text.startsWith(QStringLiteral("&1 /home/u/"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("Friends && Co.ADR"))) << text.toStdString();
  const QFontMetrics metrics(menu.font());
  EXPECT_LE(metrics.horizontalAdvance(text), 70 * metrics.averageCharWidth());
  for (auto& i : MRUList()) i = TMRUItem{};
}

TEST(CommonFormsTest, Hints) {
  QToolButton b1, b2, b3;
  UpdateReportLinkHints(&b1, &b2, &b3, {"Phone List", "Labels", "Week"});
  EXPECT_EQ(b1.toolTip(), "Print First Linked Quick Report");
  EXPECT_EQ(b1.statusTip(), "Quick Report:  Phone List");
  EXPECT_EQ(b2.toolTip(), "Print Second Linked Quick Report");
  EXPECT_EQ(b3.statusTip(), "Quick Report:  Week");
  QAction action("x");
  // Nothing follows the bar, so the short text serves as the status text too.
  ApplyHint(&action, "Open|");
  EXPECT_EQ(action.toolTip(), "Open");
  EXPECT_EQ(action.statusTip(), "Open");
}

TEST(CommonFormsTest, DelayKeepsProcessingEvents) {
  SetEventPump(&QtEventPump);
  bool fired = false;
  // The timer can fire only if the delay lets Qt handle events, which it does through the pump
  // installed above.
  QTimer::singleShot(20, [&] { fired = true; });
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(DelaySeconds(1));
  EXPECT_TRUE(fired);
  // The wait counts whole milliseconds of the monotonic clock, so it may end within the last
  // millisecond of the second as this timer measures it.
  EXPECT_GE(t.elapsed(), 999);
  EXPECT_LT(t.elapsed(), 3000);
  SetEventPump(nullptr);
}
