// TDialProgressDlg, "Dialler": shows the dialler's progress (core/Dialler.h) while it dials one
// number, and in manual mode the number to dial by hand. The dialog drives the GUI-free dialler
// from its 500 ms timer `Timer1` and passes OK, Cancel and "&Ignore Time-Out" on at once; Escape
// and the close box act as Cancel. However the dialog ends, the port is hung up and closed.
//
// DialString may hold the charge-dialling account number: it goes to the dialler only (which
// wipes it) and is wiped here once the dialler has it; the labels show DisplayNumber only.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>

#include "core/Dialler.h"

class TDialProgressDlg : public QDialog, public IDiallerView {
  Q_OBJECT

 public:
  explicit TDialProgressDlg(QWidget* parent = nullptr);
  ~TDialProgressDlg() override;

  // Set by the caller before the dialog is shown.
  std::string DialString;
  std::string DisplayNumber;

  // One tick of Timer1.
  void Timer1Timer();
  TDialler* Dialler() const { return dialler_.get(); }

  // IDiallerView
  void SetDialStatus(const std::string& title, const std::string& section, const std::string& output,
                     const std::string& sending, bool showIgnore) override;
  void SetSending(const std::string& text) override;
  void EnableOK(bool enabled) override;
  void ShowManual(const std::string& displayNumber) override;
  void Finish(int result) override;

  QLabel* TitleStr;
  QLabel* SectionTitleStr;
  QLabel* OutputStr;
  QLabel* Sending;
  QLabel* Manual;
  QCheckBox* IgnoreBox;
  QPushButton* Button2;  // OK / "Answered"
  QPushButton* Button1;  // Cancel
  QTimer* Timer1;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<TDialler> dialler_;
  bool finishing_ = false;
};

// Runs the dialler for one call over `parent`: answers true when the call took place (OK or
// "Answered"). The dial string is wiped.
bool RunDialler(QWidget* parent, std::string& dialString, const std::string& displayNumber);
