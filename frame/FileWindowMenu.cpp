/*
 * Gives a window other than the main one a File menu whose commands run in the main window. Each
 * item looks up the global MainForm when it is triggered, so it does nothing while there is none.
 * The window calls AddNewAndOpenItems and AddRecentAndExitItems to build the menu, which fill the
 * shared TFileWindowItems, and then RefreshFileWindowItems to update the recent files.
 */
#include "frame/FileWindowMenu.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <string>

#include "frame/MainForm.h"
#include "platform/CommonForms.h"

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& text, const char* hint, void (TMainForm::*command)()) {
  QAction* item = menu->addAction(text);
  item->setObjectName(QLatin1String(name));
  ApplyHint(item, std::string(hint) + "|");
  // The item is the connection's context, so the connection ends with it. The member pointer is
  // captured, not the main window, which may differ or be gone by the time of the click.
  QObject::connect(item, &QAction::triggered, item, [command] {
    if (MainForm) (MainForm->*command)();
  });
  return item;
}

QMenu* AddSubmenu(QMenu* file, const char* name, const QString& title) {
  QMenu* menu = file->addMenu(title);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

}  // namespace

// The pointer to member names which of the main window's actions to copy from. The tips are copied
// once, so later changes there do not follow; that action must already exist.
void TakeMainWindowHint(QAction* item, QAction* TMainForm::*mainItem) {
  if (!MainForm) return;
  const QAction* own = MainForm->*mainItem;
  item->setToolTip(own->toolTip());
  item->setStatusTip(own->statusTip());
}

void AddNewAndOpenItems(QMenu* file, TFileWindowItems& items) {
  items.New1 = AddSubmenu(file, "New1", QStringLiteral("&New"));
  items.NewBook1 = AddItem(items.New1, "NewBook1", QStringLiteral("New &Address Book..."), "Create a New Address Book",
                           &TMainForm::New2Click);
  items.NewDiary1 = AddItem(items.New1, "NewDiary1", QStringLiteral("New &Diary..."), "Create a New Diary",
                            &TMainForm::DiaryNewClick);
  items.Open1 = AddSubmenu(file, "Open1", QStringLiteral("&Open"));
  items.OpenBook1 = AddItem(items.Open1, "OpenBook1", QStringLiteral("&Open Address Book..."),
                            "Open an Existing Address Book", &TMainForm::Open2Click);
  items.OpenDiary1 = AddItem(items.Open1, "OpenDiary1", QStringLiteral("Open &Diary..."), "Open an Existing Diary",
                             &TMainForm::DiaryOpenClick);
  // Without a main window the submenus simply keep no status tip. With one, its own New1 and Open1
  // menus must have been created already.
  if (MainForm) {
    items.New1->menuAction()->setStatusTip(MainForm->New1->menuAction()->statusTip());
    items.Open1->menuAction()->setStatusTip(MainForm->Open1->menuAction()->statusTip());
  }
}

void AddRecentAndExitItems(QWidget* window, QMenu* file, TFileWindowItems& items, const QKeySequence& exitKey) {
  items.MRUSEP = file->addSeparator();
  items.MRUSEP->setObjectName(QStringLiteral("MRUSEP"));
  // The separator and the recent-file items start hidden, so the menu shows no empty entries
  // before the first refresh.
  items.MRUSEP->setVisible(false);
  for (int i = 0; i < static_cast<int>(items.MRU.size()); ++i) {
    QAction* item = file->addAction(QString());
    item->setObjectName(QStringLiteral("MRU%1").arg(i + 1));
    // Names count from 1 and indexes from 0: the item MRU1 carries 0 and calls MRUClick(0).
    item->setData(i);
    item->setVisible(false);
    ApplyHint(item, "Open this Recently Used File|");
    QObject::connect(item, &QAction::triggered, item, [i] {
      if (MainForm) MainForm->MRUClick(i);
    });
    items.MRU[static_cast<std::size_t>(i)] = item;
  }
  file->addSeparator();
  items.Exit1 = file->addAction(QStringLiteral("E&xit"));
  items.Exit1->setObjectName(QStringLiteral("Exit1"));
  ApplyHint(items.Exit1, "Exit Velmo Address|");
  if (!exitKey.isEmpty()) {
    items.Exit1->setShortcut(exitKey);
    // The key works only while the focus is inside this window, so the same key in another window
    // does not become ambiguous. For that the action must belong to the window as well as to the
    // menu, hence addAction below.
    items.Exit1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window->addAction(items.Exit1);
  }
  // Queued: the window (and with it this menu) may be gone once the exit has run.
  QObject::connect(items.Exit1, &QAction::triggered, items.Exit1, [] {
    // The call waits in the main window's event queue; Qt drops it if that window is destroyed
    // first.
    if (MainForm) QMetaObject::invokeMethod(MainForm, &TMainForm::Exit2Click, Qt::QueuedConnection);
  });
}

// Needs the MRUSEP that AddRecentAndExitItems stores, so call it only after that.
void RefreshFileWindowItems(QMenu* file, const TFileWindowItems& items) { RefreshMRUMenu(items.MRUSEP, file); }
