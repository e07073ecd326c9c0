// The date/time editor of date, time and page-number objects: in date mode the format with a
// preview of the current date and time in it, in page-number mode the number of digits; border
// and background.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>

#include "layout/PropertyDlg.h"

class TDatePropDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  // Captioned "<name> Property Editor".
  TDatePropDlg(QWidget* owner, const std::string& name);
  void FormShow(bool pageNumberMode, const std::string& format, const TBoxStyle& style);
  // The preview of the typed format; a format that cannot be applied leaves it as it was.
  void FormatEditChange();
  // Date mode: the typed format (at most 255 characters); page-number mode: "%.<digits>d".
  std::string ChosenFormat() const;

  QStackedWidget* Notebook1;
  QLineEdit* FormatEdit;
  QLabel* PreviewPanel;
  QSpinBox* DigitsEdit;
};

// The digits a page-number format shows: its third character when that is a digit 1 to 9,
// else 1.
int PageNumberDigits(const std::string& format);
