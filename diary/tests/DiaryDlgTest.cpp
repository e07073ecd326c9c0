/*
 * Exercises the diary window on diary files in the fixture's folder: its day list, saving,
 * locking, deleting, reloading and printing. A test writes a file with MakeDiary, opens it with
 * OpenDiary and calls the window's menu handlers, then looks at the list, the recorded messages or
 * the file itself. Answers to dialogs have to be set before the handler that asks for them is
 * called.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <filesystem>

#include "book/tests/BookTestSupport.h"
#include "core/DiaryData.h"
#include "core/Strings.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/ScriptedReminderDialogs.h"
#include "diary/DiaryDlg.h"
#include "frame/EPCalendar.h"
#include "frame/EventListBox.h"
#include "frame/PrintCommands.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace {

class DiaryDlgTest : public BookWindowTest {
 protected:
  std::string MakeDiary(const std::string& name, const std::vector<TReminders>& events) {
    const std::string path = dir_.File(name);
    TDiaryData diary(path);
    for (const TReminders& r : events) diary.Events().Add(std::make_unique<TReminders>(r));
    // A non-fatal check is needed here, because the fatal ASSERT macros work only in functions
    // that return void.
    EXPECT_TRUE(SaveDiary(diary, false));
    return path;
  }
  // Returns nullptr when the window could not be created, so callers check it first. Otherwise
  // diaries_ owns the window and the pointer holds until TearDown.
  TDiaryDlg* OpenDiary(const std::string& path, bool readOnly = false) {
    TDiaryDlg* d = TDiaryDlg::Create(nullptr, path, true, readOnly);
    if (d) {
      diaries_.emplace_back(d);
      d->resize(500, 400);
      d->show();
    }
    return d;
  }
  // An X marks a line that is a later occurrence of a recurring event; on its first day the event
  // stands without the mark.
  static std::vector<std::string> Lines(const TDiaryDlg& d) {
    std::vector<std::string> lines;
    for (int i = 0; i < d.Reminders->LineCount(); ++i)
      lines.push_back((d.LineIsOccurrence(i) ? "X " : "") + d.LineEvent(i)->GetDescription());
    return lines;
  }
  static TReminders Once(TDateTime day, const char* text) {
    return TReminders(day, day, text, "", false, rfOnceOnly, 1, 0, 5);
  }
  void TearDown() override {
    // The windows are destroyed while everything the base fixture supplies is still there.
    diaries_.clear();
    BookWindowTest::TearDown();
  }
  TScriptedReminderDialogs dialogs_;
  std::vector<std::unique_ptr<TDiaryDlg>> diaries_;
};

TEST_F(DiaryDlgTest, DayListShowsOccurrencesOnlyOnTheirDays) {
  // Steps of 3 from 1 March give the 1st, 4th, 7th and 10th. The 13th would be next but lies after
  // the end.
  TReminders every3(D(2024, 3, 1), D(2024, 3, 10), "Every 3", "", false, rfDaily, 3, 0, 5);
  // It covers every day tested below, so its absence from all the lists shows that completed
  // events are left out.
  TReminders done(D(2024, 3, 1), D(2024, 3, 30), "Done", "", false, rfDaily, 1, 0, 5);
  done.SetCompleted(true);
  // An interval of 0 leads to no further day, so this event is listed on its first day alone.
  TReminders broken(D(2024, 3, 1), D(2024, 3, 10), "Broken", "", false, rfDaily, 0, 0, 5);
  TDiaryDlg* d = OpenDiary(MakeDiary("DAYS.VDY", {every3, done, broken}));
  ASSERT_TRUE(d);
  d->DiaryData()->SetShowFutureRecurring(true);
  d->DiaryData()->SetShowCompleted(false);
  struct {
    int day;
    std::vector<std::string> lines;
  } days[] = {{1, {"Broken", "Every 3"}},
              {2, {}},
              {4, {"X Every 3"}},
              {7, {"X Every 3"}},
              {10, {"X Every 3"}},
              {11, {}},
              {13, {}}};
  for (const auto& c : days) {
    d->Calendar2->SetDate(D(2024, 3, c.day));
    d->FillDayEvents();
    EXPECT_EQ(Lines(*d), c.lines) << c.day;
    EXPECT_EQ(d->Label3->text().toStdString(), FmtLoadStr(180, {static_cast<int>(c.lines.size())}));
  }
}

TEST_F(DiaryDlgTest, AddingSavesAtTheIntervalAndOnlyTheCloseMakesTheBackup) {
  const std::string path = MakeDiary("AUTO.VDY", {});
  // The first two additions leave the diary modified and the third writes it. The cancelled call
  // before them does not count, or the save would come one addition early.
  Options().AutoSaveInterval = 3;
  TDiaryDlg* d = OpenDiary(path);
  d->AddEvent1Click();  // cancelled: nothing changes
  EXPECT_EQ(d->DiaryData()->Events().Count(), 0);
  EXPECT_FALSE(d->DiaryData()->Modified());
  // Without this answer the scripted dialog cancels, as the call above showed. From here on each
  // addition is accepted.
  dialogs_.edit = [](TReminders& r) {
    r.SetDescription("Event");
    return true;
  };
  d->AddEvent1Click();
  d->AddEvent1Click();
  EXPECT_TRUE(d->DiaryData()->Modified());
  d->AddEvent1Click();
  EXPECT_FALSE(d->DiaryData()->Modified());  // the third change saved it
  EXPECT_EQ(LoadDiary(path)->Events().Count(), 3);
  // No backup exists after the automatic save, so the one found at the end comes from the close.
  const std::string backup = dir_.File("AUTO.BKD");
  EXPECT_FALSE(std::filesystem::exists(backup));
  EXPECT_EQ(Lines(*d).size(), 3u);
  ASSERT_TRUE(d->CloseChild());
  EXPECT_TRUE(std::filesystem::exists(backup));
}

TEST_F(DiaryDlgTest, ABackupFileOpensLockedAndSaveAsUnlocksIt) {
  const std::string path = MakeDiary("DIARY.BKD", {Once(Date(), "a")});
  // Read-only is not asked for here: the window locks itself because of the file's BKD extension.
  TDiaryDlg* d = OpenDiary(path);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(441).substr(0, 255));
  EXPECT_TRUE(d->ReadOnly());
  EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral(" (Locked)")));
  EXPECT_FALSE(host_.buttons["EventAddbtn"]);
  EXPECT_FALSE(host_.buttons["EventDeleteBtn"]);
  // Calls the handler directly, past the disabled button, to show that the handler respects the
  // lock too.
  d->DeleteEvent1Click();
  EXPECT_EQ(d->DiaryData()->Events().Count(), 1);

  TScriptedFileDialogs files;
  // Saving under a new name lifts the lock, and the caption then shows the name without its
  // extension or the locked mark.
  files.Answer(QString::fromStdString(dir_.File("COPY.VDY")));
  d->Saveas1Click();
  EXPECT_FALSE(d->ReadOnly());
  EXPECT_EQ(d->FileTitle(), "COPY.VDY");
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Diary - COPY"));
  EXPECT_EQ(LoadDiary(dir_.File("COPY.VDY"))->Events().Count(), 1);
}

TEST_F(DiaryDlgTest, SaveAsRefusesAnOpenNameAndKeepsTheOldNameWhenTheSaveFails) {
  const std::string path = MakeDiary("KEEP.VDY", {Once(Date(), "a")});
  TDiaryDlg* d = OpenDiary(path);
  TScriptedFileDialogs files;
  const std::string other = dir_.File("OTHER.VDY");
  // The host now reports this name as open in another window, so the save stops with one message
  // and the diary keeps its name.
  host_.openElsewhere.insert(other);
  files.Answer(QString::fromStdString(other));
  d->Saveas1Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(d->FileTitle(), "KEEP.VDY");

  // The folder does not exist, so the name is accepted but the write fails. The title, the data's
  // file name and the caption must all go back together, or a later save would aim at the missing
  // folder.
  const std::string missingFolder = dir_.File("nofolder/NEW.VDY");
  files.Answer(QString::fromStdString(missingFolder));
  d->Saveas1Click();
  EXPECT_GE(ui_.messages.size(), 2u);
  EXPECT_EQ(d->FileTitle(), "KEEP.VDY");
  EXPECT_EQ(d->DiaryData()->FileName(), path);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Diary - KEEP"));
}

TEST_F(DiaryDlgTest, DeletingTheLastLineSelectsTheNewLastLine) {
  TDiaryDlg* d = OpenDiary(MakeDiary("DEL.VDY", {Once(Date(), "a"), Once(Date(), "b"), Once(Date(), "c")}));
  d->DiaryData()->SetSortOrder(3);
  d->FillDayEvents();
  d->Reminders->SelectLine(2);
  d->DeleteEvent1Click();
  EXPECT_EQ(Lines(*d), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d->Reminders->Selected(), 1);
  EXPECT_TRUE(d->DiaryData()->Modified());
}

TEST_F(DiaryDlgTest, AFailedReloadKeepsTheEvents) {
  const std::string path = MakeDiary("NET.VDY", {Once(Date(), "a")});
  TDiaryDlg* d = OpenDiary(path, true);
  ASSERT_TRUE(d->ReadOnly());
  // This content cannot be loaded. The reload must then keep the events already in memory instead
  // of emptying the list.
  WriteBytes(path, "VD-V3 damaged");
  // UTIME_NOW sets the access and modification times to the present and makes the seconds field
  // ignored, so the rewrite shows in the file's times.
  struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  d->ReloadIfChanged();
  EXPECT_EQ(Lines(*d), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ui_.messages.size(), 1u);  // the reason, once

  // Replaces the damaged file with a good one of two events. The next call reads it, so one
  // failure does not end later reloading.
  TDiaryData fresh(path);
  fresh.Events().Add(std::make_unique<TReminders>(Once(Date(), "new")));
  fresh.Events().Add(std::make_unique<TReminders>(Once(Date(), "two")));
  ASSERT_TRUE(SaveDiary(fresh, false));
  d->ReloadIfChanged();
  EXPECT_EQ(Lines(*d).size(), 2u);
}

TEST_F(DiaryDlgTest, PrintOpensThePrintWizardOnTheDiary) {
  TDiaryDlg* d = OpenDiary(MakeDiary("PRINT.VDY", {Once(Date(), "a")}));
  // The commands are one shared table, so the test copies it, puts in its own handler and writes
  // the copy back afterwards.
  const TPrintCommands saved = PrintCommands();
  TPrintData asked;
  PrintCommands().RunPrintWizard = [&asked](const TPrintData& data) { asked = data; };
  d->findChild<QAction*>(QStringLiteral("Print1"))->trigger();
  PrintCommands() = saved;
  EXPECT_EQ(asked.Diary, d->DiaryData());
  EXPECT_EQ(asked.Kind(), 2);
}

}  // namespace

namespace {

TEST_F(DiaryDlgTest, TheFileMenuOffersPrintingWithEventsAndTheDesignerWithoutData) {
  const TPrintCommands saved = PrintCommands();
  std::vector<TBookData*> designed;
  PrintCommands().OpenPageDesigner = [&designed](TBookData* book) { designed.push_back(book); };
  TDiaryDlg* empty = OpenDiary(MakeDiary("EMPTY.VDY", {}));
  // The items' states are brought up to date by this handler, so it runs before each look at them.
  empty->File1Click();
  EXPECT_FALSE(empty->Print1->isEnabled());
  EXPECT_FALSE(empty->QuickReports1->isEnabled());
  ASSERT_TRUE(empty->PageDesigner1->isEnabled());
  empty->PageDesigner1->trigger();
  // A diary has no address book to hand over, so the designer is opened with a null pointer.
  EXPECT_EQ(designed, std::vector<TBookData*>{nullptr});

  TDiaryDlg* d = OpenDiary(MakeDiary("ONE.VDY", {Once(Date(), "a")}));
  d->File1Click();
  EXPECT_TRUE(d->Print1->isEnabled());
  EXPECT_TRUE(d->QuickReports1->isEnabled());
  // With no handler installed the item is disabled at the next opening of the menu.
  PrintCommands().OpenPageDesigner = nullptr;
  d->File1Click();
  EXPECT_FALSE(d->PageDesigner1->isEnabled());
  PrintCommands() = saved;
}

}  // namespace
