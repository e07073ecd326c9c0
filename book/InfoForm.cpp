/*
 * Shows a read-only summary of a book: its name, access, file, entry count and dates. The form
 * builds the labels with default captions, and ShowInfoForm then replaces the window title and
 * three of the captions with strings loaded by number before filling in the values. The same form
 * can thus describe different kinds of list. Nothing is returned to the caller.
 */
#include "book/InfoForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Strings.h"
#include "frame/KVHHelp.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

// Numbers for LoadStr, giving the access text of a locked and of an unlocked book.
constexpr int kStrLocked = 122;
constexpr int kStrUpdate = 123;

QLabel* Caption(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  // By default a QLabel guesses whether its text is rich text; plain format shows a caption with
  // tags in it literally.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// Makes the sunken box for one value. Plain format matters more here, as names come from the
// user's data: a book called "<b>Work</b>" appears with its tags and not as bold text.
QLabel* Value(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setTextFormat(Qt::PlainText);
  l->setMinimumWidth(200);
  return l;
}

}  // namespace

TInfoForm::TInfoForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("InfoForm"));
  setWindowTitle(QStringLiteral("Address Book Information"));
  auto* outer = new QVBoxLayout(this);
  auto* details = new QGroupBox(QStringLiteral("Details"), this);
  auto* d = new QGridLayout(details);
  // Captions that vary with the caller, this one and those for the count and the creation date,
  // are kept in members so that ShowInfoForm can reach them. The fixed ones are left to their
  // parent widget.
  L_Name = Caption(details, QStringLiteral("Address Book Name:"));
  I_Name = Value(details, "I_Name");
  I_Access = Value(details, "I_Access");
  I_FileName = Value(details, "I_FileName");
  d->addWidget(L_Name, 0, 0);
  d->addWidget(I_Name, 0, 1);
  d->addWidget(Caption(details, QStringLiteral("Access Allowed:")), 1, 0);
  d->addWidget(I_Access, 1, 1);
  d->addWidget(Caption(details, QStringLiteral("File Name:")), 2, 0);
  d->addWidget(I_FileName, 2, 1);
  outer->addWidget(details);
  auto* stats = new QGroupBox(QStringLiteral("Statistics"), this);
  auto* s = new QGridLayout(stats);
  L_Entries = Caption(stats, QStringLiteral("Entries "));
  I_Entries = Value(stats, "I_Entries");
  I_Entries->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  L_Created = Caption(stats, QStringLiteral("Book Created "));
  I_Created = Value(stats, "I_Created");
  I_Updated = Value(stats, "I_Updated");
  s->addWidget(L_Entries, 0, 0);
  s->addWidget(I_Entries, 0, 1);
  s->addWidget(L_Created, 1, 0);
  s->addWidget(I_Created, 1, 1);
  s->addWidget(Caption(stats, QStringLiteral("Last Updated on:")), 2, 0);
  s->addWidget(I_Updated, 2, 1);
  outer->addWidget(stats);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  // A button with autoDefault becomes the default while it has the focus. Switching that off
  // leaves Enter with OK even when Help is focused.
  HelpBtn->setAutoDefault(false);
  row->addWidget(OKBtn);
  row->addWidget(HelpBtn);
  outer->addLayout(row);
  // The help object is made before the Help button is connected, since the click handler uses it
  // unchecked.
  KVHHelp1 = TKVHHelp::CreateForForm(this);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
}

// The caption fields of `texts` are string numbers and go through LoadStr. Name and dates are ANSI
// text and need converting, while the file name is a QString already and is set as it is.
void ShowInfoForm(QWidget* owner, const TInfoTexts& texts) {
  TInfoForm info(owner);
  info.setWindowTitle(FromAnsi(LoadStr(texts.Caption)));
  info.L_Name->setText(FromAnsi(LoadStr(texts.NameLabel)));
  info.L_Created->setText(FromAnsi(LoadStr(texts.CreatedLabel)));
  info.L_Entries->setText(FromAnsi(LoadStr(texts.CountLabel)));
  info.I_Name->setText(FromAnsi(texts.Name));
  info.I_FileName->setText(texts.FileName);
  info.I_Entries->setText(QString::number(texts.Count));
  info.I_Created->setText(FromAnsi(texts.Created));
  info.I_Updated->setText(FromAnsi(texts.Updated));
  // The access line is chosen by the lock flag alone: Locked true loads string 122, false loads
  // 123.
  info.I_Access->setText(FromAnsi(LoadStr(texts.Locked ? kStrLocked : kStrUpdate)));
  ExecModal(info);
}
