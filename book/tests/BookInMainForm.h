// A main window with the book window registered, and book files built with the core for it to
// open.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <initializer_list>
#include <memory>
#include <string>

#include "book/Book.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/Record.h"
#include "core/tests/support/RecordingUI.h"
#include "frame/MainForm.h"
#include "frame/tests/FrameTestSupport.h"

// The tests share one main window that lives from SetUp to TearDown. It is destroyed in TearDown,
// while the home folder and the recording UI still exist, so windows that save or report as they
// close can still use both.
class TBookInMainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBookWindow();
    form_ = std::make_unique<TMainForm>();
    form_->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { form_.reset(); }

  // Entries are stored in the order given. The save is checked with EXPECT because ASSERT can't be
  // used in a function that returns a value.
  std::string MakeBook(const std::string& name, std::initializer_list<const char*> surnames) {
    const std::string path = home_.Dir().File(name);
    TBookData book(path);
    for (const char* s : surnames) {
      auto r = std::make_unique<TRecord>();
      r->SetField(efSurname, s);
      book.Entries().Add(std::move(r));
    }
    EXPECT_TRUE(SaveBook(book, false));
    return path;
  }
  // Gives null for a null child or another kind of window, so callers assert the result before
  // using it.
  static TBook* AsBook(IMdiChild* child) { return dynamic_cast<TBook*>(child); }

  TFrameHome home_;
  TRecordingUI ui_;
  std::unique_ptr<TMainForm> form_;
};
