/*
 * Keeps one due time per scan. The first tick with a scan switched on only sets its due time; once
 * that is reached and the form allows it, the plan flags the scan and the next interval counts
 * from that tick.
 */
#include "core/TimerScheduler.h"

#include <algorithm>

#include "core/ProgramSettings.h"

namespace {

constexpr std::int64_t kMinuteMs = 60'000;

std::int64_t Minutes(int n) { return std::clamp(n, kScanMinutesMin, kScanMinutesMax) * kMinuteMs; }

bool IsBookOrDiary(TActiveForm f) { return f == TActiveForm::Book || f == TActiveForm::Diary; }

bool AllowsAlarmScan(TActiveForm f) {
  switch (f) {
    case TActiveForm::Book:
    case TActiveForm::Alarm:
    case TActiveForm::Preview:
    case TActiveForm::Designer:
    case TActiveForm::Calendar:
    case TActiveForm::Diary: return true;
    default: return false;
  }
}

}  // namespace

TTickPlan TTimerScheduler::Tick(std::int64_t nowMs, const TTickFacts& facts) {
  TTickPlan plan;
  if (facts.networkScan) {
    if (!nextNetwork_) nextNetwork_ = nowMs + Minutes(facts.networkMinutes);
    if (nowMs > *nextNetwork_ && facts.applicationActive && IsBookOrDiary(facts.activeForm)) {
      plan.reloadChanged = true;
      nextNetwork_ = nowMs + Minutes(facts.networkMinutes);
    }
  }
  if (facts.scanActive) {
    // The first alarm scan is due after one minute whatever scanMinutes says. Switching the scan
    // off keeps the due time.
    if (!nextReminder_) nextReminder_ = nowMs + kMinuteMs;
    if (nowMs >= *nextReminder_ && AllowsAlarmScan(facts.activeForm)) {
      plan.rescanAlarms = true;
      nextReminder_ = nowMs + Minutes(facts.scanMinutes);
    }
  }
  return plan;
}
