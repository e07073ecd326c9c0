#include "frame/DateBox.h"

#include <QLineEdit>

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
