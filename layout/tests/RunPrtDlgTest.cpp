// RunReport through the "Print Status" dialog: a run into the preview opens the preview on its
// file; a cancelled run and a report whose layout is gone leave no file and open no preview
// (the latter with string 372); and "Label Print" keeps its value within the sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QSpinBox>
#include <filesystem>

#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "core/tests/support/EnvVar.h"
#include "core/tests/support/PrintFixture.h"
#include "frame/ProgramFlags.h"
#include "layout/PreviewDlg.h"
#include "layout/RunPrtDlg.h"
#include "layout/tests/FakePrintDevice.h"
#include "platform/ModalSeam.h"
#include "platform/PrintDevice.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Runs RunReport as the program does, with its modal status dialog answered by a script and the
// printer replaced by a fake from the device factory. SetUp saves a one-box layout and adds one
// entry, so a complete run gives one page. TMPDIR points to a folder of the test's own, where
// TempFiles counts the preview files left. The factory is shared by the whole program, so TearDown
// puts the previous one back.
class RunPrtDlgTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    previousFactory_ = SetPrintDeviceFactory([] { return std::make_unique<TFakePrintDevice>(); });
    // Loads the lists first, so the layout added below goes into the loaded list.
    LoadPrintLists();
    TLayout* layout = AddLayout("Listing", 1);
    layout->PaperId = 0;  // A4 from the fake library
    TLayoutSections sections;
    sections[lsBody].push_back(CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0));
    sections[lsBody][0]->Height = 10;
    // The run gets just the layout's id, so the box has to be in the file.
    SaveLayoutObjects(layout->Id, sections);
    report_.LayoutId = layout->Id;
    report_.Scope = 4;
    AddNamed("Smith");
  }
  void TearDown() override {
    SetPrintDeviceFactory(previousFactory_);
    PrintFixture::TearDown();
  }
  // The preview files of this test, in a temporary folder of its own.
  int TempFiles() const {
    return static_cast<int>(QDir(QString::fromStdString(temp_)).entryList({QStringLiteral("VA-*")}).size());
  }

  TQReport report_{"Listing"};
  TPrintDeviceFactory previousFactory_;
  // The order of members matters: the folder must exist before tmpdir_ below points TMPDIR at it,
  // and dir_ in the base class is ready before both.
  std::string temp_ = [this] {
    const std::string dir = dir_.File("tmp");
    std::filesystem::create_directory(dir);
    return dir;
  }();
  TEnvVar tmpdir_{"TMPDIR", temp_};
};

TEST_F(RunPrtDlgTest, APreviewRunOpensThePreviewOnItsFile) {
  TModalScript script;
  script.Answer([](QDialog& d) {
    // The dialog is never really activated under the script, so the handler that does the run is
    // called by hand. Returning mrNone leaves the result to the dialog itself.
    static_cast<TRunPrtDlg&>(d).FormActivate();
    return static_cast<int>(mrNone);
  });
  ASSERT_TRUE(RunReport(report_, TPrintData{&Book(), nullptr, nullptr}, true, false));
  EXPECT_EQ(script.asked.at(0).title, FromAnsi(LoadStr(410)));
  EXPECT_TRUE(PreviewOpen);
  TPreviewDlg* preview = nullptr;
  // RunReport returns just a bool, so the preview is looked up among the open windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TPreviewDlg*>(w)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->PageCount(), 1);
  EXPECT_FALSE(preview->Printable);
  // The file stays while the preview is open and must go when it closes.
  EXPECT_EQ(TempFiles(), 1);
  preview->close();
  // Lets work queued by the close run before the flag and the folder are checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(PreviewOpen);
  EXPECT_EQ(TempFiles(), 0);
}

TEST_F(RunPrtDlgTest, ACancelledRunAndAMissingLayoutLeaveNothing) {
  {
    TModalScript script;
    // Answers without calling FormActivate, so the dialog closes before a run has begun.
    script.Answer(mrCancel);
    EXPECT_FALSE(RunReport(report_, TPrintData{&Book(), nullptr, nullptr}, true, true));
  }
  EXPECT_FALSE(PreviewOpen);
  EXPECT_EQ(TempFiles(), 0);

  report_.LayoutId = 99;
  TModalScript script;
  script.Answer([](QDialog& d) {
    static_cast<TRunPrtDlg&>(d).FormActivate();
    return static_cast<int>(mrNone);
  });
  EXPECT_FALSE(RunReport(report_, TPrintData{&Book(), nullptr, nullptr}, true, true));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(372));
  // The script gave mrNone, so this Cancel was set by the dialog when the run failed.
  EXPECT_EQ(script.asked.at(0).result, mrCancel);
  EXPECT_EQ(TempFiles(), 0);
}

// The spin box itself takes values off the sheet; pressing OK pulls them back, 30 to 21 and 0 to
// 1, beeps and returns false so that the dialog stays open. The corrected value needs a second OK.
TEST_F(RunPrtDlgTest, LabelPrintKeepsTheStartingLabelOnTheSheet) {
  TSkipDlg dlg(nullptr, 21);
  EXPECT_EQ(dlg.SpinEdit1->value(), 1);
  dlg.SpinEdit1->setValue(30);
  EXPECT_FALSE(dlg.Button1Click());
  EXPECT_EQ(dlg.SpinEdit1->value(), 21);
  dlg.SpinEdit1->setValue(0);
  EXPECT_FALSE(dlg.Button1Click());
  EXPECT_EQ(dlg.SpinEdit1->value(), 1);
  EXPECT_EQ(ui_.beeps, 2);
  dlg.SpinEdit1->setValue(5);
  EXPECT_TRUE(dlg.Button1Click());

  TModalScript script;
  script.Answer([](QDialog& d) {
    EXPECT_EQ(d.focusWidget(), d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1")));
    d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(7);
    return static_cast<int>(mrOK);
  });
  EXPECT_EQ(AskStartLabel(21), 7);
  // The script held one answer, so this second dialog ends without OK. The print run takes 0 as a
  // start at the first label.
  EXPECT_EQ(AskStartLabel(21), 0);  // closed without OK
}

}  // namespace
