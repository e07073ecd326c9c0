/*
 * Builds the dialler window and links it both ways with one TDialler: the first showing creates
 * the dialler with this dialog as its view, clicks and timer ticks go in, and the view methods
 * bring texts, button states and the result back. The caller has to set DialString and
 * DisplayNumber before the showing, since they are handed over there. Once a dialler exists,
 * Cancel is a request to it, and the window closes when the dialler calls Finish.
 */
#include "book/DialProgressDlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/CommonText.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrAnswered = 174;

QLabel* MakeStatus(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setMinimumWidth(320);
  return label;
}

}  // namespace

TDialProgressDlg::TDialProgressDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DialProgressDlg"));
  setWindowTitle(QStringLiteral("Dialler"));
  auto* layout = new QVBoxLayout(this);
  TitleStr = MakeStatus(this, "TitleStr", QStringLiteral("Initialising..."));
  QFont bold = TitleStr->font();
  bold.setBold(true);
  TitleStr->setFont(bold);
  SectionTitleStr = MakeStatus(this, "SectionTitleStr");
  OutputStr = MakeStatus(this, "OutputStr");
  Manual = MakeStatus(this, "Manual");
  // Copied from the bold font, so the number is bold as well as larger: 10 points become 16.
  QFont large = bold;
  large.setPointSizeF(bold.pointSizeF() * 1.6);
  Manual->setFont(large);
  Manual->setAlignment(Qt::AlignCenter);
  Manual->hide();
  Sending = MakeStatus(this, "Sending", QStringLiteral("Sending..."));
  QFont small = Sending->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  Sending->setFont(small);
  Sending->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  IgnoreBox = new QCheckBox(QStringLiteral("&Ignore Time-Out"), this);
  IgnoreBox->setObjectName(QStringLiteral("IgnoreBox"));
  IgnoreBox->hide();
  layout->addWidget(TitleStr);
  layout->addWidget(SectionTitleStr);
  layout->addWidget(OutputStr);
  layout->addWidget(Manual);
  layout->addWidget(Sending);
  auto* row = new QHBoxLayout;
  row->addWidget(IgnoreBox);
  row->addStretch(1);
  Button2 = new QPushButton(QStringLiteral("OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  // OK stays disabled until the dialler calls EnableOK.
  Button2->setEnabled(false);
  Button1 = new QPushButton(QStringLiteral("Cancel"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  row->addWidget(Button2);
  row->addWidget(Button1);
  layout->addLayout(row);
  TKVHHelp::CreateForForm(this);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TDialProgressDlg::Timer1Timer);
  // The handlers test dialler_ because it does not exist before the first showing.
  connect(Button2, &QPushButton::clicked, this, [this] {
    if (dialler_) dialler_->PressOK();
  });
  connect(Button1, &QPushButton::clicked, this, &TDialProgressDlg::reject);
  connect(IgnoreBox, &QCheckBox::toggled, this, [this](bool on) {
    if (dialler_) dialler_->SetIgnoreTimeOut(on);
  });
}

// Destroys the dialler while the dialog is still whole, since the dialler was given *this as its
// view. The wipe also covers a dialog that was never shown.
TDialProgressDlg::~TDialProgressDlg() {
  Timer1->stop();
  dialler_.reset();  // hangs up and closes an open port
  WipeText(DialString);
}

void TDialProgressDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A later show event keeps the running dialler instead of dialling again.
  if (dialler_) return;
  dialler_ = std::make_unique<TDialler>(ReadDiallerSettings(ProgramIni()), DialString, DisplayNumber, *this);
  WipeText(DialString);
  // Started after dialler_ is set, so that a click or a callback during Show finds the dialler in
  // place.
  dialler_->Show();
  if (dialler_->TimerNeeded()) Timer1->start();
}

void TDialProgressDlg::Timer1Timer() {
  if (dialler_) dialler_->Tick();
}

// With a dialler at work this passes the cancel on and leaves the window open. Without one, or
// while Finish is closing the window, the normal close goes ahead.
void TDialProgressDlg::reject() {
  if (dialler_ && !finishing_) {
    dialler_->PressCancel();
    return;
  }
  QDialog::reject();
}

void TDialProgressDlg::SetDialStatus(const std::string& title, const std::string& section, const std::string& output,
                                     const std::string& sending, bool showIgnore) {
  TitleStr->setText(FromAnsi(title));
  SectionTitleStr->setText(FromAnsi(section));
  OutputStr->setText(FromAnsi(output));
  Sending->setText(FromAnsi(sending));
  IgnoreBox->setVisible(showIgnore);
  // Paints now rather than at the next event loop pass, so the text appears even if the dialler
  // then keeps the thread busy.
  repaint();
}

void TDialProgressDlg::SetSending(const std::string& text) {
  Sending->setText(FromAnsi(text));
  Sending->repaint();
}

void TDialProgressDlg::EnableOK(bool enabled) {
  Button2->setEnabled(enabled);
  if (enabled) {
    Button2->setDefault(true);
    Button2->setFocus();
  }
}

void TDialProgressDlg::ShowManual(const std::string& displayNumber) {
  OutputStr->hide();
  Manual->setText(FromAnsi(displayNumber));
  Manual->show();
  Button2->setText(FromAnsi(LoadStr(kStrAnswered)));
}

// Stops the timer first so that no tick follows the result. The dialler is kept until the
// destructor, as this call can come from inside one of its own methods.
void TDialProgressDlg::Finish(int result) {
  Timer1->stop();
  finishing_ = true;
  done(result);
  finishing_ = false;
}

bool RunDialler(QWidget* parent, std::string& dialString, const std::string& displayNumber) {
  TDialProgressDlg dlg(parent);
  dlg.DialString = dialString;
  // The caller's copy is wiped before the dialog runs, so it is gone whatever the outcome.
  WipeText(dialString);
  dlg.DisplayNumber = displayNumber;
  return ExecModal(dlg) == mrOK;
}
