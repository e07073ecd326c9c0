// A date box: an editable combo box without a list whose drop-down opens the date pop-up
// (frame/EPCalendarPopup.h) at the box's lower-left corner, one pixel above its bottom edge.
// The pop-up starts at the box's text read as a date in the short date format (a text that is
// no date sounds the default beep and starts it at today); the chosen day is written back in the
// short date format and OnDateChosen fires.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>

#include "core/DateTime.h"

class TEPCalendarPopup;

class TDateBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TDateBox(QWidget* parent = nullptr);

  // The text in Windows-1252, and the day shown in the short date format.
  std::string Text() const;
  void SetText(const std::string& text);
  void SetDate(TDateTime day);

  // The pop-up (created with the box); tests choose a day through it.
  TEPCalendarPopup* Popup() const { return popup_; }

  std::function<void()> OnDateChosen;
  // The day the pop-up starts at when the text is no date (today when empty).
  std::function<TDateTime()> FallbackDate;

  // Opens the pop-up, as the drop-down button does.
  void showPopup() override;
  void hidePopup() override;

  // Wide enough for every date of the year in the short date format, whatever the layout.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QSize DateTextSize() const;

  TEPCalendarPopup* popup_;
};
