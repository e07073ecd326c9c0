// Page 2 of the address book window: the reminder events of the current entry in an owner-drawn
// list under a header (status picture, priority, date, time, description and, with Show Event
// Notes, the notes), the window's "Re&minders" menu and the list's popup, and the commands that
// add, edit, view, acknowledge and delete events through the reminder dialogs.
//
// The page belongs to its book window (a child object of it) and changes the current entry only
// through the data-access routines; while viewing a change is applied at once.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QPainter;
class QRect;
class TBook;
class TEventListBox;
class TReminders;
class TSectionHeader;

class TRemindersPage : public QObject {
  Q_OBJECT

 public:
  // Builds the page into `panel` and adds the "Re&minders" menu to the book's menu bar.
  TRemindersPage(TBook& book, QWidget* panel);

  // TBook.RefreshReminders: the list from the current entry, the first row selected.
  void RefreshReminders();
  // Selects the row of the current entry's reminder i (nothing when it has no row).
  void SelectReminderLine(int reminderIndex);
  TReminders* SelectedReminder() const;

  void Reminders_NewClick();
  void Reminders_EditClick();
  void Reminders_DeleteClick();
  void ViewEvent1Click();
  void Reminders_AcknowledgeClick();
  void ShowEvents1Click();
  void ShowNotes1Click();
  void Priority1Click(int order);
  void Reminders1Click();      // the menu opens
  void RemindersPopupPopup();  // the popup opens
  void Sortby1Click();         // the sort submenu opens
  void HeaderSized();
  // The header widths from the book (the page's layout).
  void ApplyColumnWidths();

  QWidget* Reminders_Panel;
  TSectionHeader* Header;
  TEventListBox* Reminders;
  QMenu* Reminders1;
  QMenu* RemindersPopup;

  struct TItems {
    QAction* Add = nullptr;
    QAction* Edit = nullptr;
    QAction* Delete = nullptr;
    QAction* View = nullptr;
    QAction* Acknowledge = nullptr;
    QAction* ShowCompleted = nullptr;
    QAction* ShowNotes = nullptr;
    QMenu* SortBy = nullptr;
    QAction* Sort[4] = {};
    QAction* ReminderOptions = nullptr;
    QAction* SetDisplayFilter = nullptr;
    QAction* RemoveDisplayFilter = nullptr;
  };
  TItems Menu;   // in Reminders1
  TItems Popup;  // in RemindersPopup

 private:
  void BuildMenu(QMenu* menu, TItems& items, bool popup);
  void EnableReminderItems(TItems& items);
  void DrawRow(QPainter& painter, const QRect& rect, int line, bool selected);
  // Refills and selects row `row`, or the last row when the list became shorter.
  void RefillAndSelect(int row);
  // While viewing, a changed reminder is applied to the entry at once.
  void ApplyWhileViewing();
  bool Locked() const;

  TBook& book_;
};
