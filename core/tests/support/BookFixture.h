// A test fixture with one open book on the built-in defaults (no defaults file), a fixed clock,
// pinned date formats and the recording UI; helpers that make listed entries.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"

class BookFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFormats_ = FormatSettings();
    FormatSettings() = TFormatSettings();
    Options().ConfigDirectory = (dir_.Path() / "config").string();
    std::filesystem::create_directory(Options().ConfigDirectory);
    clock_.now = DT(2024, 3, 10, 12, 0);
    book_ = std::make_unique<TBookData>(dir_.File("TEST.ADR"));
  }
  void TearDown() override {
    book_.reset();
    FormatSettings() = savedFormats_;
  }

  TBookData& Book() { return *book_; }

  // A listed entry with that surname (and first name); answers it.
  TRecord* AddNamed(const std::string& surname, const std::string& first = "") {
    TRecord r;
    r.SetField(efSurname, surname);
    r.SetField(efFirstName, first);
    r.SetCreated(clock_.now);
    const int i = Book().Entries().Add(std::make_unique<TRecord>(r));
    return Book().Entries().Get(i);
  }
  std::vector<std::string> Surnames() const {
    std::vector<std::string> names;
    for (const auto& e : book_->Entries()) names.push_back(e->GetField(efSurname));
    return names;
  }

  TFixedClock clock_;
  TRecordingUI ui_;
  TTempDir dir_;
  std::unique_ptr<TBookData> book_;

 private:
  TScopedOptions savedOptions_;
  TFormatSettings savedFormats_;
};
