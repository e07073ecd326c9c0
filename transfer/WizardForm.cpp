/*
 * Supplies the frame of a wizard: a stack of pages above the Back, Next and Cancel buttons, with
 * helpers that fill the pages. A derived constructor calls AddPage and passes the returned layout
 * to the other helpers, which take the parent widget from it. Back and Next lead to virtual
 * methods, so the derived wizard decides the path through the pages. TMeterProgress carries the
 * progress of the long step to the meter on the last page.
 */
#include "transfer/WizardForm.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "frame/EPMeter.h"
#include "platform/TextCodec.h"

QString Q(const std::string& text) { return FromAnsi(text); }

TWizardForm::TWizardForm(QWidget* parent, const char* objectName, const QString& caption) : QDialog(parent) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  Sheets = new QStackedWidget(this);
  Sheets->setObjectName(QStringLiteral("Sheets"));
  layout->addWidget(Sheets, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  BackBtn = new QPushButton(QStringLiteral("< Back"), this);
  BackBtn->setObjectName(QStringLiteral("BackBtn"));
  NextBtn = new QPushButton(QStringLiteral("Next >"), this);
  NextBtn->setObjectName(QStringLiteral("NextBtn"));
  NextBtn->setDefault(true);
  Button1 = new QPushButton(QStringLiteral("Cancel"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  row->addWidget(BackBtn);
  row->addWidget(NextBtn);
  row->addSpacing(8);
  row->addWidget(Button1);
  layout->addLayout(row);
  connect(BackBtn, &QPushButton::clicked, this, [this] { BackBtnClick(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
  // 2 marks a cancelled wizard; the import and export wizards close with 1 after their last step.
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  resize(480, 340);
}

// Pages are numbered by the order of these calls, starting at 0. The layout is installed on the
// page widget, which is why page->parentWidget() works in the helpers.
QVBoxLayout* TWizardForm::AddPage() {
  auto* page = new QWidget(Sheets);
  auto* layout = new QVBoxLayout(page);
  Sheets->addWidget(page);
  return layout;
}

QLabel* TWizardForm::AddText(QVBoxLayout* page, const std::string& text, bool bold) {
  auto* label = new QLabel(Q(text), page->parentWidget());
  label->setWordWrap(true);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  page->addWidget(label);
  return label;
}

QLabel* TWizardForm::AddNamedText(QVBoxLayout* page, const std::string& text, const char* name, bool bold) {
  QLabel* label = AddText(page, text, bold);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

std::pair<QComboBox*, QPushButton*> TWizardForm::AddListRow(QVBoxLayout* page, const char* listName, bool editable,
                                                            const char* caption, const char* buttonName) {
  auto* row = new QHBoxLayout;
  auto* list = new QComboBox(page->parentWidget());
  list->setObjectName(QString::fromLatin1(listName));
  list->setEditable(editable);
  auto* button = new QPushButton(QString::fromLatin1(caption), page->parentWidget());
  button->setObjectName(QString::fromLatin1(buttonName));
  row->addWidget(list, 1);
  row->addWidget(button);
  page->addLayout(row);
  return {list, button};
}

TEPMeter* TWizardForm::AddProgressPage(const std::string& heading) {
  QVBoxLayout* page = AddPage();
  AddText(page, heading, true);
  AddText(page, "Please Wait...");
  auto* meter = new TEPMeter(page->parentWidget());
  meter->setObjectName(QStringLiteral("Progress"));
  page->addWidget(meter);
  page->addStretch(1);
  return meter;
}

// Returns the sunken value label, not the caption. The common minimum width lines up the values of
// successive rows as long as the captions fit into it.
QLabel* TWizardForm::AddValue(QVBoxLayout* page, const char* caption, const char* name) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QString::fromLatin1(caption), page->parentWidget());
  label->setMinimumWidth(150);
  auto* value = new QLabel(page->parentWidget());
  value->setObjectName(QString::fromLatin1(name));
  value->setFrameShape(QFrame::Panel);
  value->setFrameShadow(QFrame::Sunken);
  row->addWidget(label);
  row->addWidget(value, 1);
  page->addLayout(row);
  return value;
}

// Sets only the Back button, which is off on page 0. It does not enable Next and Cancel again
// after ShowProgressPage, so the progress page is meant to be left by closing the dialog.
void TWizardForm::ShowPage(int page) {
  Sheets->setCurrentIndex(page);
  BackBtn->setEnabled(page != 0);
}

void TWizardForm::ShowProgressPage(int page) {
  BackBtn->setEnabled(false);
  NextBtn->setEnabled(false);
  Button1->setEnabled(false);
  Sheets->setCurrentIndex(page);
  // The long step keeps the event loop from running, so a mere update() would not be painted in
  // time.
  repaint();
}

void TMeterProgress::SetMax(int max) {
  if (!meter_) return;
  meter_->SetMax(max);
  // No real percentage equals -1, so the first SetValue of a run paints even at 0 percent.
  shownPercent_ = -1;
}

void TMeterProgress::SetValue(int value) {
  if (!meter_) return;
  meter_->SetValue(value);
  // With a maximum of 1000 this means about 100 repaints instead of 1000.
  if (meter_->Percent() != shownPercent_) {
    shownPercent_ = meter_->Percent();
    meter_->repaint();
  }
}
