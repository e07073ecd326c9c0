/*
 * Builds the reminder dialogs in code and keeps the edit dialog's controls in step with each
 * other. TReminderDlg works in three stages: its controls are filled before it is shown, the first
 * activation completes the suggestion list and derives which controls are enabled, and OK closes
 * it only when Button1Click returns true. The click handlers recompute enabled states from the
 * radio buttons and check boxes, and validation later relies on those states. The other three
 * dialogs share TReminderInfoDlg, which lays out the label rows, and report the user's choice
 * through accept and reject.
 */
#include "diary/ReminderDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/DateFormat.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/DateBox.h"
#include "frame/KVHHelp.h"
#include "frame/TimeEdit.h"
#include "platform/TextCodec.h"

namespace {

// Three of these ids start runs of consecutive strings: 238 to 240 are the fixed suggestions, 241
// to 244 the period units and 245 to 248 the group titles. The last two runs are indexed by
// frequency minus 2, so their order must follow the radio buttons from Daily to Yearly.
constexpr int kStrBirthday = 238;
constexpr int kStrUnitDays = 241;
constexpr int kStrGroupDaily = 245;
constexpr int kStrDescriptionRequired = 236;
constexpr int kStrDateOutOfRange = 210;
constexpr int kStrDateInvalid = 212;
constexpr int kStrUntilBeforeDate = 237;
constexpr int kHeadingError = 1010;
constexpr int kHeadingDate = 1004;
constexpr int kMaxNotes = 255;

// Plain text keeps a description that contains markup characters from being rendered as rich text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The range is set before the value because QSpinBox clamps a value to the range in force at that
// moment.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  spin->setRange(lo, hi);
  spin->setValue(value);
  return spin;
}

// Qt makes push buttons in a dialog auto-default, so a focused Cancel or Help would take over
// Enter. Turning that off leaves Enter to the button marked with setDefault.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TReminderDlg::TReminderDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("ReminderDlg"));
  setWindowTitle(QStringLiteral("Create a New Reminder Event"));
  auto* outer = new QVBoxLayout(this);

  GroupBox1 = new QGroupBox(QStringLiteral("Reminder"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* grid = new QGridLayout(GroupBox1);
  DateLabel = MakeLabel(GroupBox1, "DateLabel", QStringLiteral("Da&te"));
  DateBox = new TDateBox(GroupBox1);
  DateBox->setObjectName(QStringLiteral("DateBox"));
  DateLabel->setBuddy(DateBox);
  ETime = new TTimeEdit(GroupBox1);
  ETime->setObjectName(QStringLiteral("ETime"));
  ACheck = new QCheckBox(QStringLiteral("Set &Alarm"), GroupBox1);
  ACheck->setObjectName(QStringLiteral("ACheck"));
  CommentLabel = MakeLabel(GroupBox1, "CommentLabel", QStringLiteral("Des&cription:"));
  CommentBox = new QComboBox(GroupBox1);
  CommentBox->setObjectName(QStringLiteral("CommentBox"));
  CommentBox->setEditable(true);
  CommentBox->setInsertPolicy(QComboBox::NoInsert);
  CommentBox->lineEdit()->setMaxLength(255);
  CommentLabel->setBuddy(CommentBox);
  DescLabel = MakeLabel(GroupBox1, "DescLabel", QStringLiteral("&Notes:"));
  Desc = new QPlainTextEdit(GroupBox1);
  Desc->setObjectName(QStringLiteral("Desc"));
  Desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Desc->setTabChangesFocus(true);
  // The filter lets eventFilter see the key presses of the notes before the editor handles them.
  Desc->installEventFilter(this);
  Desc->setFixedHeight(Desc->fontMetrics().height() * 3 + 10);
  DescLabel->setBuddy(Desc);
  PrtyLabel = MakeLabel(GroupBox1, "PrtyLabel", QStringLiteral("P&riority:"));
  Prty = MakeSpin(GroupBox1, "Prty", 1, 9, 5);
  PrtyLabel->setBuddy(Prty);
  grid->addWidget(DateLabel, 0, 0);
  grid->addWidget(DateBox, 0, 1);
  grid->addWidget(ETime, 0, 2);
  grid->addWidget(ACheck, 0, 3);
  grid->addWidget(CommentLabel, 1, 0);
  grid->addWidget(CommentBox, 1, 1, 1, 3);
  grid->addWidget(DescLabel, 2, 0, Qt::AlignTop);
  grid->addWidget(Desc, 2, 1, 1, 3);
  grid->addWidget(PrtyLabel, 3, 0);
  grid->addWidget(Prty, 3, 1);
  grid->setColumnStretch(1, 1);
  outer->addWidget(GroupBox1);

  auto* middle = new QHBoxLayout;
  GroupBox2 = new QGroupBox(QStringLiteral("&Frequency"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* freq = new QGridLayout(GroupBox2);
  const char* const captions[6] = {"&Note Only", "&Once Only", "&Daily", "&Weekly", "&Monthly", "&Yearly"};
  for (int i = 0; i < 6; ++i) {
    // The buttons fill the grid by columns: i = 4 (Monthly) lands in row 1, column 1. Sharing one
    // parent makes them mutually exclusive. The clicked signal comes from a user's click and not
    // from setChecked, so selecting a frequency in code does not run F4Click.
    F[static_cast<std::size_t>(i)] = new QRadioButton(QLatin1String(captions[i]), GroupBox2);
    F[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("F%1").arg(i + 1));
    freq->addWidget(F[static_cast<std::size_t>(i)], i % 3, i / 3);
    connect(F[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this] { F4Click(); });
  }
  // Once Only is preselected, so Frequency finds a checked button even if SetFrequency is never
  // called.
  F[1]->setChecked(true);
  middle->addWidget(GroupBox2, 1);
  middle->addSpacing(12);

  GroupBox4 = new QGroupBox(FromAnsi(LoadStr(kStrGroupDaily)), this);
  GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
  auto* rec = new QGridLayout(GroupBox4);
  RecLabel = MakeLabel(GroupBox4, "RecLabel", QStringLiteral("Schedule &Every"));
  Rec = MakeSpin(GroupBox4, "Rec", 1, 99, 1);
  RecLabel->setBuddy(Rec);
  RecPeriod = MakeLabel(GroupBox4, "RecPeriod", FromAnsi(LoadStr(kStrUnitDays)));
  UntilLabel = MakeLabel(GroupBox4, "UntilLabel", QStringLiteral("Repeat &Until"));
  EDateBox = new TDateBox(GroupBox4);
  EDateBox->setObjectName(QStringLiteral("EDateBox"));
  UntilLabel->setBuddy(EDateBox);
  rec->addWidget(RecLabel, 0, 0);
  rec->addWidget(Rec, 0, 1);
  rec->addWidget(RecPeriod, 0, 2);
  rec->addWidget(UntilLabel, 1, 0);
  rec->addWidget(EDateBox, 1, 1, 1, 2);
  middle->addWidget(GroupBox4, 1);
  outer->addLayout(middle);

  GroupBox3 = new QGroupBox(QStringLiteral("Options"), this);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  auto* opts = new QHBoxLayout(GroupBox3);
  Adv1 = new QCheckBox(QStringLiteral("Ad&vance Warning at"), GroupBox3);
  Adv1->setObjectName(QStringLiteral("Adv1"));
  Adv2 = MakeSpin(GroupBox3, "Adv2", 1, 99, 1);
  Adv3 = MakeLabel(GroupBox3, "Adv3", QStringLiteral("Day&s"));
  Adv3->setBuddy(Adv2);
  opts->addWidget(Adv1);
  opts->addWidget(Adv2);
  opts->addWidget(Adv3);
  opts->addStretch(1);
  outer->addWidget(GroupBox3);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = MakeButton(this, "Button1", QStringLiteral("OK"));
  Button1->setDefault(true);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Cancel"));
  SpeedButton1 = MakeButton(this, "SpeedButton1", QStringLiteral("Help"));
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(SpeedButton1);
  outer->addLayout(buttons);

  KVHHelp1 = TKVHHelp::CreateForForm(this);
  connect(ACheck, &QCheckBox::clicked, this, [this] { ACheckClick(); });
  connect(Adv1, &QCheckBox::clicked, this, [this] { Adv1Click(); });
  // The dialog is accepted only after the checks pass; on failure it stays open with the entries
  // intact.
  connect(Button1, &QPushButton::clicked, this, [this] {
    if (Button1Click()) accept();
  });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
  connect(Desc, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = Desc->toPlainText();
    // The limit counts the bytes of the ANSI form, not the characters on screen. A paste of 300
    // bytes keeps the first 255.
    if (ToAnsi(text).size() > kMaxNotes) {
      // Without the blocker, setPlainText would emit textChanged and enter this handler again.
      // Replacing the text also puts the cursor at the start, hence the move to the end.
      QSignalBlocker block(Desc);
      Desc->setPlainText(FromAnsi(ToAnsi(text).substr(0, kMaxNotes)));
      Desc->moveCursor(QTextCursor::End);
    }
  });
}

// The result is the index in F: 0 note, 1 once, 2 daily, 3 weekly, 4 monthly, 5 yearly. With
// nothing checked it falls back to 1.
int TReminderDlg::Frequency() const {
  for (int i = 0; i < 6; ++i)
    if (F[static_cast<std::size_t>(i)]->isChecked()) return i;
  return 1;
}

// Values outside the range are clamped, so 7 selects Yearly and -1 selects Note Only. Dependent
// controls are not updated here; before the first activation FormActivate does that, afterwards
// the caller has to run F4Click.
void TReminderDlg::SetFrequency(int frequency) {
  F[static_cast<std::size_t>(std::clamp(frequency, 0, 5))]->setChecked(true);
}

bool TReminderDlg::event(QEvent* e) {
  // Either event may come first, and both can come again later; activated_ lets just the first one
  // do the work.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) FormActivate();
  return QDialog::event(e);
}

bool TReminderDlg::eventFilter(QObject* watched, QEvent* e) {
  // Enter in the notes does not start a new line; it reaches the default button.
  if (watched == Desc && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // click() takes the same path as the mouse, including the checks in Button1Click. Returning
      // true then keeps the key from the editor.
      Button1->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

// Runs once, after the controls have been filled, so that the enabled states reflect the event's
// values. A second run would overwrite nothing the user typed in the description, but would
// rebuild the list, hence the flag.
void TReminderDlg::FormActivate() {
  if (activated_) return;
  activated_ = true;
  std::vector<std::string> items{LoadStr(kStrBirthday), LoadStr(kStrBirthday + 1), LoadStr(kStrBirthday + 2)};
  // The callback is optional, and calling an empty std::function would throw.
  if (CollectDescriptions) CollectDescriptions(items);
  // Sorting compares the decoded text without regard to case. Equal descriptions are not merged,
  // so the list can hold duplicates.
  std::sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
    return QString::compare(FromAnsi(a), FromAnsi(b), Qt::CaseInsensitive) < 0;
  });
  // Clearing the box and adding its first item both change the edit text, so the description
  // already filled in is saved here and put back afterwards.
  const QString text = CommentBox->currentText();
  CommentBox->clear();
  for (const std::string& s : items) CommentBox->addItem(FromAnsi(s));
  CommentBox->setEditText(text);
  F4Click();
  Adv1Click();
  ACheckClick();
  // With no alarm set, the time field shows the current time as a starting value. With an alarm,
  // the time already filled in is kept.
  if (!ETime->isEnabled()) ETime->setText(FromAnsi(FormatDateTime("t", Now())));
}

// Derives the state of the dependent controls from the frequency. Daily and above open the
// recurrence group; Note Only switches off the alarm, priority and advance warning.
void TReminderDlg::F4Click() {
  const int f = Frequency();
  const bool recurring = f >= 2;
  RecLabel->setEnabled(recurring);
  for (QWidget* w : std::initializer_list<QWidget*>{Rec, RecPeriod, UntilLabel, EDateBox}) w->setEnabled(recurring);
  const bool note = f == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{Adv1, Adv2, Adv3, ACheck, Prty, PrtyLabel}) w->setEnabled(!note);
  // A note cannot keep an alarm. The check is lost for good: going back to Once Only enables the
  // box but leaves it unchecked.
  if (!ACheck->isEnabled()) ACheck->setChecked(false);
  ETime->setEnabled(ACheck->isEnabled() && ACheck->isChecked());
  if (recurring) {
    // Weekly, for example, is f = 3 and loads strings 242 and 246.
    RecPeriod->setText(FromAnsi(LoadStr(kStrUnitDays + f - 2)));
    GroupBox4->setTitle(FromAnsi(LoadStr(kStrGroupDaily + f - 2)));
  }
  GroupBox4->setVisible(recurring);
  // The loop above enabled the advance days together with their check box; this disables them
  // again when that box is unchecked.
  if (!note) Adv1Click();
}

void TReminderDlg::ACheckClick() { ETime->setEnabled(ACheck->isEnabled() && ACheck->isChecked()); }

void TReminderDlg::Adv1Click() {
  const bool on = Adv1->isEnabled() && Adv1->isChecked();
  Adv2->setEnabled(on);
  Adv3->setEnabled(on);
}

// On failure the message names the expected date format, and focus returns to the box because the
// message may have taken it. On success focus stays in this box, which Button1Click has to allow
// for.
bool TReminderDlg::ReadDateBox(TDateBox* box, double& day) {
  box->setFocus();
  if (!TryStrToDate(box->Text(), day)) {
    ShowMessageDlg(kHeadingDate, FmtLoadStr(kStrDateInvalid, {FormatSettings().ShortDateFormat}), mkError, bsOK);
    box->setFocus();
    return false;
  }
  return true;
}

// Checks the description first, then the start date, then the end date. The trimmed notes are
// written back to their box, while the description is trimmed only for the empty test and its box
// keeps the typed text.
bool TReminderDlg::Button1Click() {
  const std::string description = Trim(ToAnsi(CommentBox->currentText()));
  const std::string notes = Trim(ToAnsi(Desc->toPlainText()));
  if (FromAnsi(notes) != Desc->toPlainText()) Desc->setPlainText(FromAnsi(notes));
  if (description.empty()) {
    ShowMessageDlg(kHeadingError, LoadStr(kStrDescriptionRequired), mkError, bsOK);
    CommentBox->setFocus();
    return false;
  }
  const double first = EncodeDate(1900, 1, 1);
  const double last = EncodeDate(2100, 12, 31);
  // A start date out of range does not return at once: the end date is still checked, and this
  // flag carries the failure to the end.
  bool ok = true;
  double date = 0.0;
  if (!ReadDateBox(DateBox, date)) return false;
  if (date < first || date > last) {
    ShowMessageDlg(kHeadingDate, LoadStr(kStrDateOutOfRange), mkError, bsOK);
    ok = false;
  }
  // The end date box is enabled for recurring frequencies only, so leftover text in it cannot
  // block a single reminder.
  if (EDateBox->isEnabled()) {
    double until = 0.0;
    if (!ReadDateBox(EDateBox, until)) return false;
    if (until < first || until > last) {
      ShowMessageDlg(kHeadingDate, LoadStr(kStrDateOutOfRange), mkError, bsOK);
      return false;
    }
    // Equal dates pass: a series may end on the day it starts.
    if (until < date) {
      EDateBox->setFocus();
      ShowMessageDlg(kHeadingDate, LoadStr(kStrUntilBeforeDate), mkError, bsOK);
      return false;
    }
  }
  // Reading the end date moved the focus there, so it goes back to the date that failed.
  if (!ok) DateBox->setFocus();
  return ok;
}

// ---------------------------------------------------------------------------------------------

TReminderInfoDlg::TReminderInfoDlg(QWidget* owner, const char* name) : QDialog(owner) {
  setObjectName(QLatin1String(name));
  auto* outer = new QVBoxLayout(this);
  Reminder = new QGroupBox(QStringLiteral("Reminder"), this);
  Reminder->setObjectName(QStringLiteral("Reminder"));
  // The grid installs itself as the group's layout, and AddRow fetches it from there. LFrequency
  // is not set here; each derived dialog adds that row at its own position.
  new QGridLayout(Reminder);
  outer->addWidget(Reminder);
  LDate = AddRow(QStringLiteral("Date:"), "LDate");
  LComment = AddRow(QStringLiteral("Description:"), "LComment");
  KVHHelp1 = TKVHHelp::CreateForForm(this);
}

QLabel* TReminderInfoDlg::AddRow(const QString& caption, const char* name) {
  auto* grid = static_cast<QGridLayout*>(Reminder->layout());
  // rowCount is the next free index. A new QGridLayout already reports one row, so the first
  // caption goes to row 1, the second to row 2.
  const int row = grid->rowCount();
  grid->addWidget(MakeLabel(Reminder, "", caption), row, 0);
  QLabel* value = MakeLabel(Reminder, name, QString());
  value->setMinimumWidth(220);
  grid->addWidget(value, row, 1);
  grid->setColumnStretch(1, 1);
  return value;
}

// Adds status and priority ahead of the frequency, and read-only notes below the group. OK is its
// one button.
TViewEventDlg::TViewEventDlg(QWidget* owner) : TReminderInfoDlg(owner, "ViewEventDlg") {
  Status = AddRow(QStringLiteral("Status:"), "Status");
  Prty = AddRow(QStringLiteral("Priority:"), "Prty");
  LFrequency = AddRow(QStringLiteral("Frequency:"), "LFrequency");
  auto* notes = new QGroupBox(QStringLiteral("Reminder Notes"), this);
  auto* nl = new QVBoxLayout(notes);
  Memo1 = new QPlainTextEdit(notes);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFixedHeight(Memo1->fontMetrics().height() * 4 + 10);
  nl->addWidget(Memo1);
  layout()->addWidget(notes);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  OKBtn = MakeButton(this, "OKBtn", QStringLiteral("OK"));
  OKBtn->setDefault(true);
  row->addWidget(OKBtn);
  // addLayout belongs to the box layout, not to QLayout, hence the cast. It holds because the base
  // constructor installs a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TAcknowledgeDlg::TAcknowledgeDlg(QWidget* owner) : TReminderInfoDlg(owner, "AcknowledgeDlg") {
  LFrequency = AddRow(QStringLiteral("Frequency:"), "LFrequency");
  LNext = AddRow(QStringLiteral("Next Date:"), "LNext");
  auto* options = new QGroupBox(QStringLiteral("&Options"), this);
  auto* ol = new QVBoxLayout(options);
  DeleteIt = new QCheckBox(QStringLiteral(" &Delete Reminder Event from Entry after Acknowledging"), options);
  DeleteIt->setObjectName(QStringLiteral("DeleteIt"));
  ol->addWidget(DeleteIt);
  layout()->addWidget(options);
  auto* action = new QGroupBox(QStringLiteral("Action"), this);
  auto* al = new QVBoxLayout(action);
  // The label starts empty and wraps, so a longer text set before showing fits the width.
  LAction = MakeLabel(action, "LAction", QString());
  LAction->setWordWrap(true);
  al->addWidget(LAction);
  layout()->addWidget(action);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  OKBtn = MakeButton(this, "OKBtn", QStringLiteral("OK"));
  OKBtn->setDefault(true);
  CancelBtn = MakeButton(this, "CancelBtn", QStringLiteral("Cancel"));
  HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("Help"));
  row->addWidget(OKBtn);
  row->addWidget(CancelBtn);
  row->addWidget(HelpBtn);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
}

// Yes accepts and No rejects, so a caller tests the same result as for OK and Cancel. Yes is the
// default button, so Enter confirms the deletion.
TDeleteReminderDlg::TDeleteReminderDlg(QWidget* owner) : TReminderInfoDlg(owner, "DeleteReminderDlg") {
  LFrequency = AddRow(QStringLiteral("Frequency:"), "LFrequency");
  auto* action = new QGroupBox(QStringLiteral("Action"), this);
  auto* al = new QVBoxLayout(action);
  LAction = MakeLabel(action, "LAction", QString());
  LAction->setWordWrap(true);
  al->addWidget(LAction);
  al->addWidget(MakeLabel(action, "Question", QStringLiteral("Are you Sure you wish to Delete this Reminder ?")));
  layout()->addWidget(action);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  YesBtn = MakeButton(this, "YesBtn", QStringLiteral("Yes"));
  YesBtn->setDefault(true);
  NoBtn = MakeButton(this, "NoBtn", QStringLiteral("No"));
  HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("Help"));
  row->addWidget(YesBtn);
  row->addWidget(NoBtn);
  row->addWidget(HelpBtn);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  connect(YesBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(NoBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
}
