// The work of the main window's 250 ms timer after its tool-bar step: the call clock, the
// network scan (changed read-only books and diaries reloaded) and the alarm scan with the alarm
// window's pop-up. What to run is decided by the GUI-free TTimerScheduler (core/TimerScheduler.h)
// from the options and the active form, which is tracked here: the last active window of this
// program, kept while another application is active.
#pragma once

#include "core/TimerScheduler.h"

class QWidget;

// The kind of a window of this program (the main window by its active child).
TActiveForm ClassifyActiveForm(QWidget* window);

class TTimerDriver {
 public:
  // Steps 2 to 4 of one tick.
  void Tick();
  TActiveForm ActiveForm() const { return activeForm_; }
  const TTimerScheduler& Scheduler() const { return scheduler_; }

 private:
  TTimerScheduler scheduler_;
  TActiveForm activeForm_ = TActiveForm::None;
  bool running_ = false;
};

// Fills the main window's TimerTick hook with one driver (at start-up).
void InstallTimerDriver();
