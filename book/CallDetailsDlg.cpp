/*
 * Shows one logged call and, in delete mode, asks whether to remove it. The caller sets Book,
 * Index and the Callto text and chooses the mode with SetDeleting, then runs the dialog; the first
 * showEvent reads the call's values from the book. The dialog changes nothing in the log: it only
 * ends with accept or reject, and TCallLogDlg::ShowCall does the deletion after an accept.
 */
#include "book/CallDetailsDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrDeleteCallRecord = 129;

}  // namespace

TCallDetailsDlg::TCallDetailsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CallDetailsDlg"));
  setWindowTitle(QStringLiteral("Call Log Details"));
  auto* layout = new QVBoxLayout(this);
  auto* details = new QGroupBox(QStringLiteral("Call Details"), this);
  auto* detailsForm = new QFormLayout(details);
  Callto = MakeValueLabel(details, "Callto", 260);
  Number = MakeValueLabel(details, "Number", 260);
  detailsForm->addRow(QStringLiteral("Call to:"), Callto);
  detailsForm->addRow(QStringLiteral("Number:"), Number);
  layout->addWidget(details);
  auto* commentGroup = new QGroupBox(QStringLiteral("Call Comment"), this);
  auto* commentLayout = new QVBoxLayout(commentGroup);
  Comment = new QPlainTextEdit(commentGroup);
  Comment->setObjectName(QStringLiteral("Comment"));
  Comment->setReadOnly(true);
  // Room for about four lines: with a font height of 16 the limit is 4 * 16 + 12 = 76 pixels.
  Comment->setMaximumHeight(4 * Comment->fontMetrics().height() + 12);
  commentLayout->addWidget(Comment);
  layout->addWidget(commentGroup);
  auto* stats = new QGroupBox(QStringLiteral("Call Statistics"), this);
  auto* statsForm = new QFormLayout(stats);
  CallStart = MakeValueLabel(stats, "CallStart", 260);
  CallEnd = MakeValueLabel(stats, "CallEnd", 260);
  Duration = MakeValueLabel(stats, "Duration", 260);
  statsForm->addRow(QStringLiteral("Started"), CallStart);
  statsForm->addRow(QStringLiteral("Finished"), CallEnd);
  statsForm->addRow(QStringLiteral("Duration of Call (hh:mm:ss)"), Duration);
  layout->addWidget(stats);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  Button2 = MakeButton(this, "Button2", QStringLiteral("&Delete"));
  Button3 = MakeButton(this, "Button3", QStringLiteral("Cancel"));
  // With Button3 as the default, Enter rejects the dialog instead of confirming a deletion, unless
  // another button has the focus.
  Button3->setDefault(true);
  QPushButton* help = MakeButton(this, "HelpBtn", QStringLiteral("Help"));
  row->addWidget(Button2);
  row->addWidget(Button3);
  row->addWidget(help);
  layout->addLayout(row);
  TKVHHelp* popup = TKVHHelp::CreateForForm(this);
  connect(help, &QPushButton::clicked, this, [popup] { popup->Execute(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
  // Starts in viewing mode, so a caller that never chooses a mode gets no "&Delete" button.
  SetDeleting(false);
}

void TCallDetailsDlg::SetDeleting(bool deleting) {
  Button2->setVisible(deleting);
  // Only the label differs; the button rejects in both modes, so "OK" in viewing mode does not
  // report mrOK to the caller.
  Button3->setText(deleting ? QStringLiteral("Cancel") : QStringLiteral("OK"));
  if (deleting) setWindowTitle(StrQ(kStrDeleteCallRecord));
}

void TCallDetailsDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The fields are filled once. Without a Book they stay empty and shown_ stays false, so a later
  // show can still fill them. Index is passed on as it is and must name an existing call.
  if (shown_ || !Book) return;
  shown_ = true;
  Number->setText(FromAnsi(GetCallNumber(*Book, Index)));
  Comment->setPlainText(FromAnsi(GetCallComment(*Book, Index)));
  CallStart->setText(FromAnsi(FormatDateTime("t \"on\" dddddd", GetCallStart(*Book, Index))));
  CallEnd->setText(FromAnsi(FormatDateTime("t \"on\" dddddd", GetCallEnd(*Book, Index))));
  Duration->setText(FromAnsi(GetCallDurationText(*Book, Index)));
}
