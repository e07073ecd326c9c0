// Making the controls of the print dialogs: each carries its control name as its object name,
// and a label shows its text as plain text, never as rich text.
#pragma once

#include <QLabel>
#include <QString>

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
