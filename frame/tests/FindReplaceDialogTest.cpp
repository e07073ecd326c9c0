// The main window's find and replace dialogs send their events to the active book window only.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "core/tests/support/RecordingUI.h"
#include "frame/FindReplaceDialog.h"
#include "frame/MainForm.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Records which search event arrived, in order. Each window kind gets the search interface here,
// so a calendar that receives nothing was passed over for its kind and not for want of the
// interface.
class TSearchingChild : public TFakeChild, public IFindReplaceTarget {
 public:
  explicit TSearchingChild(TChildKind kind) : TFakeChild(kind, "") {}
  void FindEvent(TFindReplaceDialog&) override { calls.push_back("find"); }
  void ReplaceEvent(TFindReplaceDialog& d) override {
    calls.push_back(d.ReplaceAllPressed() ? "replace all" : "replace");
  }
  std::vector<std::string> calls;
};

class FindReplaceDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TMainForm>();
    form_->show();
  }
  void TearDown() override {
    // The dialogs are reached through global functions and not owned by the fixture, so they are
    // hidden here lest an open one carries over into the next test.
    FindDialog1().hide();
    ReplaceDialog1().hide();
    form_.reset();
  }
  TSearchingChild* Add(TChildKind kind) {
    auto* child = new TSearchingChild(kind);
    form_->AddMdiChild(child);
    ActivateChild(*child);
    // The activation's pending events have to run before a test presses buttons.
    QCoreApplication::processEvents();
    return child;
  }
  static void PressAll() {
    FindDialog1().FindEdit->setText(QStringLiteral("tea"));
    FindDialog1().FindNextBtn->click();
    TFindReplaceDialog& rep = ReplaceDialog1();
    rep.FindEdit->setText(QStringLiteral("tea"));
    rep.FindNextBtn->click();
    rep.ReplaceBtn->click();
    rep.ReplaceAllBtn->click();
  }

  TFrameHome home_;
  TRecordingUI ui_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(FindReplaceDialogTest, EventsGoToTheActiveBookWindowAndNowhereElse) {
  TSearchingChild* book = Add(TChildKind::Book);
  FindDialog1().Open(book);
  ReplaceDialog1().Open(book);
  PressAll();
  // Both dialogs have a Find Next button, hence two finds before the two replace events.
  EXPECT_EQ(book->calls, (std::vector<std::string>{"find", "find", "replace", "replace all"}));

  // The book that opened the dialogs is not searched while another kind of window is active.
  for (TChildKind kind : {TChildKind::Calendar, TChildKind::Diary, TChildKind::Preview, TChildKind::Designer}) {
    TSearchingChild* other = Add(kind);
    book->calls.clear();
    PressAll();
    EXPECT_TRUE(other->calls.empty()) << int(kind);
    EXPECT_TRUE(book->calls.empty()) << int(kind);
  }

  TSearchingChild* second = Add(TChildKind::Book);
  PressAll();
  // Both dialogs were opened for the first book, yet all four presses reach the second: the target
  // is the window active at the press, not the opener.
  EXPECT_EQ(second->calls.size(), 4u);
  EXPECT_TRUE(book->calls.empty());
}

}  // namespace
