// The reminder dialogs: TReminderDlg creates and edits one reminder event; TViewEventDlg shows
// one; TAcknowledgeDlg acknowledges one; TDeleteReminderDlg confirms a deletion. The dialogs
// hold no event: the drivers (diary/ReminderDialogDrivers.h) fill their controls, show them
// through ExecModal and read the controls back after OK.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <functional>
#include <string>
#include <vector>

class TDateBox;
class TEPCalendarPopup;
class TKVHHelp;
class TTimeEdit;

class TReminderDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TReminderDlg(QWidget* owner);

  // The descriptions of the open books' and diaries' reminders, asked at the first activation.
  std::function<void(std::vector<std::string>& items)> CollectDescriptions;

  // The selected frequency 0..5.
  int Frequency() const;
  void SetFrequency(int frequency);

  void FormActivate();
  void F4Click();
  void ACheckClick();
  void Adv1Click();
  // OK: the checks in their order; true when the dialog may close.
  bool Button1Click();

  QGroupBox* GroupBox1;  // the reminder
  QLabel* DateLabel;
  TDateBox* DateBox;
  TTimeEdit* ETime;
  QCheckBox* ACheck;
  QLabel* CommentLabel;
  QComboBox* CommentBox;
  QLabel* DescLabel;
  QPlainTextEdit* Desc;
  QLabel* PrtyLabel;
  QSpinBox* Prty;
  QGroupBox* GroupBox2;  // "&Frequency"
  std::array<QRadioButton*, 6> F{};
  QGroupBox* GroupBox4;
  QLabel* RecLabel;
  QSpinBox* Rec;
  QLabel* RecPeriod;
  QLabel* UntilLabel;
  TDateBox* EDateBox;
  QGroupBox* GroupBox3;  // "Options"
  QCheckBox* Adv1;
  QSpinBox* Adv2;
  QLabel* Adv3;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The box's date, checked: false (with its message shown) when it is no valid date.
  bool ReadDateBox(TDateBox* box, double& day);
  bool activated_ = false;
};

// A dialog of labels over one event: the view, acknowledge and delete dialogs.
class TReminderInfoDlg : public QDialog {
  Q_OBJECT

 public:
  QLabel* LDate;
  QLabel* LComment;
  QLabel* LFrequency;

 protected:
  TReminderInfoDlg(QWidget* owner, const char* name);
  // Adds a caption and its value label to the "Reminder" group.
  QLabel* AddRow(const QString& caption, const char* name);
  QGroupBox* Reminder;
  TKVHHelp* KVHHelp1;
};

class TViewEventDlg : public TReminderInfoDlg {
  Q_OBJECT

 public:
  explicit TViewEventDlg(QWidget* owner);
  QLabel* Status;
  QLabel* Prty;
  QPlainTextEdit* Memo1;
  QPushButton* OKBtn;
};

class TAcknowledgeDlg : public TReminderInfoDlg {
  Q_OBJECT

 public:
  explicit TAcknowledgeDlg(QWidget* owner);
  QLabel* LNext;
  QCheckBox* DeleteIt;
  QLabel* LAction;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
};

class TDeleteReminderDlg : public TReminderInfoDlg {
  Q_OBJECT

 public:
  explicit TDeleteReminderDlg(QWidget* owner);
  QLabel* LAction;
  QPushButton* YesBtn;
  QPushButton* NoBtn;
  QPushButton* HelpBtn;
};
