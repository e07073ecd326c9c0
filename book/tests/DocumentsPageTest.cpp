// The Documents page: linking, editing, removing and opening documents, and dropped files.
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "book/DocAddDlg.h"
#include "book/DocRemoveDlg.h"
#include "book/DocumentsPage.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/FakeDocumentShell.h"

namespace {

class DocumentsPageTest : public BookWindowTest {
 protected:
  std::string MakeFile(const std::string& name) {
    const std::string path = dir_.File(name);
    std::ofstream(path) << "text";
    shell_.programs[path] = {"/usr/share/applications/ed.desktop", "Editor", "/usr/bin/editor", ""};
    return path;
  }
  TBook* OpenOne() {
    TEntrySpec e;
    e.surname = "Smith";
    TBook* b = Open(MakeBook("ONE.ADR", {e}));
    b->ShowEntryPage(4);
    return b;
  }
  static void Drop(TBook& b, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&b, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&b, &drop);
  }
  static std::function<int(QDialog&)> FillAdd(const QString& description, const QString& file) {
    return [description, file](QDialog& d) {
      auto& dlg = static_cast<TDocAddDlg&>(d);
      dlg.UseFileName->setChecked(false);
      dlg.Edit1->setText(description);
      dlg.Edit2->setText(file);
      dlg.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
      return dlg.result() == QDialog::Accepted ? mrOK : mrCancel;
    };
  }

  TFakeShell shell_;
  TModalScript script_;
};

TEST_F(DocumentsPageTest, DroppedFilesAreAskedOnceAndOnlyLocalFilesAreLinked) {
  TBook* b = OpenOne();
  const std::string smith = MakeFile("SMITH.DOC");
  std::filesystem::create_directory(dir_.File("LETTERS"));
  ui_.Answer(mrYes);
  Drop(*b, {QUrl::fromLocalFile(QString::fromStdString(smith)),
            QUrl::fromLocalFile(QString::fromStdString(dir_.File("LETTERS"))),
            QUrl(QStringLiteral("https://example.org/x.doc"))});
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1011);
  EXPECT_NE(ui_.messages[0].text.find("Entry: Smith"), std::string::npos);
  EXPECT_NE(ui_.messages[0].text.find("add the 3 dropped"), std::string::npos);
  TBookData& data = *b->BookData();
  ASSERT_EQ(GetEntryDocumentCount(data), 1);
  EXPECT_EQ(GetDocumentDescription(data, 0), "Smith");
  EXPECT_EQ(GetDocumentFileName(data, 0), smith);
  // Stored at once while viewing.
  EXPECT_EQ(GetEntry(data, 0)->Documents().Count(), 1);
  EXPECT_EQ(b->DocumentsPage->Doc_List->count(), 1);
  EXPECT_EQ(b->DocumentsPage->Doc_List->item(0)->text(), "Smith");
}

TEST_F(DocumentsPageTest, NoToTheDropQuestionAddsNothing) {
  TBook* b = OpenOne();
  ui_.Answer(mrNo);
  Drop(*b, {QUrl::fromLocalFile(QString::fromStdString(MakeFile("A.TXT")))});
  EXPECT_EQ(GetEntryDocumentCount(*b->BookData()), 0);
}

TEST_F(DocumentsPageTest, AddEditWithChecksAndOpenThroughTheShell) {
  TBook* b = OpenOne();
  const std::string file = MakeFile("notes.txt");
  const QString name = QString::fromStdString(file);
  script_.Answer(FillAdd(QStringLiteral("  "), name));
  b->DocumentsPage->AddDocument1Click(true);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1010);
  EXPECT_EQ(ui_.messages[0].text.substr(0, 33), "A Description for the Document mu");
  script_.Answer(FillAdd(QStringLiteral("Minutes"), name));
  b->DocumentsPage->AddDocument1Click(true);
  ASSERT_EQ(GetEntryDocumentCount(*b->BookData()), 1);

  QString caption;
  script_.Answer([&](QDialog& d) {
    caption = d.windowTitle();
    EXPECT_EQ(static_cast<TDocAddDlg&>(d).Edit1->text(), "Minutes");
    return FillAdd(QStringLiteral("Minutes of May"), name)(d);
  });
  b->DocumentsPage->AddDocument1Click(false);
  EXPECT_EQ(caption, "Edit Document Details");
  EXPECT_EQ(GetDocumentDescription(*b->BookData(), 0), "Minutes of May");

  b->DocumentsPage->Doc_ListDblClick();
  EXPECT_EQ(shell_.opened, (std::vector<std::string>{file}));
}

TEST_F(DocumentsPageTest, UseFileNameMakesTheDescriptionFollow) {
  TBook* b = OpenOne();
  bool enabled = true;
  QString followed;
  script_.Answer([&](QDialog& d) {
    auto& dlg = static_cast<TDocAddDlg&>(d);
    dlg.UseFileName->setChecked(true);
    dlg.Edit2->setText(QStringLiteral("/x/Report May.final.odt"));
    enabled = dlg.Edit1->isEnabled();
    followed = dlg.Edit1->text();
    return mrCancel;
  });
  b->DocumentsPage->AddDocument1Click(true);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(followed, "Report May.final");
}

TEST_F(DocumentsPageTest, RemovingAMissingFileSaysSoAndStillRemovesTheLink) {
  TBook* b = OpenOne();
  const std::string file = MakeFile("gone.txt");
  script_.Answer(FillAdd(QStringLiteral("Gone"), QString::fromStdString(file)));
  b->DocumentsPage->AddDocument1Click(true);
  std::filesystem::remove(file);
  bool careShown = false;
  script_.Answer([&](QDialog& d) {
    auto& dlg = static_cast<TDocRemoveDlg&>(d);
    EXPECT_FALSE(dlg.Care->isVisibleTo(&dlg));
    dlg.RemoveFile->setChecked(true);
    careShown = dlg.Care->isVisibleTo(&dlg);
    return mrOK;
  });
  b->DocumentsPage->DeleteDocument1Click();
  EXPECT_TRUE(careShown);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1005);
  EXPECT_EQ(GetEntryDocumentCount(*b->BookData()), 0);
}

TEST_F(DocumentsPageTest, AddingInAnEmptyBookStartsANewEntry) {
  TBook* b = Open(MakeBook("EMPTY.ADR", {}));
  b->ShowEntryPage(4);
  script_.Answer(FillAdd(QStringLiteral("Letter"), QString::fromStdString(MakeFile("l.txt"))));
  b->DocumentsPage->AddDocument1Click(true);
  EXPECT_EQ(b->Updating(), esAdding);
  EXPECT_EQ(GetEntryCount(*b->BookData()), 0);
  b->F_Name->setText(QStringLiteral("New"));
  b->OKMenuClick();
  ASSERT_EQ(GetEntryCount(*b->BookData()), 1);
  EXPECT_EQ(GetEntry(*b->BookData(), 0)->Documents().Count(), 1);
}

TEST_F(DocumentsPageTest, ViewsSetTheRowGeometryAndTickTheirItems) {
  TBook* b = OpenOne();
  b->DocumentsPage->DocView1Click(3);
  EXPECT_EQ(GetDocumentViewStyle(*b->BookData()), 3);
  b->DocumentsPage->Documents1Click();
  EXPECT_TRUE(b->DocumentsPage->Menu.View[3]->isChecked());
  EXPECT_FALSE(b->DocumentsPage->Menu.View[0]->isChecked());
  const int h = QFontMetrics(b->DocumentsPage->Doc_List->font()).height();
  EXPECT_EQ(b->DocumentsPage->Doc_List->gridSize().height(), std::max(2 * h + 4, 40));
  b->DocumentsPage->DocView1Click(0);
  EXPECT_EQ(b->DocumentsPage->Doc_List->gridSize().height(), h + 44);
  EXPECT_EQ(b->DocumentsPage->Doc_List->flow(), QListView::LeftToRight);
  b->DocumentsPage->DocIndex0Click(1);
  EXPECT_FALSE(IsDocumentByDescription(*b->BookData()));
  EXPECT_EQ(b->BookData()->ChangesSinceSave(), 0);
}

}  // namespace
