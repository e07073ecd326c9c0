/*
 * Checks that progress calls reach the installed status bar host, with the text decoded from
 * single-byte characters to Unicode, and that they do nothing without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/QtUIServices.h"
#include "platform/StatusBarHost.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

class TFakeStatusBar : public IStatusBarHost {
 public:
  void ShowProgressText(const QString& text) override { texts.push_back(text); }
  void RestoreStatusPage() override { ++restores; }
  std::vector<QString> texts;
  int restores = 0;
};

TEST(QtUIServicesTest, ProgressGoesToTheStatusBarHost) {
  TQtUIServices qt;
  qt.ShowProgressStatus("nobody listens");  // without a host: nothing happens
  qt.RestoreStatusPage();
  TFakeStatusBar bar;
  IStatusBarHost* const previous = SetStatusBarHost(&bar);
  qt.ShowProgressStatus("Loading Caf\xe9");
  qt.RestoreStatusPage();
  // The former host goes back before the ASSERT, which could leave the test early while bar, a
  // local, is still installed.
  SetStatusBarHost(previous);
  ASSERT_EQ(bar.texts.size(), 1u);
  EXPECT_EQ(bar.texts[0], QString::fromUtf8("Loading Caf\xc3\xa9"));
  EXPECT_EQ(bar.restores, 1);
}

}  // namespace
