// The alarm window "Reminder Alarm Notification" (AlarmDlg): a top-level window of its own,
// created at start-up and kept until the end, that lists every due alarm of every open book and
// diary window in the order the scans found them, shows which book or diary (and entry) holds
// the selected one, and goes to it. Book and diary windows ask it to rescan their alarms after
// each change; the main window's timer rescans all windows and pops it up (PopUp) when anything
// is due. Closing it only hides it and empties the list.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "core/AlarmScan.h"

class TEventListBox;
class TKVHHelp;
class TSectionHeader;

class TAlarmDlg : public QWidget {
  Q_OBJECT

 public:
  TAlarmDlg();
  ~TAlarmDlg() override;

  void RescanWindowAlarms(IAlarmOwner* window);
  // Removes the window's lines (before its entries or events are freed) and shows the count.
  void RemoveWindowAlarms(IAlarmOwner* window);
  void RescanAllAlarms();
  void ShowAlarmCount(int line);
  void ClearAlarms();
  void RemindersClick();
  void Button4Click();
  // The timer's pop-up: the program minimised when it is not the active application, the window
  // restored, "Go to..." enabled unless a print preview or page designer is open, the beep, and
  // the window shown above all others where it is.
  void PopUp();

  int AlarmCount() const { return static_cast<int>(alarms_.size()); }
  const TAlarmLine* Line(int i) const;
  int SelectedLine() const;
  bool Topmost() const;

  QGroupBox* GroupBox1;
  TSectionHeader* Header;
  TEventListBox* Reminders;
  QFrame* Panel2;
  QLabel* B1;
  QLabel* B2;
  QLabel* E1;
  QLabel* E2;
  QPushButton* Button1;
  QPushButton* Button4;
  QPushButton* Button3;
  TKVHHelp* KVHHelp1;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormCreate();
  void ShowLines(int line);
  void SetTopmost(bool on);
  void DrawLine(QPainter& p, const QRect& r, int line, bool selected);
  int RememberedLine() const;

  std::vector<TAlarmLine> alarms_;
};

// The alarm window (AlarmDlg) while it exists; nullptr otherwise.
TAlarmDlg* AlarmDlgWindow();

// Creates the alarm window and fills the hooks of the book windows and the main window with it.
void InstallAlarmWindow();
