/*
 * Collects due alarms in alarms_ and shows them in a list whose lines point into that vector. A
 * rescan or removal notes the selected line, changes alarms_ and then calls ShowAlarmCount, which
 * refills the list or hides the window when nothing is left. Because the lines hold addresses of
 * vector elements, a change to alarms_ has to be followed by a refill before the list is drawn
 * again. Selecting a line fills the labels below it, and "Go to..." hands a copy of the alarm to
 * its owner window. InstallAlarmWindow ties this to the hooks of the book windows and the main
 * window.
 */
#include "diary/AlarmDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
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
#include "frame/ApplicationState.h"
#include "frame/EventListBox.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "frame/ProgramFlags.h"
#include "frame/ProgramMain.h"
#include "frame/SectionHeader.h"
#include "platform/CommonForms.h"
#include "platform/TextCodec.h"

namespace {
TAlarmDlg* g_alarmDlg = nullptr;
}  // namespace

TAlarmDlg* AlarmDlgWindow() { return g_alarmDlg; }

namespace {

constexpr int kStrOneOutstanding = 77;
constexpr int kStrOutstanding = 78;
constexpr int kStrAddressBook = 79;
constexpr int kStrDiaryFile = 80;
constexpr char kSection[] = "Alarm";

QLabel* Lowered(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

TAlarmDlg::TAlarmDlg() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("AlarmDlg"));
  setWindowTitle(QStringLiteral("Reminder Alarm Notification"));
  auto* outer = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(QStringLiteral("Outstanding Alarms"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* group = new QVBoxLayout(GroupBox1);
  group->setSpacing(0);
  Header =
      new TSectionHeader({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Description")}, GroupBox1);
  Header->setObjectName(QStringLiteral("Header"));
  Reminders = new TEventListBox(GroupBox1);
  Reminders->setObjectName(QStringLiteral("Reminders"));
  Reminders->Sorted = false;
  Reminders->LineHeight = std::max(20, fontMetrics().height() + 4);
  group->addWidget(Header);
  group->addWidget(Reminders, 1);
  Panel2 = new QFrame(GroupBox1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* grid = new QGridLayout(Panel2);
  grid->setContentsMargins(0, 4, 0, 0);
  B1 = new QLabel(FromAnsi(LoadStr(kStrAddressBook)), Panel2);
  B1->setObjectName(QStringLiteral("B1"));
  B2 = Lowered(Panel2, "B2");
  E1 = new QLabel(QStringLiteral("Entry Name:"), Panel2);
  E1->setObjectName(QStringLiteral("E1"));
  E2 = Lowered(Panel2, "E2");
  grid->addWidget(B1, 0, 0);
  grid->addWidget(B2, 0, 1);
  grid->addWidget(E1, 1, 0);
  grid->addWidget(E2, 1, 1);
  grid->setColumnStretch(1, 1);
  group->addWidget(Panel2);
  outer->addWidget(GroupBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = new QPushButton(QStringLiteral("Close"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button4 = new QPushButton(QStringLiteral("&Go to..."), this);
  Button4->setObjectName(QStringLiteral("Button4"));
  Button3 = new QPushButton(QStringLiteral("Help"), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  buttons->addWidget(Button1);
  buttons->addWidget(Button4);
  buttons->addWidget(Button3);
  outer->addLayout(buttons);
  KVHHelp1 = TKVHHelp::CreateForForm(this);

  Reminders->DrawLine = [this](QPainter& p, const QRect& r, int line, bool selected) {
    DrawLine(p, r, line, selected);
  };
  Reminders->OnSelect = [this] { RemindersClick(); };
  Reminders->OnDoubleClick = [this] { Button4Click(); };
  Header->OnSized = [this] {
    // Only the first two widths are stored, under the keys that FormCreate reads back; the
    // description takes what is left of the row.
    if (ProgramIniOpen()) {
      ProgramIni().WriteInteger(kSection, "0", Header->SectionWidth(0));
      ProgramIni().WriteInteger(kSection, "1", Header->SectionWidth(1));
    }
    Reminders->viewport()->update();
  };
  connect(Button1, &QPushButton::clicked, this, &QWidget::close);
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
  FormCreate();
  // Set last, so that AlarmDlgWindow and the hooks that use it find only a finished window.
  g_alarmDlg = this;
}

TAlarmDlg::~TAlarmDlg() {
  if (g_alarmDlg == this) g_alarmDlg = nullptr;
}

// The defaults are applied first, so that they stand when no INI file is open or a value is
// missing from it.
void TAlarmDlg::FormCreate() {
  const QFontMetrics fm(font());
  const int w0 = fm.horizontalAdvance(QStringLiteral("ADDRESSS.ADR")) + 2;
  const int w1 = fm.horizontalAdvance(FromAnsi(FormatSettings().ShortDateFormat) + QStringLiteral("Wed")) + 4;
  Header->SetSectionWidth(0, w0);
  Header->SetSectionWidth(1, w1);
  resize(550, 470);
  move(75, 75);
  if (!ProgramIniOpen()) return;
  TIniFile& ini = ProgramIni();
  if (ini.ValueExists(kSection, "State"))
    ApplyFormPlacement(*this, RestoreFormPlacement(ini, kSection, 75, 75, 550, 470));
  // Key 0 decides whether both stored widths are read. A missing key 1 then yields w1, and so does
  // a value outside 4 to 2000, such as 2500.
  if (ini.ValueExists(kSection, "0")) {
    const auto width = [&ini](const char* key, int def) {
      const long w = ini.ReadInteger(kSection, key, def);
      return w >= 4 && w <= 2000 ? static_cast<int>(w) : def;  // a damaged value keeps the default
    };
    Header->SetSectionWidth(0, width("0", w0));
    Header->SetSectionWidth(1, width("1", w1));
  }
  const int minWidth = 3 * fm.horizontalAdvance(QStringLiteral("Go to...")) + 60;
  setMinimumSize(minWidth, 200);
}

const TAlarmLine* TAlarmDlg::Line(int i) const {
  // An index outside the list, negative ones included, gives nullptr, so SelectedLine() can be
  // passed in unchecked.
  return i >= 0 && i < AlarmCount() ? &alarms_[static_cast<std::size_t>(i)] : nullptr;
}

int TAlarmDlg::SelectedLine() const { return Reminders->Selected(); }

int TAlarmDlg::RememberedLine() const { return isVisible() ? std::max(SelectedLine(), 0) : 0; }

void TAlarmDlg::ShowLines(int line) {
  Reminders->BeginFill();
  // The list keeps the address of each element, so alarms_ must not grow or shrink while these
  // lines stand.
  for (TAlarmLine& a : alarms_) Reminders->AddLine(a.text, &a);
  Reminders->EndFill();
  if (!alarms_.empty()) Reminders->SelectLine(std::min(line, AlarmCount() - 1));
}

// Replaces one window's lines: the old ones are erased and whatever is due now is appended, so
// they move behind those of other windows. AlarmSourceOf finds no owner for a closed or closing
// window, which then just loses its lines.
void TAlarmDlg::RescanWindowAlarms(IAlarmOwner* window) {
  const int line = RememberedLine();
  Button1->setFocus();
  std::erase_if(alarms_, [window](const TAlarmLine& a) { return a.alarm.Owner() == window; });
  const TAlarmSource source = AlarmSourceOf(window);
  if (source.owner) ScanWindowAlarms(source, Now(), alarms_);
  ShowAlarmCount(line);
}

// Unlike a rescan, this asks the window for nothing; its lines are matched by the owner's address
// alone.
void TAlarmDlg::RemoveWindowAlarms(IAlarmOwner* window) {
  const int line = RememberedLine();
  std::erase_if(alarms_, [window](const TAlarmLine& a) { return a.alarm.Owner() == window; });
  ShowAlarmCount(line);
}

void TAlarmDlg::RescanAllAlarms() {
  const int line = RememberedLine();
  Button1->setFocus();
  ClearAlarms();
  // One time serves the whole pass, so each window is judged against the same moment.
  const TDateTime now = Now();
  for (const TAlarmSource& source : OpenAlarmSources()) ScanWindowAlarms(source, now, alarms_);
  ShowAlarmCount(line);
}

void TAlarmDlg::ClearAlarms() {
  // An empty fill drops the lines first, as they point into alarms_.
  Reminders->BeginFill();
  Reminders->EndFill();
  alarms_.clear();
}

// The common last step of the rescans and the removal. It can hide the window but does not bring
// up a hidden one, which is left to PopUp. RemindersClick is called directly, so that the labels
// match the line selected by the refill.
void TAlarmDlg::ShowAlarmCount(int line) {
  if (alarms_.empty()) {
    ClearAlarms();
    hide();
    return;
  }
  ShowLines(line);
  GroupBox1->setTitle(AlarmCount() == 1 ? FromAnsi(LoadStr(kStrOneOutstanding))
                                        : FromAnsi(FmtLoadStr(kStrOutstanding, {AlarmCount()})));
  RemindersClick();
}

void TAlarmDlg::RemindersClick() {
  const TAlarmLine* a = Line(SelectedLine());
  if (!a) return;
  const IAlarmOwner* owner = a->alarm.Owner();
  B2->setText(FromAnsi(OwnerFileTitle(owner)));
  if (a->alarm.Entry()) {
    B1->setText(FromAnsi(LoadStr(kStrAddressBook)));
    // Only a book with its data present can name the entry; otherwise the field is blanked rather
    // than left showing the previous alarm's entry.
    const auto* book = dynamic_cast<const TBook*>(owner);
    E2->setText(book && book->BookData() ? FromAnsi(GetEntryDisplayText(*book->BookData(), a->alarm.Entry()))
                                         : QString());
    E1->show();
    E2->show();
  } else {
    B1->setText(FromAnsi(LoadStr(kStrDiaryFile)));
    E1->hide();
    E2->hide();
  }
}

bool TAlarmDlg::Topmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TAlarmDlg::SetTopmost(bool on) {
  if (Topmost() == on) return;
  // Qt hides a window when its flags change, so the geometry is put back and a window that was
  // visible is shown again.
  const bool visible = isVisible();
  const QRect g = geometry();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  setGeometry(g);
  if (visible) show();
}

void TAlarmDlg::Button4Click() {
  // The window gives up its place on top first, so that the owner's window can come in front of
  // it.
  SetTopmost(false);
  if (PreviewOpen || DesignerOpen) {
    // The button stays off until PopUp runs with neither a preview nor a designer open.
    Button4->setEnabled(false);
    return;
  }
  const TAlarmLine* line = Line(SelectedLine());
  if (!line) return;
  const TAlarm alarm = line->alarm;  // the owner's handling may rescan this list
  if (RefuseGotoAlarm(alarm)) return;
  SendGotoAlarm(alarm);
}

void TAlarmDlg::PopUp() {
  IApplicationState& app = ApplicationState();
  // MainForm may be null here, and a main window that is already minimised is not minimised again.
  if (!app.IsActiveApplication() && MainForm && !MainForm->isMinimized()) app.MinimiseApplication();
  if (isMinimized()) showNormal();
  Button4->setEnabled(!PreviewOpen && !DesignerOpen);
  MessageBeep();
  SetTopmost(true);
  show();
  raise();
}

void TAlarmDlg::closeEvent(QCloseEvent* e) {
  e->accept();
  hide();
  // Only the list is emptied; the reminders are untouched, so a later rescan lists those still due
  // again.
  ClearAlarms();
}

void TAlarmDlg::DrawLine(QPainter& p, const QRect& r, int line, bool selected) {
  // LineObject hands back the address that ShowLines stored with the line.
  const auto* a = static_cast<const TAlarmLine*>(Reminders->LineObject(line));
  if (!a || !a->alarm.Reminder()) return;
  const TReminders& ev = *a->alarm.Reminder();
  p.fillRect(r, Reminders->palette().color(selected ? QPalette::Highlight : QPalette::Base));
  p.setPen(Reminders->palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
  const int e0 = Header->SectionRight(0);
  const int e1 = Header->SectionRight(1);
  const int e2 = Header->SectionRight(2);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  const int top = r.top() + 2;
  const int h = r.height() - 4;
  // The header's right edges set the columns. With edges at 90 and 150, the date is drawn from 2
  // to 90, the time from 94 to 150 and the description from 154 on.
  p.drawText(QRect(r.left() + 2, top, e0 - 2, h), flags, FromAnsi(FormatDateTime(Options().EventFormat, ev.Event())));
  p.drawText(QRect(r.left() + e0 + 4, top, e1 - e0 - 4, h), flags, FromAnsi(FormatDateTime("t", ev.Event())));
  p.drawText(QRect(r.left() + e1 + 4, top, std::max(r.width(), e2) - e1 - 4, h), flags, FromAnsi(ev.GetDescription()));
}

void InstallAlarmWindow() {
  SetProgramWindowCreator(TProgramWindow::AlarmDlg, [] { return static_cast<QWidget*>(new TAlarmDlg); });
  // The hooks look the window up on each call instead of holding a pointer, so a call before its
  // creation or after its destruction does nothing.
  TBookWindowHooks& hooks = BookWindowHooks();
  hooks.RescanWindowAlarms = [](IAlarmOwner* w) {
    if (TAlarmDlg* a = AlarmDlgWindow()) a->RescanWindowAlarms(w);
  };
  hooks.RemoveWindowAlarms = [](IAlarmOwner* w) {
    if (TAlarmDlg* a = AlarmDlgWindow()) a->RemoveWindowAlarms(w);
  };
  hooks.RescanAllAlarms = [] {
    if (TAlarmDlg* a = AlarmDlgWindow()) a->RescanAllAlarms();
  };
  // The list is emptied as closing starts, so that no line is left pointing at a reminder whose
  // window then goes.
  MainFormHooks().ClosePhaseStarted = [] {
    if (TAlarmDlg* a = AlarmDlgWindow()) a->ClearAlarms();
  };
}
