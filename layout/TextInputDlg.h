// "Return Mail Address": the return address that return-address objects print, in a memo that
// takes tabs.
#pragma once

#include <QPlainTextEdit>

#include "layout/PropertyDlg.h"

// The return address is kept to this many bytes.
inline constexpr std::size_t kReturnAddressMax = 32000;

class TTextInputDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  explicit TTextInputDlg(QWidget* owner);

  QPlainTextEdit* Memo1;
};
