// Include in one test file of a test executable that needs widgets: a QApplication (on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise) lives for the whole test run.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

class TQtTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quilldex_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kQtTestEnvironment = ::testing::AddGlobalTestEnvironment(new TQtTestEnvironment);
