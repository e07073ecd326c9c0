// What the book window tests share: a recording main-window host, a temporary data directory with
// the program's options pinned, book files built with the core, and typing into the window.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "book/Book.h"
#include "book/BookHost.h"
#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/tests/support/Dates.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"
#include "frame/MainForm.h"
#include "platform/TextCodec.h"

// Gives the book window tests their surroundings. TRecordingBookHost takes the main window's place
// for as long as it lives and keeps what a window sends it, by name. BookWindowTest holds such a
// host with a recording UI, a fixed clock and a temporary directory. A test writes a file with
// MakeBook, opens it with Open, acts on the window and then reads the window, host_ or ui_. The
// fixture owns the windows and destroys them while the host and the rest are still there.
class TRecordingBookHost : public IBookHost {
  IBookHost* previous_;  // the one it replaced, back when it goes

 public:
  TRecordingBookHost() : previous_(SetBookHost(this)) {}
  // Puts the earlier host back, so hosts that overlap must go in the reverse order of their
  // making.
  ~TRecordingBookHost() override { SetBookHost(previous_); }

  // Only the latest text and colour of a panel are kept. A panel missing from the map was never
  // written to.
  void SetStatusText(const char* panel, const QString& text, const QColor& colour) override {
    texts[panel] = text.toStdString();
    colours[panel] = colour;
  }
  void ShowIndicator(const char* panel, bool visible) override { indicators[panel] = visible; }
  void EnableToolButton(const char* name, bool enabled) override { buttons[name] = enabled; }
  void RestoreStatusPage() override {}
  QFont ScreenFont() const override { return QApplication::font(); }
  // Setting blockingWindow makes this report that a window in the way could not be closed.
  bool CloseBlockingWindows() override { return !blockingWindow; }
  // The names are compared letter by letter, so a test has to put a name into openElsewhere
  // exactly as the window will ask for it.
  bool IsFileOpenElsewhere(const std::string& fileName, const QWidget*) const override {
    return openElsewhere.count(fileName) > 0;
  }
  // Works on the text of the path alone: "/tmp/a/../B.ADR" becomes "/tmp/B.ADR". The file need not
  // exist, and symbolic links are not followed.
  std::string NormalisedFileName(const std::string& fileName) const override {
    return std::filesystem::absolute(fileName).lexically_normal().string();
  }
  bool MainMinimised() const override { return false; }
  void RestoreApplication() override {}
  void BringMainToFront() override {}

  std::map<std::string, std::string> texts;
  std::map<std::string, QColor> colours;
  std::map<std::string, bool> indicators;
  std::map<std::string, bool> buttons;
  std::set<std::string> openElsewhere;
  bool blockingWindow = false;
};

// The names the host was asked for that the main window has no control of: status panels
// (texts and indicators), or tool buttons. A window reaches these by name, so a misspelt name
// shows here instead of being skipped.
inline std::vector<std::string> PanelsMissingFromMainForm(const TRecordingBookHost& host, const QWidget& mainForm) {
  // A name missing for both a text and an indicator is listed twice. The colours need no pass of
  // their own, as they are set together with the texts.
  std::vector<std::string> missing;
  for (const auto& entry : host.texts)
    if (!mainForm.findChild<TStatusPanel*>(QString::fromStdString(entry.first))) missing.push_back(entry.first);
  for (const auto& entry : host.indicators)
    if (!mainForm.findChild<TStatusPanel*>(QString::fromStdString(entry.first))) missing.push_back(entry.first);
  return missing;
}
inline std::vector<std::string> ButtonsMissingFromMainForm(const TRecordingBookHost& host, const QWidget& mainForm) {
  std::vector<std::string> missing;
  for (const auto& entry : host.buttons)
    if (!mainForm.findChild<QAbstractButton*>(QString::fromStdString(entry.first))) missing.push_back(entry.first);
  return missing;
}

// One entry of a test book.
struct TEntrySpec {
  // Fields left out stay empty, so a test names only what it needs. Lists such as kTwo fill them
  // by position, so their order matters.
  std::string title, first, surname;
  std::string company, address, phone;
  std::string notes;
  bool tagged = false;
};

class BookWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFormats_ = FormatSettings();
    FormatSettings() = TFormatSettings();
    Options() = DefaultOptions();
    // Inside the temporary directory, so the tests don't touch the user's own settings.
    Options().ConfigDirectory = (dir_.Path() / "config").string();
    std::filesystem::create_directory(Options().ConfigDirectory);
    // Set outright, so that the tests don't depend on what DefaultOptions holds for these.
    Options().AutoSave = true;
    Options().AutoSaveInterval = 10;
    Options().Backup = true;
    Options().FastEdit = true;
    Options().LockTab = true;
    Options().SaveSelection = false;
  }
  void TearDown() override {
    // The windows go first, while the test's formats and the host are still in force.
    CloseAll();
    FormatSettings() = savedFormats_;
  }

  // A book file written with the core (default keys: title, first name, surname).
  std::string MakeBook(const std::string& name, const std::vector<TEntrySpec>& entries) {
    const std::string path = dir_.File(name);
    TBookData book(path);
    for (const TEntrySpec& e : entries) {
      auto r = std::make_unique<TRecord>();
      r->SetField(efTitle, e.title);
      r->SetField(efFirstName, e.first);
      r->SetField(efSurname, e.surname);
      r->SetNotes(e.notes);
      r->SetTagged(e.tagged);
      r->IndexKeys().AssignFrom(book.DefaultKeys());
      // Add returns the position of the new address, which the three calls below need to fill that
      // address.
      const int a = r->Addresses().Add(1);
      r->Addresses().SetField(a, afCompany, e.company);
      r->Addresses().SetAddressText(a, e.address);
      r->Addresses().SetField(a, afTelephone1, e.phone);
      book.Entries().Add(std::move(r));
    }
    // ASSERT can't be used in a function that returns a value. A failed save therefore marks the
    // test as failed, but the path is still returned.
    EXPECT_TRUE(SaveBook(book, false));
    return path;
  }

  // Returns null when the window can't be created, so callers check before use. The fixture owns
  // the window, and the pointer is good only until CloseAll.
  TBook* Open(const std::string& path, bool readOnly = false) {
    TBook* b = TBook::Create(nullptr, path, true, readOnly);
    if (b) {
      windows_.emplace_back(b);
      b->resize(600, 450);
      b->show();
    }
    return b;
  }

  // Deletes the windows without calling CloseQuery, so an edit left open doesn't hold them back.
  // Pointers from Open must not be used after this.
  void CloseAll() { windows_.clear(); }

  // Types one character into an edit as the user does.
  static void Type(QWidget* w, char ch) {
    const QString text(QChar::fromLatin1(ch));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
  }

  // Reads the rows from the model, so lines scrolled out of sight are included.
  static std::vector<std::string> Lines(TBook& b) {
    std::vector<std::string> lines;
    for (int i = 0; i < b.ListBox->model()->rowCount(); ++i)
      lines.push_back(ToAnsi(b.ListBox->model()->index(i, 0).data().toString()));
    return lines;
  }

  TTempDir dir_;
  TRecordingUI ui_;
  TRecordingBookHost host_;
  TFixedClock clock_{DT(2024, 3, 10, 12, 0), 1'000'000};
  // Declared after dir_, ui_, host_ and clock_, because members are destroyed in reverse order and
  // the windows must go before those.
  std::vector<std::unique_ptr<TBook>> windows_;

 private:
  TScopedOptions savedOptions_;
  TFormatSettings savedFormats_;
};
