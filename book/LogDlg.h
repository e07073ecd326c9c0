// TLogDlg, "Log Current Telephone Call": the call-logging window, created at start-up and hidden
// until a call connects. It shows the call's number, start time and running duration (written by
// the main window's timer through the call clock, frame/CallClock.h, that it installs), takes a comment and, on OK,
// appends the call to the entry it was dialled from, found again by its stamp. It keeps only the book window that
// started the call (a guarded pointer) and takes that window's book at OK: when the window or the
// entry is gone, string 224 says so and nothing is logged. While it shows a call of a book
// window, that window refuses to close (BookWindowHooks().IsLoggingCallOf).
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "core/DateTime.h"

class ICallClock;
class TBook;

class TLogDlg : public QWidget {
  Q_OBJECT

 public:
  explicit TLogDlg(QWidget* parent = nullptr);
  ~TLogDlg() override;

  // Fills and shows the window for a call of the current entry of `book` to `number` (reduced
  // to its dialable characters). A call still being logged is stored first, as OK would.
  void StartCall(TBook& book, const std::string& number);
  // Whether the window shows a call of that book window.
  bool IsLoggingCallOf(const QObject* book) const;
  // A call is being timed: the window shows and "Call Finished" is visible.
  bool IsTimingCall() const;

  void Button1Click();  // "Call Finished"
  void Button2Click();  // "Cancel Logging"
  void Button3Click();  // OK

  TDateTime CallStart = 0.0;
  QPointer<TBook> CallBook;
  TDateTime Stamp = 0.0;

  QLabel* NoCalled;
  QLabel* STime;
  QLabel* DTime;
  QPlainTextEdit* Edit1;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;

 private:
  // Appends the call to its entry (and to the current entry when that is the same one).
  void StoreCall();
  void EndLogging();

  std::unique_ptr<ICallClock> clock_;
};

// The program's call-logging window (nullptr until it is created at start-up).
TLogDlg* LogDlg();
// Registers the window's creation at start-up and fills the book window's hook that asks about it.
void RegisterCallLogging();
