// Every status panel and tool button that the diary and calendar windows name exists in the main
// window: they reach them by name, so a misspelt name fails here instead of being skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "book/tests/BookTestSupport.h"
#include "diary/CalView.h"
#include "diary/DiaryDlg.h"
#include "diary/DiaryRegistration.h"
#include "frame/MainForm.h"
#include "frame/ProgramFlags.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace {

TEST(DiaryNamesTest, EveryPanelAndToolButtonTheDiaryAndCalendarNameExists) {
  TFrameHome home;
  TRecordingUI ui;
  RegisterDiaryParts();
  auto form = std::make_unique<TMainForm>();
  form->show();
  QCoreApplication::processEvents();
  const std::string copy = home.Dir().File("SAMPLE.VDY");
  const auto source = std::filesystem::path(QDX_TEST_DATA).parent_path().parent_path().parent_path();
  std::filesystem::copy_file(source / "samples" / "SAMPLE.VDY", copy);

  TRecordingBookHost host;
  TScriptedFileDialogs files;
  files.Answer(QString::fromStdString(copy));
  form->DiaryOpenClick();
  auto* diary = dynamic_cast<TDiaryDlg*>(form->ActiveMdiChild());
  ASSERT_TRUE(diary);
  diary->UpdateToolBar();
  diary->NoteChange();  // the unsaved-changes indicator
  CalendarBtnClick();
  ASSERT_TRUE(CalView());
  QCoreApplication::processEvents();

  EXPECT_GE(host.buttons.size(), 5u);
  EXPECT_GE(host.indicators.size(), 1u);
  EXPECT_EQ(PanelsMissingFromMainForm(host, *form), std::vector<std::string>{});
  EXPECT_EQ(ButtonsMissingFromMainForm(host, *form), std::vector<std::string>{});

  form.reset();
  CalendarOpen = false;
}

}  // namespace
