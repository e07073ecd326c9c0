/*
 * Shows the reminders of a book's current entry as a list and carries out what the user does with
 * them from the menu, the popup, a double click or the delete key. RefreshReminders fills the list
 * from the book data, and each line carries its TReminders as line object, which is how the
 * handlers get back from the selection to the reminder. A handler that changes something runs its
 * dialog, updates the data, calls ApplyWhileViewing and then refills the list. Sort order, column
 * widths and the two display switches are kept in the book data, so menus and drawing read them
 * from there each time.
 */
#include "book/RemindersPage.h"

#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "book/Book.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/ProgramSettings.h"
#include "core/Reminders.h"
#include "frame/EventLine.h"
#include "frame/EventListBox.h"
#include "frame/OptionsDlg.h"
#include "frame/SectionHeader.h"
#include "platform/TextCodec.h"

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QLatin1String(name));
  return a;
}

}  // namespace

// The book owns this object and both menus, while the visible widgets belong to the panel. The
// list callbacks read their members only when they fire, so OnPopup may be set before
// RemindersPopup exists. The aboutToShow connections can't move up like that: Menu.SortBy is
// created by BuildMenu.
TRemindersPage::TRemindersPage(TBook& book, QWidget* panel) : QObject(&book), book_(book) {
  setObjectName(QStringLiteral("RemindersPage"));
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  Reminders_Panel = new QFrame(panel);
  Reminders_Panel->setObjectName(QStringLiteral("Reminders_Panel"));
  static_cast<QFrame*>(Reminders_Panel)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  outer->addWidget(Reminders_Panel);
  auto* layout = new QVBoxLayout(Reminders_Panel);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  Header = new TSectionHeader({QString(), QStringLiteral("Prty"), QStringLiteral("Date"), QStringLiteral("Time"),
                               QStringLiteral("Description")},
                              Reminders_Panel);
  Header->setObjectName(QStringLiteral("Header"));
  Reminders = new TEventListBox(Reminders_Panel);
  Reminders->setObjectName(QStringLiteral("Reminders"));
  Reminders->setFrameStyle(QFrame::NoFrame);
  layout->addWidget(Header);
  layout->addWidget(Reminders, 1);
  Reminders->DrawLine = [this](QPainter& p, const QRect& r, int line, bool selected) { DrawRow(p, r, line, selected); };
  Reminders->OnDoubleClick = [this] { ViewEvent1Click(); };
  Reminders->OnDeleteKey = [this] { Reminders_DeleteClick(); };
  Reminders->OnPopup = [this](const QPoint& pos) { RemindersPopup->popup(pos); };
  Header->OnSized = [this] { HeaderSized(); };

  Reminders1 = new QMenu(QStringLiteral("Re&minders"), &book);
  Reminders1->setObjectName(QStringLiteral("Reminders1"));
  BuildMenu(Reminders1, Menu, false);
  RemindersPopup = new QMenu(&book);
  RemindersPopup->setObjectName(QStringLiteral("RemindersPopup"));
  BuildMenu(RemindersPopup, Popup, true);
  connect(Reminders1, &QMenu::aboutToShow, this, [this] { Reminders1Click(); });
  connect(RemindersPopup, &QMenu::aboutToShow, this, [this] { RemindersPopupPopup(); });
  connect(Menu.SortBy, &QMenu::aboutToShow, this, [this] { Sortby1Click(); });
  ApplyColumnWidths();
}

// Builds the same items for both menus, with "P" added to the object names of the popup's set so
// that the two sets stay distinct. The byte array made by name() lives until the end of the full
// statement, long enough for AddItem to copy the text.
void TRemindersPage::BuildMenu(QMenu* menu, TItems& items, bool popup) {
  const QString suffix = popup ? QStringLiteral("P") : QString();
  const auto name = [&](const char* base) { return (QLatin1String(base) + suffix).toLatin1(); };
  items.Add = AddItem(menu, name("Reminders_New").constData(), QStringLiteral("&Add Event..."));
  items.Edit = AddItem(menu, name("Reminders_Edit").constData(), QStringLiteral("&Edit Event..."));
  items.Delete = AddItem(menu, name("Reminders_Delete").constData(), QStringLiteral("&Delete Event..."));
  items.View = AddItem(menu, name("ViewEvent1").constData(), QStringLiteral("&View Event..."));
  items.Acknowledge = AddItem(menu, name("Reminders_Acknowledge").constData(), QStringLiteral("Ac&knowledge Event..."));
  menu->addSeparator();
  items.ShowCompleted = AddItem(menu, name("ShowEvents1").constData(), QStringLiteral("&Show Completed Events"));
  items.ShowNotes = AddItem(menu, name("ShowNotes1").constData(), QStringLiteral("Show Event &Notes"));
  items.ShowCompleted->setCheckable(true);
  items.ShowNotes->setCheckable(true);
  items.SortBy = menu->addMenu(QStringLiteral("Sort &by"));
  items.SortBy->setObjectName(QLatin1String(name("Sortby1")));
  const char* const sorts[4] = {"&Priority", "Date and &Time", "&Description", "Date, P&riority and Time"};
  for (int i = 0; i < 4; ++i) {
    // The four sort items of a menu share one object name and differ by their Tag. The stored
    // order is the position plus one: "&Description" at i = 2 gives order 3.
    items.Sort[i] = AddItem(items.SortBy, name("Priority1").constData(), QLatin1String(sorts[i]));
    items.Sort[i]->setProperty("Tag", i + 1);
    items.Sort[i]->setCheckable(true);
    connect(items.Sort[i], &QAction::triggered, this, [this, i] { Priority1Click(i + 1); });
  }
  menu->addSeparator();
  // Only the popup set receives the two filter items, so code working on either set must not touch
  // these fields.
  if (popup) {
    items.SetDisplayFilter = AddItem(menu, "SetDisplayFilter2", QStringLiteral("Set Display Filter..."));
    items.RemoveDisplayFilter = AddItem(menu, "RemoveDisplayFilter2", QStringLiteral("Remove Display Filter"));
    connect(items.SetDisplayFilter, &QAction::triggered, this, [this] { book_.SetFilterClick(); });
    connect(items.RemoveDisplayFilter, &QAction::triggered, this, [this] { book_.RemoveFilterClick(); });
    menu->addSeparator();
  }
  items.ReminderOptions = AddItem(menu, name("ReminderOptions1").constData(), QStringLiteral("Reminder Options..."));
  connect(items.ReminderOptions, &QAction::triggered, this, [] { ShowOptionsDialog(opReminders); });
  connect(items.Add, &QAction::triggered, this, [this] { Reminders_NewClick(); });
  connect(items.Edit, &QAction::triggered, this, [this] { Reminders_EditClick(); });
  connect(items.Delete, &QAction::triggered, this, [this] { Reminders_DeleteClick(); });
  connect(items.View, &QAction::triggered, this, [this] { ViewEvent1Click(); });
  connect(items.Acknowledge, &QAction::triggered, this, [this] { Reminders_AcknowledgeClick(); });
  connect(items.ShowCompleted, &QAction::triggered, this, [this] { ShowEvents1Click(); });
  connect(items.ShowNotes, &QAction::triggered, this, [this] { ShowNotes1Click(); });
}

bool TRemindersPage::Locked() const { return book_.ReadOnly(); }

// Refills the list from the data and selects the first line, or none when it is empty. The line
// height is set anew because showing notes changes it. Callers that want to stay near the old row
// use RefillAndSelect instead.
void TRemindersPage::RefreshReminders() {
  TBookData& data = *book_.BookData();
  ApplyColumnWidths();
  const bool all = GetShowCompletedEvents(data);
  Reminders->LineHeight = EventLineHeight(Reminders->font(), GetShowEventNotes(data));
  Reminders->BeginFill();
  for (int i = 0; i < GetEntryReminderCount(data); ++i) {
    // Skipping completed events means that a row number is not a reminder index; go through the
    // line object to get from one to the other.
    if (!all && GetEntryReminderCompleted(data, i)) continue;
    Reminders->AddLine(GetEntryReminderSortKey(data, i), GetEntryReminderItem(data, i));
  }
  Reminders->EndFill();
  Reminders->SelectLine(Reminders->LineCount() > 0 ? 0 : -1);
}

// Looks the reminder up by its object, since hiding and sorting shift the rows. If it has no line,
// the selection stays as it is.
void TRemindersPage::SelectReminderLine(int reminderIndex) {
  const int line = Reminders->IndexOfObject(GetEntryReminder(*book_.BookData(), reminderIndex));
  if (line >= 0) Reminders->SelectLine(line);
}

// The cast relies on RefreshReminders being the one place that adds lines. Handlers must test the
// result for null before use.
TReminders* TRemindersPage::SelectedReminder() const {
  return static_cast<TReminders*>(Reminders->LineObject(Reminders->Selected()));
}

// Keeps the position, not the reminder. After deleting row 4 of five lines, four are left and row
// 3 is selected; a negative row becomes 0.
void TRemindersPage::RefillAndSelect(int row) {
  RefreshReminders();
  if (Reminders->LineCount() > 0) Reminders->SelectLine(std::min(std::max(row, 0), Reminders->LineCount() - 1));
}

// In the viewing state no OK from the user is to come, so the change is confirmed at once. In any
// other state it waits with the rest of the entry.
void TRemindersPage::ApplyWhileViewing() {
  if (book_.Updating() == esViewing) book_.OKMenuClick();
}

void TRemindersPage::Reminders_NewClick() {
  if (Locked()) return;
  // With no entry selected there is nothing to attach the reminder to, so a new entry is begun
  // first.
  if (book_.Updating() == esViewing && book_.IndexList().ItemIndex() < 0) book_.BeginAdd();
  TBookData& data = *book_.BookData();
  const TDateTime today = Date();
  const int advance = Options().AdvanceWarning;
  // The reminder is added before its dialog opens, because EditReminder works on an existing
  // object. Cancelling therefore has to remove it again below.
  TReminders* r =
      AddEntryReminder(data, today, NextOccurrence(today, rfDaily, 7), "", "", false, rfOnceOnly, 1, advance, 5);
  if (!r) return;
  if (EditReminder(*r, &book_, book_.FileTitle(), true, advance)) {
    ApplyWhileViewing();
    RefillAndSelect(0);
  } else {
    RemoveEntryReminder(data, r);
  }
}

void TRemindersPage::Reminders_EditClick() {
  TReminders* r = SelectedReminder();
  if (Locked() || !r) return;
  // The row is read before the refill, which resets the selection.
  const int row = Reminders->Selected();
  if (!EditReminder(*r, &book_, book_.FileTitle(), false, Options().AdvanceWarning)) return;
  ApplyWhileViewing();
  RefillAndSelect(row);
}

void TRemindersPage::Reminders_AcknowledgeClick() {
  TReminders* r = SelectedReminder();
  if (Locked() || !r) return;
  const int row = Reminders->Selected();
  bool deleteIt = false;
  if (!AcknowledgeReminder(*r, &book_, book_.FileTitle(), deleteIt, Options().ConfirmReminders)) return;
  // The dialog only reports the wish to delete through deleteIt. The removal comes before
  // ApplyWhileViewing so that the confirmed entry no longer holds the reminder, and r must not be
  // used after it.
  if (deleteIt) RemoveEntryReminder(*book_.BookData(), r);
  ApplyWhileViewing();
  RefillAndSelect(row);
}

// The delete key arrives here without any menu having been opened, so the checks for a locked book
// and a missing selection can't be left to the enabling of menu items.
void TRemindersPage::Reminders_DeleteClick() {
  TReminders* r = SelectedReminder();
  if (Locked() || !r) return;
  const int row = Reminders->Selected();
  if (!DeleteReminder(*r, &book_, book_.FileTitle(), true, Options().ConfirmDeleteReminders)) return;
  RemoveEntryReminder(*book_.BookData(), r);
  ApplyWhileViewing();
  RefillAndSelect(row);
}

// Viewing changes nothing, so it has no Locked test and also works in a read-only book.
void TRemindersPage::ViewEvent1Click() {
  if (TReminders* r = SelectedReminder()) ViewReminder(*r, &book_, book_.FileTitle());
}

// Flips the stored switch and ignores the action's own check mark, which is set again from the
// data whenever the menu opens.
void TRemindersPage::ShowEvents1Click() {
  TBookData& data = *book_.BookData();
  SetShowCompletedEvents(data, !GetShowCompletedEvents(data));
  RefreshReminders();
}

void TRemindersPage::ShowNotes1Click() {
  TBookData& data = *book_.BookData();
  SetShowEventNotes(data, !GetShowEventNotes(data));
  RefreshReminders();
}

void TRemindersPage::Priority1Click(int order) {
  SetReminderSortOrder(*book_.BookData(), order);
  RefreshReminders();
}

// Only switches items on; the caller must have disabled Edit, Delete and Acknowledge beforehand.
// Acknowledge also needs an event that is not completed and has a frequency above rfNoteOnly.
void TRemindersPage::EnableReminderItems(TItems& items) {
  const TReminders* r = SelectedReminder();
  if (Locked() || !r) return;
  items.Edit->setEnabled(true);
  items.Delete->setEnabled(true);
  items.Acknowledge->setEnabled(!r->Completed() && r->Frequency() > rfNoteOnly);
}

void TRemindersPage::Reminders1Click() {
  const TBookData& data = *book_.BookData();
  // When another page is in front, the items acting on the list are disabled, while sorting and
  // the options stay available. This is why the normal path below has to enable the two display
  // switches again.
  if (book_.CurrentPage() != 2) {
    for (QAction* a :
         {Menu.Add, Menu.Edit, Menu.Delete, Menu.Acknowledge, Menu.View, Menu.ShowCompleted, Menu.ShowNotes})
      a->setEnabled(false);
    return;
  }
  Menu.Edit->setEnabled(false);
  Menu.Delete->setEnabled(false);
  Menu.Acknowledge->setEnabled(false);
  Menu.View->setEnabled(SelectedReminder() != nullptr);
  Menu.Add->setEnabled(!Locked());
  Menu.ShowCompleted->setEnabled(true);
  Menu.ShowNotes->setEnabled(true);
  Menu.ShowCompleted->setChecked(GetShowCompletedEvents(data));
  Menu.ShowNotes->setChecked(GetShowEventNotes(data));
  EnableReminderItems(Menu);
}

void TRemindersPage::RemindersPopupPopup() {
  const TBookData& data = *book_.BookData();
  Popup.Edit->setEnabled(false);
  Popup.Delete->setEnabled(false);
  Popup.Acknowledge->setEnabled(false);
  Popup.View->setEnabled(SelectedReminder() != nullptr);
  Popup.Add->setEnabled(!Locked());
  Popup.ShowCompleted->setChecked(GetShowCompletedEvents(data));
  Popup.ShowNotes->setChecked(GetShowEventNotes(data));
  // Sortby1Click serves the other menu only, so the popup sets its sort marks here.
  for (int i = 0; i < 4; ++i) Popup.Sort[i]->setChecked(GetReminderSortOrder(data) == i + 1);
  // Must run before the next two lines, which copy the enabled state of the book's own filter
  // items.
  book_.ListboxPopUpPopup();
  Popup.SetDisplayFilter->setEnabled(book_.SetDisplayFilter1->isEnabled());
  Popup.RemoveDisplayFilter->setEnabled(book_.RemoveDisplayFilter1->isEnabled());
  EnableReminderItems(Popup);
}

void TRemindersPage::Sortby1Click() {
  const int order = GetReminderSortOrder(*book_.BookData());
  for (int i = 0; i < 4; ++i) Menu.Sort[i]->setChecked(order == i + 1);
}

// Stores the first four widths; the description takes the remaining space. A repaint is enough, as
// DrawRow reads the header each time.
void TRemindersPage::HeaderSized() {
  for (int i = 0; i < 4; ++i) SetReminderColumnWidth(*book_.BookData(), i, Header->SectionWidth(i));
  Reminders->viewport()->update();
}

void TRemindersPage::ApplyColumnWidths() {
  for (int i = 0; i < 4; ++i) Header->SetSectionWidth(i, GetReminderColumnWidth(*book_.BookData(), i));
}

void TRemindersPage::DrawRow(QPainter& painter, const QRect& rect, int line, bool selected) {
  const auto* r = static_cast<const TReminders*>(Reminders->LineObject(line));
  if (!r) return;
  const TBookData& data = *book_.BookData();
  const int s0 = Header->SectionWidth(0);
  const int e1 = Header->SectionRight(1);
  const int e2 = Header->SectionRight(2);
  const int e3 = Header->SectionRight(3);
  // The last 20 pixels are kept for the alarm sign, which starts at this position.
  const int descRight = rect.width() - 20;
  TEventLineLook look;
  look.rect = rect;
  look.background = Reminders->palette().color(selected ? QPalette::Highlight : QPalette::Base);
  look.text = Reminders->palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
  look.iconColumnWidth = s0;
  look.columns.push_back({FromAnsi(r->PriorityText()), s0 + 10, e1});
  look.columns.push_back({FromAnsi(FormatDateTime(Options().EventFormat, r->Event())), e1 + 4, e2});
  // An event without a time still adds an empty column, so that the description keeps index 3.
  look.columns.push_back({r->HasTime() ? FromAnsi(FormatDateTime("t", r->Event())) : QString(), e2 + 4, e3});
  // The description is left out unless more than 20 pixels remain for it. With e3 = 300, descRight
  // must exceed 324, so a row 345 wide shows it and one 344 wide does not.
  if (descRight > e3 + 4 + 20) {
    look.columns.push_back({FromAnsi(r->GetDescription()), e3 + 4, descRight});
    look.descriptionColumn = 3;
  }
  look.showNotes = GetShowEventNotes(data);
  look.alarmLeft = descRight;
  DrawEventLine(painter, *r, look);
}
