/*
 * Creates widgets as children of the parent passed in, so Qt frees them with it and the pointers
 * handed back are only borrowed.
 */
#include "frame/DialogButtons.h"

#include <QBoxLayout>

#include "core/UIServices.h"
#include "frame/KVHHelp.h"

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  // QDialog turns auto-default on for push buttons. With it off, Enter while Cancel or Help has
  // the focus still presses OK, the one button made default below.
  b->setAutoDefault(false);
  return b;
}

TDialogButtons AddDialogButtons(QDialog& dlg, QBoxLayout* row, const char* okName, const char* cancelName,
                                const char* helpName) {
  TDialogButtons b;
  b.OK = MakeButton(&dlg, okName, QStringLiteral("OK"));
  b.OK->setDefault(true);
  b.Cancel = MakeButton(&dlg, cancelName, QStringLiteral("Cancel"));
  b.Help = MakeButton(&dlg, helpName, QStringLiteral("Help"));
  row->addWidget(b.OK);
  row->addWidget(b.Cancel);
  row->addWidget(b.Help);
  b.KVHHelp1 = dlg.findChild<TKVHHelp*>(QString(), Qt::FindDirectChildrenOnly);
  if (!b.KVHHelp1) b.KVHHelp1 = TKVHHelp::CreateForForm(&dlg);
  QObject::connect(b.Cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
  // The lambda copies this pointer because b is a local that ends with the function.
  TKVHHelp* help = b.KVHHelp1;
  QObject::connect(b.Help, &QPushButton::clicked, &dlg, [help] { help->Execute(); });
  return b;
}

QLabel* MakeValueLabel(QWidget* parent, const char* name, int minWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMinimumWidth(minWidth);
  return label;
}

bool Refuse(QWidget* control, int heading, const std::string& text) {
  ShowMessageDlg(heading, text, mkError, bsOK);
  // Comes after the message, so the focus lands on the control once the message call has returned.
  // A null control shows the message only.
  if (control) control->setFocus();
  return false;
}
