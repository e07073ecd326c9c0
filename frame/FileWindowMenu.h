// The items of a book or diary window's File menu that pass to the main window: New and Open
// (each with an address book and a diary item), the five recently used files after their
// separator, and Exit.
#pragma once

#include <QKeySequence>
#include <array>

class QAction;
class QMenu;
class QWidget;
class TMainForm;

struct TFileWindowItems {
  QMenu* New1 = nullptr;
  QAction* NewBook1 = nullptr;
  QAction* NewDiary1 = nullptr;
  QMenu* Open1 = nullptr;
  QAction* OpenBook1 = nullptr;
  QAction* OpenDiary1 = nullptr;
  QAction* MRUSEP = nullptr;
  std::array<QAction*, 5> MRU{};  // tags 0 to 4
  QAction* Exit1 = nullptr;
};

// An item that passes to the main window shows the hint of the main window's own item (nothing
// without a main window).
void TakeMainWindowHint(QAction* item, QAction* TMainForm::*mainItem);
// Appends "&New" and "&Open" with their items to the window's File menu.
void AddNewAndOpenItems(QMenu* file, TFileWindowItems& items);
// Appends the recent-file items and "E&xit" (with its short cut, which only the window answers).
void AddRecentAndExitItems(QWidget* window, QMenu* file, TFileWindowItems& items,
                           const QKeySequence& exitKey = QKeySequence());
// As the File menu opens: the recent-file items from the list of recent files.
void RefreshFileWindowItems(QMenu* file, const TFileWindowItems& items);
