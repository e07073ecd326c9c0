/*
 * Builds small widgets for the dialogs and keeps the state of the show toggles. A toggle holds its
 * state as a "Tag" property, a checked state and a text, and SetToggleShown sets the three
 * together so that they agree.
 */
#include "book/DialogParts.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

QLabel* MakePlainLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  // Set before the text, so that the label does not examine the text for markup.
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
  // The button has already flipped its checked state when clicked arrives. setChecked does not
  // emit clicked, so the handler cannot trigger itself.
  QObject::connect(b, &QToolButton::clicked, b, [b] { SetToggleShown(b, b->isChecked()); });
  return b;
}

// A button without the property reads as 0 and so counts as shown.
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

QListWidget* AddListGroup(QWidget* parent, QBoxLayout* row, const QString& caption, const char* name) {
  auto* group = new QGroupBox(caption, parent);
  auto* box = new QVBoxLayout(group);
  auto* list = new QListWidget(group);
  list->setObjectName(QLatin1String(name));
  box->addWidget(list);
  row->addWidget(group, 1);
  return list;
}

// The column has no parent yet; the caller has to add it to a layout.
QVBoxLayout* MakeButtonColumn(std::initializer_list<QPushButton*> buttons) {
  auto* column = new QVBoxLayout;
  column->addStretch(1);
  for (QPushButton* b : buttons) column->addWidget(b);
  column->addStretch(1);
  return column;
}

QString StrQ(int id) { return FromAnsi(LoadStr(id)); }
