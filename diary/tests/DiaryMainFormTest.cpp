// The diary and calendar windows inside the main window: opened from File > Open > Diary, the
// calendar over the open diary, its Go to Event and the tool-bar pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "book/Book.h"
#include "core/DiaryData.h"
#include "core/tests/support/RecordingUI.h"
#include "diary/CalView.h"
#include "diary/DiaryDlg.h"
#include "diary/tests/DiaryInMainForm.h"
#include "frame/EPCalendar.h"
#include "frame/EventListBox.h"
#include "frame/MainForm.h"
#include "frame/ProgramFlags.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace {

class DiaryInMainFormTest : public TDiaryInMainForm {
 protected:
  std::string SampleDiary() {
    const std::string copy = home_.Dir().File("SAMPLE.VDY");
    // The sample of the source tree: samples/ beside diary/.
    const auto source = std::filesystem::path(QDX_TEST_DATA).parent_path().parent_path().parent_path();
    std::filesystem::copy_file(source / "samples" / "SAMPLE.VDY", copy);
    return copy;
  }
  // The sample diary opened from File > Open > Diary; the active diary window.
  TDiaryDlg* OpenSampleDiary() {
    TScriptedFileDialogs files;
    files.Answer(QString::fromStdString(SampleDiary()));
    form_->DiaryOpenClick();
    return dynamic_cast<TDiaryDlg*>(form_->ActiveMdiChild());
  }
  QStringList BarTitles() const {
    QStringList titles;
    for (QAction* a : form_->menuBar()->actions()) titles << a->text();
    return titles;
  }
};

TEST_F(DiaryInMainFormTest, TheSampleDiaryOpensAndTheCalendarGoesToItsEvents) {
  TDiaryDlg* diary = OpenSampleDiary();
  ASSERT_TRUE(diary);
  EXPECT_EQ(diary->FileTitle(), "SAMPLE.VDY");
  ASSERT_GT(diary->DiaryData()->Events().Count(), 0);
  EXPECT_EQ(form_->PageOfActiveChild(), 3);
  EXPECT_TRUE(form_->findChild<QToolButton*>(QStringLiteral("EventAddbtn")));
  EXPECT_EQ(BarTitles(), (QStringList{"&File", "&Tools", "&View", "Re&minders", "&Window", "&Help"}));
  EXPECT_EQ(form_->menuBar()->actions()[0], diary->File1->menuAction());

  CalendarBtnClick();
  TCalView* view = CalView();
  ASSERT_TRUE(view);
  // The calendar's one menu joins the main window's File and Tools.
  EXPECT_EQ(BarTitles(), (QStringList{"&File", "&Tools", "&Reminders", "&Window", "&Help"}));
  EXPECT_EQ(form_->menuBar()->actions()[0], form_->File2->menuAction());
  EXPECT_TRUE(CalendarOpen);
  CalendarBtnClick();  // never a second one
  int calendars = 0;
  for (IMdiChild* child : form_->MdiChildren()) calendars += child->ChildKind() == TChildKind::Calendar;
  EXPECT_EQ(calendars, 1);
  EXPECT_TRUE(form_->findChild<QToolButton*>(QStringLiteral("GotoEntryBtn")));

  const TReminders* event = diary->DiaryData()->Events().Get(0);
  view->DayCal->SetDate(event->Event());
  ASSERT_GT(view->Events->LineCount(), 0);
  view->Events->SelectLine(0);
  const TReminders* shown = view->SelectedAlarm()->Reminder();
  view->GotoEvent1Click();
  EXPECT_EQ(form_->ActiveMdiChild(), diary);
  EXPECT_EQ(diary->SelectedDate(), DatePart(shown->Event()));
  EXPECT_EQ(diary->LineEvent(diary->Reminders->Selected()), shown);

  // Closing the diary takes its events out of the calendar.
  ASSERT_TRUE(diary->CloseQuery());
  TMdiChildWindow::Of(*diary)->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(view->EventList().Count(), 0);
}

TEST_F(DiaryInMainFormTest, AltF4EndsTheProgramWhileTheDiaryIsActive) {
  TDiaryDlg* diary = OpenSampleDiary();
  ASSERT_TRUE(diary);
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  diary->Reminders->setFocus();
  QCoreApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(form_->MdiChildren().empty());
}

// The address book's page opens the same single calendar window.
class BookPageWithDiaryTest : public DiaryInMainFormTest {
 protected:
  void SetUp() override {
    RegisterBookWindow();
    DiaryInMainFormTest::SetUp();
  }
};

TEST_F(BookPageWithDiaryTest, TheBookPagesCalendarButtonOpensTheOneCalendar) {
  auto* button = form_->findChild<QToolButton*>(QStringLiteral("CalendarBtn"));
  ASSERT_TRUE(button);
  button->click();
  button->click();
  EXPECT_TRUE(CalendarOpen);
  int calendars = 0;
  for (IMdiChild* child : form_->MdiChildren()) calendars += child->ChildKind() == TChildKind::Calendar;
  EXPECT_EQ(calendars, 1);
  EXPECT_TRUE(form_->findChild<QToolButton*>(QStringLiteral("EventAddbtn")));
}

}  // namespace
