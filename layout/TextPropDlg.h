// The static text editor: the fixed text in a memo, border and background.
#pragma once

#include <QPlainTextEdit>

#include "layout/PropertyDlg.h"

class TTextPropDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  explicit TTextPropDlg(QWidget* owner);
  void FormShow(const std::string& text, const TBoxStyle& style);
  // The memo's text as stored (Windows-1252, CR LF line ends), cut at size bytes.
  std::string Text(std::size_t size) const;

  QPlainTextEdit* Memo1;
};
