/*
 * Edits one call of a log in separate date and time boxes. The first showEvent loads the boxes
 * from call Index, or from the present time for a new call, so Book and Index must be set before
 * showing. OKBtnClick reads the boxes back, joins each date with its time, and writes to the book
 * only after its checks pass. StartDate and EndDate keep the opening values for the date pop-ups
 * and do not receive the edited ones.
 */
#include "book/LogUpdateDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/Strings.h"
#include "core/WinText.h"
#include "frame/DateBox.h"
#include "frame/KVHHelp.h"
#include "frame/TimeEdit.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kHeadingValidation = 1004;
constexpr int kHeadingRequired = 1010;
constexpr int kStrInvalidDate = 225;
constexpr int kStrEndBeforeStart = 226;
constexpr int kStrNumberMissing = 227;

// The date of a date box: its text in the short date format.
bool DateOf(const TDateBox* box, TDateTime& day) { return TryStrToDate(box->Text(), day); }

// The time of a time edit: its text converted as the edit does on leaving it.
bool TimeOf(const TTimeEdit* edit, TDateTime& time) { return TryStrToTime(ToAnsi(edit->text()), time); }

}  // namespace

TLogUpdateDlg::TLogUpdateDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LogUpdateDlg"));
  setWindowTitle(QStringLiteral("Add New Call Log Record"));
  auto* layout = new QVBoxLayout(this);
  Callto = new QLabel(this);
  Callto->setObjectName(QStringLiteral("Callto"));
  QFont bold = Callto->font();
  bold.setBold(true);
  Callto->setFont(bold);
  layout->addWidget(Callto);
  auto* numberRow = new QHBoxLayout;
  auto* numberLabel = new QLabel(QStringLiteral("&Number"), this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(255);
  numberLabel->setBuddy(Edit1);
  numberRow->addWidget(numberLabel);
  numberRow->addWidget(Edit1, 1);
  layout->addLayout(numberRow);
  auto* commentGroup = new QGroupBox(QStringLiteral("&Call Comment"), this);
  auto* commentLayout = new QVBoxLayout(commentGroup);
  Edit2 = new QPlainTextEdit(commentGroup);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setTabChangesFocus(true);
  // Four text lines plus 12 pixels for the frame and margins: with a line height of 16 the box is
  // at most 4 * 16 + 12 = 76 pixels high.
  Edit2->setMaximumHeight(4 * Edit2->fontMetrics().height() + 12);
  commentLayout->addWidget(Edit2);
  layout->addWidget(commentGroup);
  auto* stats = new QGroupBox(QStringLiteral("Call Statistics"), this);
  auto* grid = new QGridLayout(stats);
  SDate = new TDateBox(stats);
  SDate->setObjectName(QStringLiteral("SDate"));
  STime = new TTimeEdit(stats);
  STime->setObjectName(QStringLiteral("STime"));
  EDate = new TDateBox(stats);
  EDate->setObjectName(QStringLiteral("EDate"));
  ETime = new TTimeEdit(stats);
  ETime->setObjectName(QStringLiteral("ETime"));
  const auto addRow = [&](int r, const QString& dateCaption, TDateBox* date, const QString& timeCaption,
                          TTimeEdit* time) {
    auto* dl = new QLabel(dateCaption, stats);
    dl->setBuddy(date);
    auto* tl = new QLabel(timeCaption, stats);
    tl->setBuddy(time);
    grid->addWidget(dl, r, 0);
    grid->addWidget(date, r, 1);
    grid->addWidget(tl, r, 2);
    grid->addWidget(time, r, 3);
  };
  // Room for a whole short date in either box.
  for (TDateBox* box : {SDate, EDate}) {
    box->setMinimumContentsLength(12);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  grid->setColumnStretch(1, 1);
  // A box whose text is no date opens the pop-up at the call's own start or end.
  SDate->FallbackDate = [this] { return StartDate; };
  // Both functions read the member when called. At this point StartDate and EndDate are still 0.0;
  // showEvent gives them their values later.
  EDate->FallbackDate = [this] { return EndDate; };
  addRow(0, QStringLiteral("&Started"), SDate, QStringLiteral("&at"), STime);
  addRow(1, QStringLiteral("&Finished"), EDate, QStringLiteral("a&t"), ETime);
  layout->addWidget(stats);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, &TLogUpdateDlg::OKBtnClick);
}

void TLogUpdateDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Loads once only, so that showing the dialog again does not overwrite what the user has typed.
  // Without a Book the flag stays false, and a later show can still load.
  if (shown_ || !Book) return;
  shown_ = true;
  if (Index >= 0) {
    Edit1->setText(FromAnsi(GetCallNumber(*Book, Index)));
    Edit2->setPlainText(FromAnsi(GetCallComment(*Book, Index)));
    StartDate = GetCallStart(*Book, Index);
    EndDate = GetCallEnd(*Book, Index);
  } else {
    // One reading of the clock serves both ends, so a new call left as it is has equal start and
    // end and passes the order check.
    StartDate = EndDate = Now();
  }
  SDate->SetText(FormatDateTime("ddddd", StartDate));
  STime->SetTime(TimePart(StartDate));
  EDate->SetText(FormatDateTime("ddddd", EndDate));
  ETime->SetTime(TimePart(EndDate));
  Edit1->setFocus();
}

// Each failed check returns before the book is touched, so a refused OK leaves the log unchanged
// and the typed text in place.
void TLogUpdateDlg::OKBtnClick() {
  TDateTime sd = 0.0, st = 0.0, ed = 0.0, et = 0.0;
  if (!DateOf(SDate, sd)) {
    Refuse(SDate, kHeadingValidation, LoadStr(kStrInvalidDate));
    return;
  }
  if (!TimeOf(STime, st)) {
    Refuse(STime, kHeadingValidation, LoadStr(kStrInvalidDate));
    return;
  }
  if (!DateOf(EDate, ed)) {
    Refuse(EDate, kHeadingValidation, LoadStr(kStrInvalidDate));
    return;
  }
  if (!TimeOf(ETime, et)) {
    Refuse(ETime, kHeadingValidation, LoadStr(kStrInvalidDate));
    return;
  }
  // DatePart drops any time from the date value and TimePart any day from the time value, so the
  // sum has one of each: day 45000 and 18:00 (0.75) give 45000.75.
  const TDateTime start = DatePart(sd) + TimePart(st);
  const TDateTime end = DatePart(ed) + TimePart(et);
  // Equal times are accepted. A call over midnight needs the later finish date: from 23:50 on day
  // 100 to 00:10 on day 100 is refused, while 00:10 on day 101 passes.
  if (end < start) {
    Refuse(EDate, kHeadingValidation, LoadStr(kStrEndBeforeStart));
    return;
  }
  // Trimmed before the test, so a number made only of blanks counts as missing.
  const std::string number = Trim(ToAnsi(Edit1->text()));
  if (number.empty()) {
    Refuse(Edit1, kHeadingRequired, LoadStr(kStrNumberMissing));
    return;
  }
  const std::string comment = Trim(ToAnsi(Edit2->toPlainText()));
  // A negative Index adds a call, any other changes that call in place. Result is set before
  // accept(), so the caller can read it once the dialog has closed.
  Result =
      Index < 0 ? AddCall(*Book, start, end, number, comment) : UpdateCall(*Book, Index, start, end, number, comment);
  accept();
}
