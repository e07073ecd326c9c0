/*
 * Checks the alarm window and the timer that pops it up, using diaries and books supplied by the
 * tests. The fixture replaces the program's list of alarm sources with one built from sources_ and
 * books_; a test fills these, has the window rescan and compares its lines with the events it
 * added. The list is built anew at each call, so a change to either vector counts from the next
 * rescan on.
 */
#include <QApplication>

#include "book/tests/BookTestSupport.h"
#include "core/DiaryData.h"
#include "core/Strings.h"
#include "core/tests/support/Dates.h"
#include "diary/AlarmDlg.h"
#include "diary/AlarmSources.h"
#include "diary/TimerDriver.h"
#include "frame/ApplicationState.h"
#include "frame/EventListBox.h"
#include "frame/ProgramFlags.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

class TOwner : public IAlarmOwner {};

// Installs itself as the application state for as long as it lives and then restores the previous
// one, so a test can decide whether the program counts as active and which window it reports.
class TFakeApplicationState : public IApplicationState {
 public:
  TFakeApplicationState() : previous_(SetApplicationState(this)) {}
  ~TFakeApplicationState() override { SetApplicationState(previous_); }
  bool IsActiveApplication() const override { return active; }
  QWidget* ActiveWindow() const override { return window; }
  void MinimiseApplication() override { ++minimised; }
  bool active = true;
  QWidget* window = nullptr;
  int minimised = 0;

 private:
  IApplicationState* previous_;
};

class AlarmDlgTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    // The callback reads the fixture's vectors through this, so TearDown has to take it out again
    // before the fixture is destroyed.
    previous_ = SetAlarmSourceList([this] {
      std::vector<TAlarmSource> s;
      for (auto& [owner, diary] : sources_) s.push_back({owner, nullptr, diary});
      for (TBook* b : books_) s.push_back({b, b->BookData(), nullptr});
      return s;
    });
  }
  void TearDown() override {
    SetAlarmSourceList(std::move(previous_));
    BookWindowTest::TearDown();
  }
  // The diary owns the new event. The returned pointer is looked up by the index that Add gives
  // and goes stale once the event is cleared.
  TReminders* Add(TDiaryData& d, TDateTime when, const char* text) {
    const int i = d.Events().Add(std::make_unique<TReminders>(when, when, text, "", true, rfOnceOnly, 1, 0, 5));
    return d.Events().Get(i);
  }
  std::vector<std::string> Lines(const TAlarmDlg& dlg) {
    std::vector<std::string> lines;
    for (int i = 0; i < dlg.AlarmCount(); ++i) lines.push_back(dlg.Line(i)->alarm.Reminder()->GetDescription());
    return lines;
  }
  std::vector<std::pair<IAlarmOwner*, TDiaryData*>> sources_;
  std::vector<TBook*> books_;
  TAlarmSourceList previous_;
};

TEST_F(AlarmDlgTest, ListsDueAlarmsInWindowOrderAndKeepsTheSelection) {
  TOwner a, b;
  TDiaryData da("A.VDY"), db("B.VDY");
  Add(da, DT(2024, 3, 10, 9, 0), "a1");
  Add(da, DT(2024, 3, 10, 12, 30), "later");  // the clock stands at 12:00
  TReminders* b1 = Add(db, DT(2024, 3, 9, 9, 0), "b1");
  Add(db, DT(2024, 3, 8, 9, 0), "b2");
  sources_ = {{&a, &da}, {&b, &db}};
  TAlarmDlg dlg;
  dlg.RescanAllAlarms();
  EXPECT_EQ(Lines(dlg), (std::vector<std::string>{"a1", "b1", "b2"}));
  // With several alarms the heading is string 78 with the count filled in; a single alarm has its
  // own text, string 77.
  EXPECT_EQ(dlg.GroupBox1->title().toStdString(), FmtLoadStr(78, {3}));
  EXPECT_EQ(dlg.B1->text().toStdString(), LoadStr(80));
  EXPECT_TRUE(dlg.E2->isHidden());

  dlg.show();
  dlg.Reminders->SelectLine(2);
  b1->SetCompleted(true);  // acknowledged in its diary, which asks for a rescan
  dlg.RescanWindowAlarms(&b);
  EXPECT_EQ(Lines(dlg), (std::vector<std::string>{"a1", "b2"}));
  EXPECT_EQ(dlg.SelectedLine(), 1);  // the remembered line, now the last

  // A rescan that finds nothing hides the window by itself, without a close.
  da.Events().Clear();
  db.Events().Clear();
  dlg.RescanAllAlarms();
  EXPECT_EQ(dlg.AlarmCount(), 0);
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(AlarmDlgTest, OneAlarmCaptionAndClosingHidesAndEmpties) {
  TOwner a;
  TDiaryData da("A.VDY");
  Add(da, DT(2024, 3, 10, 9, 0), "only");
  sources_ = {{&a, &da}};
  TAlarmDlg dlg;
  dlg.RescanAllAlarms();
  EXPECT_EQ(dlg.GroupBox1->title().toStdString(), LoadStr(77));
  dlg.show();
  // Closing drops the lines too, although the event is still due in its diary.
  dlg.close();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.AlarmCount(), 0);
}

TEST_F(AlarmDlgTest, GotoRefusesWhileTheBookIsEditedOrAPreviewIsOpen) {
  const std::string path = MakeBook("ALARM.ADR", {{"", "Ann", "Lee", "", "", "", "", false}});
  {
    // The reminder goes into the file through a separate copy of the book, which is released
    // before the window opens the same file and loads it.
    std::unique_ptr<TBookData> book = LoadBook(path);
    book->Entries().At(0)->Reminders().Add(std::make_unique<TReminders>(DT(2024, 3, 10, 8, 0), DT(2024, 3, 10, 8, 0),
                                                                        "Call", "", true, rfOnceOnly, 1, 0, 5));
    ASSERT_TRUE(SaveBook(*book, false));
  }
  TBook* b = Open(path);
  books_ = {b};
  TAlarmDlg dlg;
  dlg.RescanAllAlarms();
  ASSERT_EQ(dlg.AlarmCount(), 1);
  EXPECT_EQ(dlg.E2->text(), QStringLiteral("Ann Lee"));
  EXPECT_EQ(dlg.B2->text(), QStringLiteral("ALARM.ADR"));

  b->UpdateMenuClick();
  // Makes sure that editing really began, as the refusal below would otherwise not be put to the
  // test.
  ASSERT_NE(b->Updating(), esViewing);
  dlg.Button4Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, FmtLoadStr(318, {"ALARM.ADR"}));
  b->CancelMenuClick();

  // This refusal shows only in the disabled button: the message count stays at 1, the one left
  // from the edited book.
  PreviewOpen = true;
  dlg.Button4Click();
  EXPECT_FALSE(dlg.Button4->isEnabled());
  PreviewOpen = false;
  EXPECT_EQ(ui_.messages.size(), 1u);
  TFakeApplicationState app;
  dlg.PopUp();  // the next pop-up enables it again
  EXPECT_TRUE(dlg.Button4->isEnabled());
  EXPECT_TRUE(dlg.Topmost());
  EXPECT_EQ(ui_.beeps, 1);
}

TEST_F(AlarmDlgTest, ClosingTheBookHidesTheWindow) {
  const std::string path = MakeBook("ONE.ADR", {{"", "Ann", "Lee", "", "", "", "", false}});
  {
    std::unique_ptr<TBookData> book = LoadBook(path);
    book->Entries().At(0)->Reminders().Add(std::make_unique<TReminders>(DT(2024, 3, 10, 8, 0), DT(2024, 3, 10, 8, 0),
                                                                        "Call", "", true, rfOnceOnly, 1, 0, 5));
    ASSERT_TRUE(SaveBook(*book, false));
  }
  TBook* b = Open(path);
  books_ = {b};
  TAlarmDlg dlg;
  dlg.RescanAllAlarms();
  dlg.show();
  // The book leaves the source list before its alarms are removed. Its one alarm was the only
  // line, so the window has nothing left to show.
  books_.clear();
  dlg.RemoveWindowAlarms(b);
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(AlarmDlgTest, TheTimerPopsTheWindowUpAtTheFirstScan) {
  TOwner a;
  TDiaryData da("A.VDY");
  Add(da, DT(2024, 3, 10, 9, 0), "due");
  sources_ = {{&a, &da}};
  TAlarmDlg dlg;
  TFakeApplicationState app;
  app.active = false;  // another application is active: the last active form counts
  QWidget other;
  Options().ScanActive = true;
  TTimerDriver driver;
  app.window = &dlg;  // ours, and a kind that lets the scan run
  driver.Tick();
  app.window = nullptr;
  // Measured from the first tick, the window is still hidden at 59,000 ms and appears at 60,000
  // ms.
  clock_.ms += 59'000;
  driver.Tick();
  EXPECT_FALSE(dlg.isVisible());
  clock_.ms += 1'000;
  driver.Tick();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(driver.ActiveForm(), TActiveForm::Alarm);
  dlg.hide();
  // Five more minutes pass, but with this window reported as active the tick leaves the alarm
  // window hidden, though the event is still due.
  app.window = &other;  // a dialog of ours
  clock_.ms += 5 * 60'000;
  driver.Tick();
  EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
