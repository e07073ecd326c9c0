// The name dialog of saved searches, quick reports and templates.
#include <gtest/gtest.h>

#include <QPushButton>

#include "book/SaveFilter.h"
#include "core/BookData.h"
#include "core/SavedSearches.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "core/tests/support/RecordingUI.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

// A list with one name taken. SameText ignores case, so "MONTHLY" collides with it.
class TReportNames : public ISaveAsNameList {
 public:
  bool HasName(std::string_view name) const override { return SameText(name, "Monthly"); }
};

// Types the name, presses OK, and (when the dialog refused) closes it.
std::function<int(QDialog&)> TypeAndOK(const char* name, QString* caption = nullptr) {
  // The lambda keeps the two pointers, so the text and the caption variable must outlive the
  // dialog run. The cast below is right only while the script answers a TSaveFilter.
  return [name, caption](QDialog& d) {
    auto& dlg = static_cast<TSaveFilter&>(d);
    if (caption) *caption = dlg.windowTitle();
    dlg.Edit1->setText(QString::fromLatin1(name));
    dlg.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    // A refused name leaves the dialog open and its result not accepted; returning mrCancel then
    // ends the run.
    return dlg.result() == QDialog::Accepted ? mrOK : mrCancel;
  };
}

TEST(SaveFilterTest, SearchNamesAreCheckedAgainstTheBook) {
  TRecordingUI ui;
  TModalScript script;
  TBookData book("/tmp/x.adr");
  ApplySavedSearch(book, "Friends");
  ApplySavedSearch(book, "Work");
  std::string name = "Friends";
  QString caption;
  // "work" differs from the stored "Work" only in case and is still refused. The argument 1 makes
  // this a rename, where -1 gives a Save As caption.
  script.Answer(TypeAndOK("work", &caption));
  EXPECT_FALSE(RunSaveAsName(nullptr, "Search", 1, &book, nullptr, name));
  EXPECT_EQ(caption, "Rename Saved Search");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1004);
  EXPECT_EQ(ui.messages[0].text.substr(0, 30), "A Saved Search Named \"work\" is");

  // The blanks are trimmed off, and keeping its own present name does not count as a duplicate
  // when renaming, so no second message appears.
  script.Answer(TypeAndOK("  Friends "));
  EXPECT_TRUE(RunSaveAsName(nullptr, "Search", 1, &book, nullptr, name));
  EXPECT_EQ(name, "Friends");
  EXPECT_EQ(ui.messages.size(), 1u);

  name = "Friends";
  // Blanks alone trim down to nothing and are refused as a missing name.
  script.Answer(TypeAndOK("   "));
  EXPECT_FALSE(RunSaveAsName(nullptr, "Search", -1, &book, nullptr, name));
  EXPECT_EQ(ui.messages.back().heading, 1010);
  EXPECT_EQ(ui.messages.back().text.substr(0, 38), "A Name for the Search must be Specifie");
}

TEST(SaveFilterTest, OtherModesAskTheirList) {
  TRecordingUI ui;
  TModalScript script;
  const TReportNames reports;
  std::string name;
  QString caption;
  // There is no book in these modes; the taken names come from the list passed in.
  script.Answer(TypeAndOK("MONTHLY", &caption));
  EXPECT_FALSE(RunSaveAsName(nullptr, "QReport", -1, nullptr, &reports, name));
  EXPECT_EQ(caption, "Save Quick Report As");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.substr(0, 34), "A Quick Report Named \"MONTHLY\" is ");
  script.Answer(TypeAndOK("Weekly", &caption));
  EXPECT_TRUE(RunSaveAsName(nullptr, "Import", 2, nullptr, &reports, name));
  EXPECT_EQ(caption, "Rename Import Template");
  EXPECT_EQ(name, "Weekly");
}

}  // namespace
