/*
 * Turns a timer tick into up to three jobs: refreshing the call duration, reloading changed
 * windows and rescanning alarms. Tick collects options and window state as facts, the scheduler
 * answers with a plan, and the last two jobs run under the running_ flag. One static driver keeps
 * the state between ticks.
 */
#include "diary/TimerDriver.h"

#include "book/Book.h"
#include "core/ProgramSettings.h"
#include "diary/AlarmDlg.h"
#include "diary/DiaryDlg.h"
#include "frame/ApplicationState.h"
#include "frame/CallClock.h"
#include "frame/MainForm.h"

TActiveForm ClassifyActiveForm(QWidget* window) {
  if (!window) return TActiveForm::None;
  // The null test must come first: with no alarm window, a null window would otherwise compare
  // equal and count as Alarm.
  if (window == AlarmDlgWindow()) return TActiveForm::Alarm;
  if (!MainForm || window != MainForm) return TActiveForm::Other;
  IMdiChild* child = MainForm->ActiveMdiChild();
  if (!child) return TActiveForm::Main;
  switch (child->ChildKind()) {
    case TChildKind::Book: return TActiveForm::Book;
    case TChildKind::Calendar: return TActiveForm::Calendar;
    case TChildKind::Diary: return TActiveForm::Diary;
    case TChildKind::Preview: return TActiveForm::Preview;
    case TChildKind::Designer: return TActiveForm::Designer;
  }
  return TActiveForm::Main;
}

void TTimerDriver::Tick() {
  // Placed before the running_ test so that the duration keeps advancing during a long reload or
  // scan.
  if (ICallClock* clock = CallClock(); clock && clock->IsTimingCall()) {
    clock->ShowCallDuration(CallDurationText(clock->CallStart(), Now()));
  }
  if (running_) return;  // a tick inside a reload or a scan
  IApplicationState& app = ApplicationState();
  // A null active window leaves activeForm_ at its last value.
  if (QWidget* active = app.ActiveWindow()) activeForm_ = ClassifyActiveForm(active);

  const TProgramOptions& o = Options();
  TTickFacts facts;
  facts.scanActive = o.ScanActive;
  facts.scanMinutes = o.ScanReminders;
  facts.networkScan = o.NetworkScan;
  facts.networkMinutes = o.NetworkInterval;
  facts.applicationActive = app.IsActiveApplication();
  facts.activeForm = activeForm_;
  const TTickPlan plan = scheduler_.Tick(MonotonicMs(), facts);
  if (!plan.reloadChanged && !plan.rescanAlarms) return;

  running_ = true;
  if (plan.reloadChanged && MainForm) {
    for (IMdiChild* child : MainForm->MdiChildren()) {
      if (auto* book = dynamic_cast<TBook*>(child)) book->ReloadIfChanged();
      if (auto* diary = dynamic_cast<TDiaryDlg*>(child)) diary->ReloadIfChanged();
    }
  }
  // Runs after the reloads, so the scan follows any changes they brought in.
  if (TAlarmDlg* alarm = AlarmDlgWindow(); plan.rescanAlarms && alarm) {
    alarm->RescanAllAlarms();
    if (alarm->AlarmCount() > 0) alarm->PopUp();
  }
  running_ = false;
}

void InstallTimerDriver() {
  static TTimerDriver driver;
  MainFormHooks().TimerTick = [] { driver.Tick(); };
}
