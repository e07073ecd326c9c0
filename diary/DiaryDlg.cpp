/*
 * Runs the window of one diary: a day panel with a month calendar above the list of the chosen
 * day's events. A new date leads through Calendar2Change to FillDayEvents, which lists the day's
 * lines out of diaryData_. The commands that change events then call NoteChange, FillDayEvents and
 * RefreshCalendar in that order, so that saving, the list and the calendar view agree. The alarm
 * and calendar lists refer to the diary's events, hence DropReferences before a listed event or
 * the whole diary is freed. Saving, locking and reloading go through document_, which calls back
 * into the window.
 */
#include "diary/DiaryDlg.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "book/BookHost.h"
#include "book/InfoForm.h"
#include "core/AtomicFile.h"
#include "core/BookDefinitions.h"
#include "core/CommonFiles.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/DiaryDayList.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/RecordSelection.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "diary/CalView.h"
#include "diary/DayPanel.h"
#include "diary/ToolbarButtons.h"
#include "diary/ToolbarCal.h"
#include "frame/EPCalendar.h"
#include "frame/EventLine.h"
#include "frame/EventListBox.h"
#include "frame/FileWindowMenu.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "frame/MenuMerge.h"
#include "frame/OptionsDlg.h"
#include "frame/PrintCommands.h"
#include "frame/ProgramFlags.h"
#include "frame/SectionHeader.h"
#include "platform/CommonForms.h"
#include "platform/FileDialogs.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

// Ids of the strings read with LoadStr. Some texts are reached by offset: the hints of the lock
// item are at id + 1 (184 and 186) and the labels of the information window at 189 to 191, so
// those neighbours must keep their places.
constexpr int kStrLoadingDiary = 178;
constexpr int kStrDayOfYear = 179;
constexpr int kStrEntriesForDate = 180;
constexpr int kStrCaption = 182;
constexpr int kStrUnlockDiary = 183;
constexpr int kStrLockDiary = 185;
constexpr int kStrSaveDiaryAs = 187;
constexpr int kStrDiaryInformation = 188;
constexpr int kStrLockedCaption = 82;
constexpr const char* kSaveAsFilter = "Diary Files (*.VDY)|*.VDY|All Files (*.*)|*.*";

QAction* MakeAction(QMenu* menu, const char* name, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QLatin1String(name));
  return a;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

// The factory's mustExist becomes Create's loadExisting, so false makes a new diary. When Create
// opens nothing its nullptr stays null through the cast, and the caller has to expect that.
void RegisterDiaryWindow() {
  TChildFactory::Register(TChildKind::Diary, [](const std::string& fileName, bool mustExist, bool readOnly) {
    return static_cast<IMdiChild*>(TDiaryDlg::Create(nullptr, fileName, mustExist, readOnly));
  });
}

// Gets the data first and makes the window only when there is some, so the constructor can use
// diaryData_ without a test. Errors thrown on the way are shown here and end in nullptr as well.
TDiaryDlg* TDiaryDlg::Create(QWidget* owner, const std::string& fileName, bool loadExisting, bool readOnly) {
  TBusyCursor busy;
  std::unique_ptr<TDiaryData> diary;
  try {
    if (loadExisting) {
      ShowProgressStatus(LoadStr(kStrLoadingDiary));
      diary = LoadDiary(fileName);
      RestoreStatusPage();
    } else {
      diary = NewDiary(fileName);
      // A new diary that cannot be written opens no window (SaveDiary has said why).
      if (diary && !SaveDiary(*diary, false)) diary.reset();
    }
  } catch (const std::exception& e) {
    // An exception from LoadDiary skips the RestoreStatusPage call after it, so the progress text
    // has to be taken down here too.
    RestoreStatusPage();
    ShowMessageDlg(1001, e.what(), mkError, bsOK);
    return nullptr;
  }
  if (!diary) return nullptr;
  return new TDiaryDlg(owner, std::move(diary), readOnly);
}

TDiaryDlg::TDiaryDlg(QWidget* owner, std::unique_ptr<TDiaryData> diary, bool readOnly)
    : QWidget(owner), diaryData_(std::move(diary)) {
  setObjectName(QStringLiteral("DiaryDlg"));
  CreateControls();
  // The callbacks are in place before FormCreate opens the document, so a lock state or change
  // reported from there already reaches the caption, the tool bar and the indicator. BeforeSave
  // puts the window's current place into the diary just before it is written.
  document_.BeforeSave = [this] { StoreWindowSettings(); };
  document_.ModifiedChanged = [](bool modified) { BookHost().ShowIndicator("DiaryDirtyIcon", modified); };
  document_.LockStateChanged = [this] {
    UpdateCaption();
    UpdateToolBar();
  };
  FormCreate(readOnly);
  ConnectDiaryDirtyIcon();
}

// The closing mark comes first, because FillDayEvents and DrawLine test it and then leave the
// events alone. The child controls are destroyed only after this body has run, by the QWidget
// base, so the callbacks into this window are emptied before the data they read is freed.
TDiaryDlg::~TDiaryDlg() {
  document_.SetClosing(true);
  if (!referencesDropped_) DropReferences();
  Reminders->DrawLine = {};
  Calendar2->OnChange = {};
  Calendar2->OnSelectColour = {};
  FreeDiaryData(diaryData_);
}

void TDiaryDlg::CreateMenus() {
  File1 = AddChildMenu(this, Main, QStringLiteral("&File"));
  File1->setObjectName(QStringLiteral("File1"));
  AddNewAndOpenItems(File1, FileItems);
  File1->addSeparator();
  Save1 = MakeAction(File1, "Save1", QStringLiteral("&Save"));
  Saveas1 = MakeAction(File1, "Saveas1", QStringLiteral("Save &as..."));
  Close1 = MakeAction(File1, "Close1", QStringLiteral("&Close"));
  File1->addSeparator();
  Lock1 = MakeAction(File1, "Lock1", FromAnsi(LoadStr(kStrLockDiary)));
  DiaryInfo1 = MakeAction(File1, "DiaryInfo1", QStringLiteral("&Diary Info..."));
  File1->addSeparator();
  Print1 = MakeAction(File1, "Print1", QStringLiteral("&Print..."));
  QuickReports1 = MakeAction(File1, "QuickReports1", QStringLiteral("&Quick Reports..."));
  PageDesigner1 = MakeAction(File1, "PageDesigner1", QStringLiteral("Page &Designer..."));
  File1->addSeparator();
  Import1 = MakeAction(File1, "Import1", QStringLiteral("&Import..."));
  Export1 = MakeAction(File1, "Export1", QStringLiteral("&Export..."));
  // As in the book window, Alt+F4 ends the program from the diary's own File menu.
  AddRecentAndExitItems(this, File1, FileItems, QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
  connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
  connect(Saveas1, &QAction::triggered, this, [this] { Saveas1Click(); });
  connect(Close1, &QAction::triggered, this, [this] {
    if (auto* sub = TMdiChildWindow::Of(*this)) sub->close();
  });
  connect(Lock1, &QAction::triggered, this, [this] { Lock1Click(); });
  connect(DiaryInfo1, &QAction::triggered, this, [this] { DiaryInfo1Click(); });

  Tools1 = AddChildMenu(this, Main, QStringLiteral("&Tools"));
  Tools1->setObjectName(QStringLiteral("Tools1"));
  QAction* font = MakeAction(Tools1, "ChangeFont1", QStringLiteral("&Change Screen Font...."));
  QAction* modem = MakeAction(Tools1, "ConfigureModem1", QStringLiteral("Configure &Modem...."));
  QAction* options = MakeAction(Tools1, "Options1", QStringLiteral("&Options..."));
  TakeMainWindowHint(font, &TMainForm::ChangeFont1);
  TakeMainWindowHint(modem, &TMainForm::ConfigureModem1);
  TakeMainWindowHint(options, &TMainForm::General1);
  connect(font, &QAction::triggered, this, [] {
    if (MainForm) MainForm->ChangeFont1Click();
  });
  // Modem set-up and the options dialog are the main window's; they follow its items.
  connect(Tools1, &QMenu::aboutToShow, this, [modem, options] {
    modem->setEnabled(MainForm && MainForm->ConfigureModem1->isEnabled());
    options->setEnabled(MainForm && MainForm->General1->isEnabled());
  });
  connect(modem, &QAction::triggered, this, [] {
    if (MainForm) MainForm->ConfigureModem1->trigger();
  });
  connect(options, &QAction::triggered, this, [] {
    if (MainForm) MainForm->General1->trigger();
  });

  View1 = AddChildMenu(this, Main, QStringLiteral("&View"));
  View1->setObjectName(QStringLiteral("View1"));
  Calendar1 = MakeAction(View1, "Calendar1", QStringLiteral("&Calendar"));
  connect(Calendar1, &QAction::triggered, this, [] { CalendarBtnClick(); });

  Reminders1 = AddChildMenu(this, Main, QStringLiteral("Re&minders"));
  Reminders1->setObjectName(QStringLiteral("Reminders1"));
  BuildEventItems(Reminders1, Menu, false);
  connect(Reminders1, &QMenu::aboutToShow, this, [this] { Reminders1Click(); });
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  BuildEventItems(PopupMenu1, Popup, true);
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });

  connect(PageDesigner1, &QAction::triggered, this, [this] { PageDesigner1Click(); });
  connect(Print1, &QAction::triggered, this, [this] { Print1Click(); });
  connect(QuickReports1, &QAction::triggered, this, [this] { QuickReports1Click(); });
  connect(Import1, &QAction::triggered, this, [this] { Import1Click(); });
  connect(Export1, &QAction::triggered, this, [this] { Export1Click(); });
}

// Builds one set of event items for the Reminders menu and another for the list's pop-up. Both run
// the same handlers, but each has its own actions, held in items. The lambda for the sort marks
// keeps a reference to items, so items must live as long as the window, as the members Menu and
// Popup do.
void TDiaryDlg::BuildEventItems(QMenu* menu, TEventItems& items, bool popup) {
  const QString suffix = popup ? QStringLiteral("P") : QString();
  // Gives AddEvent1 in the menu and AddEvent1P in the pop-up. The byte array returned is a
  // temporary that lives to the end of the full expression, so its constData may be passed on in
  // the same call but not stored.
  const auto name = [&](const char* base) { return (QLatin1String(base) + suffix).toLatin1(); };
  items.Add = MakeAction(menu, name("AddEvent1").constData(), QStringLiteral("&Add Event..."));
  items.Edit = MakeAction(menu, name("EditEvent1").constData(), QStringLiteral("&Edit Event..."));
  items.Delete = MakeAction(menu, name("DeleteEvent1").constData(), QStringLiteral("&Delete Event..."));
  items.View = MakeAction(menu, name("ViewEvent1").constData(), QStringLiteral("&View Event..."));
  items.Acknowledge = MakeAction(menu, name("AcknowledgeEvent1").constData(), QStringLiteral("Ac&knowledge Event..."));
  menu->addSeparator();
  items.ShowCompleted = MakeAction(menu, name("ShowCompleted1").constData(), QStringLiteral("&Show Completed Events"));
  items.ShowFuture = MakeAction(menu, name("ShowFuture1").constData(), QStringLiteral("Show &Future Recurring Events"));
  items.ShowNotes = MakeAction(menu, name("ShowNotes1").constData(), QStringLiteral("Show Event &Notes"));
  for (QAction* a : {items.ShowCompleted, items.ShowFuture, items.ShowNotes}) a->setCheckable(true);
  items.SortBy = menu->addMenu(QStringLiteral("Sort &by"));
  items.SortBy->setObjectName(QLatin1String(name("SortBy1")));
  const char* const sorts[3] = {"&Priority", "&Time", "&Description"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = MakeAction(items.SortBy, name("Sort1").constData(), QLatin1String(sorts[i]));
    // Sort orders count from 1 while the array counts from 0: Priority is 1, Time 2 and
    // Description 3, the same numbers SortBy1Click stores in the diary.
    a->setProperty("Tag", i + 1);
    a->setCheckable(true);
    items.Sort[static_cast<std::size_t>(i)] = a;
    connect(a, &QAction::triggered, this, [this, i] { SortBy1Click(i + 1); });
  }
  // Qt flips a checkable action each time it is chosen, so picking the current order again would
  // clear its mark. The marks are therefore set from the diary each time the submenu opens.
  connect(items.SortBy, &QMenu::aboutToShow, this, [this, &items] {
    for (int i = 0; i < 3; ++i) items.Sort[static_cast<std::size_t>(i)]->setChecked(diaryData_->SortOrder() == i + 1);
  });
  menu->addSeparator();
  items.Today = MakeAction(menu, name("Today1").constData(),
                           popup ? QStringLiteral("Today") : QStringLiteral("Select &Todays Date"));
  items.GotoDate = MakeAction(menu, name("GotoDate1").constData(), QStringLiteral("&Go to Date..."));
  // ReminderOptions is filled in for the pop-up alone, so code that serves both sets, such as
  // EnableEventItems, must not touch it.
  if (popup) {
    menu->addSeparator();
    items.ReminderOptions = MakeAction(menu, "ReminderOptions1", QStringLiteral("Reminder Options..."));
    connect(items.ReminderOptions, &QAction::triggered, this, [] { ShowOptionsDialog(opReminders); });
  }
  connect(items.Add, &QAction::triggered, this, [this] { AddEvent1Click(); });
  connect(items.Edit, &QAction::triggered, this, [this] { EditEvent1Click(); });
  connect(items.Delete, &QAction::triggered, this, [this] { DeleteEvent1Click(); });
  connect(items.View, &QAction::triggered, this, [this] { ViewEvent1Click(); });
  connect(items.Acknowledge, &QAction::triggered, this, [this] { AcknowledgeEvent1Click(); });
  connect(items.ShowCompleted, &QAction::triggered, this, [this] { ShowCompleted1Click(); });
  connect(items.ShowFuture, &QAction::triggered, this, [this] { ShowFuture1Click(); });
  connect(items.ShowNotes, &QAction::triggered, this, [this] { ShowNotes1Click(); });
  connect(items.Today, &QAction::triggered, this, [this] { Today1Click(); });
  connect(items.GotoDate, &QAction::triggered, this, [this] { GotoDate1Click(); });
}

void TDiaryDlg::CreateControls() {
  CreateMenus();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  const TDayPanel panel = MakeDayPanel(this, "Label2", "Label3", "Calendar2");
  Panel1 = panel.Panel;
  Label_Day = panel.Day;
  Label_DayName = panel.DayName;
  Label_Month = panel.Month;
  Label2 = panel.FirstLine;
  Label3 = panel.SecondLine;
  Calendar2 = panel.Calendar;
  layout->addWidget(Panel1);

  Header = new TSectionHeader(
      {QString(), QStringLiteral("Prty"), QStringLiteral("Time"), QStringLiteral("Description")}, this);
  Header->setObjectName(QStringLiteral("Header"));
  layout->addWidget(Header);
  Reminders = new TEventListBox(this);
  Reminders->setObjectName(QStringLiteral("Reminders"));
  layout->addWidget(Reminders, 1);
  L_Temp = MakeLabel(this, "L_Temp");
  L_Temp->hide();
  KVHHelp1 = TKVHHelp::CreateForForm(this);

  // The list box stores lines and selection but leaves the painting and the commands to this
  // window. The destructor empties DrawLine again.
  Reminders->DrawLine = [this](QPainter& p, const QRect& r, int line, bool selected) {
    DrawLine(p, r, line, selected);
  };
  Reminders->OnDoubleClick = [this] { ViewEvent1Click(); };
  Reminders->OnPopup = [this](const QPoint& pos) { PopupMenu1->popup(pos); };
  Reminders->OnSelect = [this] { UpdateToolBar(); };
  Calendar2->OnChange = [this] { Calendar2Change(); };
  Calendar2->OnSelectColour = [this](TDateTime day, bool inMonth, QColor& text, QColor& back) {
    ColourDay(day, inMonth, text, back);
  };
  // Dragged column widths go straight into the diary data, from which FormCreate sets them when
  // the diary is next opened. The list is repainted because DrawLine takes its column edges from
  // the header.
  Header->OnSized = [this] {
    for (int i = 0; i < kDiaryColumnCount; ++i) diaryData_->SetColumnWidth(i, Header->SectionWidth(i));
    Reminders->viewport()->update();
  };
  // The Delete key anywhere in the window deletes the selected event.
  auto* del = new QAction(this);
  del->setShortcut(QKeySequence(Qt::Key_Delete));
  // Works while the focus is in this window or one of its children. DeleteEvent1Click itself
  // returns when the diary is locked or no line is selected, so the key needs no enabling of its
  // own.
  del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(del);
  connect(del, &QAction::triggered, this, [this] { DeleteEvent1Click(); });
}

// Brings the new window into its first state. The document is opened before the font is applied,
// since applying the font already fills the day list.
void TDiaryDlg::FormCreate(bool readOnly) {
  shown_ = false;
  document_.Open(readOnly);
  ApplyScreenFont(BookHost().ScreenFont());
  const TDiaryBounds b = diaryData_->Bounds();
  // Stored bounds are left, top, right and bottom. A width of 200 is raised to 300 and a height of
  // 100 to 250, so a diary with empty or tiny bounds still gets a usable window.
  resize(std::max(300, b.Right - b.Left), std::max(250, b.Bottom - b.Top));
  for (int i = 0; i < kDiaryColumnCount; ++i) Header->SetSectionWidth(i, diaryData_->ColumnWidth(i));
  Calendar2->SetDate(Date());
  // Called directly as well, so that the labels and the list are filled even if SetDate reports no
  // change of date.
  Calendar2Change();
}

void TDiaryDlg::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Later shows, such as after a restore, must not put the window back to its stored place, so the
  // rest runs once.
  if (shown_) return;
  shown_ = true;
  // The window's state and bounds belong to its sub-window, which exists once it is shown.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    const TDiaryBounds b = diaryData_->Bounds();
    // The normal geometry is set before the window is minimised (state 1) or maximised (state 2),
    // so that restoring it returns to these bounds.
    sub->setGeometry(b.Left, b.Top, std::max(300, b.Right - b.Left), std::max(250, b.Bottom - b.Top));
    if (diaryData_->WindowState() == 1) sub->showMinimized();
    if (diaryData_->WindowState() == 2) sub->showMaximized();
  }
  // From here on the events count as shown: an open calendar view lists them, and the repaint lets
  // ColourDay, which waits for shown_, mark the days in red.
  RefreshCalendar(true);
  Calendar2->Repaint();
}

std::string TDiaryDlg::ChildFileName() const { return BookHost().NormalisedFileName(diaryData_->FileName()); }

void TDiaryDlg::UpdateCaption() {
  QString caption = FromAnsi(FmtLoadStr(kStrCaption, {document_.FileTitleWithoutExtension()}));
  if (ReadOnly()) caption += FromAnsi(LoadStr(kStrLockedCaption));
  setWindowTitle(caption);
}

TDateTime TDiaryDlg::SelectedDate() const { return Calendar2->Date(); }

// FillDayEvents stored the diary's own event with each line, which is what makes the cast valid.
// The pointer is borrowed: it dies with the event, so the list must be refilled after a deletion.
// Callers test for null, which stands for no event.
TReminders* TDiaryDlg::LineEvent(int line) const { return static_cast<TReminders*>(Reminders->LineObject(line)); }

// With a start position of 0, rfind looks at the first character alone: a text starting with X
// matches, while an empty one or an X further on does not.
bool TDiaryDlg::LineIsOccurrence(int line) const { return Reminders->LineText(line).rfind('X', 0) == 0; }

TReminders* TDiaryDlg::SelectedEvent() const { return LineEvent(Reminders->Selected()); }

// ---------------------------------------------------------------------------------------------
// The day and its list

void TDiaryDlg::Calendar2Change() {
  // The handler for a new date, also called after a reload to show the same day from fresh data.
  // The chosen date is held by Calendar2 and nowhere else in this window.
  const TDateTime day = SelectedDate();
  Label_Day->setText(FromAnsi(FormatDateTime("d", day)));
  Label_Month->setText(FromAnsi(FormatDateTime("mmmm yyyy", day)));
  Label_DayName->setText(FromAnsi(FormatDateTime("dddd", day)));
  Label2->setText(FromAnsi(FmtLoadStr(kStrDayOfYear, {DayOfYear(day)})));
  FillDayEvents();
}

void TDiaryDlg::FillDayEvents() {
  // The line height depends on the font and on whether notes are shown, so it is worked out again
  // at each fill. This is why a change of either only has to call this method.
  Reminders->LineHeight = EventLineHeight(font(), diaryData_->ShowNotes());
  Reminders->BeginFill();
  // While closing, the list is emptied and stays empty, since the events may be about to go.
  if (!Closing()) {
    for (const TDayLine& line : DiaryDayLines(*diaryData_, SelectedDate())) Reminders->AddLine(line.text, line.event);
  }
  Reminders->EndFill();
  if (!Closing() && BookWindowHooks().RescanWindowAlarms) BookWindowHooks().RescanWindowAlarms(this);
  // Each fill moves the selection to the first line, or to none (-1) in an empty list. Commands
  // that want to keep the user's place remember the line beforehand and call SelectLineAfterChange
  // afterwards.
  Reminders->SelectLine(Reminders->LineCount() > 0 ? 0 : -1);
  // The count follows every fill of the list.
  Label3->setText(FromAnsi(FmtLoadStr(kStrEntriesForDate, {Reminders->LineCount()})));
  UpdateToolBar();
}

// Sets the buttons from the list and the lock. Adding needs no line, viewing works in a locked
// diary too, and editing, acknowledging and deleting need both a line and an unlocked diary.
void TDiaryDlg::UpdateToolBar() {
  const bool lines = Reminders->LineCount() > 0;
  IBookHost& host = BookHost();
  host.EnableToolButton("EventAddbtn", !ReadOnly());
  host.EnableToolButton("Viewbtn1", lines);
  host.EnableToolButton("EventEditBtn", lines && !ReadOnly());
  host.EnableToolButton("EventAcknowledgeBtn", lines && !ReadOnly());
  host.EnableToolButton("EventDeleteBtn", lines && !ReadOnly());
  host.ShowIndicator("DiaryDirtyIcon", IsDiaryModified(*diaryData_));
  // The days' colours depend on the events, so the calendar is painted again along with the
  // buttons.
  Calendar2->Repaint();
}

void TDiaryDlg::ColourDay(TDateTime day, bool inMonth, QColor& text, QColor& back) const {
  back = palette().color(QPalette::Button);
  // A day with events is red even when it belongs to the neighbouring month; the grey for such
  // days applies only without events.
  if (shown_ && diaryData_->Events().IndexOfDay(day) >= 0)
    text = Qt::red;
  else
    text = inMonth ? QColor(Qt::black) : QColor(Qt::gray);
}

void TDiaryDlg::DrawLine(QPainter& p, const QRect& r, int line, bool selected) {
  // A paint request can still come while the window closes, when the events must no longer be
  // read.
  if (Closing()) return;
  const TReminders* ev = LineEvent(line);
  if (!ev) return;
  const int s0 = Header->SectionWidth(0);
  const int e1 = Header->SectionRight(1);
  const int e2 = Header->SectionRight(2);
  // The last 20 pixels of the line are kept for the alarm sign, so the description ends where
  // alarmLeft begins.
  const int descRight = r.width() - 20;
  TEventLineLook look;
  look.rect = r;
  look.background = Reminders->palette().color(selected ? QPalette::Highlight : QPalette::Base);
  look.text = Reminders->palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
  look.iconColumnWidth = s0;
  look.occurrence = LineIsOccurrence(line);
  look.columns.push_back({FromAnsi(ev->PriorityText()), s0 + 10, e1});
  look.columns.push_back({ev->HasTime() ? FromAnsi(FormatDateTime("t", ev->Event())) : QString(), e1 + 4, e2});
  if (descRight - (e2 + 4) > 20) {
    look.columns.push_back({FromAnsi(ev->GetDescription()), e2 + 4, descRight});
    look.descriptionColumn = 2;
  }
  look.showNotes = diaryData_->ShowNotes();
  look.alarmLeft = descRight;
  DrawEventLine(p, *ev, look);
}

// ---------------------------------------------------------------------------------------------
// Event commands

void TDiaryDlg::SelectLineAfterChange(int line) {
  if (Reminders->LineCount() == 0) return;
  Reminders->SelectLine(std::min(std::max(line, 0), Reminders->LineCount() - 1));
}

void TDiaryDlg::RefreshCalendar(bool add) {
  // Does nothing without an open calendar view or while the program ends. With add the view lists
  // this window's events again, without it they are only removed.
  if (CalendarOpen && !MainClosing && BookWindowHooks().RefreshCalendarEvents)
    BookWindowHooks().RefreshCalendarEvents(this, add);
}

void TDiaryDlg::AddEvent1Click() {
  const TDateTime day = SelectedDate();
  const int advance = Options().AdvanceWarning;
  TRemindersList& events = diaryData_->Events();
  // The event is put into the diary first and edited in place there. Cancelling takes it out again
  // by its index, and the day list, filled before it existed, needs no refresh.
  const int i = events.Add(std::make_unique<TReminders>(day, day + 7, "", "", false, rfOnceOnly, 1, advance, 5));
  TReminders* ev = events.Get(i);
  if (EditReminder(*ev, this, FileTitle(), true, advance)) {
    NoteChange();
    FillDayEvents();
    RefreshCalendar(true);
  } else {
    events.Delete(i);
  }
}

void TDiaryDlg::EditEvent1Click() {
  TReminders* ev = SelectedEvent();
  if (ReadOnly() || !ev) return;
  // Kept because the refill below selects the first line. If the edit changed the order or the
  // day, the same position may hold another event afterwards.
  const int line = Reminders->Selected();
  if (!EditReminder(*ev, this, FileTitle(), false, Options().AdvanceWarning)) return;
  NoteChange();
  FillDayEvents();
  RefreshCalendar(true);
  SelectLineAfterChange(line);
}

void TDiaryDlg::DeleteEvent1Click() {
  TReminders* ev = SelectedEvent();
  if (ReadOnly() || !ev) return;
  const int line = Reminders->Selected();
  if (!DeleteReminder(*ev, this, FileTitle(), false, Options().ConfirmDeleteReminders)) return;
  // The alarm and calendar lists let go of the event before it is freed.
  DropReferences();
  // The event is looked up by its pointer because a line number counts only the lines of the
  // chosen day, not the whole diary. After this call ev is gone and must not be used.
  diaryData_->Events().Delete(diaryData_->Events().IndexOf(ev));
  NoteChange();
  FillDayEvents();
  RefreshCalendar(true);
  SelectLineAfterChange(line);
}

void TDiaryDlg::AcknowledgeEvent1Click() {
  TReminders* ev = SelectedEvent();
  if (ReadOnly() || !ev) return;
  const int line = Reminders->Selected();
  bool deleteIt = false;
  if (!AcknowledgeReminder(*ev, this, FileTitle(), deleteIt, Options().ConfirmReminders)) return;
  // Acknowledging may either change the event or finish it, as deleteIt reports. In the second
  // case it is removed just as in DeleteEvent1Click, with the references dropped first.
  if (deleteIt) {
    DropReferences();
    diaryData_->Events().Delete(diaryData_->Events().IndexOf(ev));
  }
  NoteChange();
  FillDayEvents();
  RefreshCalendar(true);
  SelectLineAfterChange(line);
}

void TDiaryDlg::ViewEvent1Click() {
  if (TReminders* ev = SelectedEvent()) ViewReminder(*ev, this, FileTitle());
}

// The view switches and the sort order live in the diary data rather than in the window. They
// alter no event, so the handlers refill the day list but call neither NoteChange nor
// RefreshCalendar.
void TDiaryDlg::ShowCompleted1Click() {
  diaryData_->SetShowCompleted(!diaryData_->ShowCompleted());
  FillDayEvents();
}

void TDiaryDlg::ShowFuture1Click() {
  diaryData_->SetShowFutureRecurring(!diaryData_->ShowFutureRecurring());
  FillDayEvents();
}

void TDiaryDlg::ShowNotes1Click() {
  diaryData_->SetShowNotes(!diaryData_->ShowNotes());
  FillDayEvents();
}

void TDiaryDlg::SortBy1Click(int order) {
  diaryData_->SetSortOrder(order);
  FillDayEvents();
}

// Like the other commands that move the date, it only sets the calendar; the labels and the list
// follow through OnChange.
void TDiaryDlg::Today1Click() { Calendar2->SetDate(Date()); }

void TDiaryDlg::SetCalendarDate(TDateTime day) { Calendar2->SetDate(day); }

void TDiaryDlg::StepDate(int months, int days) {
  TDateTime d = SelectedDate();
  // Months are added before days, so one month and one day from 10 March lead to 11 April.
  if (months) d = IncMonth(d, months);
  Calendar2->SetDate(d + days);
}

void TDiaryDlg::GotoDate1Click() { OpenToolbarCal(GoToDatePoint(), SelectedDate()); }

// Runs each time one of the menus opens, because the selection, the lock and the view switches may
// have changed since. It takes either set, so both menus follow the same rules as UpdateToolBar.
void TDiaryDlg::EnableEventItems(TEventItems& items) {
  const bool line = SelectedEvent() != nullptr;
  items.Add->setEnabled(!ReadOnly());
  items.Edit->setEnabled(line && !ReadOnly());
  items.Delete->setEnabled(line && !ReadOnly());
  items.Acknowledge->setEnabled(line && !ReadOnly());
  items.View->setEnabled(line);
  items.ShowCompleted->setChecked(diaryData_->ShowCompleted());
  items.ShowFuture->setChecked(diaryData_->ShowFutureRecurring());
  items.ShowNotes->setChecked(diaryData_->ShowNotes());
}

void TDiaryDlg::Reminders1Click() { EnableEventItems(Menu); }

void TDiaryDlg::PopupMenu1Popup() {
  EnableEventItems(Popup);
  for (int i = 0; i < 3; ++i) Popup.Sort[static_cast<std::size_t>(i)]->setChecked(diaryData_->SortOrder() == i + 1);
}

// Sets the File menu from the current state as it opens. Import and the page designer depend on
// functions that other modules may not have filled in, and export and printing need at least one
// event.
void TDiaryDlg::File1Click() {
  RefreshFileWindowItems(File1, FileItems);
  Save1->setEnabled(IsDiaryModified(*diaryData_));
  // The item names what a click will do, not the present state: a locked diary offers to unlock.
  Lock1->setText(FromAnsi(LoadStr(ReadOnly() ? kStrUnlockDiary : kStrLockDiary)));
  Lock1->setStatusTip(FromAnsi(LoadStr(ReadOnly() ? kStrUnlockDiary + 1 : kStrLockDiary + 1)));
  const auto& hooks = BookWindowHooks();
  Import1->setEnabled(static_cast<bool>(hooks.ImportIntoDiary) && !ReadOnly());
  Export1->setEnabled(static_cast<bool>(hooks.ExportDiary) && diaryData_->Events().Count() > 0);
  Print1->setEnabled(diaryData_->Events().Count() > 0);
  QuickReports1->setEnabled(diaryData_->Events().Count() > 0);
  PageDesigner1->setEnabled(static_cast<bool>(PrintCommands().OpenPageDesigner));
}

void TDiaryDlg::Import1Click() {
  const auto& hooks = BookWindowHooks();
  // The tests run from left to right, so the import starts only when it is available and the diary
  // is not locked. A false result means nothing was taken over, and the window stays as it is.
  if (!hooks.ImportIntoDiary || ReadOnly() || !hooks.ImportIntoDiary(this, *diaryData_, FileTitle())) return;
  // What the import stored shows at once and counts towards the automatic save.
  NoteChange();
  FillDayEvents();
  if (hooks.RescanWindowAlarms) hooks.RescanWindowAlarms(this);
  RefreshCalendar(true);
}

void TDiaryDlg::Export1Click() {
  const auto& hooks = BookWindowHooks();
  if (hooks.ExportDiary && diaryData_->Events().Count() > 0) hooks.ExportDiary(this, *diaryData_, FileTitle());
}

// ---------------------------------------------------------------------------------------------
// Saving, locking, information

void TDiaryDlg::NoteChange() { document_.NoteChange(); }

void TDiaryDlg::StoreWindowSettings() {
  const TChildFrameState f = ChildFrameState(this);
  const QRect& g = f.geometry;
  // Right and bottom are left plus width and top plus height, because QRect::right is one less. A
  // window at 10 and 300 wide is stored as 10 to 310, and showEvent gets 300 back; with
  // QRect::right it would shrink by a pixel each time.
  SetDiaryWindowSettings(*diaryData_, {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, f.state);
}

bool TDiaryDlg::SaveDiaryWindow(bool makeBackup) { return document_.Save(makeBackup); }

void TDiaryDlg::Save1Click() { SaveDiaryWindow(false); }

void TDiaryDlg::Saveas1Click() {
  TFileDialogRequest request;
  // Without an open settings file the dialog gets no starting directory.
  if (ProgramIniOpen())
    request.initialDir = FromNativePath(ReadDirectorySetting(ProgramIni(), "File Management", "Data Directory"));
  request.fileName = FromNativePath(diaryData_->FileName());
  request.filter = QString::fromLatin1(kSaveAsFilter);
  request.title = FromAnsi(LoadStr(kStrSaveDiaryAs));
  request.defaultExt = QStringLiteral("VDY");
  request.overwritePrompt = true;
  request.pathMustExist = true;
  const std::optional<QString> chosen = FileDialogs().SaveFile(request);
  if (!chosen) return;
  // The normalised form is used both for saving and for asking whether another window has the file
  // open, so that the same file written differently still counts as the same. This window is left
  // out of that question.
  const std::string name = BookHost().NormalisedFileName(ToNativePath(*chosen));
  document_.SaveAs(name, BookHost().IsFileOpenElsewhere(name, this));
}

void TDiaryDlg::Lock1Click() { document_.ToggleLock(); }

void TDiaryDlg::DiaryInfo1Click() {
  // Label members hold string ids counted up from the caption's, 188 to 191; the other members
  // hold the texts of this diary.
  TInfoTexts texts;
  texts.Caption = kStrDiaryInformation;
  texts.NameLabel = kStrDiaryInformation + 1;
  texts.CreatedLabel = kStrDiaryInformation + 2;
  texts.CountLabel = kStrDiaryInformation + 3;
  texts.Name = FileTitle();
  texts.FileName = FromNativePath(diaryData_->FileName());
  texts.Count = GetDiaryEventCount(*diaryData_);
  texts.Created = GetDiaryCreatedText(*diaryData_);
  texts.Updated = GetDiaryUpdatedText(*diaryData_);
  texts.Locked = ReadOnly();
  ShowInfoForm(this, texts);
}

// ---------------------------------------------------------------------------------------------
// Other windows' requests

void TDiaryDlg::ActivateIfFileMessage(const std::string& fileTitle) {
  // Upper and lower case are treated as equal, and a window with another title ignores the
  // request.
  if (SameText(fileTitle, FileTitle())) ActivateChild(*this);
}

void TDiaryDlg::ApplyScreenFont(const QFont& f) {
  setFont(f);
  L_Temp->setFont(f);
  // The refill also takes the line height from the new font.
  FillDayEvents();
}

void TDiaryDlg::GotoAlarmMessage(const TAlarm& alarm) {
  // The event is taken out of the alarm at the start and used alone from then on, because setting
  // the date below refills the list and rescans this window's alarms, which may replace the entry
  // that alarm refers to.
  TReminders* ev = alarm.Reminder();
  if (!ev || diaryData_->Events().IndexOf(ev) < 0) return;  // not an event of this diary
  if (BookHost().MainMinimised()) BookHost().RestoreApplication();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isMinimized()) sub->showNormal();
  Calendar2->SetDate(ev->Event());
  // The day must be set before this search, since the list holds only the lines of one day. The
  // view switches can keep the event out of the list; the result is then negative and the first
  // line stays selected.
  const int line = Reminders->IndexOfObject(ev);
  if (line >= 0) Reminders->SelectLine(line);
  Reminders->setFocus();
  ActivateChild(*this);
  BookHost().BringMainToFront();
}

void TDiaryDlg::ReloadIfChanged() {
  // Remembered before the reload, which empties the list and with it the selection.
  const int line = Reminders->Selected();
  // The function passed in does the exchange when the document asks for it. Its false, with a
  // reason, leaves the old diary and the window untouched.
  const bool reloaded = document_.ReloadIfChanged([this](std::string& reason) {
    // The new diary is read beside the old one; the window changes only when it read completely.
    const std::string file = diaryData_->FileName();
    std::string bytes;
    std::unique_ptr<TDiaryData> fresh;
    if (ReadWholeFile(file, bytes, &reason)) fresh = ReadDiaryImage(bytes, reason);
    if (!fresh) return false;
    // The image is read from bytes alone, so the new diary has to be told its file name.
    fresh->SetFileName(file);
    // The view settings are taken from the old diary before it is freed, so that the reload does
    // not change how the user was looking at it.
    const TDiaryViewSettings view = CaptureDiaryViewSettings(*diaryData_);
    DropReferences();
    // A fill without lines empties the list. With the references dropped as well, neither the
    // alarms, the calendar view nor this list still points to an event when the old diary is
    // freed.
    Reminders->BeginFill();
    Reminders->EndFill();
    FreeDiaryData(diaryData_);
    diaryData_ = std::move(fresh);
    ApplyDiaryViewSettings(*diaryData_, view);
    return true;
  });
  if (!reloaded) return;
  Calendar2Change();
  SelectLineAfterChange(line);
  RefreshCalendar(true);
  MessageBeep();
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TDiaryDlg::CloseQuery() {
  // A print run or export still walks this diary's events.
  if (RecordSelectionUses(*diaryData_)) {
    MessageBeep();
    return false;
  }
  return true;
}

bool TDiaryDlg::CloseChild() {
  // Saving comes first because it can fail or be refused; the window then stays open with its list
  // and references complete.
  if (!document_.CloseSave()) return false;
  DropReferences();
  // Tells the destructor that the alarm and calendar lists have already let go, so it does not
  // call them a second time.
  referencesDropped_ = true;
  Reminders->BeginFill();
  Reminders->EndFill();
  // The remaining windows' alarms are gathered anew, which is pointless when the whole program is
  // ending.
  if (!MainClosing && BookWindowHooks().RescanAllAlarms) BookWindowHooks().RescanAllAlarms();
  return true;
}

void TDiaryDlg::DropReferences() {
  const auto& hooks = BookWindowHooks();
  if (hooks.RemoveWindowAlarms) hooks.RemoveWindowAlarms(this);
  // MainClosing is not tested here, unlike in RefreshCalendar: even while the program ends, an
  // open calendar view has to let go of events that are about to be freed.
  if (CalendarOpen && hooks.RefreshCalendarEvents) hooks.RefreshCalendarEvents(this, false);
}
