// The window-level keys of the address book window: Delete acts on the list that has the
// keyboard, and Shift+Page Up / Page Down scroll the Address and Others pages. The window sees
// these keys before its controls (as short cuts of the window); controls that use a key
// themselves (the edits' Delete, the memos' Shift+Page keys) keep it.
#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

#include "book/Book.h"
#include "book/DocumentsPage.h"
#include "book/RemindersPage.h"
#include "frame/EventListBox.h"

void TBook::CreateKeyActions() {
  struct Key {
    const char* name;
    QKeySequence keys;
  };
  const Key keys[] = {{"KeyDelete", QKeySequence(Qt::Key_Delete)},
                      {"KeyShiftPageUp", QKeySequence(Qt::SHIFT | Qt::Key_PageUp)},
                      {"KeyShiftPageDown", QKeySequence(Qt::SHIFT | Qt::Key_PageDown)}};
  for (const Key& k : keys) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(k.name));
    action->setShortcut(k.keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    const QKeyCombination combination = k.keys[0];
    connect(action, &QAction::triggered, this,
            [this, combination] { FormKeyDown(combination.key(), combination.keyboardModifiers()); });
  }
}

void TBook::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = focusWidget();
  if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    if (ReadOnly()) return;
    // Only while viewing: a later Apply would store the working copy over another entry's line.
    if (focus == ListBox && !edit_.Editing()) DeleteBtnClick();
    if (DocumentsPage && focus == DocumentsPage->Doc_List) DocumentsPage->DeleteDocument1Click();
    if (RemindersPage && focus == static_cast<QWidget*>(RemindersPage->Reminders))
      RemindersPage->Reminders_DeleteClick();
    return;
  }
  if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && modifiers == Qt::ShiftModifier && isVisible()) {
    QScrollArea* box = shownPage_ == 0 ? ScrollBox : shownPage_ == 3 ? ScrollBox2 : nullptr;
    if (!box) return;
    QScrollBar* bar = box->verticalScrollBar();
    bar->setValue(bar->value() + (key == Qt::Key_PageDown ? 10 : -10));
  }
}

// ---------------------------------------------------------------------------------------------
// Dropped files (accepted while the book is unlocked and a line is selected: SetEditState)

void TBook::dragEnterEvent(QDragEnterEvent* e) {
  if (acceptDrops() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TBook::dragMoveEvent(QDragMoveEvent* e) {
  if (acceptDrops() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TBook::dropEvent(QDropEvent* e) {
  if (!acceptDrops() || !e->mimeData()->hasUrls()) return;
  e->acceptProposedAction();
  DocumentsPage->FilesDropped(e->mimeData()->urls());
}
