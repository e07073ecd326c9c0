/*
 * Keeps one window through the life of a dialled call. StartCall records the book window, the
 * start time and the entry's stamp; the call clock lets the main window's timer refresh the
 * duration; OK stores the call and Cancel drops it. CallBook links these steps: StartCall sets it,
 * StoreCall needs it, and EndLogging clears it, so storing has to come before ending.
 */
#include "book/LogDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/DialogParts.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/CallClock.h"
#include "frame/KVHHelp.h"
#include "frame/ProgramMain.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kHeadingRequestDenied = 1000;
constexpr int kStrEntryNotFound = 224;

// The guarded pointer becomes null when the window is destroyed, so LogDlg() then returns nullptr
// and not a dangling address.
QPointer<TLogDlg>& Instance() {
  static QPointer<TLogDlg> dlg;
  return dlg;
}

// The main window's timer writes the running duration through this.
class TLogDlgClock : public ICallClock {
 public:
  explicit TLogDlgClock(TLogDlg& dlg) : dlg_(dlg) {}
  bool IsTimingCall() const override { return dlg_.IsTimingCall(); }
  TDateTime CallStart() const override { return dlg_.CallStart; }
  void ShowCallDuration(const std::string& text) override { dlg_.DTime->setText(FromAnsi(text)); }

 private:
  TLogDlg& dlg_;
};

}  // namespace

TLogDlg::TLogDlg(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("LogDlg"));
  setWindowTitle(QStringLiteral("Log Current Telephone Call"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  NoCalled = MakeValueLabel(this, "NoCalled", 180);
  STime = MakeValueLabel(this, "STime", 180);
  DTime = MakeValueLabel(this, "DTime", 180);
  form->addRow(QStringLiteral("Number:"), NoCalled);
  form->addRow(QStringLiteral("Started:"), STime);
  form->addRow(QStringLiteral("Duration:"), DTime);
  layout->addLayout(form);
  auto* label = new QLabel(QStringLiteral("&Comments:"), this);
  Edit1 = new QPlainTextEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setTabChangesFocus(true);
  label->setBuddy(Edit1);
  layout->addWidget(label);
  layout->addWidget(Edit1);
  // At most 255 characters of comment.
  connect(Edit1, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = Edit1->toPlainText();
    if (text.size() <= 255) return;
    // setPlainText would emit textChanged again and re-enter this handler, so signals are blocked
    // meanwhile. A paste that makes 300 characters keeps the first 255, and the cursor, which
    // setPlainText puts at the start, goes back to the end.
    QSignalBlocker block(Edit1);
    Edit1->setPlainText(text.left(255));
    Edit1->moveCursor(QTextCursor::End);
  });
  auto* row = new QHBoxLayout;
  Button1 = MakeButton(this, "Button1", QStringLiteral("Call Finished"));
  Button1->setDefault(true);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Cancel"));
  Button3 = MakeButton(this, "Button3", QStringLiteral("OK"));
  row->addWidget(Button1);
  row->addStretch(1);
  row->addWidget(Button3);
  row->addWidget(Button2);
  layout->addLayout(row);
  TKVHHelp::CreateForForm(this);
  connect(Button1, &QPushButton::clicked, this, &TLogDlg::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TLogDlg::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TLogDlg::Button3Click);
  if (!Instance()) Instance() = this;
  clock_ = std::make_unique<TLogDlgClock>(*this);
  // A clock that is already installed stays, as does an earlier window in Instance().
  if (!CallClock()) SetCallClock(clock_.get());
}

TLogDlg::~TLogDlg() {
  // Removes the clock only when it is this window's own. It has to happen here, because clock_ is
  // destroyed right after this body and the global pointer would dangle.
  if (CallClock() == clock_.get()) SetCallClock(nullptr);
}

void TLogDlg::StartCall(TBook& book, const std::string& number) {
  // Must come first: StoreCall reads the number, start time, stamp and comment of the old call,
  // which the lines below overwrite.
  if (isVisible() && CallBook) StoreCall();
  NoCalled->setText(FromAnsi(number));
  CallStart = Now();
  STime->setText(FromAnsi(FormatDateTime("t", CallStart)));
  DTime->setText(FromAnsi(FormatDateTime("hh:mm:ss", 0.0)));
  Edit1->clear();
  CallBook = &book;
  // The user may move to another entry during the call, so the stamp and not the position
  // identifies the entry for StoreCall.
  Stamp = GetCurrentEntryStamp(*book.BookData());
  Button1->show();
  Button2->setText(QStringLiteral("Cancel Logging"));
  show();
  raise();
  activateWindow();
  Edit1->setFocus();
}

bool TLogDlg::IsLoggingCallOf(const QObject* book) const {
  return isVisible() && CallBook && static_cast<const QObject*>(CallBook.data()) == book;
}

bool TLogDlg::IsTimingCall() const { return isVisible() && Button1->isVisible(); }

void TLogDlg::Button1Click() {
  MessageBeep();
  // Hiding the button is what stops the timing, since IsTimingCall tests its visibility.
  Button1->hide();
  Edit1->setFocus();
}

void TLogDlg::Button2Click() { EndLogging(); }

void TLogDlg::Button3Click() {
  StoreCall();
  EndLogging();
}

void TLogDlg::EndLogging() {
  hide();
  CallBook = nullptr;
  Button2->setText(QStringLiteral("Cancel"));
}

void TLogDlg::StoreCall() {
  TBookData* book = CallBook ? CallBook->BookData() : nullptr;
  // A closed book window and a vanished entry both end in a null entry, and so in the same
  // message.
  TRecord* entry = book ? FindEntryByStamp(*book, Stamp) : nullptr;
  if (!entry) {
    ShowMessageDlg(kHeadingRequestDenied, LoadStr(kStrEntryNotFound), mkError, bsOK);
    return;
  }
  const TDateTime end = Now();
  const std::string number = ToAnsi(NoCalled->text());
  const std::string comment = ToAnsi(Edit1->toPlainText());
  AddCallToEntry(*book, entry, CallStart, end, number, comment);
  // The stored record has the call already; the current entry gets it too only while it is still
  // the one dialled from.
  if (GetCurrentEntryStamp(*book) == Stamp) AddCall(*book, CallStart, end, number, comment);
  CallBook->NoteChange();
}

TLogDlg* LogDlg() { return Instance().data(); }

void RegisterCallLogging() {
  SetProgramWindowCreator(TProgramWindow::LogDlg, [] {
    auto* dlg = new TLogDlg;
    dlg->hide();
    return dlg;
  });
  BookWindowHooks().IsLoggingCallOf = [](IAlarmOwner* window) {
    // The cast crosses from the interface to the QObject side of the window. Before the logging
    // window exists, or for a null window, the answer is false.
    TLogDlg* dlg = LogDlg();
    return dlg && window && dlg->IsLoggingCallOf(dynamic_cast<QObject*>(window));
  };
}
