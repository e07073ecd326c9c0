// The user-interface services of the data core (core/UIServices.h) on Qt: the message dialog
// (TErrorDlg through ExecModal), the beep, the screen cursor (the application's override
// cursor) and the progress texts (the registered IStatusBarHost).
#pragma once

#include "core/UIServices.h"

class TQtUIServices : public IUIServices {
 public:
  int ShowMessageDlg(int heading, const std::string& text, int kind, int buttons) override;
  void Beep() override;
  int ScreenCursor() const override;
  void SetScreenCursor(int cursor) override;
  void ShowProgressStatus(const std::string& text) override;
  void RestoreStatusPage() override;

 private:
  int cursor_ = crDefault;
  bool overridden_ = false;  // our override cursor is on the application's stack
};

// Installs one program-wide TQtUIServices; call once after the QApplication exists.
void InstallQtUIServices();
