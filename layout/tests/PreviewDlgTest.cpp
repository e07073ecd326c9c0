// The print preview in the main window: its status texts, paging and the paging buttons, the
// zoom it remembers ("Scale"), the zoom box, printing refused with string 445, and the preview
// file removed when the window closes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QToolButton>

#include "core/IniFile.h"
#include "core/PreviewFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/tests/support/RecordingUI.h"
#include "frame/MainForm.h"
#include "frame/PreviewTools.h"
#include "frame/ProgramFlags.h"
#include "frame/tests/FrameTestSupport.h"
#include "layout/PreviewDlg.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Each test gets a shown main window of 900 by 700 and a frame home of its own for preview files.
// ShowPreview takes no window argument, so the form has to exist before a test calls it. The
// preview it returns belongs to the frame side, and tests only borrow the pointer until Close.
class PreviewDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TMainForm>();
    form_->resize(900, 700);
    form_->show();
    // The pending show and resize events run here, so visibility and sizes are settled before a
    // test reads them.
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The form goes while home_ and ui_ still exist, since closing a preview removes a file and
    // may ask something. PreviewOpen is global, so it is cleared to keep one test from affecting
    // the next.
    form_.reset();
    PreviewOpen = false;
  }

  // Writes a file with the real writer, each page holding the single text "Page n", so a test can
  // tell which page was loaded. The counter gives every call a new name: preview1.tmp, then
  // preview2.tmp.
  std::string WritePreview(int pages, int copies) {
    const std::string file = home_.Dir().Path() / ("preview" + std::to_string(++files_) + ".tmp");
    TFixedMeasurer measurer;
    TRecordingCanvas canvas(measurer, {});
    TPreviewFileWriter writer(file, copies, 210, 297);
    for (int p = 1; p <= pages; ++p) {
      canvas.StartPage(p);
      canvas.DrawText(10, 10, "Page " + std::to_string(p));
      writer.WritePage(canvas.Page());
    }
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(writer.Finish());
    return file;
  }
  // The result of findChild is used without a null check, so the name must be the object name of a
  // button in the form.
  bool Enabled(const char* name) { return form_->findChild<QToolButton*>(QLatin1String(name))->isEnabled(); }
  void Close(TPreviewDlg* dlg) {
    dlg->Close1Click();
    // Events run so that closing work left in the queue is done before the caller looks at the
    // file or opens another preview.
    QCoreApplication::processEvents();
  }

  TFrameHome home_;
  TRecordingUI ui_;
  std::unique_ptr<TMainForm> form_;
  int files_ = 0;
};

TEST_F(PreviewDlgTest, StatusTextsPagingAndTheButtonsOfTheLastPage) {
  const std::string file = WritePreview(3, 2);
  TPreviewDlg* dlg = ShowPreview("Labels", file, true);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(PreviewOpen);
  EXPECT_FALSE(form_->MainToolBar->isVisible());
  EXPECT_EQ(form_->Panel8->text(), QStringLiteral("Labels"));
  // String 406 takes the number of copies, 2 here. A file with one copy shows string 407 instead,
  // as the zoom test expects.
  EXPECT_EQ(form_->Panel9->text(), FromAnsi(FmtLoadStr(406, {2})));
  EXPECT_EQ(form_->Panel10->text(), QStringLiteral("Page 1 of 3"));
  EXPECT_FALSE(Enabled("FirstPageBtn"));
  EXPECT_TRUE(Enabled("NextPageBtn"));
  dlg->NextPage1Click();
  EXPECT_EQ(form_->Panel10->text(), QStringLiteral("Page 2 of 3"));
  dlg->LastPage1Click();
  EXPECT_EQ(form_->Panel10->text(), QStringLiteral("Page 3 of 3"));
  EXPECT_FALSE(Enabled("NextPageBtn"));
  EXPECT_FALSE(Enabled("LastPageBtn"));
  EXPECT_TRUE(Enabled("PrevPageBtn"));
  dlg->Tools1Click();
  EXPECT_FALSE(dlg->NextPage1->isEnabled());
  EXPECT_TRUE(dlg->FirstPage1->isEnabled());
  // The first recorded call is the DrawText of WritePreview, so this proves that page 3 itself was
  // loaded and not just named in the status text.
  EXPECT_EQ(dlg->Page().Calls.at(0).Text, "Page 3");
  dlg->NextPage1Click();  // stays on the last page
  EXPECT_EQ(dlg->CurrentPage(), 3);
  Close(dlg);
  EXPECT_FALSE(PreviewOpen);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  EXPECT_TRUE(form_->MainToolBar->isVisibleTo(form_.get()));
}

TEST_F(PreviewDlgTest, TheZoomIsRememberedAsPercentOrPageWidth) {
  TPreviewDlg* dlg = ShowPreview("R", WritePreview(1, 1), true);
  EXPECT_EQ(form_->Panel9->text(), FromAnsi(LoadStr(407)));
  // A positive Scale is a percentage, and -2 means page width.
  dlg->SetZoomPercent(75);
  EXPECT_EQ(form_->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("75%"));
  Close(dlg);
  EXPECT_EQ(ProgramIni().ReadInteger("Preview", "Scale", 0), 75);

  dlg = ShowPreview("R", WritePreview(1, 1), true);
  EXPECT_DOUBLE_EQ(dlg->Zoom(), 75);
  dlg->PageWidth1Click();
  Close(dlg);
  EXPECT_EQ(ProgramIni().ReadInteger("Preview", "Scale", 0), -2);
  dlg = ShowPreview("R", WritePreview(1, 1), true);
  // Page width depends on the window, so the mode is stored and the figure is worked out again at
  // each opening.
  EXPECT_DOUBLE_EQ(dlg->Zoom(), dlg->PageWidthZoom());
  Close(dlg);

  // Stored values outside the range still give a usable zoom: 0 and the unknown -7 fall back to
  // 100, while 5000 is cut to the limit of 1000.
  for (auto [stored, zoom] : {std::pair{0, 100}, {-7, 100}, {5000, 1000}}) {
    ProgramIni().WriteInteger("Preview", "Scale", stored);
    dlg = ShowPreview("R", WritePreview(1, 1), true);
    EXPECT_DOUBLE_EQ(dlg->Zoom(), zoom) << stored;
    Close(dlg);
  }
}

TEST_F(PreviewDlgTest, TheZoomBoxTakesDigitsAndTheTwoFits) {
  TPreviewDlg* dlg = ShowPreview("R", WritePreview(1, 1), true);
  ApplyZoomText(*dlg, QStringLiteral("150%"));
  EXPECT_DOUBLE_EQ(dlg->Zoom(), 150);
  ApplyZoomText(*dlg, QStringLiteral("Full Page"));
  EXPECT_DOUBLE_EQ(dlg->Zoom(), dlg->FullPageZoom());
  // Text that gives no zoom beeps and leaves the current one, here the full page, in place. Zero
  // is refused in the same way, but 99999 is cut to 1000.
  ApplyZoomText(*dlg, QStringLiteral("abc"));
  EXPECT_EQ(ui_.beeps, 1);
  EXPECT_DOUBLE_EQ(dlg->Zoom(), dlg->FullPageZoom());
  ApplyZoomText(*dlg, QStringLiteral("0"));
  EXPECT_EQ(ui_.beeps, 2);
  ApplyZoomText(*dlg, QStringLiteral("99999"));
  EXPECT_DOUBLE_EQ(dlg->Zoom(), 1000);
  Close(dlg);
}

TEST_F(PreviewDlgTest, APreviewFromTheDesignerRefusesToPrint) {
  TPreviewDlg* dlg = ShowPreview("R", WritePreview(1, 1), false);
  dlg->Print1Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(445));
  EXPECT_EQ(ui_.messages[0].kind, mkInformation);
  Close(dlg);
}

TEST_F(PreviewDlgTest, TheMainWindowGoingTakesThePreviewAndItsFile) {
  const std::string file = WritePreview(2, 1);
  ASSERT_NE(ShowPreview("R", file, true), nullptr);
  // The preview is still open, so its clean-up has to come from the form's destruction. TearDown
  // then resets an empty pointer, which does nothing.
  form_.reset();
  EXPECT_FALSE(PreviewOpen);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(PreviewDlgTest, ADamagedFileOpensNoWindowAndIsRemoved) {
  const std::string file = home_.File("broken.tmp");
  // Failure is reported by a null pointer, so a caller has to test the result before using it.
  EXPECT_EQ(ShowPreview("R", file, true), nullptr);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  EXPECT_FALSE(PreviewOpen);
}

}  // namespace
