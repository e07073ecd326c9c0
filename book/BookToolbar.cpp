/*
 * Builds the address book's tool-bar page and sends its clicks to whichever book window is active
 * at that moment. One constant table pairs a button's name and look with a call on
 * IBookToolCommands; a click goes by name through BookToolButtonClick, which finds the row, asks
 * ActiveBookCommands for the window and runs the row's call. The indicators' double clicks ask the
 * same function. No pointer to a book window is kept between clicks, so a closed window leaves
 * nothing stale here.
 */
#include "book/BookToolbar.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>
#include <array>

#include "book/BookHost.h"
#include "book/BookToolCommands.h"
#include "core/BookDefinitions.h"
#include "frame/MainForm.h"
#include "frame/ToolPage.h"

namespace {

// Counted from 0 as ShowEntryPage takes them, so 1 is the page that the View menu item "Page2"
// opens.
constexpr int kNotesPage = 1;
constexpr int kRemindersPage = 2;

// A button of the page that calls the book window; its picture is a standard one or, without
// one, a short text.
struct TBookButton {
  const char* name;
  const char* hint;
  QStyle::StandardPixmap icon;
  // When set it wins over the icon; when null, the icon must be a real standard picture.
  const char* text;
  bool startsEnabled;
  // A plain function pointer, so the table's lambdas can capture nothing and get the window as an
  // argument.
  void (*action)(IBookToolCommands& book, bool shiftHeld);
};

constexpr QStyle::StandardPixmap kNoIcon = QStyle::SP_CustomBase;

// In the page's order, left to right; the print links' hints come from their linked reports.
const std::array<TBookButton, 14> kBookButtons = {{
    {"PrintLink1", "Print", kNoIcon, "1", true,
     [](IBookToolCommands& b, bool shift) { b.PrintLinkedQuickReport(1, shift); }},
    {"PrintLink2", "Print", kNoIcon, "2", true,
     [](IBookToolCommands& b, bool shift) { b.PrintLinkedQuickReport(2, shift); }},
    {"UndoBtn", "Undo Last Update", QStyle::SP_ArrowBack, nullptr, false,
     [](IBookToolCommands& b, bool) { b.UndoBtnClick(); }},
    {"B_IndexKey", "Define Index Keys for Entry", kNoIcon, "K", false,
     [](IBookToolCommands& b, bool) { b.B_IndexKeyClick(); }},
    {"B_Addresses", "Select Address Templates for Entry", kNoIcon, "T", false,
     [](IBookToolCommands& b, bool) { b.B_AddressesClick(); }},
    {"Addbtn", "Add an Entry", QStyle::SP_FileIcon, nullptr, true,
     [](IBookToolCommands& b, bool) { b.AddMenuClick(); }},
    {"UpdateBtn", "Update Entry", QStyle::SP_FileDialogDetailedView, nullptr, false,
     [](IBookToolCommands& b, bool) { b.UpdateMenuClick(); }},
    {"OKBtn", "Apply Update", QStyle::SP_DialogApplyButton, nullptr, false,
     [](IBookToolCommands& b, bool) { b.OKMenuClick(); }},
    {"CancelBtn", "Cancel Update", QStyle::SP_DialogCancelButton, nullptr, false,
     [](IBookToolCommands& b, bool) { b.CancelMenuClick(); }},
    {"DeleteBtn", "Delete Entry", QStyle::SP_TrashIcon, nullptr, true,
     [](IBookToolCommands& b, bool) { b.DeleteBtnClick(); }},
    {"InsertBtn", "Insert to Word Processor", kNoIcon, "W", true,
     [](IBookToolCommands& b, bool) { b.InsertWP1Click(); }},
    {"FilterOnBtn", "Search", QStyle::SP_FileDialogContentsView, nullptr, true,
     [](IBookToolCommands& b, bool) { b.SetFilterClick(); }},
    {"FilterOffBtn", "Remove Search", QStyle::SP_DialogResetButton, nullptr, true,
     [](IBookToolCommands& b, bool) { b.RemoveFilterClick(); }},
    {"DialBtn", "Dial Number", kNoIcon, "D", true, [](IBookToolCommands& b, bool) { b.DialNumber1Click(); }},
}};

// The result points into the constant table and stays valid for the whole run; nullptr means that
// the table has no such row, as for "CloseBtn".
const TBookButton* FindButton(const QString& name) {
  for (const TBookButton& b : kBookButtons)
    if (name == QLatin1String(b.name)) return &b;
  return nullptr;
}

void AddBookButton(TToolPage& page, const TBookButton& button) {
  const QIcon icon =
      button.text ? TextIcon(QLatin1String(button.text)) : page.Page()->style()->standardIcon(button.icon);
  const QString name = QLatin1String(button.name);
  // The name is copied into the handler, and Shift is read when the click arrives, not when the
  // button is made.
  QToolButton* b = page.Add(button.name, icon, button.hint, [name] {
    BookToolButtonClick(name, QApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
  b->setEnabled(button.startsEnabled);
}

// A double click of an indicator: the action on the active book window.
template <typename Action>
void OnDoubleClick(TStatusPanel* panel, Action action) {
  if (!panel) return;
  // The panel is also the connection's context, so the connection ends with it.
  QObject::connect(panel, &TStatusPanel::DoubleClicked, panel, [action] {
    if (IBookToolCommands* book = ActiveBookCommands()) action(*book);
  });
}

}  // namespace

IBookToolCommands* ActiveBookCommands() {
  if (!MainForm) return nullptr;
  IMdiChild* child = MainForm->ActiveMdiChild();
  if (!child || child->ChildKind() != TChildKind::Book) return nullptr;
  // The child is known through another interface than the commands, so the way across needs a
  // run-time cast; it gives nullptr if the object does not implement them.
  return dynamic_cast<IBookToolCommands*>(child);
}

void BookToolButtonClick(const QString& name, bool shiftHeld) {
  const TBookButton* button = FindButton(name);
  if (!button) return;
  if (IBookToolCommands* book = ActiveBookCommands()) button->action(*book, shiftHeld);
}

void CreateBookButtons(TMainForm& form) {
  const QStyle* style = form.style();
  TToolPage page(form.ToolbarPage[1]);
  // The gaps depend on table positions: 0-1, 2-8, 9-10, 11-12 and 13 are the groups, so a row
  // added or moved in the table needs new numbers here.
  for (std::size_t i = 0; i < kBookButtons.size(); ++i) {
    AddBookButton(page, kBookButtons[i]);
    // Groups: printing, the entry's edit, the whole entry, the search, dialling.
    if (i == 1 || i == 8 || i == 10 || i == 12 || i == 13) page.Gap();
  }
  // The last three buttons are not in the table: they do not ask for the active book window, and
  // BookToolButtonClick does not know their names.
  page.Add("CloseBtn", style->standardIcon(QStyle::SP_DialogCloseButton), "Close Address Book", CloseActiveChild);
  page.Add("CalendarBtn", TextIcon(QStringLiteral("C")), "View the Calendar", [] {
    if (BookWindowHooks().ShowCalendar) BookWindowHooks().ShowCalendar();
  });
  page.Add("HelpBtn", style->standardIcon(QStyle::SP_TitleBarContextHelpButton), "Context Help",
           [&form] { form.HelpBtnClick(); });
}

void InstallBookToolbar() { RegisterToolButtons("book", CreateBookButtons); }

void ConnectBookIndicators() {
  if (!MainForm || !MainForm->TrayDirty || MainForm->TrayDirty->property("qdxBookIndicators").toBool()) return;
  // The mark is a property of the panel itself, so a new main window's panel starts unmarked.
  // Without it a second call would connect again, and one double click would run Save1Click twice.
  MainForm->TrayDirty->setProperty("qdxBookIndicators", true);
  OnDoubleClick(MainForm->Status_Filter, [](IBookToolCommands& b) {
    // Only while the search restricts the list.
    if (b.BookData() && IsFilterActive(*b.BookData())) b.FillEntryList();
  });
  OnDoubleClick(MainForm->TrayNote, [](IBookToolCommands& b) { b.ShowEntryPage(kNotesPage); });
  OnDoubleClick(MainForm->TrayCal, [](IBookToolCommands& b) { b.ShowEntryPage(kRemindersPage); });
  OnDoubleClick(MainForm->TrayDirty, [](IBookToolCommands& b) { b.Save1Click(); });
}
