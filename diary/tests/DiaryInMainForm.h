// A main window with the diary and calendar windows and their tool-bar pages registered, on a
// private configuration.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "core/tests/support/RecordingUI.h"
#include "diary/DiaryRegistration.h"
#include "frame/MainForm.h"
#include "frame/ProgramFlags.h"
#include "frame/tests/FrameTestSupport.h"

class TDiaryInMainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDiaryParts();
    form_ = std::make_unique<TMainForm>();
    form_->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    form_.reset();
    CalendarOpen = false;
  }

  TFrameHome home_;
  TRecordingUI ui_;
  std::unique_ptr<TMainForm> form_;
};
