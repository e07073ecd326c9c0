// The main window's calendar, diary and print preview pages: every button reaches the handler of
// the active window of its page's kind once and does nothing while a window of another kind (or
// none) is active; the date pop-up below its button; the zoom box's keys and texts; the close
// buttons; the calendar button with a minimised calendar.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <memory>

#include "core/ProgramSettings.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScopedOptions.h"
#include "diary/CalView.h"
#include "diary/ToolCommands.h"
#include "diary/ToolbarButtons.h"
#include "diary/ToolbarCal.h"
#include "diary/tests/DiaryInMainForm.h"
#include "frame/EPCalendarPopup.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "frame/PreviewTools.h"
#include "frame/ProgramFlags.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// A child of any kind that answers the commands of all three pages, logging each call.
class TRecordingChild : public TFakeChild,
                        public ICalendarToolCommands,
                        public IDiaryToolCommands,
                        public IPreviewWindow {
 public:
  explicit TRecordingChild(TChildKind kind) : TFakeChild(kind, "") {}

  // Both date pages
  TDateTime SelectedDate() const override { return D(2024, 3, 15); }
  // Both arguments go into the log, so the direction and the unit of a step are checked together:
  // "StepDate -1 0" is one month back, "StepDate 0 1" one day on.
  void StepDate(int months, int days) override {
    Log("StepDate " + std::to_string(months) + " " + std::to_string(days));
  }
  void Today1Click() override { Log("Today1Click"); }
  // The day is logged as a whole number, without its time part; kChosenDay is built the same way,
  // so the two texts compare equal.
  void SetCalendarDate(TDateTime day) override { Log("SetCalendarDate " + std::to_string(int(day))); }
  // Calendar
  void RefreshEvents(IAlarmOwner* window, bool add) override {
    // A null window is logged as "all", which is what the SyncBtn row expects together with "add".
    Log(std::string("RefreshEvents ") + (window ? "one" : "all") + (add ? " add" : " remove"));
  }
  void GotoEvent1Click() override { Log("GotoEvent1Click"); }
  void ViewEvent2Click() override { Log("ViewEvent2Click"); }
  // Diary
  void AddEvent1Click() override { Log("AddEvent1Click"); }
  void EditEvent1Click() override { Log("EditEvent1Click"); }
  void AcknowledgeEvent1Click() override { Log("AcknowledgeEvent1Click"); }
  void DeleteEvent1Click() override { Log("DeleteEvent1Click"); }
  void ViewEvent1Click() override { Log("ViewEvent1Click"); }
  // The suffix appears only for a preview. The PrintLink3 row expects the bare name, so a press
  // that asked for a preview would fail there.
  void PrintLinkedQuickReport(bool preview) override {
    Log(std::string("PrintLinkedQuickReport") + (preview ? " preview" : ""));
  }
  void Save1Click() override { Log("Save1Click"); }
  // Preview
  void Print1Click() override { Log("Print1Click"); }
  void FirstPage1Click() override { Log("FirstPage1Click"); }
  void PrevPage1Click() override { Log("PrevPage1Click"); }
  void NextPage1Click() override { Log("NextPage1Click"); }
  void LastPage1Click() override { Log("LastPage1Click"); }
  void PageWidth1Click() override { Log("PageWidth1Click"); }
  void Fit1Click() override { Log("Fit1Click"); }
  // The fraction is cut off before logging, so the tests of the zoom box compare whole percentages
  // only.
  void SetZoomPercent(double percent) override { Log("SetZoomPercent " + std::to_string(int(percent))); }

  // Calls in the order they arrived. Tests compare the whole vector, so a second call from one
  // press fails just as a missing one does.
  std::vector<std::string> calls;

 private:
  void Log(const std::string& call) { calls.push_back(call); }
};

// One button and what it must do: its object name, the kind of window it serves, its hint, and the
// exact text TRecordingChild logs when it is pressed.
struct TButtonCase {
  const char* button;
  TChildKind kind;
  const char* hint;  // nullptr: from the linked report
  const char* call;
};

// Must stay above kPages, which stores this string's c_str(): objects in one source file are
// initialised in order, and the pointer holds only while the string lives unchanged.
const std::string kChosenDay = "SetCalendarDate " + std::to_string(int(D(2024, 5, 6)));

// MonthDown and MonthDown1 expect the same call and differ only in kind, so a row's kind is what
// tells the calendar's buttons from the diary's.
const TButtonCase kPages[] = {
    {"TodayBtn", TChildKind::Calendar, "Go to Todays Date", "Today1Click"},
    {"CalChange", TChildKind::Calendar, "Go to Date", kChosenDay.c_str()},
    {"MonthDown", TChildKind::Calendar, "Select the Previous Month", "StepDate -1 0"},
    {"DayDown", TChildKind::Calendar, "Select the Previous Day", "StepDate 0 -1"},
    {"DayUp", TChildKind::Calendar, "Select the Next Day", "StepDate 0 1"},
    {"MonthUp", TChildKind::Calendar, "Select the Next Month", "StepDate 1 0"},
    {"SyncBtn", TChildKind::Calendar, "Refresh Calendar", "RefreshEvents all add"},
    {"GotoEntryBtn", TChildKind::Calendar, "Go to Entry", "GotoEvent1Click"},
    {"ViewBtn2", TChildKind::Calendar, "View Event", "ViewEvent2Click"},

    {"MonthDown1", TChildKind::Diary, "Select the Previous Month", "StepDate -1 0"},
    {"DayDown1", TChildKind::Diary, "Select the Previous Day", "StepDate 0 -1"},
    {"DayUp1", TChildKind::Diary, "Select the Next Day", "StepDate 0 1"},
    {"MonthUp1", TChildKind::Diary, "Select the Next Month", "StepDate 1 0"},
    {"SpeedButton3", TChildKind::Diary, "Go to Todays Date", "Today1Click"},
    {"SpeedButton4", TChildKind::Diary, "Go to Date", kChosenDay.c_str()},
    {"EventAddbtn", TChildKind::Diary, "Add an Event", "AddEvent1Click"},
    {"EventEditBtn", TChildKind::Diary, "Update Event", "EditEvent1Click"},
    {"EventAcknowledgeBtn", TChildKind::Diary, "Acknowledge Event", "AcknowledgeEvent1Click"},
    {"EventDeleteBtn", TChildKind::Diary, "Delete Event", "DeleteEvent1Click"},
    {"Viewbtn1", TChildKind::Diary, "View Event", "ViewEvent1Click"},
    {"PrintLink3", TChildKind::Diary, nullptr, "PrintLinkedQuickReport"},

    {"SpeedButton1", TChildKind::Preview, "Print the Preview Image", "Print1Click"},
    {"FirstPageBtn", TChildKind::Preview, "First Page", "FirstPage1Click"},
    {"PrevPageBtn", TChildKind::Preview, "Previous Page", "PrevPage1Click"},
    {"NextPageBtn", TChildKind::Preview, "Next Page", "NextPage1Click"},
    {"LastPageBtn", TChildKind::Preview, "Last Page", "LastPage1Click"},
    {"SpeedButton2", TChildKind::Preview, "Page Width", "PageWidth1Click"},
    {"SpeedButton7", TChildKind::Preview, "Full Page", "Fit1Click"},
};

// The fixture adds recording children to the form and drives its buttons by object name. Children
// added earlier in a test stay open behind the newest one, which several tests rely on.
class ToolbarPagesTest : public TDiaryInMainForm {
 protected:
  // The date pop-up is reached through a function of its own, not through form_, so it is hidden
  // here before the base class takes its part down.
  void TearDown() override {
    ToolbarCal().hide();
    TDiaryInMainForm::TearDown();
  }
  // Adds a child, makes it the active one and lets pending events run, so the form has reacted to
  // the change before the caller presses anything. The pointer must not be used once the child's
  // window has been closed.
  TRecordingChild* Add(TChildKind kind) {
    auto* child = new TRecordingChild(kind);
    form_->AddMdiChild(child);
    ActivateChild(*child);
    QCoreApplication::processEvents();
    return child;
  }
  template <typename T = QToolButton>
  T* Find(const char* name) {
    // Gives nullptr when no child has this name or when it is not a T, so widgets other than tool
    // buttons need their type named.
    return form_->findChild<T*>(QLatin1String(name));
  }
  // Presses the button as the user would (the windows enable their buttons themselves, here
  // all); a date pop-up that opens is answered with 6 May 2024.
  void Press(const char* name) {
    QToolButton* b = Find(name);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(b) << name;
    // click() does nothing on a disabled button. Without this line the checks that a press has no
    // effect could pass merely because the button was off.
    b->setEnabled(true);
    b->click();
    // The click returns with the pop-up still open, so the date is chosen here; only then can the
    // child log kChosenDay.
    if (ToolbarCal().IsOpen()) ToolbarCal().ChooseDate(D(2024, 5, 6));
  }
  // Sends the key press straight to the widget and returns once it is handled, so neither focus
  // nor an event loop is needed. The text is what the key would insert; it is empty unless given.
  void Type(QWidget* edit, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
  }

  TScopedOptions options_;
};

TEST_F(ToolbarPagesTest, EveryButtonOnItsPageWithItsHint) {
  // Indexed by the number of the child kind, so Calendar, Diary and Preview must be 2, 3 and 4.
  // The first two entries are null because no row of kPages has those kinds.
  const char* pages[] = {nullptr, nullptr, "CalendarTools", "DiaryTools", "PreviewTools"};
  for (const TButtonCase& c : kPages) {
    QToolButton* b = Find(c.button);
    ASSERT_TRUE(b) << c.button;
    EXPECT_EQ(b->parentWidget()->objectName(), QLatin1String(pages[int(c.kind)])) << c.button;
    // PrintLink3 has no fixed hint; its page has been checked by now, and the rest of the loop
    // body is skipped.
    if (!c.hint) continue;
    EXPECT_EQ(b->toolTip(), QLatin1String(c.hint)) << c.button;
    EXPECT_EQ(b->statusTip(), QLatin1String(c.hint)) << c.button;
    // The context help's popup over the button says the same.
    TKVHHelpData* help = nullptr;
    ASSERT_EQ(form_->KVHHelp1->HelpText().Lookup(c.button, &help), TKVHLookup::Found) << c.button;
    // Comparing as optionals makes an absent help text a plain mismatch instead of an access to an
    // empty value.
    EXPECT_EQ(help->Text, std::optional<std::string>(c.hint)) << c.button;
  }
  for (const char* name : {"CalCloseBtn", "HelpBtn2"})
    EXPECT_EQ(Find(name)->parentWidget(), Find<QWidget>("CalendarTools"));
  for (const char* name : {"CalendarBtn2", "DiaryCloseBtn", "SpeedButton10"})
    EXPECT_EQ(Find(name)->parentWidget(), Find<QWidget>("DiaryTools"));
  for (const char* name : {"Return1Btn", "SpeedButton6"})
    EXPECT_EQ(Find(name)->parentWidget(), Find<QWidget>("PreviewTools"));
  EXPECT_EQ(Find("CalCloseBtn")->toolTip(), QStringLiteral("Close the Calendar"));
  EXPECT_EQ(Find("DiaryCloseBtn")->toolTip(), QStringLiteral("Close the Diary"));
  EXPECT_EQ(Find("CalendarBtn2")->toolTip(), QStringLiteral("View the Calendar"));
  EXPECT_EQ(Find("Return1Btn")->toolTip(), QStringLiteral("Return to Velmo Address"));
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->toolTip(), QStringLiteral("Zoom Amount"));
}

// Five kinds times the 28 rows of kPages make 140 presses. The recording child implements the
// commands of all three pages, so finding the right interface on the active window is not enough:
// its kind has to decide.
TEST_F(ToolbarPagesTest, EachButtonReachesOnlyTheWindowOfItsKindOnce) {
  for (TChildKind kind :
       {TChildKind::Book, TChildKind::Calendar, TChildKind::Diary, TChildKind::Preview, TChildKind::Designer}) {
    TRecordingChild* child = Add(kind);
    // The expectations below hold only if the new child really is the active one, since those of
    // earlier passes are still open.
    ASSERT_EQ(form_->ActiveMdiChild(), child);
    for (const TButtonCase& c : kPages) {
      child->calls.clear();
      Press(c.button);
      // For MonthDown this is {"StepDate -1 0"} while a calendar is active and an empty list while
      // a diary is, although the diary child could answer StepDate too.
      const std::vector<std::string> expected =
          c.kind == kind ? std::vector<std::string>{c.call} : std::vector<std::string>{};
      EXPECT_EQ(child->calls, expected) << c.button << " with kind " << int(kind);
    }
  }
  // With no child at all nothing happens, and no pop-up opens.
  for (IMdiChild* child : form_->MdiChildren()) TMdiChildWindow::Of(*child)->close();
  QCoreApplication::processEvents();
  ASSERT_EQ(form_->ActiveMdiChild(), nullptr);
  for (const TButtonCase& c : kPages) {
    // Press() is not used here because it would answer an open pop-up and so hide the very thing
    // being checked.
    Find(c.button)->setEnabled(true);
    Find(c.button)->click();
    EXPECT_FALSE(ToolbarCal().IsOpen()) << c.button;
  }
}

TEST_F(ToolbarPagesTest, TheDatePopupOpensBelowItsButtonAtTheWindowsDate) {
  // The offscreen platform places a window's first showing inside a frame of its own.
  ToolbarCal().Execute(QPoint(0, 0), D(2024, 1, 1));
  // Hidden again so that the openings below are no longer the first showing, and their positions
  // can be compared exactly.
  ToolbarCal().hide();
  for (const auto& [kind, name] :
       {std::pair{TChildKind::Calendar, "CalChange"}, std::pair{TChildKind::Diary, "SpeedButton4"}}) {
    Add(kind);
    QToolButton* b = Find(name);
    // A plain click, since Press() would choose a date and close the pop-up before its date and
    // place are read.
    b->click();
    ASSERT_TRUE(ToolbarCal().IsOpen()) << name;
    // 15 March 2024 is what the recording child answers as its selected date, so the pop-up took
    // its start from the active window.
    EXPECT_EQ(ToolbarCal().SelectedDate(), D(2024, 3, 15)) << name;
    // The pop-up overlaps the button's last row of pixels: for a button 25 pixels high it starts
    // 24 below the top.
    EXPECT_EQ(ToolbarCal().pos(), b->mapToGlobal(QPoint(0, b->height() - 1))) << name;
    ToolbarCal().hide();
  }
}

TEST_F(ToolbarPagesTest, TheCloseButtonsCloseTheActiveChildOfAnyKind) {
  for (const char* name : {"CalCloseBtn", "DiaryCloseBtn", "Return1Btn"}) {
    // A book is none of the kinds these three pages belong to, which shows that the close buttons
    // do not look at the kind.
    Add(TChildKind::Book);
    Press(name);
    QCoreApplication::processEvents();
    // Besides proving the close, an empty list means the next button starts with its own child
    // alone.
    EXPECT_TRUE(form_->MdiChildren().empty()) << name;
  }
}

TEST_F(ToolbarPagesTest, TheZoomBoxTakesDigitsAppliesOnEnterAndChoosesFromItsList) {
  TRecordingChild* preview = Add(TChildKind::Preview);
  auto* box = Find<QComboBox>("ComboBox1");
  QLineEdit* edit = box->lineEdit();
  edit->clear();
  // Keys reach the editable box itself, which hands on to its line edit what it lets through.
  QWidget* keys = box;
  // The key code is counted from Key_A, so 'b' gives Key_A + 1, while the text stays lower case as
  // typed.
  for (QChar c : QStringLiteral("abc")) Type(keys, Qt::Key_A + (c.unicode() - 'a'), QString(c));
  // One beep for each refused letter. The count is absolute, so nothing earlier in this test may
  // have beeped.
  EXPECT_EQ(ui_.beeps, 3);
  EXPECT_EQ(edit->text(), QString());
  Type(keys, Qt::Key_7, QStringLiteral("7"));
  Type(keys, Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(edit->text(), QStringLiteral("75"));
  Type(keys, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(preview->calls, std::vector<std::string>{"SetZoomPercent 75"});
  EXPECT_EQ(edit->text(), QStringLiteral("75"));  // Enter was swallowed, nothing inserted

  struct {
    const char* typed;
    const char* call;  // nullptr: a beep, the zoom unchanged
  } typed[] = {{"0", nullptr}, {"5000", "SetZoomPercent 1000"}, {"%", nullptr}, {"1", "SetZoomPercent 1"}};
  for (const auto& c : typed) {
    preview->calls.clear();
    // The beep counter keeps running through the test, so each case looks at the difference from
    // here.
    const int beeps = ui_.beeps;
    // Setting the text directly goes round the key filter, which is how "%" gets into the box at
    // all.
    edit->setText(QLatin1String(c.typed));
    // This is the keypad's Enter; the digits above were applied with Return, so both keys are
    // covered.
    Type(keys, Qt::Key_Enter);
    EXPECT_EQ(preview->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.typed;
    EXPECT_EQ(ui_.beeps - beeps, c.call ? 0 : 1) << c.typed;
  }

  struct {
    const char* item;
    const char* call;
  } chosen[] = {{"Full Page", "Fit1Click"}, {"Page Width", "PageWidth1Click"}, {"150%", "SetZoomPercent 150"}};
  for (const auto& c : chosen) {
    preview->calls.clear();
    // Selecting an item from code would not emit activated, so the signal is raised by hand with
    // the item's index.
    emit box->activated(box->findText(QLatin1String(c.item)));
    EXPECT_EQ(preview->calls, std::vector<std::string>{c.call}) << c.item;
  }

  // Another kind of window gets nothing from the box.
  TRecordingChild* diary = Add(TChildKind::Diary);
  emit box->activated(0);
  edit->setText(QStringLiteral("80"));
  Type(keys, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(diary->calls.empty());
}

TEST_F(ToolbarPagesTest, TheDiarysUnsavedChangesIndicatorSavesTheActiveDiaryOnly) {
  ConnectDiaryDirtyIcon();
  ConnectDiaryDirtyIcon();  // connected once only
  TRecordingChild* diary = Add(TChildKind::Diary);
  // The indicator's signal is emitted directly; no real double click is simulated.
  emit form_->DiaryDirtyIcon->DoubleClicked();
  EXPECT_EQ(diary->calls, std::vector<std::string>{"Save1Click"});
  for (TChildKind kind : {TChildKind::Book, TChildKind::Calendar, TChildKind::Preview}) {
    TRecordingChild* other = Add(kind);
    emit form_->DiaryDirtyIcon->DoubleClicked();
    EXPECT_TRUE(other->calls.empty()) << int(kind);
  }
  // The diary stayed open while the other kinds were active, so a count still at one shows it was
  // not saved from behind them.
  EXPECT_EQ(diary->calls.size(), 1u);
}

TEST_F(ToolbarPagesTest, TheCalendarButtonRestoresAMinimisedCalendarAndNeverOpensASecond) {
  Add(TChildKind::Diary);
  // With no calendar open yet, this press creates the one that the rest of the test follows.
  Press("CalendarBtn2");
  TCalView* view = CalView();
  ASSERT_TRUE(view);
  QMdiSubWindow* sub = TMdiChildWindow::Of(*view);
  sub->showMinimized();
  // Another diary takes over as active window, so the second press has to bring the calendar back
  // from both the background and its minimised state.
  TRecordingChild* diary = Add(TChildKind::Diary);
  ASSERT_EQ(form_->ActiveMdiChild(), diary);
  Press("CalendarBtn2");
  EXPECT_FALSE(sub->isMinimized());
  // Comparing with the first view's pointer shows that the same calendar came back, not a
  // replacement.
  EXPECT_EQ(form_->ActiveMdiChild(), view);
  int calendars = 0;
  // Each comparison adds 0 or 1, which counts the open calendars.
  for (IMdiChild* child : form_->MdiChildren()) calendars += child->ChildKind() == TChildKind::Calendar;
  EXPECT_EQ(calendars, 1);
  EXPECT_EQ(form_->PageOfActiveChild(), 2);
  EXPECT_EQ(form_->ToolbarPages->currentIndex(), 2) << "the page follows at once, not at the next tick";
}

}  // namespace
