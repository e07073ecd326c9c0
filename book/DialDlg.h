// TDialDlg, "Dial Telephone Number": picks one of the telephone numbers of the address that the
// book window shows (a tab per dialable number), lets the user correct it and choose its
// dialling options, and shows the number that will be dialled (the account number as "{pin}").
// "&Dial" writes the four numbers and their options back into the current entry's address; on a
// locked book, or with no number tab, nothing is written back.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <array>
#include <string>

class TBookData;

class TDialDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TDialDlg(QWidget* parent = nullptr);

  // Set by the caller before the dialog is shown.
  TBookData* Book = nullptr;
  int TemplateIndex = 0;  // the shown tab's template, in the book's template list
  bool ReadOnly = false;

  // The slots of telephone fields 3 to 6 (j = 0 to 3); Number is read by the caller after "&Dial".
  std::array<std::string, 4> Number{};
  std::array<std::string, 4> Prefix{};
  std::array<bool, 4> UseDefaults{};
  std::array<bool, 4> UsePrefix{};
  std::array<bool, 4> ChargeDialling{};
  std::array<bool, 4> LogCall{};
  std::array<int, 4> TabNumber{};
  int TabCount() const { return tabCount_; }
  // Whether "&Dial" wrote the slots back into the entry.
  bool WroteBack() const { return wroteBack_; }

  void ShowTab(int k);
  void DefaultOnClick();
  void DefaultOffClick();
  void RefreshNumber();
  void Button1Click();

  QTabBar* Numbers;
  QLineEdit* Edit1;
  QRadioButton* DefaultOn;
  QRadioButton* DefaultOff;
  QCheckBox* PrefixCB;
  QLineEdit* PrefixStr;
  QCheckBox* PINCB;
  QCheckBox* LOGCB;
  QLabel* NumberBox;
  QPushButton* Button1;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FirstShow();
  void StoreSlot();
  void ApplyEnabling(bool own);
  int Slot() const;

  bool useModem_ = true;
  bool shown_ = false;
  bool filled_ = false;
  int currentTab_ = -1;
  int address_ = -1;
  int tabCount_ = 0;
  bool wroteBack_ = false;
};
