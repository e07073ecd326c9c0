// The book's dialogs: index keys, address templates, categories, book options and the search.
#include <QPushButton>

#include "book/BookDialogs.h"
#include "book/IndexKeyDlg.h"
#include "book/PickerLists.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "platform/ModalSeam.h"

namespace {

class BookDialogsTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    saved_ = BookWindowHooks();
    RegisterBookDialogs();
  }
  void TearDown() override {
    BookWindowHooks() = saved_;
    BookWindowTest::TearDown();
  }
  TBook* OpenOne() {
    TEntrySpec e;
    e.first = "Ann";
    e.surname = "Smith";
    e.company = "Acme";
    return Open(MakeBook("ONE.ADR", {e}));
  }
  static std::vector<std::string> Items(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }

  TModalScript script_;
  TBookWindowHooks saved_;
};

TEST_F(BookDialogsTest, IndexKeysChangeLiveAndCancelBringsTheOwnKeysBack) {
  TBook* b = OpenOne();
  TBookData& data = *b->BookData();
  script_.Answer([&](QDialog& d) -> int {
    auto& dlg = static_cast<TIndexKeyDlg&>(d);
    EXPECT_TRUE(dlg.RadioButton1->isChecked());
    EXPECT_FALSE(dlg.ListBox2->isEnabled());
    EXPECT_EQ(Items(dlg.ListBox2), (std::vector<std::string>{"Title", "First Name", "Surname"}));
    EXPECT_EQ(dlg.Indextext->text(), " Ann Smith");
    dlg.RadioButton2->click();
    EXPECT_TRUE(dlg.ListBox2->isEnabled());
    EXPECT_FALSE(GetEntryUsesDefaultKeys(data));
    // Company, from the entry's first address, as the last key.
    const auto& available = dlg.Lists->Picker.Lines(TTwoListPicker::Available);
    int company = -1;
    for (std::size_t i = 0; i < available.size(); ++i)
      if (available[i].key == 21) company = static_cast<int>(i);
    EXPECT_GE(company, 0);
    dlg.ListBox1->setCurrentRow(company);
    dlg.AddBtn->click();
    EXPECT_EQ(GetEntryIndexKeyCount(data), 4);
    EXPECT_EQ(GetEntryIndexKeyField(data, 3), 21);
    EXPECT_TRUE(IsEntryIndexKeySortBy(data, 3));
    EXPECT_EQ(dlg.Indextext->text(), " Ann Smith Acme");
    dlg.SortBtn->click();
    EXPECT_FALSE(IsEntryIndexKeySortBy(data, 3));
    dlg.UpBtn->click();
    EXPECT_EQ(GetEntryIndexKeyField(data, 2), 21);
    return mrCancel;
  });
  b->B_IndexKeyClick();
  EXPECT_EQ(GetEntryIndexKeyCount(data), 3);
  EXPECT_TRUE(GetEntryUsesDefaultKeys(data));
}

}  // namespace
