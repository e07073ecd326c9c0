// The line editor of vertical and horizontal lines: pen style, colour and width (1 to 100) in
// the group "Format"; a line wider than 1 pixel is solid.
#pragma once

#include "layout/PropertyDlg.h"

class TLinePropDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  // Captioned "<name> Property Editor".
  TLinePropDlg(QWidget* owner, const std::string& name);
  void FormShow(const TBoxStyle& style);
};
