/*
 * Checks that a help request opens the right HTML page, without starting a browser. The fixture
 * writes a small help tree, points the help directory at it and installs an opener that records
 * the URLs. The help file name selects the folder, QUILLDEX.HLP giving quilldex, and the context
 * number selects the page in it. Directory, opener and current help file are global state, so
 * TearDown puts them back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"
#include "platform/Help.h"
#include "platform/tests/support/QtTestApp.h"

namespace fs = std::filesystem;

namespace {

class HelpTopicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.Path() / "quilldex");
    fs::create_directories(dir.Path() / "quillcal");
    WriteBytes((dir.Path() / "quilldex" / "index.html").string(), "<p>contents</p>");
    WriteBytes((dir.Path() / "quilldex" / "23.html").string(), "<p>paper problems</p>");
    WriteBytes((dir.Path() / "quillcal" / "index.html").string(), "<p>printing</p>");
    SetHelpDirectory(QString::fromStdString(dir.Path().string()));
    // The setter returns the opener it displaces, which TearDown needs. The lambda captures this,
    // so it must not stay installed after the fixture is gone.
    previous = SetHelpOpener([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    SetHelpOpener(previous);
    SetHelpDirectory(QString());
    SetApplicationHelpFile(ProgramHelpFile());
  }
  QString Page(const char* rel) const { return QString::fromStdString((dir.Path() / rel).string()); }

  TTempDir dir;
  std::vector<QUrl> opened;
  THelpOpener previous;
};

}  // namespace

// Context 0 and a number without a page of its own, here 2000, both lead to the contents page.
TEST_F(HelpTopicTest, ContextPagesOfTheProgramsHelp) {
  const struct {
    int context;
    const char* page;
  } cases[] = {{23, "quilldex/23.html"}, {0, "quilldex/index.html"}, {2000, "quilldex/index.html"}};
  for (const auto& c : cases) {
    opened.clear();
    EXPECT_TRUE(ShowHelpTopic(c.context)) << c.context;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(Page(c.page))) << c.context;
    EXPECT_EQ(ApplicationHelpFile(), "QUILLDEX.HLP");
  }
}

// ShowHelpContext uses whichever help file is set, while ShowHelpTopic first sets the program's
// own again. Context 5 has no page in quillcal, so its index is opened.
TEST_F(HelpTopicTest, AnotherHelpFileStaysSetUntilTheProgramsOwnIsSetAgain) {
  SetApplicationHelpFile("QUILLCAL.HLP");
  EXPECT_TRUE(ShowHelpContext(0));
  EXPECT_TRUE(ShowHelpContext(5));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], QUrl::fromLocalFile(Page("quillcal/index.html")));
  EXPECT_TRUE(ShowHelpTopic(23));
  EXPECT_EQ(ApplicationHelpFile(), "QUILLDEX.HLP");
  EXPECT_EQ(opened.back(), QUrl::fromLocalFile(Page("quilldex/23.html")));
}

TEST_F(HelpTopicTest, MissingHelpOpensNothing) {
  // There is no winhelp folder in the tree, so not even a contents page can be fallen back on.
  SetApplicationHelpFile("WINHELP.HLP");
  EXPECT_FALSE(ShowHelpContext(0));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(HelpPagePath("WINHELP.HLP", 1).isEmpty());
  EXPECT_EQ(HelpPagePath("QUILLDEX.HLP", 23), Page("quilldex/23.html"));
}

namespace {

TEST_F(HelpTopicTest, WithoutABrowserAMessageSaysSo) {
  TRecordingUI ui;
  // Replaces the recording opener. The returned one can be dropped, since TearDown restores the
  // opener from before SetUp.
  SetHelpOpener([](const QUrl&) { return false; });
  EXPECT_FALSE(ShowHelpTopic(23));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1008);
  EXPECT_EQ(ui.messages[0].kind, mkError);
  EXPECT_NE(ui.messages[0].text.find("23.html"), std::string::npos) << ui.messages[0].text;
}

}  // namespace
