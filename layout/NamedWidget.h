// Making the controls of the print dialogs: each carries its control name as its object name,
// a label shows its text as plain text, never as rich text, and the OK, Cancel and Help column.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

template <class T>
T* Named(QWidget* parent, const char* name, const QString& text = {}) {
  auto* w = new T(parent);
  w->setObjectName(QLatin1String(name));
  if constexpr (requires { w->setText(text); })
    if (!text.isEmpty()) w->setText(text);
  return w;
}

inline QLabel* PlainLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// The OK, Cancel and Help column of a dialog: OK the default button (its handler is the
// dialog's), Cancel rejects; more buttons may go in before the stretch at index 3.
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

inline QVBoxLayout* OkCancelHelpColumn(QDialog* dlg, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help) {
  auto* column = new QVBoxLayout;
  ok = Named<QPushButton>(dlg, "Button1", QStringLiteral("OK"));
  cancel = Named<QPushButton>(dlg, "Button2", QStringLiteral("Cancel"));
  help = Named<QPushButton>(dlg, "SpeedButton1", QStringLiteral("Help"));
  ok->setDefault(true);
  for (QPushButton* b : {ok, cancel, help}) column->addWidget(b);
  column->addStretch(1);
  QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
  return column;
}
