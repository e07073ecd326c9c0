// The rectangle editor, which also edits the return-address object: border (pen) and interior
// (brush); a border wider than 1 pixel is solid.
#pragma once

#include "layout/PropertyDlg.h"

class TRectPropDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  TRectPropDlg(QWidget* owner, const QString& caption);
  void FormShow(const TBoxStyle& style);
};
