#include "book/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>

#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

QLabel* MakePlainLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

QToolButton* MakeShowToggle(QWidget* parent, const char* name, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setCheckable(true);
  b->setToolTip(hint);
  SetToggleShown(b, false);
  QObject::connect(b, &QToolButton::clicked, b, [b] { SetToggleShown(b, b->isChecked()); });
  return b;
}

bool IsToggleShown(const QToolButton* toggle) { return toggle->property("Tag").toInt() == 0; }

void SetToggleShown(QToolButton* toggle, bool shown) {
  toggle->setProperty("Tag", shown ? 0 : 1);
  toggle->setChecked(shown);
  toggle->setText(shown ? QStringLiteral("on") : QStringLiteral("off"));
}

QRadioButton* AddRadio(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
  auto* b = new QRadioButton(text, parent);
  b->setObjectName(QLatin1String(name));
  layout->addWidget(b);
  return b;
}

QLabel* MakeValueLabel(QWidget* parent, const char* name, int minWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMinimumWidth(minWidth);
  return label;
}

TDialogButtons AddDialogButtons(QDialog& dlg, QBoxLayout* row, const char* okName, const char* cancelName) {
  TDialogButtons b;
  b.OK = MakeButton(&dlg, okName, QStringLiteral("OK"));
  b.OK->setDefault(true);
  b.Cancel = MakeButton(&dlg, cancelName, QStringLiteral("Cancel"));
  b.Help = MakeButton(&dlg, "HelpBtn", QStringLiteral("Help"));
  row->addWidget(b.OK);
  row->addWidget(b.Cancel);
  row->addWidget(b.Help);
  b.KVHHelp1 = dlg.findChild<TKVHHelp*>(QString(), Qt::FindDirectChildrenOnly);
  if (!b.KVHHelp1) b.KVHHelp1 = TKVHHelp::CreateForForm(&dlg);
  QObject::connect(b.Cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
  TKVHHelp* help = b.KVHHelp1;
  QObject::connect(b.Help, &QPushButton::clicked, &dlg, [help] { help->Execute(); });
  return b;
}

bool Refuse(QWidget* control, int heading, const std::string& text) {
  ShowMessageDlg(heading, text, mkError, bsOK);
  if (control) control->setFocus();
  return false;
}

QString StrQ(int id) { return FromAnsi(LoadStr(id)); }
