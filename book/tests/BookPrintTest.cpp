// The book window's ways into printing: Print, Quick Reports (Ctrl+P) and the print links reach the
// print commands with the book and its index list; an empty book or an entry being edited
// prints nothing.
#include <gtest/gtest.h>

#include <QAction>

#include "book/Book.h"
#include "book/tests/BookTestSupport.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "frame/PrintCommands.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Swaps the print commands for recorders and drives a real book window, to see which command each
// way of printing reaches and with what data. The recorders write to one list, so the order of the
// calls is checked as well. They point into the fixture, which is why TearDown must put the real
// commands back.
class BookPrintTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    saved_ = PrintCommands();
    PrintCommands().ShowQuickReports = [this](const TPrintData& d) {
      calls.push_back("list");
      data = d;
    };
    PrintCommands().RunQuickReport = [this](const std::string& name, const TPrintData& d, bool preview) {
      calls.push_back("run " + name + (preview ? " preview" : ""));
      data = d;
    };
    PrintCommands().RunPrintWizard = [this](const TPrintData&) { calls.push_back("wizard"); };
  }
  void TearDown() override {
    PrintCommands() = saved_;
    BookWindowTest::TearDown();
  }

  TPrintCommands saved_;
  std::vector<std::string> calls;
  // Holds the data of the latest list or run call. The wizard recorder leaves it alone, so it says
  // nothing about what the wizard was given.
  TPrintData data;
};

TEST_F(BookPrintTest, QuickReportsAndPrintLinksReachThePrintCommands) {
  TEntrySpec smith, jones;
  smith.surname = "Smith";
  jones.surname = "Jones";
  TBook* b = Open(MakeBook("TWO.ADR", {smith, jones}));
  ASSERT_NE(b, nullptr);
  // Brings the File menu's items up to date, so their enabling can be read without opening the
  // menu.
  b->File1Click();
  EXPECT_TRUE(b->QuickReports1->isEnabled());
  EXPECT_EQ(b->QuickReports1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  b->QuickReports1->trigger();
  // Pointers are compared, so the command must get the window's own book and list, not copies.
  EXPECT_EQ(data.Book, b->BookData());
  EXPECT_EQ(data.IndexList, &b->IndexList());
  EXPECT_EQ(data.Kind(), 1);

  // Link 1 takes the first name and runs "Labels"; link 2 takes the second, the text that stands
  // for no report, and leads to the wizard.
  Options().ReportLinks = {"Labels", LoadStr(353), LoadStr(353)};
  b->PrintLinkedQuickReport(1, true);
  b->PrintLinkedQuickReport(2, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"list", "run Labels preview", "wizard"}));

  // Alt+F, P
  EXPECT_EQ(b->Print1->text(), QStringLiteral("&Print..."));
  EXPECT_TRUE(b->Print1->isEnabled());
  b->Print1->trigger();
  EXPECT_EQ(calls.back(), "wizard");
}

TEST_F(BookPrintTest, AnEmptyBookPrintsNothing) {
  TBook* b = Open(MakeBook("EMPTY.ADR", {}));
  ASSERT_NE(b, nullptr);
  b->File1Click();
  EXPECT_FALSE(b->QuickReports1->isEnabled());
  EXPECT_FALSE(b->Print1->isEnabled());
  // A disabled action ignores trigger, so the handlers are called directly to show that they
  // refuse an empty book themselves.
  b->QuickReports1Click();
  b->Print1Click();
  b->PrintLinkedQuickReport(1, false);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
