// The page items and the calendar item of the book window's View menu.
#include <QMenu>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/BookMenuItem.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/Strings.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrPageSuffix = 105;  // " Page"
constexpr int kStrViewThe = 106;     // "View the "
// The page items' short cuts, page 0 to 5.
const Qt::Key kPageKeys[6] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F4};

}  // namespace

void TBook::CreateViewMenus() {
  // Everything is inserted before the action that led the menu so far, which keeps the order of
  // insertion: six pages, separator, calendar, separator. In an empty menu this is nullptr and the
  // items are appended.
  QAction* first = View1->actions().value(0);
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Page" + std::to_string(i + 1);
    QAction* item = AddBookMenuItem(this, nullptr, name.c_str(), QString(), QKeySequence(kPageKeys[i]));
    item->setData(i);
    View1->insertAction(first, item);
    connect(item, &QAction::triggered, this, [this, i] { Page1Click(i); });
    PageItems[static_cast<std::size_t>(i)] = item;
  }
  View1->insertSeparator(first);
  Calendar1 = AddBookMenuItem(this, nullptr, "Calendar1", QStringLiteral("&Calendar"), QKeySequence(Qt::Key_F12));
  View1->insertAction(first, Calendar1);
  View1->insertSeparator(first);
  connect(Calendar1, &QAction::triggered, this, [] {
    if (BookWindowHooks().ShowCalendar) BookWindowHooks().ShowCalendar();
  });
  connect(View1, &QMenu::aboutToShow, this, [this] { View1Click(); });
  // The page items were created without text, so they are filled once now and again at each
  // opening of the menu.
  View1Click();
}

void TBook::View1Click() {
  for (int i = 0; i < 6; ++i) {
    // The captions come from the book's data and are read afresh here, so a changed caption shows
    // at the next opening.
    const std::string caption = GetBookPageCaption(*bookData_, i);
    QAction* item = PageItems[static_cast<std::size_t>(i)];
    item->setText(FromAnsi(caption + LoadStr(kStrPageSuffix)));
    item->setStatusTip(FromAnsi(LoadStr(kStrViewThe) + StripAccelerators(caption)));
  }
  // An unset hook greys the item; the handler tests the hook again because F12 can come without
  // the menu having been opened.
  Calendar1->setEnabled(static_cast<bool>(BookWindowHooks().ShowCalendar));
}

void TBook::Page1Click(int tag) {
  if (tag >= 0 && tag < 6) ShowEntryPage(tag);
}
