// TModemForm, "Modem Configuration": the telephone and modem settings of section "Dial" that
// dialling uses - modem or manual dialling, the modem's command strings and time-out, tone or
// pulse, port and speed, automatic re-dial, the default dialling options of a number, the user's
// own country and area codes and the provider code and account number of charge dialling.
//
// Opening loads every control from its key (with the key's default); OK writes every key in the
// order of the table below and adds the missing keys of section "Serial Devices"; Cancel writes
// nothing. The account number is read and written only through PinAccessor() (the protected
// store): it is never written in the clear, and a plain value of an earlier version is replaced
// by the protected form at OK.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

class TIniFile;

class TModemForm : public QDialog {
  Q_OBJECT

 public:
  // The settings are read from and written to `ini` (the program's INI file).
  TModemForm(TIniFile& ini, QWidget* parent = nullptr);

  // The enabling rules of the dialling mode, re-dial and prefix boxes.
  void UpdateEnabling();
  // OK: writes the settings and closes with OK.
  void OKBtnClick();

  QTabWidget* Notebook;
  // "&Modem"
  QRadioButton* Enable;
  QRadioButton* Disable;
  QLabel* ResetLabel;
  QLineEdit* ResetString;
  QLabel* InitLabel;
  QLineEdit* InitString;
  QLabel* HangupLabel;
  QLineEdit* HangupString;
  QLabel* TimeLabel;
  QSpinBox* Time;
  QRadioButton* Tone;
  QRadioButton* Pulse;
  QLabel* PortLabel;
  QComboBox* Port;
  QLabel* BaudLabel;
  QComboBox* Baud;
  // "&Auto-Dial"
  QCheckBox* Redial;
  QLabel* DelayLabel;
  QSpinBox* Delay;
  QCheckBox* PrefixCB;
  QLineEdit* PrefixStr;
  QCheckBox* PINCB;
  QCheckBox* LOGCB;
  // "&General"
  QLabel* CCodeLabel;
  QLineEdit* CCode;
  QLabel* LocalCodeLabel;
  QLineEdit* LocalCode;
  QLabel* ProviderLabel;
  QLineEdit* Provider;
  QLabel* PinLabel;
  QLineEdit* PinNumber;

  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 private:
  void LoadSettings();
  TIniFile& ini_;
};

// Creates the modem set-up dialog over the main window, shows it modally, frees it and answers
// its modal result. Tools > Configure Modem of the main window and of the book windows.
int ShowModemConfiguration();
// True when "Port" and "Baud" of section "Dial" are both set; otherwise runs the set-up and
// answers whether it ended with OK.
bool EnsureModemConfigured();
