#include "frame/DateBox.h"

#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "core/DateFormat.h"
#include "core/UIServices.h"
#include "frame/EPCalendarPopup.h"
#include "platform/TextCodec.h"

TDateBox::TDateBox(QWidget* parent) : QComboBox(parent), popup_(new TEPCalendarPopup(this)) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->setMaxLength(255);
  popup_->OnClick = [this](TDateTime day) {
    SetDate(day);
    if (OnDateChosen) OnDateChosen();
  };
}

std::string TDateBox::Text() const { return ToAnsi(currentText()); }

void TDateBox::SetText(const std::string& text) { setEditText(FromAnsi(text)); }

void TDateBox::SetDate(TDateTime day) { SetText(DateToStr(DatePart(day))); }

void TDateBox::showPopup() {
  TDateTime start = 0.0;
  if (!TryStrToDate(Text(), start)) {
    MessageBeep();
    start = FallbackDate ? FallbackDate() : Date();
  }
  popup_->Execute(mapToGlobal(QPoint(0, height() - 1)), start);
}

void TDateBox::hidePopup() { popup_->hide(); }

QSize TDateBox::DateTextSize() const {
  // The 28th of each month of a leap year gives every month name and every weekday name.
  int widest = 0;
  for (int month = 1; month <= 12; ++month)
    widest = std::max(widest, fontMetrics().horizontalAdvance(FromAnsi(DateToStr(EncodeDate(2000, month, 28)))));
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // The line edit keeps a margin of a few pixels on either side of its text.
  constexpr int kEditMargins = 6;
  return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest + kEditMargins, fontMetrics().height()),
                                   this);
}

QSize TDateBox::sizeHint() const { return QComboBox::sizeHint().expandedTo(DateTextSize()); }

QSize TDateBox::minimumSizeHint() const { return QComboBox::minimumSizeHint().expandedTo(DateTextSize()); }
