// The book window's File menu: the file commands of the window, the links to printing, the
// page designer, import and export, and the items that pass to the main window.
#include <QMenu>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/BookMenuItem.h"
#include "core/DataAccess.h"
#include "core/Strings.h"
#include "frame/PrintCommands.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrUnlockBook = 99;  // "Un&lock Address Book"
constexpr int kStrUnlockBookHint = 100;
constexpr int kStrLockBook = 101;  // "&Lock Address Book"
constexpr int kStrLockBookHint = 102;

}  // namespace

// Builds the menu in display order. The items at both ends are shared with other windows' File
// menus and kept in FileItems, through which RefreshFileWindowItems later updates them.
void TBook::CreateFileMenu() {
  File1 = new QMenu(QStringLiteral("&File"), this);
  File1->setObjectName(QStringLiteral("File1"));
  AddNewAndOpenItems(File1, FileItems);
  File1->addSeparator();
  Save1 = AddBookMenuItem(this, File1, "Save1", QStringLiteral("&Save"));
  Saveas1 = AddBookMenuItem(this, File1, "Saveas1", QStringLiteral("Save &as..."));
  Close1 = AddBookMenuItem(this, File1, "Close1", QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_F4));
  File1->addSeparator();
  Lock1 = AddBookMenuItem(this, File1, "Lock1", QStringLiteral("Lo&ck Address Book"));
  AddressBookInfo1 = AddBookMenuItem(this, File1, "AddressBookInfo1", QStringLiteral("Address &Book Info..."),
                                     QKeySequence(Qt::CTRL | Qt::Key_I));
  File1->addSeparator();
  Print1 = AddBookMenuItem(this, File1, "Print1", QStringLiteral("&Print..."));
  QuickReports1 = AddBookMenuItem(this, File1, "QuickReports1", QStringLiteral("&Quick Reports..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_P));
  PageSetup = AddBookMenuItem(this, File1, "PageSetup", QStringLiteral("Page &Designer..."));
  File1->addSeparator();
  Import1 = AddBookMenuItem(this, File1, "Import1", QStringLiteral("&Import..."));
  Export1 = AddBookMenuItem(this, File1, "Export1", QStringLiteral("&Export..."));
  AddRecentAndExitItems(this, File1, FileItems, QKeySequence(Qt::ALT | Qt::Key_F4));

  connect(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
  connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
  connect(Saveas1, &QAction::triggered, this, [this] { Saveas1Click(); });
  connect(Close1, &QAction::triggered, this, [this] {
    // The book is a widget inside an MDI child window, so the surrounding window is closed rather
    // than the widget. Outside such a window the command does nothing.
    if (auto* sub = TMdiChildWindow::Of(*this)) sub->close();
  });
  connect(Lock1, &QAction::triggered, this, [this] { Lock1Click(); });
  connect(AddressBookInfo1, &QAction::triggered, this, [this] { AddressBookInfo1Click(); });
  connect(Print1, &QAction::triggered, this, [this] { Print1Click(); });
  connect(QuickReports1, &QAction::triggered, this, [this] { QuickReports1Click(); });
  connect(PageSetup, &QAction::triggered, this, [this] { PageSetupClick(); });
  connect(Import1, &QAction::triggered, this, [this] { Import1Click(); });
  connect(Export1, &QAction::triggered, this, [this] { Export1Click(); });
}

// Runs when the menu opens and also from UpdateToolBar, so the shortcuts of disabled items are
// dead before the menu has ever been opened.
void TBook::File1Click() {
  RefreshFileWindowItems(File1, FileItems);
  const bool editing = edit_.Editing();
  Lock1->setEnabled(!editing);
  // The caption names what the command will do: a locked book offers to unlock. It replaces the
  // text given when the item was made.
  Lock1->setText(FromAnsi(LoadStr(ReadOnly() ? kStrUnlockBook : kStrLockBook)));
  Lock1->setStatusTip(FromAnsi(LoadStr(ReadOnly() ? kStrUnlockBookHint : kStrLockBookHint)));
  Save1->setEnabled(IsBookModified(*bookData_));
  // UpdateToolBar sets this item from ToolStateFor and then calls File1Click, so the value given
  // here is the one that stays.
  Saveas1->setEnabled(!editing);
  Print1->setEnabled(CanPrint());
  QuickReports1->setEnabled(CanPrint());
  // The designer is reached through a hook; with none registered the item is disabled, and
  // PageSetupClick tests it again.
  PageSetup->setEnabled(static_cast<bool>(PrintCommands().OpenPageDesigner));
  const auto& hooks = BookWindowHooks();
  // Export1Click makes the same two tests before it runs, and Import1Click those of the line
  // below; keep each pair in step.
  Export1->setEnabled(static_cast<bool>(hooks.ExportBook) && CanPrint());
  Import1->setEnabled(static_cast<bool>(hooks.ImportIntoBook) && !editing && !ReadOnly());
}

void TBook::PageSetupClick() {
  // The designer gets a plain pointer; the book data stays owned by this window.
  if (PrintCommands().OpenPageDesigner) PrintCommands().OpenPageDesigner(bookData_.get());
}
