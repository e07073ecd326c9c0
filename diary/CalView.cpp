/*
 * Shows the events of the open books and diaries on a day, a month and a year page that share one
 * selected date. DayCal holds that date: clicks on the other pages and the date commands set it
 * there, and DayCalChange then updates the rest. eventList_ holds the events collected for the
 * selected year, dayAlarms_ the alarms of the selected day, and the lines of Events point into
 * dayAlarms_. So the lines are dropped first, then dayAlarms_, then eventList_, and a refill runs
 * the other way. Changes in a book or diary arrive through the hook set in InstallCalendarView.
 */
#include "diary/CalView.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "book/Book.h"
#include "book/BookHost.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WindowSettings.h"
#include "diary/AlarmSources.h"
#include "diary/DayPanel.h"
#include "diary/ToolbarCal.h"
#include "frame/EPCalendar.h"
#include "frame/EventLine.h"
#include "frame/EventListBox.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "frame/MenuMerge.h"
#include "frame/OptionsDlg.h"
#include "frame/ProgramFlags.h"
#include "frame/SectionHeader.h"
#include "platform/CommonForms.h"
#include "platform/TextCodec.h"

namespace {

constexpr char kSection[] = "Calendar";
constexpr int kStrNoEvents = 131;
constexpr int kStrOneEvent = 132;
constexpr int kStrEvents = 133;
constexpr int kStrEntriesForDate = 134;
constexpr int kStrExtracting = 135;
constexpr int kYearRows = 42;  // the day rows; the month names and weekday letters are its headers
constexpr int kDateRole = Qt::UserRole + 1;

TCalView* g_calView = nullptr;

int YearOf(TDateTime day) {
  int y = 0, m = 0, d = 0;
  DecodeDate(day, y, m, d);
  return y;
}

// A value outside lo to hi gives the default rather than the nearest bound: a stored View of 5
// opens page 0.
int ReadRange(const TIniFile& ini, const char* key, int def, int lo, int hi) {
  const long v = ini.ReadInteger(kSection, key, def);
  return v >= lo && v <= hi ? static_cast<int>(v) : def;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);
  return l;
}

void SetDayPanel(const QString& text) { BookHost().SetStatusText("DayNumberEvents", text, Qt::black); }

// Draws the year grid's cells as the calendar's year page wants them.
class TYearGridDelegate : public QStyledItemDelegate {
 public:
  explicit TYearGridDelegate(TCalView& view) : QStyledItemDelegate(view.YearGrid), view_(view) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const QPalette& pal = option.palette;
    p->save();
    p->setFont(view_.font());
    const QString text = index.data(Qt::DisplayRole).toString();
    // A cell without text lies before the 1st or after the last day of its month and holds no
    // date, so it is hatched and kDateRole is not read.
    if (text.isEmpty()) {
      p->fillRect(r, pal.color(QPalette::Base));
      p->fillRect(r, QBrush(pal.color(QPalette::Button), Qt::DiagCrossPattern));
    } else {
      const TDateTime day = index.data(kDateRole).toDouble();
      const bool has = view_.isVisible() && view_.EventList().HasDay(DayNumber(day));
      p->fillRect(r, has ? QColor(Qt::yellow) : pal.color(QPalette::Base));
      p->setPen(DatePart(day) == Date() ? QColor(Qt::red) : QColor(Qt::black));
    }
    if (option.state & QStyle::State_Selected && !text.isEmpty()) {
      p->setPen(pal.color(QPalette::HighlightedText));
      p->drawText(r, Qt::AlignCenter, text);
      p->setPen(Qt::red);
      // The outline of drawRect reaches one pixel past the given width and height, so the
      // rectangle is shrunk to keep the frame inside the cell.
      p->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
      p->drawText(r, Qt::AlignCenter, text);
    }
    p->restore();
  }

 private:
  TCalView& view_;
};

}  // namespace

TCalView* CalView() { return g_calView; }

TCalView::TCalView() : QWidget(nullptr) {
  setObjectName(QStringLiteral("CalView"));
  setWindowTitle(QStringLiteral("Calendar View"));
  // The stored settings go straight into CalTabs and Header, so the controls have to exist first.
  CreateControls();
  if (ProgramIniOpen()) {
    const TIniFile& ini = ProgramIni();
    CalTabs->setCurrentIndex(ReadRange(ini, "View", 0, 0, 2));
    sortOrder_ = ReadRange(ini, "Sort", 1, 1, 3);
    showNotes_ = ReadRange(ini, "Show Notes", 1, 0, 1) == 1;
    showAll_ = ReadRange(ini, "Show All", 1, 0, 1) == 1;
    showRecurring_ = ReadRange(ini, "Show Recurring", 0, 0, 1) == 1;
    const int defaults[4] = {22, 33, 39, 150};
    // Header has five sections but four stored widths; the contact name takes what is left of the
    // row.
    for (int i = 0; i < 4; ++i)
      Header->SetSectionWidth(i, ReadRange(ini, ("Header" + std::to_string(i)).c_str(), defaults[i], 4, 2000));
  } else {
    const int defaults[4] = {22, 33, 39, 150};
    for (int i = 0; i < 4; ++i) Header->SetSectionWidth(i, defaults[i]);
  }
  // -1 means that no year has been filled yet, which makes the next DayCalChange collect the
  // events and fill the grid whatever the date.
  shownYear_ = -1;
  g_calView = this;
}

TCalView::~TCalView() {
  // The controls are children that QWidget destroys after this object's own members are gone, so
  // callbacks that lead back to those members are cut first.
  Events->DrawLine = {};
  DayCal->OnChange = {};
  MonthCal->OnChange = {};
  eventList_.Clear();
  if (g_calView == this) g_calView = nullptr;
  CalendarOpen = false;
}

// Called once for the menu bar and once for the context menu, with the same object names in both,
// since MenuPopup finds the actions by name in either. Only the context menu gets the reminder
// options.
void TCalView::BuildMenu(QMenu* menu, bool popup) {
  const auto add = [menu](const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  QAction* view = add("ViewEvent2", popup ? QStringLiteral("View Event...") : QStringLiteral("&View Event..."));
  QAction* go = add("GotoEvent1", popup ? QStringLiteral("Go to Event...") : QStringLiteral("&Go to Event..."));
  menu->addSeparator();
  QAction* all =
      add("ShowAll1", popup ? QStringLiteral("Show Completed Events") : QStringLiteral("Show &Completed Events"));
  QAction* rec = add("ShowRecurring1", QStringLiteral("Show Future Recurring Events"));
  QAction* notes = add("ShowNotes1", QStringLiteral("Show Event Notes"));
  for (QAction* a : {all, rec, notes}) a->setCheckable(true);
  QMenu* sort = menu->addMenu(QStringLiteral("Sort by"));
  const char* const sorts[3] = {"&Priority", "&Time", "&Description"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = sort->addAction(QLatin1String(sorts[i]));
    // Tags run from 1 to 3 like sortOrder_, so MenuPopup can tick the matching action by comparing
    // the two.
    a->setProperty("Tag", i + 1);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { SetSortOrder(i + 1); });
  }
  menu->addSeparator();
  QAction* today = add("Today1", QStringLiteral("Today"));
  QAction* gotoDate = add("GotoDate1", QStringLiteral("Go to Date..."));
  if (popup) {
    menu->addSeparator();
    connect(add("ReminderOptions1", QStringLiteral("Reminder Options...")), &QAction::triggered, this,
            [] { ShowOptionsDialog(opReminders); });
  }
  connect(view, &QAction::triggered, this, [this] { ViewEvent2Click(); });
  connect(go, &QAction::triggered, this, [this] { GotoEvent1Click(); });
  connect(all, &QAction::triggered, this, [this] { ToggleShowAll(); });
  connect(rec, &QAction::triggered, this, [this] { ToggleShowRecurring(); });
  connect(notes, &QAction::triggered, this, [this] { ToggleShowNotes(); });
  connect(today, &QAction::triggered, this, [this] { Today1Click(); });
  connect(gotoDate, &QAction::triggered, this, [this] { GotoDate1Click(); });
  // Qt flips a checkable action by itself when it is clicked; setting the ticks from the fields at
  // each opening keeps both menus in step with the state they share.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { MenuPopup(menu); });
}

void TCalView::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Reminders1 = AddChildMenu(this, Main, QStringLiteral("&Reminders"));
  Reminders1->setObjectName(QStringLiteral("Reminders1"));
  BuildMenu(Reminders1, false);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  BuildMenu(PopupMenu1, true);

  CalTabs = new QTabWidget(this);
  CalTabs->setObjectName(QStringLiteral("CalTabs"));
  layout->addWidget(CalTabs);

  auto* dayPage = new QWidget;
  dayPage->setObjectName(QStringLiteral("DayPage"));
  auto* dl = new QVBoxLayout(dayPage);
  dl->setContentsMargins(2, 2, 2, 2);
  dl->setSpacing(0);
  const TDayPanel panel = MakeDayPanel(dayPage, "Label3", "Label4", "DayCal");
  Label_Day = panel.Day;
  Label_DayName = panel.DayName;
  Label_Month = panel.Month;
  Label3 = panel.FirstLine;
  Label4 = panel.SecondLine;
  DayCal = panel.Calendar;
  dl->addWidget(panel.Panel);
  Header = new TSectionHeader({QString(), QStringLiteral("Prty"), QStringLiteral("Time"), QStringLiteral("Description"),
                               QStringLiteral("Contact Name")},
                              dayPage);
  Header->setObjectName(QStringLiteral("Header"));
  dl->addWidget(Header);
  Events = new TEventListBox(dayPage);
  Events->setObjectName(QStringLiteral("Events"));
  dl->addWidget(Events, 1);
  CalTabs->addTab(dayPage, QStringLiteral("&Day"));

  auto* monthPage = new QWidget;
  monthPage->setObjectName(QStringLiteral("MonthPage"));
  auto* ml = new QVBoxLayout(monthPage);
  Label8 = MakeLabel(monthPage, "Label8");
  Label8->setAlignment(Qt::AlignCenter);
  MonthCal = new TEPCalendar(monthPage);
  MonthCal->setObjectName(QStringLiteral("MonthCal"));
  MonthCal->setGridVisible(true);
  MonthCal->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  ml->addWidget(Label8);
  ml->addWidget(MonthCal, 1);
  CalTabs->addTab(monthPage, QStringLiteral("&Month"));

  auto* yearPage = new QWidget;
  yearPage->setObjectName(QStringLiteral("YearPage"));
  auto* yl = new QVBoxLayout(yearPage);
  Label9 = MakeLabel(yearPage, "Label9");
  Label9->setAlignment(Qt::AlignCenter);
  YearGrid = new QTableWidget(kYearRows, 12, yearPage);
  YearGrid->setObjectName(QStringLiteral("YearGrid"));
  YearGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  YearGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  YearGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  YearGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  YearGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  YearGrid->setItemDelegate(new TYearGridDelegate(*this));
  yl->addWidget(Label9);
  yl->addWidget(YearGrid, 1);
  CalTabs->addTab(yearPage, QStringLiteral("&Year"));

  L_Temp = MakeLabel(this, "L_Temp");
  L_Temp->hide();
  KVHHelp1 = TKVHHelp::CreateForForm(this);

  Events->DrawLine = [this](QPainter& p, const QRect& r, int line, bool selected) { DrawLine(p, r, line, selected); };
  Events->OnDoubleClick = [this] { ViewEvent2Click(); };
  Events->OnPopup = [this](const QPoint& pos) { PopupMenu1->popup(pos); };
  Events->OnSelect = [] {};
  for (QWidget* w : std::initializer_list<QWidget*>{MonthCal, YearGrid}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { PopupMenu1->popup(w->mapToGlobal(pos)); });
  }
  DayCal->OnChange = [this] { DayCalChange(); };
  DayCal->OnSelectColour = [this](TDateTime day, bool inMonth, QColor& text, QColor& back) {
    back = palette().color(QPalette::Button);
    // No day is marked before showEvent has run for the first time, nor after CloseChild.
    if (shown_ && CalendarOpen && eventList_.HasDay(DayNumber(day)))
      text = Qt::red;
    else
      text = inMonth ? QColor(Qt::black) : QColor(Qt::gray);
  };
  MonthCal->OnChange = [this] { DayCal->SetDate(MonthCal->Date()); };
  MonthCal->OnSelectColour = [this](TDateTime day, bool inMonth, QColor& text, QColor& back) {
    back = shown_ && eventList_.HasDay(DayNumber(day)) ? QColor(Qt::yellow) : palette().color(QPalette::Base);
    text = DatePart(day) == Date() ? QColor(Qt::red) : inMonth ? QColor(Qt::black) : QColor(Qt::gray);
  };
  MonthCal->OnDrawDate = [this](QPainter& p, const QRect& cell, TDateTime day) { DrawMonthDay(p, cell, day); };
  connect(MonthCal, &QCalendarWidget::activated, this, [this] { CalTabs->setCurrentIndex(0); });
  connect(YearGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
    QTableWidgetItem* item = YearGrid->item(row, column);
    // Blank cells stay enabled and so still report clicks. The selection goes back to the current
    // date, as such a cell has none to offer.
    if (!item || item->text().isEmpty()) {
      MessageBeep();
      SelectYearGridDate(SelectedDate());
      return;
    }
    if (CalTabs->currentIndex() == 2) DayCal->SetDate(item->data(kDateRole).toDouble());
  });
  connect(YearGrid, &QTableWidget::cellDoubleClicked, this, [this] { CalTabs->setCurrentIndex(0); });
  Header->OnSized = [this] {
    // Widths are saved at each change, not in WriteSettings; the constructor reads Header0 to
    // Header3 back.
    if (ProgramIniOpen())
      for (int i = 0; i < 4; ++i)
        ProgramIni().WriteInteger(kSection, "Header" + std::to_string(i), Header->SectionWidth(i));
    Events->viewport()->update();
  };
}

void TCalView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Only the first showing sets things up; a later show event must not throw the user back to
  // today.
  if (shown_) return;
  CalendarOpen = true;
  // Both flags go up before the date is set, because setting it may repaint the calendars, whose
  // callbacks test them.
  shown_ = true;
  DayCal->SetDate(Date());
  // If DayCal already stood on today, SetDate may report no change; the year still being -1 shows
  // that the first fill has not happened yet.
  if (shownYear_ == -1) DayCalChange();
  // The placement belongs to the MDI frame around the view, the same widget whose placement
  // WriteSettings saves.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && ProgramIniOpen()) {
    const TFormPlacement placement = RestoreFormPlacement(ProgramIni(), kSection, 15, 15, 450, 400);
    sub->setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    if (placement.State == kStateMaximised) sub->showMaximized();
    if (placement.State == kStateMinimised) sub->showMinimized();
  }
}

TDateTime TCalView::SelectedDate() const { return DayCal->Date(); }

// ---------------------------------------------------------------------------------------------
// The event list

void TCalView::RefreshEvents(IAlarmOwner* window, bool add) {
  SetDayPanel(FromAnsi(LoadStr(kStrExtracting)));
  Events->BeginFill();
  Events->EndFill();
  dayAlarms_.clear();
  // A given window has just its own events replaced, or only removed when add is false; no window
  // means that all are collected again. A closing window yields no source, so its events stay out
  // even when add is true.
  if (window) {
    eventList_.RemoveOwner(window);
    if (add) {
      const TAlarmSource source = AlarmSourceOf(window);
      if (source.owner)
        eventList_.AddWindow(source, showAll_, showRecurring_, static_cast<int>(YearOf(SelectedDate())));
    }
  } else {
    RebuildAllEvents();
  }
  DayCal->Repaint();
  MonthCal->Repaint();
  YearGrid->viewport()->update();
  FillDayEvents();
}

void TCalView::RebuildAllEvents() {
  TBusyCursor busy;
  // The day list lets go of the items before they are freed.
  Events->BeginFill();
  Events->EndFill();
  dayAlarms_.clear();
  eventList_.Clear();
  // The selected date's year goes to AddWindow together with the filters, which is why
  // DayCalChange has the list rebuilt when the year changes.
  const int year = YearOf(SelectedDate());
  for (const TAlarmSource& source : OpenAlarmSources()) eventList_.AddWindow(source, showAll_, showRecurring_, year);
}

void TCalView::FillDayEvents() {
  Events->BeginFill();
  Events->EndFill();
  dayAlarms_.clear();
  const int key = Key(SelectedDate());
  // All alarms are gathered before the first line is added: push_back may move the elements, and
  // AddLine is given their addresses.
  for (const TCalendarItem& item : eventList_.Day(key)) dayAlarms_.push_back(eventList_.AlarmOf(item));
  Events->LineHeight = EventLineHeight(font(), showNotes_);
  Events->BeginFill();
  for (TAlarm& alarm : dayAlarms_) {
    const TReminders* r = alarm.Reminder();
    // An event whose own date is another day is here as an occurrence of a recurring one. A weekly
    // event dated the 3rd gets the X on the 10th, not on the 3rd; DrawLine looks for that leading
    // X.
    const bool occurrence = DayNumber(r->Event()) != key;
    Events->AddLine((occurrence ? "X" : "") + r->SortKey(sortOrder_), &alarm);
  }
  Events->EndFill();
  Events->SelectLine(Events->LineCount() > 0 ? 0 : -1);
  const bool lines = Events->LineCount() > 0;
  BookHost().EnableToolButton("GotoEntryBtn", lines);
  BookHost().EnableToolButton("ViewBtn2", lines);
  const QString month = FromAnsi(FormatDateTime("mmmm yyyy", SelectedDate()));
  Label8->setText(month);
  Label9->setText(month);
  const int n = Events->LineCount();
  const std::string count = n == 0   ? LoadStr(kStrNoEvents)
                            : n == 1 ? LoadStr(kStrOneEvent)
                                     : FmtLoadStr(kStrEvents, {n});
  SetDayPanel(FromAnsi(count + FormatDateTime("dddddd", SelectedDate())));
  // The count follows every fill of the list.
  Label4->setText(FromAnsi(FmtLoadStr(kStrEntriesForDate, {n})));
}

void TCalView::DayCalChange() {
  const TDateTime day = SelectedDate();
  MonthCal->SetDate(day);
  Label_Day->setText(FromAnsi(FormatDateTime("d", day)));
  Label_Month->setText(FromAnsi(FormatDateTime("mmmm yyyy", day)));
  Label_DayName->setText(FromAnsi(FormatDateTime("dddd", day)));
  Label3->setText(QStringLiteral("Day: %1").arg(DayOfYear(day)));
  const int year = YearOf(day);
  // shownYear_ is stored only near the end, so both tests in this method see the year shown before
  // the change.
  const bool first = shownYear_ == -1;
  // Within one year a new day needs only its own lines. Going from 31 December to 1 January
  // changes the year, so the events are collected again and the grid is laid out anew before the
  // day is filled.
  if (year != shownYear_) {
    RebuildAllEvents();
    FillYearGrid();
    update();
  }
  if (first)
    RefreshEvents(nullptr, true);
  else
    FillDayEvents();
  shownYear_ = year;
  Label4->setText(FromAnsi(FmtLoadStr(kStrEntriesForDate, {Events->LineCount()})));
  SelectYearGridDate(day);
}

void TCalView::FillYearGrid() {
  const int year = YearOf(SelectedDate());
  const QSignalBlocker block(YearGrid);
  YearGrid->clearContents();
  const auto set = [this](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    YearGrid->setItem(row, column, item);
    return item;
  };
  // Column m - 1 holds month m, row r - 1 the grid's row r: the day d of a month whose 1st has
  // weekday w (Sunday = 1) in row w + d - 1.
  QStringList months;
  for (int m = 0; m < 12; ++m)
    months << FromAnsi(FormatSettings().LongMonthNames[static_cast<std::size_t>(m)].substr(0, 3));
  YearGrid->setHorizontalHeaderLabels(months);
  QStringList weekdays;
  static const char* const kDays = "SMTWTFS";
  for (int r = 0; r < kYearRows; ++r) weekdays << QString(QLatin1Char(kDays[r % 7]));
  YearGrid->setVerticalHeaderLabels(weekdays);
  for (int m = 1; m <= 12; ++m) {
    const TDateTime first = EncodeDate(year, m, 1);
    const int row0 = DayOfWeek(first);
    for (int d = 1; d <= DaysInMonth(year, m); ++d) {
      // DayOfWeek is 1 for Sunday and rows count from 0, hence the 2. When the 1st is a Wednesday
      // (4), it goes to row 3 and the 31st to row 33; the furthest case, a 31st after a Saturday
      // start, is row 36 and fits the 42 rows.
      QTableWidgetItem* item = set(row0 + d - 2, m - 1, QString::number(d));
      item->setData(kDateRole, first + d - 1);
    }
    // Cells outside the month get an item too, enabled but not selectable, so that a click on one
    // is still reported and can be refused.
    for (int r = 0; r < kYearRows; ++r)
      if (!YearGrid->item(r, m - 1)) set(r, m - 1, QString())->setFlags(Qt::ItemIsEnabled);
  }
  YearGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 2);
  SelectYearGridDate(SelectedDate());
}

// Only the month and the day place the cell, so the grid must already show the date's year.
void TCalView::SelectYearGridDate(TDateTime date) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  if (m < 1) return;
  const int row = DayOfWeek(EncodeDate(y, m, 1)) - 2 + d;
  const QSignalBlocker block(YearGrid);
  YearGrid->setCurrentCell(row, m - 1);
  // Back to the first day row, unless the cell lies below the last fully visible row.
  YearGrid->scrollToTop();
  YearGrid->scrollToItem(YearGrid->item(row, m - 1), QAbstractItemView::EnsureVisible);
}

void TCalView::DrawLine(QPainter& p, const QRect& r, int line, bool selected) {
  const auto* alarm = static_cast<const TAlarm*>(Events->LineObject(line));
  if (!alarm || !alarm->Reminder()) return;
  const TReminders& ev = *alarm->Reminder();
  const int s0 = Header->SectionWidth(0);
  const int e1 = Header->SectionRight(1);
  const int e2 = Header->SectionRight(2);
  const int e3 = Header->SectionRight(3);
  TEventLineLook look;
  look.rect = r;
  look.background = Events->palette().color(selected ? QPalette::Highlight : QPalette::Base);
  look.text = Events->palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
  look.iconColumnWidth = s0;
  look.occurrence = Events->LineText(line).rfind('X', 0) == 0;
  // Each column is its text with a left and a right edge. With header edges at 55, 94 and 244, the
  // time runs from 59 to 94, the description from 98 to 244 and the contact from 248 to 20 short
  // of the row's width, where alarmLeft lies.
  look.columns.push_back({FromAnsi(ev.PriorityText()), s0 + 10, e1});
  look.columns.push_back({ev.HasTime() ? FromAnsi(FormatDateTime("t", ev.Event())) : QString(), e1 + 4, e2});
  look.columns.push_back({FromAnsi(ev.GetDescription()), e2 + 4, e3});
  look.descriptionColumn = 2;
  QString contact;
  // Only an event held by a book entry has a contact; for others the column stays blank.
  if (const auto* book = dynamic_cast<const TBook*>(alarm->Owner()); book && alarm->Entry() && book->BookData())
    contact = FromAnsi(GetEntryDisplayText(*book->BookData(), alarm->Entry()));
  look.columns.push_back({contact, e3 + 4, r.width() - 20});
  look.showNotes = showNotes_;
  look.alarmLeft = r.width() - 20;
  DrawEventLine(p, ev, look);
}

void TCalView::DrawMonthDay(QPainter& p, const QRect& cell, TDateTime day) {
  // Icons are spaced 18 pixels apart in two rows, with up to three side by side, so a cell no
  // wider than 56 or no higher than 36 gets none.
  if (!shown_ || cell.width() <= 56 || cell.height() <= 36) return;
  const int key = DayNumber(day);
  bool alert = false, alarm = false, note = false, acted = false, recur = false;
  for (const TCalendarItem& item : eventList_.Day(key)) {
    const TReminders* r = eventList_.AlarmOf(item).Reminder();
    if (!r) continue;
    const bool own = !eventList_.IsOccurrence(item);
    // An event can raise more than one flag: a completed occurrence sets both acted and recur. The
    // other three are for events on their own day that are still open, one flag for each event,
    // with a set time winning over note-only.
    if (r->Completed()) acted = true;
    if (!own) recur = true;
    if (own && !r->Completed()) {
      if (r->HasTime())
        alarm = true;
      else if (r->Frequency() == rfNoteOnly)
        note = true;
      else
        alert = true;
    }
  }
  int n = 0;
  const std::pair<bool, const char*> icons[] = {
      {alert, "Alert"}, {alarm, "AlarmBMP"}, {note, "NoteBMP"}, {acted, "ActedBMP"}, {recur, "RecurBMP"}};
  for (const auto& [on, name] : icons) {
    if (!on) continue;
    // The first two icons go right to left along the top, the rest along a second row. In a cell
    // whose right is 99 and top 0, five icons stand at x 82 and 64 with y 1, then at 82, 64 and 46
    // with y 19.
    const int x = cell.right() + 1 - 18 * (n < 2 ? n + 1 : n - 1);
    const int y = cell.top() + 1 + (n < 2 ? 0 : 18);
    p.drawPixmap(x, y, EventPicture(name));
    ++n;
  }
}

// ---------------------------------------------------------------------------------------------
// Commands

void TCalView::StepDate(int months, int days) {
  TDateTime d = SelectedDate();
  if (months) d = IncMonth(d, months);
  DayCal->SetDate(d + days);
}

void TCalView::Today1Click() { DayCal->SetDate(Date()); }

void TCalView::SetCalendarDate(TDateTime day) { DayCal->SetDate(day); }

void TCalView::GotoDate1Click() { OpenToolbarCal(GoToDatePoint(), SelectedDate()); }

// The result points into dayAlarms_ and lasts only until the next refill; callers check it for
// null before use.
const TAlarm* TCalView::SelectedAlarm() const {
  return static_cast<const TAlarm*>(Events->LineObject(Events->Selected()));
}

void TCalView::GotoEvent1Click() {
  const TAlarm* selected = SelectedAlarm();
  if (!selected) return;
  const TAlarm alarm = *selected;  // the owner's handling may refill this list
  if (RefuseGotoAlarm(alarm)) return;
  SendGotoAlarm(alarm);
}

void TCalView::ViewEvent2Click() {
  const TAlarm* alarm = SelectedAlarm();
  if (!alarm || !alarm->Reminder()) return;
  ViewReminder(*alarm->Reminder(), alarm->Owner(), OwnerFileTitle(alarm->Owner()));
}

void TCalView::ToggleShowAll() {
  // The filter is applied while events are collected, so switching it means reading the windows
  // again, not just refilling the day. The same goes for the recurring events.
  showAll_ = !showAll_;
  RefreshEvents(nullptr, true);
}

void TCalView::ToggleShowRecurring() {
  showRecurring_ = !showRecurring_;
  RefreshEvents(nullptr, true);
}

void TCalView::ToggleShowNotes() {
  showNotes_ = !showNotes_;
  RefreshEvents(nullptr, true);
}

void TCalView::SetSortOrder(int order) {
  // The order enters the key each line is added with, so the lines have to be added again.
  sortOrder_ = order;
  RefreshEvents(nullptr, true);
}

void TCalView::MenuPopup(QMenu* menu) {
  // The context menu also opens on the month and year pages, where the day's selected line is out
  // of sight, so the event commands are off there.
  const bool line = CalTabs->currentIndex() == 0 && SelectedAlarm() != nullptr;
  for (QAction* a : menu->actions()) {
    const QString name = a->objectName();
    if (name == QLatin1String("ViewEvent2") || name == QLatin1String("GotoEvent1")) a->setEnabled(line);
    if (name == QLatin1String("ShowAll1")) a->setChecked(showAll_);
    if (name == QLatin1String("ShowRecurring1")) a->setChecked(showRecurring_);
    if (name == QLatin1String("ShowNotes1")) a->setChecked(showNotes_);
    if (QMenu* sub = a->menu())
      for (QAction* s : sub->actions()) s->setChecked(s->property("Tag").toInt() == sortOrder_);
  }
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TCalView::CloseQuery() { return BookHost().CloseBlockingWindows(); }

void TCalView::WriteSettings() {
  if (!ProgramIniOpen()) return;
  TIniFile& ini = ProgramIni();
  QWidget* frame = parentWidget() ? parentWidget() : this;
  SaveFormPlacement(ini, kSection, FormPlacementOf(*frame));
  ini.WriteInteger(kSection, "View", CalTabs->currentIndex());
  ini.WriteInteger(kSection, "Sort", sortOrder_);
  ini.WriteInteger(kSection, "Show Notes", showNotes_ ? 1 : 0);
  ini.WriteInteger(kSection, "Show All", showAll_ ? 1 : 0);
  ini.WriteInteger(kSection, "Show Recurring", showRecurring_ ? 1 : 0);
}

bool TCalView::CloseChild() {
  // Cleared first, so that a refresh asked for by a book or diary during the close is passed over
  // by the hook.
  CalendarOpen = false;
  WriteSettings();
  shownYear_ = -1;
  Events->BeginFill();
  Events->EndFill();
  dayAlarms_.clear();
  eventList_.Clear();
  return true;
}

void TCalView::ApplyScreenFont(const QFont& f) {
  setFont(f);
  L_Temp->setFont(f);
  // Row heights in both the year grid and the event list come from the font, and each is worked
  // out only in its fill method.
  FillYearGrid();
  FillDayEvents();
}

// ---------------------------------------------------------------------------------------------

void CreateCalendarWindow() {
  if (!MainForm) return;
  // The constructor sets g_calView, so a second call finds the existing view and only activates
  // it.
  if (!g_calView) {
    auto* view = new TCalView;
    MainForm->AddMdiChild(view);
    ActivateChild(*view);
    return;
  }
  ActivateChild(*g_calView);
}

void CalendarBtnClick() { CreateCalendarWindow(); }

void InstallCalendarView() {
  BookWindowHooks().ShowCalendar = CreateCalendarWindow;
  BookWindowHooks().RefreshCalendarEvents = [](IAlarmOwner* window, bool add) {
    // Refreshes are passed over while the calendar is not open; nothing is lost before the first
    // showing, as DayCalChange then collects the events of the open windows.
    if (g_calView && CalendarOpen) g_calView->RefreshEvents(window, add);
  };
}
