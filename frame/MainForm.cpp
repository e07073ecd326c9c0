/*
 * Builds the main window's menus, tool bar, MDI client area and status bar, opens address books
 * and diaries as child windows, and saves the session on exit. Settings are read during
 * construction, but the files of the last run open from the event loop once the window shows. Menu
 * commands, recent files, startup entries and queued requests all pass through OpenFileWindow. The
 * active child's kind selects the tool-bar page, which brings its status page along. Closing runs
 * Exit, FormCloseQuery and FormClose in turn under exiting_, while Timer1 retries requests that
 * arrived at a bad moment.
 */
#include "frame/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPainter>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "core/AtomicFile.h"
#include "core/CommonFiles.h"
#include "core/CommonText.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/AboutBox.h"
#include "frame/KVHHelp.h"
#include "frame/MenuMerge.h"
#include "frame/MenuMnemonics.h"
#include "frame/ModemForm.h"
#include "frame/OptionsDlg.h"
#include "frame/PreviewTools.h"
#include "frame/PrintCommands.h"
#include "frame/ProgramFlags.h"
#include "platform/CommonForms.h"
#include "platform/FileDialogs.h"
#include "platform/FileTypeRegistration.h"
#include "platform/FontDialog.h"
#include "platform/Help.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"
#include "resources/MessageHeadings.h"

// Set first thing in the constructor and cleared by the destructor only while it still points to
// the form being destroyed, so it is null before and after the main window's life.
TMainForm* MainForm = nullptr;

// Suppresses the tool tips of the widgets inside the gated containers while the "Tooltips"
// option is off; their status-bar texts still show.
class TToolTipGate : public QObject {
 public:
  explicit TToolTipGate(QObject* parent) : QObject(parent) {}
  // Guarded pointers: a container that has been deleted reads as null and is passed over by the
  // filter.
  std::vector<QPointer<QWidget>> containers;
  // True lets the tips through. SetShowHint writes it and ShowHint reads it back, so this field is
  // the whole state of the option at run time.
  bool on = true;

 protected:
  // Installed on the application, so it sees the events of every object; the cheap tests come
  // first and nearly everything leaves at once. Returning true swallows the tip, whether it was
  // meant for a container itself or for a widget at any depth inside it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The isWidgetType test is also what makes the static_cast in the loop valid, because the
    // watched object may be any QObject.
    if (on || event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    for (const auto& c : containers)
      if (c && (watched == c || c->isAncestorOf(static_cast<QWidget*>(watched)))) return true;
    return false;
  }
};

namespace {

// Numbers for LoadStr and FmtLoadStr. The quoted texts show which strings hold a placeholder; a
// caller of one of those has to pass exactly one argument.
constexpr int kStrProgramVersion = 1;     // " Velmo Address - %S"
constexpr int kStrOpenBookTitle = 2;      // "Open Address Book"
constexpr int kStrBookNotFound = 3;       // "Address Book %s could not be located"
constexpr int kStrFileOpenElsewhere = 4;  // "%s is Currently Open and therefore can not be Replaced"
constexpr int kStrNewBookTitle = 5;       // "Create New Address Book"
constexpr int kStrNewDiaryTitle = 6;      // "Create New Diary"
constexpr int kStrDiaryNotFound = 7;      // "Diary %s could not be located"
constexpr int kStrOpenDiaryTitle = 8;     // "Open Diary"

// Sizes in pixels. The panel height follows from the button: 25 for the button, 2 + 2 for the
// row's margins and 1 + 1 for the raised frame make 31, so a larger button needs a higher panel.
constexpr int kButtonSize = 25;
constexpr int kPanelHeight = 31;
constexpr int kStatusHeight = 22;

// Label and pattern alternate, separated by bars. The filters for new files leave out the backup
// patterns, so that a backup type is offered only when opening.
constexpr const char* kBookFilter = "Address Books (*.ADR)|*.ADR|Backup Files (.BAK)|*.BAK|All Files (*.*)|*.*";
constexpr const char* kNewBookFilter = "Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*";
constexpr const char* kDiaryFilter = "Diary Files (*.VDY)|*.VDY|Backup Files (.BKD)|*.BKD|All Files (*.*)|*.*";
constexpr const char* kNewDiaryFilter = "Diary Files (*.VDY)|*.VDY|All Files (*.*)|*.*";

// Gives null for a null argument, for a sub-window of another class and for one already closed. A
// closed window that the area still lists therefore counts as gone for every caller.
TMdiChildWindow* SubOf(QMdiSubWindow* sub) {
  auto* child = qobject_cast<TMdiChildWindow*>(sub);
  return child && !child->IsClosed() ? child : nullptr;
}

// Books and diaries are the windows that stand for a file. The duplicate check, the last-active
// record and the final close use this test to pass over calendars, previews and designers; null
// answers false.
bool IsFileWindow(const IMdiChild* child) {
  return child && (child->ChildKind() == TChildKind::Book || child->ChildKind() == TChildKind::Diary);
}

// A command that knows whether anything carries it out yet: a menu item of a window that is
// not in the program shows disabled instead of doing nothing.
class TCommandAction : public QAction {
 public:
  using QAction::QAction;
  // isSignalConnected is a protected member of QObject, which is why a subclass is needed to ask
  // the question.
  bool HasHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&QAction::triggered)); }
};

// Adds the bar to the hint itself, so callers pass plain text, whereas direct calls of ApplyHint
// write their own bar. Each action made here is a TCommandAction, which the cast in
// EnableBuiltCommands depends on. The parent owns the action but does not show it until addAction
// is called.
QAction* MakeAction(QObject* parent, const char* name, const QString& text, const char* hint) {
  auto* action = new TCommandAction(text, parent);
  action->setObjectName(QLatin1String(name));
  if (hint) ApplyHint(action, std::string(hint) + "|");
  return action;
}

QMenu* MakeMenu(QWidget* parent, const char* name, const QString& title) {
  auto* menu = new QMenu(title, parent);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

// The small pictures of the status indicators.
QPixmap IndicatorPicture(char kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(64, 64, 64), 1));
  switch (kind) {
    case 'n':  // notes: a written sheet
      p.setBrush(QColor(255, 255, 200));
      // The half-pixel coordinates centre the one-pixel pen on whole pixels; with antialiasing on,
      // whole coordinates would smear each edge over two pixels.
      p.drawRect(QRectF(3.5, 1.5, 9, 13));
      // Four lines of writing at y = 4.5, 7, 9.5 and 12, all inside the sheet, which runs from 1.5
      // to 14.5.
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5.5, 4.5 + i * 2.5), QPointF(10.5, 4.5 + i * 2.5));
      break;
    case 'c':  // reminders: a calendar leaf
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 2.5, 13, 12));
      p.fillRect(QRectF(2, 3, 12, 3), QColor(192, 0, 0));
      // Two rows of three day squares, at x = 3.5, 7 and 10.5 and y = 8 and 11, below the red
      // heading strip.
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) p.fillRect(QRectF(3.5 + c * 3.5, 8 + r * 3, 2, 2), QColor(64, 64, 64));
      break;
    // The status bar passes 'd' for this picture; any letter other than 'n' and 'c' ends here as
    // well.
    default:  // modified: a disk
      p.setBrush(QColor(0, 0, 128));
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.fillRect(QRectF(4, 2, 8, 5), QColor(224, 224, 224));
      p.fillRect(QRectF(4, 9, 8, 5), QColor(255, 255, 255));
      break;
  }
  return pm;
}

// Pages are numbered in the order of the calls, since addWidget appends. The layout has to stay a
// QHBoxLayout, because the code that fills the pages casts to it without a check.
QWidget* MakePage(QStackedWidget* stack, const char* name) {
  auto* page = new QWidget(stack);
  page->setObjectName(QLatin1String(name));
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  stack->addWidget(page);
  return page;
}

}  // namespace

// A function-local static is built on first use, so other units can fill in hooks during start-up
// without depending on the order of static initialisation. A hook may stay empty; the callers here
// test each one before calling it.
TMainFormHooks& MainFormHooks() {
  static TMainFormHooks hooks;
  return hooks;
}

// Brings names into one form so that they can be compared as text. With /home/data as the current
// directory, "../books/./a.ADR" becomes "/home/books/a.ADR". The work is purely lexical, so links
// are not resolved. An empty name stays empty; otherwise it would turn into the current directory.
std::string NormaliseFileName(const std::string& fileName) {
  if (fileName.empty()) return fileName;
  std::filesystem::path p(fileName);
  if (p.is_relative()) {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // When the current directory can't be read, the name stays relative and is only tidied.
    if (!ec) p = cwd / p;
  }
  // lexically_normal keeps a trailing separator, so "/a/b/" would differ from "/a/b" without the
  // loop below. The length test there stops the root "/" from being emptied.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// ---------------------------------------------------------------------------------------------
// Status panels

TStatusPanel::TStatusPanel(const char* name, QWidget* parent) : QLabel(parent) {
  setObjectName(QLatin1String(name));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setMinimumWidth(0);
}

// QLabel has no signal for a double click, so the event is turned into one. The base handler runs
// first, and the label is not touched again after the slots have run.
void TStatusPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  emit DoubleClicked();
}

// ---------------------------------------------------------------------------------------------
// Creation

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  MainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Velmo Address"));
  setWindowIcon(QIcon(ProgramPicture(64)));

  toolTipGate_ = new TToolTipGate(this);
  // One filter on the application, instead of one per widget, also covers buttons that are added
  // to the containers later.
  qApp->installEventFilter(toolTipGate_);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("Central"));
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);

  // The central widget has to be set before these steps, as the tool bar and the status bar both
  // take centralWidget() as their parent. The order of the addWidget calls puts the panel on top,
  // the client area in the middle and the status bar at the bottom.
  CreateMenus();
  CreateToolBar();
  layout->addWidget(Panel2);

  ClientArea = new QMdiArea(central);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setActivationOrder(QMdiArea::StackingOrder);
  layout->addWidget(ClientArea, 1);
  connect(ClientArea, &QMdiArea::subWindowActivated, this, &TMainForm::ChildActivated);

  CreateStatusBar();
  layout->addWidget(StatusBar);

  // The containers can be named only now that both bars exist; until this line the gate has
  // nothing to hold back.
  toolTipGate_->containers = {MainToolBar, ToolbarPages, StatusBarPages};

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(250);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);

  KVHHelp1 = TKVHHelp::CreateForForm(this);
  TKVHHelpText& help = KVHHelp1->HelpText();
  help.AddHelp("NewBtn", "Creates a new, empty address book file and opens it in a window.");
  help.AddHelp("OpenBtn", "Opens an address book file in a window of its own.");
  help.AddHelp("HelpBtn3", "Click this button, then click any part of the window to see what it does.");
  help.AddHelp("Main_Info", "The program's name and version.");
  // The buttons of the pages say in the popup what their hints say.
  for (const QToolButton* b : ToolbarPages->findChildren<QToolButton*>()) {
    TKVHHelpData* entry = nullptr;
    const std::string name = b->objectName().toStdString();
    // HelpBtn3 sits on the first page and already has a longer text from above; Lookup finds it,
    // so it gets no second entry. A button without a status tip is left out, which leaves the
    // popup to a parent's help, if there is any.
    if (!b->statusTip().isEmpty() && help.Lookup(name, &entry) == TKVHLookup::NotFound)
      help.AddHelp(name, ToAnsi(b->statusTip()));
  }
  connect(HelpBtn3, &QToolButton::clicked, this, &TMainForm::HelpBtnClick);

  // Both registrations come before FormCreate, so that whatever it calls already finds the main
  // form and the status-bar host.
  SetMainFormWidget(this);
  SetStatusBarHost(this);

  FormCreate();
  // Started last, so that no tick can meet a half-built window; until FormShow has run, Shown also
  // keeps ticks from opening files.
  Timer1->start();
}

TMainForm::~TMainForm() {
  Timer1->stop();
  // The child widgets outlive this object's own part: their signals while they go (the client
  // area activating the next child, the tool-bar pages changing) must not reach its members.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  // The host, like MainForm below, is cleared only while it still refers to this form, so that a
  // registration made by another object survives.
  if (StatusBarHost() == this) SetStatusBarHost(nullptr);
  qApp->removeEventFilter(toolTipGate_);
  if (MainForm == this) MainForm = nullptr;
}

// Creates the four permanent menus and connects their commands. MergeChildMenus later hands them
// on in two groups, File2 with Options1 and Window1 with Help1, together with the menus of the
// active child, so a further permanent menu has to be added there too.
void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  File2 = MakeMenu(this, "File2", QStringLiteral("&File"));
  New1 = MakeMenu(File2, "New1", QStringLiteral("&New"));
  New2 = MakeAction(New1, "New2", QStringLiteral("New &Address Book..."), "Create a New Address Book");
  DiaryNew = MakeAction(New1, "DiaryNew", QStringLiteral("New &Diary..."), "Create a New Diary");
  ApplyHint(New1->menuAction(), "Create a New Address Book or Diary|");
  New1->addAction(New2);
  New1->addAction(DiaryNew);
  File2->addMenu(New1);
  Open1 = MakeMenu(File2, "Open1", QStringLiteral("&Open"));
  Open2 = MakeAction(Open1, "Open2", QStringLiteral("&Open Address Book..."), "Open an Existing Address Book");
  DiaryOpen = MakeAction(Open1, "DiaryOpen", QStringLiteral("Open &Diary..."), "Open an Existing Diary");
  ApplyHint(Open1->menuAction(), "Open an Existing Address Book or Diary|");
  Open1->addAction(Open2);
  Open1->addAction(DiaryOpen);
  File2->addMenu(Open1);
  // "Alt+F4" beside Close is a reminder of the window's own key; the command has none.
  Close1 = MakeAction(File2, "Close1", QStringLiteral("&Close\tAlt+F4"), "Close the Active Window");
  File2->addAction(Close1);
  PageSetup =
      MakeAction(File2, "PageSetup", QStringLiteral("Page &Designer..."), "Design the Page Layouts used for Printing");
  File2->addAction(PageSetup);
  // The separator and the recent-file items start hidden. File2Click passes the separator and the
  // menu to RefreshMRUMenu each time the menu opens.
  MRUSEP = File2->addSeparator();
  MRUSEP->setObjectName(QStringLiteral("MRUSEP"));
  MRUSEP->setVisible(false);
  for (int i = 0; i < kMRUCount; ++i) {
    // Object names count from 1 but the index counts from 0: the item named MRU1 carries 0 and
    // calls MRUClick(0), which reads the first element of MRUList().
    const std::string name = "MRU" + std::to_string(i + 1);
    QAction* item = MakeAction(File2, name.c_str(), QString(), "Open this Recently Used File");
    item->setData(i);
    item->setVisible(false);
    File2->addAction(item);
    connect(item, &QAction::triggered, this, [this, i] { MRUClick(i); });
    MRU[static_cast<std::size_t>(i)] = item;
  }
  File2->addSeparator();
  Exit2 = MakeAction(File2, "Exit2", QStringLiteral("E&xit"), "Exit Velmo Address");
  Exit2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  File2->addAction(Exit2);
  bar->addMenu(File2);

  Options1 = MakeMenu(this, "Options1", QStringLiteral("&Tools"));
  ChangeFont1 = MakeAction(Options1, "ChangeFont1", QStringLiteral("&Change Screen Font...."),
                           "Change the Font used on the Screen");
  ConfigureModem1 = MakeAction(Options1, "ConfigureModem1", QStringLiteral("Configure &Modem...."),
                               "Configure the Modem used for Dialling");
  General1 = MakeAction(Options1, "General1", QStringLiteral("&Options..."), "Change the Program Options");
  Options1->addAction(ChangeFont1);
  Options1->addAction(ConfigureModem1);
  Options1->addAction(General1);
  bar->addMenu(Options1);

  Window1 = MakeMenu(this, "Window1", QStringLiteral("&Window"));
  Cascade1 = MakeAction(Window1, "Cascade1", QStringLiteral("&Cascade"), "Arrange the Windows so that they Overlap");
  Tile1 = MakeAction(Window1, "Tile1", QStringLiteral("&Tile"), "Arrange the Windows Side by Side");
  ArrangeIcons1 =
      MakeAction(Window1, "ArrangeIcons1", QStringLiteral("Arrange &Icons"), "Arrange the Icons of Minimised Windows");
  CloseAll1 = MakeAction(Window1, "CloseAll1", QStringLiteral("Close &All"), "Close all Open Windows");
  Window1->addAction(Cascade1);
  Window1->addAction(Tile1);
  Window1->addAction(ArrangeIcons1);
  Window1->addAction(CloseAll1);
  bar->addMenu(Window1);

  Help1 = MakeMenu(this, "Help1", QStringLiteral("&Help"));
  Contents1 = MakeAction(Help1, "Contents1", QStringLiteral("&Contents..."), "Show the Contents of the Help");
  Contents1->setShortcut(QKeySequence(Qt::Key_F1));
  SearchforHelpOn1 =
      MakeAction(Help1, "SearchforHelpOn1", QStringLiteral("&Search for Help on..."), "Search the Help for a Topic");
  SearchforHelpOn1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
  Usinghelp1 = MakeAction(Help1, "Usinghelp1", QStringLiteral("Using &help..."), "How to use the Help");
  PrintingOverview1 =
      MakeAction(Help1, "PrintingOverview1", QStringLiteral("&Printing Overview..."), "An Overview of Printing");
  FrequentlyAskedQuestions1 =
      MakeAction(Help1, "FrequentlyAskedQuestions1", QStringLiteral("&Frequently Asked Questions..."),
                 "Answers to Frequently Asked Questions");
  GettingSupport1 = MakeAction(Help1, "GettingSupport1", QStringLiteral("&Getting Support"), "How to Get Support");
  AboutVelmoAddress1 = MakeAction(Help1, "AboutVelmoAddress1", QStringLiteral("&About Velmo Address..."),
                                  "Show the Version of Velmo Address");
  Help1->addAction(Contents1);
  Help1->addAction(SearchforHelpOn1);
  Help1->addAction(Usinghelp1);
  Help1->addAction(PrintingOverview1);
  Help1->addSeparator();
  Help1->addAction(FrequentlyAskedQuestions1);
  Help1->addAction(GettingSupport1);
  Help1->addSeparator();
  Help1->addAction(AboutVelmoAddress1);
  bar->addMenu(Help1);

  // Which items are enabled is worked out as a menu opens, not at each change of the windows, so
  // code that opens or closes a window need not touch the menus.
  connect(File2, &QMenu::aboutToShow, this, &TMainForm::File2Click);
  connect(Window1, &QMenu::aboutToShow, this, &TMainForm::RefreshWindowMenu);
  connect(Options1, &QMenu::aboutToShow, this, &TMainForm::EnableBuiltCommands);
  connect(New2, &QAction::triggered, this, &TMainForm::New2Click);
  connect(DiaryNew, &QAction::triggered, this, &TMainForm::DiaryNewClick);
  connect(Open2, &QAction::triggered, this, &TMainForm::Open2Click);
  connect(DiaryOpen, &QAction::triggered, this, &TMainForm::DiaryOpenClick);
  connect(Close1, &QAction::triggered, this, &TMainForm::Close1Click);
  // Queued, so that the menu is gone from the screen before the close asks or reports anything.
  connect(Exit2, &QAction::triggered, this, &TMainForm::Exit2Click, Qt::QueuedConnection);
  connect(ChangeFont1, &QAction::triggered, this, &TMainForm::ChangeFont1Click);
  connect(PageSetup, &QAction::triggered, this, &TMainForm::PageSetupClick);
  // These two go to free functions through lambdas. Passing this as context ends the connections
  // with the form, and HasHandler counts them like any other, so EnableBuiltCommands keeps both
  // items enabled.
  connect(ConfigureModem1, &QAction::triggered, this, [] { ShowModemConfiguration(); });
  connect(General1, &QAction::triggered, this, [] { ShowOptionsDialog(opGeneral); });
  connect(Cascade1, &QAction::triggered, this, &TMainForm::Cascade1Click);
  connect(Tile1, &QAction::triggered, this, &TMainForm::Tile1Click);
  connect(ArrangeIcons1, &QAction::triggered, this, &TMainForm::ArrangeIcons1Click);
  connect(CloseAll1, &QAction::triggered, this, &TMainForm::CloseAll1Click);
  connect(Contents1, &QAction::triggered, this, &TMainForm::Contents1Click);
  connect(SearchforHelpOn1, &QAction::triggered, this, &TMainForm::SearchforHelpOn1Click);
  connect(Usinghelp1, &QAction::triggered, this, &TMainForm::Usinghelp1Click);
  connect(PrintingOverview1, &QAction::triggered, this, &TMainForm::PrintingOverview1Click);
  connect(FrequentlyAskedQuestions1, &QAction::triggered, this, &TMainForm::FrequentlyAskedQuestions1Click);
  connect(GettingSupport1, &QAction::triggered, this, &TMainForm::GettingSupport1Click);
  connect(AboutVelmoAddress1, &QAction::triggered, this, &TMainForm::AboutVelmoAddress1Click);
}

void TMainForm::CreateToolBar() {
  Panel2 = new QFrame(centralWidget());
  Panel2->setObjectName(QStringLiteral("Panel2"));
  static_cast<QFrame*>(Panel2)->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setFixedHeight(kPanelHeight);
  auto* row = new QHBoxLayout(Panel2);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);

  // Passes the hint on unchanged, so unlike with MakeAction the caller writes the closing bar.
  auto makeButton = [](QWidget* parent, const char* name, QStyle::StandardPixmap icon, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(16, 16));
    ApplyHint(b, hint);
    return b;
  };

  MainToolBar = new QWidget(Panel2);
  MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
  auto* mainRow = new QHBoxLayout(MainToolBar);
  mainRow->setContentsMargins(0, 0, 6, 0);
  mainRow->setSpacing(1);
  NewBtn = makeButton(MainToolBar, "NewBtn", QStyle::SP_FileIcon, "Create Address Book|");
  OpenBtn = makeButton(MainToolBar, "OpenBtn", QStyle::SP_DialogOpenButton, "Open Address Book|");
  mainRow->addWidget(NewBtn);
  mainRow->addWidget(OpenBtn);
  row->addWidget(MainToolBar);
  connect(NewBtn, &QToolButton::clicked, this, &TMainForm::New2Click);
  connect(OpenBtn, &QToolButton::clicked, this, &TMainForm::Open2Click);

  OthersToolBar = new QWidget(Panel2);
  OthersToolBar->setObjectName(QStringLiteral("OthersToolBar"));
  auto* othersRow = new QHBoxLayout(OthersToolBar);
  othersRow->setContentsMargins(0, 0, 0, 0);
  ToolbarPages = new QStackedWidget(OthersToolBar);
  ToolbarPages->setObjectName(QStringLiteral("ToolbarPages"));
  othersRow->addWidget(ToolbarPages);
  row->addWidget(OthersToolBar, 1);

  // The order is fixed: an index here is the page number that PageOfActiveChild gets by casting a
  // TChildKind, with 0 for no child at all.
  const char* names[6] = {"MainTools", "BookTools", "CalendarTools", "DiaryTools", "PreviewTools", "DesignerTools"};
  for (int i = 0; i < 6; ++i) ToolbarPage[static_cast<std::size_t>(i)] = MakePage(ToolbarPages, names[i]);
  HelpBtn3 = makeButton(ToolbarPage[0], "HelpBtn3", QStyle::SP_TitleBarContextHelpButton, "Context Help|");
  static_cast<QHBoxLayout*>(ToolbarPage[0]->layout())->addWidget(HelpBtn3);
  // The hook runs before the stretches are added, so the buttons it appends stay packed at the
  // left. Anything appended to a page after its stretch would stand at the right end.
  if (MainFormHooks().CreateToolButtons) MainFormHooks().CreateToolButtons(*this);
  for (QWidget* page : ToolbarPage) static_cast<QHBoxLayout*>(page->layout())->addStretch(1);
  CreatePreviewToolbar(*this);
  // Connected after the pages are in place, because adding the first page to an empty stack
  // already emits currentChanged, and Changed uses StatusBarPages, which CreateStatusBar has yet
  // to make.
  connect(ToolbarPages, &QStackedWidget::currentChanged, this, &TMainForm::Changed);
}

void TMainForm::CreateStatusBar() {
  StatusBar = new QWidget(centralWidget());
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setFixedHeight(kStatusHeight);
  auto* row = new QHBoxLayout(StatusBar);
  // The panels reach the window's bottom edge: no strip shows below them.
  row->setContentsMargins(1, 1, 1, 0);
  StatusBarPages = new QStackedWidget(StatusBar);
  StatusBarPages->setObjectName(QStringLiteral("StatusBarPages"));
  row->addWidget(StatusBarPages);

  // The first six match the tool-bar pages index for index, so one number selects both. Pages 6
  // and 7, for progress and hints, have no tool-bar page and are shown over the others for a time.
  const char* names[8] = {"MainStatus",    "BookStatus",     "CalendarStatus", "DiaryStatus",
                          "PreviewStatus", "DesignerStatus", "Progress",       "HintStatus"};
  for (int i = 0; i < 8; ++i) StatusPage[static_cast<std::size_t>(i)] = MakePage(StatusBarPages, names[i]);
  // A width of 0 means that the panel takes the space left over. On page 1 the panels of 90 and
  // 100 stand at the left, Status_info stretches, and the three panels of 22 are pushed to the
  // right edge.
  auto add = [this](int page, const char* name, int width, const QString& text = QString()) {
    auto* panel = new TStatusPanel(name, StatusPage[static_cast<std::size_t>(page)]);
    panel->setText(text);
    auto* layout = static_cast<QHBoxLayout*>(StatusPage[static_cast<std::size_t>(page)]->layout());
    if (width > 0) {
      // At least the given width; a longer text ("100000 of 200000") widens the panel.
      panel->setMinimumWidth(width);
      panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
      layout->addWidget(panel);
    } else {
      layout->addWidget(panel, 1);
    }
    return panel;
  };
  auto picture = [](TStatusPanel* panel, char kind, const char* hint) {
    // Pins the panel to the width given to add, such as 22, where the Minimum policy would let it
    // grow. A panel made with width 0 would be fixed at no width at all, so pictures need a
    // positive one.
    panel->setFixedWidth(panel->minimumWidth());
    panel->setPixmap(IndicatorPicture(kind));
    panel->setAlignment(Qt::AlignCenter);
    ApplyHint(panel, std::string(hint) + "|");
    // Indicators start hidden, since no entry is shown and nothing is modified yet.
    panel->hide();
  };

  Main_Info = add(0, "Main_Info", 0);

  Status_Number = add(1, "Status_Number", 90, QStringLiteral("0 of 0"));
  Status_Number->setAlignment(Qt::AlignCenter);
  Status_Filter = add(1, "Status_Filter", 100, QStringLiteral("All Entries"));
  Status_Filter->setAlignment(Qt::AlignCenter);
  Status_info = add(1, "Status_info", 0);
  TrayNote = add(1, "TrayNote", 22);
  picture(TrayNote, 'n', "Entry has Notes");
  TrayCal = add(1, "TrayCal", 22);
  picture(TrayCal, 'c', "Entry has Reminders");
  TrayDirty = add(1, "TrayDirty", 22);
  picture(TrayDirty, 'd', "Address Book has been Modified");

  DayNumberEvents = add(2, "DayNumberEvents", 0);

  DiaryDirtyIcon = add(3, "DiaryDirtyIcon", 22);
  picture(DiaryDirtyIcon, 'd', "Diary has been Modified");
  // This page has no stretching panel, so a stretch keeps the icon at the left.
  static_cast<QHBoxLayout*>(StatusPage[3]->layout())->addStretch(1);

  Panel10 = add(4, "Panel10", 120);
  Panel10->setAlignment(Qt::AlignCenter);
  Panel9 = add(4, "Panel9", 90);
  Panel9->setAlignment(Qt::AlignCenter);
  Panel8 = add(4, "Panel8", 0);

  SelectionStats = add(5, "SelectionStats", 0);
  PaperTemplate = add(5, "PaperTemplate", 120);
  PaperType = add(5, "PaperType", 150);

  Progress1 = add(6, "Progress1", 0);
  HintPanel = add(7, "HintPanel", 0);
}

void TMainForm::FormCreate() {
  Shown = false;
  TIniFile& ini = OpenProgramIni();
  // The order counts: the configuration files are moved before settings are read, and Options() is
  // used only after LoadSettings has filled it.
  MoveConfigFilesOnFirstRun(ini);
  LoadSettings(ini);
  // findChild gives null for a name that no child has, so any of the three links may arrive as
  // null when nobody created them.
  UpdateReportLinkHints(findChild<QObject*>(QStringLiteral("PrintLink1")),
                        findChild<QObject*>(QStringLiteral("PrintLink2")),
                        findChild<QObject*>(QStringLiteral("PrintLink3")), Options().ReportLinks);
  SetShowHint(Options().Tooltips);

  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE8));
  tips.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(tips);

  SetApplicationHelpFile(ProgramHelpFile());
  WriteExecPath();
  RegisterFileType();
  ReadVersionInfo();
  if (MainFormHooks().LoadProgramLists) MainFormHooks().LoadProgramLists();
  // Has to follow ReadVersionInfo, as the text is built from VersionText.
  Main_Info->setText(FromAnsi(FmtLoadStr(kStrProgramVersion, {VersionText()})));

  TFormPlacement placement = RestoreFormPlacement(ini, "Main Window", 50, 50, 584, 562);
  placement.State = 0;  // the state follows when the window is first shown
  ApplyFormPlacement(*this, placement);
  const TFontSettings font = LoadFont(ini, "Font");
  setFont(FontFromSettings(font));
  // A QFont carries no colour, so the colour is kept beside it and joined to the font again when
  // FormCloseQuery saves the settings.
  fontColour_ = FontColourFromSettings(font);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A show event comes each time the window is shown. The property covers the time between queuing
  // FormShow and its run, when Shown is still false, so the start-up work is queued only once.
  if (!Shown && !property("qdxShowQueued").toBool()) {
    setProperty("qdxShowQueued", true);
    // The first show's work (files opened, messages) runs from the event loop, over the shown
    // window.
    QTimer::singleShot(0, this, &TMainForm::FormShow);
  }
}

void TMainForm::FormShow() {
  if (Shown) return;
  // Set before any file is opened: a message about a file runs its own event loop, and a second
  // call arriving there has to leave at once.
  Shown = true;
  EnableBuiltCommands();
  // The splash stays in front of the main window until the files of the last run are open, or
  // until a message about one of them shows (the message dialog hides it).
  if (SplashForm) SplashForm->raise();
  SetToolbarPage(0);
  // Called directly because SetToolbarPage(0) does nothing when page 0 is already current, and
  // then no signal would set the status page.
  Changed(0);
  TIniFile& ini = ProgramIni();
  // Reads back what FormCloseQuery wrote: a count and names under the keys 1 to that count. With a
  // count of 2, the keys "1" and "2" of "Files" are tried; an empty name is skipped, and a file
  // that fails to open does not stop the rest.
  const long books = ini.ReadInteger("Opened", "Open Books", 0);
  for (long n = 1; n <= books; ++n) {
    const std::string name = ini.ReadString("Files", IntToStr(static_cast<int>(n)), "");
    if (!name.empty()) OpenBookWindow(name, true, false);
  }
  const long diaries = ini.ReadInteger("Opened", "Open Diary", 0);
  for (long n = 1; n <= diaries; ++n) {
    const std::string name = ini.ReadString("Diary", IntToStr(static_cast<int>(n)), "");
    if (!name.empty()) OpenDiaryWindow(name, true, false);
  }
  // A file that the lists above have already opened is only brought to the front by
  // OpenFileWindow.
  if (!CommandLineFile.empty()) OpenBookWindow(CommandLineFile, true, false);
  SplashForm.reset();
  ActivateLastActiveWindow();
  // FormCreate set the state to 0 when it placed the window, so the saved state is read again
  // here. Applying it after the files are open leaves the restored position and size as the
  // window's normal ones.
  switch (ini.ReadInteger("Main Window", "State", kStateNormal)) {
    case kStateMaximised: showMaximized(); break;
    case kStateMinimised: showMinimized(); break;
    default: break;
  }
  // Requests that came in earlier were held back because Shown was still false.
  ProcessOpenRequests();
}

// ---------------------------------------------------------------------------------------------
// Files

IMdiChild* TMainForm::OpenBookWindow(const std::string& fileName, bool mustExist, bool readOnly) {
  return OpenFileWindow(TChildKind::Book, fileName, mustExist, readOnly);
}

IMdiChild* TMainForm::OpenDiaryWindow(const std::string& fileName, bool mustExist, bool readOnly) {
  return OpenFileWindow(TChildKind::Diary, fileName, mustExist, readOnly);
}

// mustExist tells opening an existing file from creating a new one. A null answer does not always
// mean failure: it is also given when the file was already open and its window was activated. A
// missing file, a refused replacement, a failed creation and a kind without a creator give null
// too.
IMdiChild* TMainForm::OpenFileWindow(TChildKind kind, const std::string& fileName, bool mustExist, bool readOnly) {
  const bool book = kind == TChildKind::Book;
  const std::string name = NormaliseFileName(fileName);
  const std::string shown = ToAnsi(FromNativePath(name));
  if (mustExist) {
    if (!FileExists(name)) {
      // Several callers hold a busy cursor at this point, so the normal one is put back before the
      // message waits for an answer.
      UI().SetScreenCursor(crDefault);
      ShowMessageDlg(kHeadingAccessError, FmtLoadStr(book ? kStrBookNotFound : kStrDiaryNotFound, {shown}), mkError,
                     bsOK);
      return nullptr;
    }
    // Opening a file twice simply brings its window forward, without a message. Creating one is
    // different: the new file would replace the one being edited, so the branch below refuses and
    // says why.
    if (ActivateOpenWindow(name)) return nullptr;
  } else if (ActivateOpenWindow(name)) {
    UI().SetScreenCursor(crDefault);
    ShowMessageDlg(kHeadingRequestDenied, FmtLoadStr(kStrFileOpenElsewhere, {shown}), mkError, bsOK);
    return nullptr;
  }
  IMdiChild* child = nullptr;
  // The creator may be empty when no window class is registered for the kind, in which case no
  // window is made.
  if (const TChildCreator& create = TChildFactory::Creator(kind)) {
    try {
      // An exception from reading the file is turned into a message here, so it never travels up
      // into Qt's event loop, which does not support exceptions passing through it.
      child = create(name, mustExist, readOnly);
    } catch (const std::exception& e) {
      UI().SetScreenCursor(crDefault);
      ShowMessageDlg(kHeadingAccessError, shown + "\n\n" + e.what(), mkError, bsOK);
      child = nullptr;
    }
    if (child) AddMdiChild(child);
  }
  // The type given here is what MRUClick later uses to choose between a book and a diary.
  UpdateMRU(name, book ? "ADR" : "VDY", false);
  return child;
}

// Brings forward every window showing the file and tells whether there was one. The loop has no
// early exit, so with several matches the last one visited ends in front. Activation changes the
// stacking order, but MdiChildren returned a copy, so the loop is not disturbed.
bool TMainForm::ActivateOpenWindow(const std::string& fileName) {
  const std::string name = NormaliseFileName(fileName);
  bool found = false;
  for (IMdiChild* child : MdiChildren()) {
    if (!IsFileWindow(child)) continue;
    // A second name of the same file (a link) finds the window too.
    const std::string open = child->ChildFileName();
    // Names are compared as text first; SameFile is asked only when they differ.
    if (NormaliseFileName(open) != name && !SameFile(open, name)) continue;
    ActivateChild(*child);
    found = true;
  }
  return found;
}

// Answers true only when neither a preview nor a designer was open on entry. Otherwise it asks
// them to close and answers false even if they do, so the command that called it stops this time
// and has to be given again.
bool TMainForm::CloseBlockingWindows() {
  if (!PreviewOpen && !DesignerOpen) return true;
  for (IMdiChild* child : MdiChildren()) {
    const TChildKind kind = child->ChildKind();
    if (kind != TChildKind::Preview && kind != TChildKind::Designer) continue;
    if (TMdiChildWindow* sub = TMdiChildWindow::Of(*child)) sub->close();
  }
  return false;
}

void TMainForm::OpenFileRequest(const std::string& fileName) {
  if (isMinimized())
    showNormal();
  else {
    raise();
    activateWindow();
  }
  // An empty name only asks for the window to come to the front.
  if (fileName.empty()) return;
  // The name is queued because a request can arrive while a dialog is open. The zero timer tries
  // it as soon as the event loop runs, and if the moment is wrong Timer1 tries again on its ticks.
  openRequests_.push_back(fileName);
  QTimer::singleShot(0, this, &TMainForm::ProcessOpenRequests);
}

// True when no dialog, delay or nested event loop is running. The main loop counts as level 1 and
// a loop started inside it as 2; level 0, before the main loop starts, passes as well.
bool TMainForm::AtTopLevel() const {
  return ModalDepth() == 0 && !DelayInProgress() && QThread::currentThread()->loopLevel() <= 1;
}

void TMainForm::ProcessOpenRequests() {
  if (!Shown || exiting_ || MainClosing || processingRequests_ || !AtTopLevel()) return;
  // Guards against re-entry: a message shown while a file opens runs an event loop in which Timer1
  // calls this method again.
  processingRequests_ = true;
  while (!openRequests_.empty() && !exiting_) {
    // The name is copied and taken off the queue before the file is opened, so a file that fails
    // is reported once and not tried again on the next tick.
    const std::string name = openRequests_.front();
    openRequests_.pop_front();
    TBusyCursor busy;
    OpenBookWindow(name, true, false);
  }
  processingRequests_ = false;
}

// ---------------------------------------------------------------------------------------------
// Children

QMdiSubWindow* TMainForm::AddMdiChild(IMdiChild* child) {
  if (!child || !child->ChildWidget()) return nullptr;
  auto* sub = new TMdiChildWindow(*child);
  ClientArea->addSubWindow(sub);
  sub->show();
  // Activation makes the area emit subWindowActivated, so ChildActivated merges the new window's
  // menus and selects its tool-bar page; nothing else needs doing here.
  ClientArea->setActiveSubWindow(sub);
  return sub;
}

// Lists the open children from front to back. Qt's stacking order has the topmost window last, so
// it is walked backwards: A below B below C comes out as C, B, A. The result is a separate list,
// so callers may activate or close windows while going through it.
std::vector<IMdiChild*> TMainForm::MdiChildren() const {
  std::vector<IMdiChild*> children;
  const QList<QMdiSubWindow*> subs = ClientArea->subWindowList(QMdiArea::StackingOrder);
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if (TMdiChildWindow* sub = SubOf(*it)) children.push_back(sub->Child());
  return children;
}

IMdiChild* TMainForm::ActiveMdiChild() const {
  TMdiChildWindow* sub = SubOf(ClientArea->currentSubWindow());
  return sub ? sub->Child() : nullptr;
}

// Keeps naming the last active book or diary while a calendar, preview or designer is in front.
// Answers null once that window is closed or deleted, without falling back to another file window.
IMdiChild* TMainForm::LastActiveFileWindow() const {
  TMdiChildWindow* sub = lastActive_.data();
  return sub && !sub->IsClosed() ? sub->Child() : nullptr;
}

// Qt also calls this with null. If no current sub-window is left, the main page returns; if one
// remains, as when a dialog takes the activation, the page stays as it is. The child is told last,
// when its menus and tool-bar page are already in place.
void TMainForm::ChildActivated(QMdiSubWindow* window) {
  TMdiChildWindow* sub = SubOf(window);
  MergeChildMenus();
  if (sub) {
    if (IsFileWindow(sub->Child())) lastActive_ = sub;
    SetToolbarPage(PageOfActiveChild());
    sub->Child()->ChildActivated();
  } else if (!ClientArea->currentSubWindow()) {
    SetToolbarPage(0);
  }
}

void TMainForm::MergeChildMenus() {
  // The current sub-window, not the activated one: while another top-level window (a dialog)
  // is active the area reports no active child, but its menus stay in the bar.
  IMdiChild* active = ActiveMdiChild();
  const QList<QMenu*> childMenus = active ? active->ChildMenus() : QList<QMenu*>();
  ShowMenus(menuBar(), MergedMenus({File2, Options1}, {Window1, Help1}, childMenus));
  std::vector<QWidget*> widgets;
  for (IMdiChild* child : MdiChildren()) widgets.push_back(child->ChildWidget());
  ApplyMenuMnemonics(menuBar(), childMenus, widgets, active ? active->ChildWidget() : nullptr);
}

// Counterpart of the "Active" entry written by FormCloseQuery. Each child is given the title and
// decides for itself whether it is meant; with an empty entry the window opened last keeps the
// front.
void TMainForm::ActivateLastActiveWindow() {
  const std::string title = ProgramIni().ReadString("Opened", "Active", "");
  if (title.empty()) return;
  for (IMdiChild* child : MdiChildren()) child->ActivateIfFileMessage(title);
}

// ---------------------------------------------------------------------------------------------
// Status bar and tool bar

void TMainForm::DisplayHint(const QString& hint) {
  if (!hint.isEmpty()) {
    HintPanel->setText(QLatin1Char(' ') + hint);
    StatusBarPages->setCurrentIndex(7);
  } else {
    // With no hint left, the status page with the tool bar's own index returns: page 3 of the tool
    // bar brings back page 3 of the status bar.
    StatusBarPages->setCurrentIndex(ToolbarPages->currentIndex());
  }
}

void TMainForm::SetToolbarPage(int page) {
  // Numbers outside 0 to 5 fall back to the main page, so a child kind without a page of its own
  // does no harm.
  if (page < 0 || page > 5) page = 0;
  // A change of page brings the status page along (Changed); an unchanged page leaves the
  // progress or hint page that may be showing.
  if (ToolbarPages->currentIndex() != page) ToolbarPages->setCurrentIndex(page);
}

// The value of TChildKind is used directly as a page number, so its order must agree with the page
// names in CreateToolBar and CreateStatusBar.
int TMainForm::PageOfActiveChild() const {
  const IMdiChild* child = ActiveMdiChild();
  return child ? static_cast<int>(child->ChildKind()) : 0;
}

void TMainForm::Changed(int page) { StatusBarPages->setCurrentIndex(page); }

void TMainForm::SetShowHint(bool on) { toolTipGate_->on = on; }

bool TMainForm::ShowHint() const { return toolTipGate_->on; }

void TMainForm::ShowProgressText(const QString& text) {
  Progress1->setText(text);
  StatusBarPages->setCurrentIndex(6);
  // repaint draws at once, where update would wait for the event loop, which long-running work
  // does not get back to in the meantime.
  StatusBar->repaint();
}

void TMainForm::RestoreStatusPage() {
  StatusBarPages->setCurrentIndex(ToolbarPages->currentIndex());
  StatusBar->repaint();
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // Qt sends this event when the pointer moves over a widget or menu item with a status tip, and
    // sends an empty tip when it leaves. It is handled here because the window uses its own
    // StatusBar widget, not a QStatusBar.
    DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TMainForm::Exit2Click() { close(); }

// Asks for a file name and opens or creates that file. The open flag picks the title, filter and
// dialog, and then serves as mustExist in OpenFileWindow. Cancelling returns before the data
// directory is stored or any window is touched.
void TMainForm::ChooseAndOpen(TChildKind kind, bool open) {
  const bool book = kind == TChildKind::Book;
  TIniFile& ini = ProgramIni();
  TFileDialogRequest request;
  request.title = FromAnsi(
      LoadStr(book ? (open ? kStrOpenBookTitle : kStrNewBookTitle) : (open ? kStrOpenDiaryTitle : kStrNewDiaryTitle)));
  request.filter =
      QLatin1String(book ? (open ? kBookFilter : kNewBookFilter) : (open ? kDiaryFilter : kNewDiaryFilter));
  request.defaultExt = QLatin1String(book ? "ADR" : "VDY");
  request.initialDir = FromNativePath(ReadDirectorySetting(ini, "File Management", "Data Directory"));
  request.pathMustExist = true;
  std::string name;
  bool readOnly = false;
  if (open) {
    request.showReadOnly = true;
    request.fileMustExist = true;
    const auto choice = FileDialogs().OpenFile(request);
    if (!choice) return;
    name = ToNativePath(choice->path);
    readOnly = choice->readOnly;
  } else {
    request.fileMustExist = false;
    // The dialog itself asks before an existing file is replaced; a file that is open in a window
    // is refused afterwards by OpenFileWindow.
    request.overwritePrompt = true;
    request.refuseReadOnly = true;
    const auto choice = FileDialogs().SaveFile(request);
    if (!choice) return;
    name = ToNativePath(*choice);
  }
  // Stored before the file is opened, so the next dialog starts from this choice even if opening
  // fails.
  WriteDirectorySetting(ini, "File Management", "Data Directory", name);
  TBusyCursor busy;
  if (book)
    OpenBookWindow(name, open, readOnly);
  else
    OpenDiaryWindow(name, open, readOnly);
}

void TMainForm::New2Click() { ChooseAndOpen(TChildKind::Book, false); }
void TMainForm::DiaryNewClick() { ChooseAndOpen(TChildKind::Diary, false); }
void TMainForm::Open2Click() { ChooseAndOpen(TChildKind::Book, true); }
void TMainForm::DiaryOpenClick() { ChooseAndOpen(TChildKind::Diary, true); }

void TMainForm::Close1Click() {
  if (QMdiSubWindow* sub = ClientArea->currentSubWindow()) sub->close();
}

void TMainForm::MRUClick(int tag) {
  if (tag < 0 || tag >= kMRUCount) return;
  // A copy, not a reference: opening the file calls UpdateMRU, which may reorder the list while
  // the name and type are still needed.
  const TMRUItem item = MRUList()[static_cast<std::size_t>(tag)];
  if (item.Name.empty()) return;
  TBusyCursor busy;
  if (item.Type == "ADR")
    OpenBookWindow(item.Name, true, false);
  else
    OpenDiaryWindow(item.Name, true, false);
}

void TMainForm::File2Click() {
  RefreshMRUMenu(MRUSEP, File2);
  Close1->setEnabled(!MdiChildren().empty());
  EnableBuiltCommands();
}

void TMainForm::EnableBuiltCommands() {
  // TCommandAction has no Q_OBJECT macro, so qobject_cast could not tell it from a plain QAction;
  // dynamic_cast can.
  for (QAction* a : {General1, ConfigureModem1})
    if (auto* command = dynamic_cast<TCommandAction*>(a)) command->setEnabled(command->HasHandler());
  PageSetup->setEnabled(static_cast<bool>(PrintCommands().OpenPageDesigner));
  // Neither asks for a file name when there is no window to open it in.
  const bool diaries = static_cast<bool>(TChildFactory::Creator(TChildKind::Diary));
  DiaryNew->setEnabled(diaries);
  DiaryOpen->setEnabled(diaries);
}

void TMainForm::ChangeFont1Click() {
  const auto chosen = FontDialog().ChooseFont(font(), QString());
  if (!chosen) return;
  TBusyCursor busy;
  // Becomes the program's screen font. Books, calendars and diaries receive it below, while
  // preview and designer windows keep their own. FormCloseQuery writes it to the settings.
  setFont(*chosen);
  for (IMdiChild* child : MdiChildren()) {
    const TChildKind kind = child->ChildKind();
    if (kind == TChildKind::Book || kind == TChildKind::Calendar || kind == TChildKind::Diary)
      child->ApplyScreenFont(*chosen);
  }
}

void TMainForm::Cascade1Click() { ClientArea->cascadeSubWindows(); }
void TMainForm::Tile1Click() { ClientArea->tileSubWindows(); }

void TMainForm::ArrangeIcons1Click() {
  // Minimised windows in a row along the bottom edge of the client area, in window order.
  int x = 0;
  const int bottom = ClientArea->viewport()->height();
  for (QMdiSubWindow* sub : ClientArea->subWindowList(QMdiArea::CreationOrder)) {
    if (!SubOf(sub) || !sub->isMinimized()) continue;
    // In an area 600 high, two minimised windows of 160 by 30 go to (0, 570) and (160, 570).
    sub->move(x, bottom - sub->height());
    x += sub->width();
  }
}

// Each window is asked in turn through its ordinary close; one that refuses stays open, and the
// remaining ones are still asked.
void TMainForm::CloseAll1Click() {
  for (IMdiChild* child : MdiChildren())
    if (TMdiChildWindow* sub = TMdiChildWindow::Of(*child)) sub->close();
}

// Drops the window items of the previous opening and builds them anew in creation order, so a
// window keeps its place in the list when the stacking changes. The separator is added only ahead
// of the first window, so an empty list leaves no stray line.
void TMainForm::RefreshWindowMenu() {
  for (QAction* a : windowItems_) {
    Window1->removeAction(a);
    a->deleteLater();
  }
  windowItems_.clear();
  const QList<QMdiSubWindow*> subs = ClientArea->subWindowList(QMdiArea::CreationOrder);
  int n = 0;
  for (QMdiSubWindow* window : subs) {
    TMdiChildWindow* sub = SubOf(window);
    if (!sub) continue;
    if (n == 0) windowItems_.push_back(Window1->addSeparator());
    ++n;
    QString title = sub->windowTitle();
    // A menu takes a single ampersand as the mark of a shortcut letter, so "Smith & Co" has to be
    // passed as "Smith && Co" to show correctly.
    title.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The number is filled in before the title, so a percent sign followed by a digit in a title
    // is not taken for a placeholder.
    QAction* item = Window1->addAction(QStringLiteral("&%1 %2").arg(n).arg(title));
    item->setCheckable(true);
    item->setChecked(window == ClientArea->currentSubWindow());
    // The item lives until the menu is next built, by which time its window may be gone; the
    // guarded pointer and the IsClosed test turn such a click into nothing.
    QPointer<TMdiChildWindow> target = sub;
    connect(item, &QAction::triggered, this, [target] {
      if (target && !target->IsClosed()) ActivateChild(*target->Child());
    });
    windowItems_.push_back(item);
  }
  CloseAll1->setEnabled(n > 0);
}

void TMainForm::Contents1Click() { ShowHelpTopic(0); }

void TMainForm::SearchforHelpOn1Click() {
  // The contents page carries the index of topics.
  ShowHelpTopic(0);
}

void TMainForm::Usinghelp1Click() {
  SetApplicationHelpFile("WINHELP.HLP");
  ShowHelpContext(0);
}

void TMainForm::PrintingOverview1Click() {
  SetApplicationHelpFile("QUILLCAL.HLP");
  ShowHelpContext(0);
}

void TMainForm::FrequentlyAskedQuestions1Click() { ShowHelpTopic(2001); }
void TMainForm::GettingSupport1Click() { ShowHelpTopic(2000); }

void TMainForm::HelpBtnClick() { KVHHelp1->Execute(); }

void TMainForm::AboutVelmoAddress1Click() {
  const std::unique_ptr<TAboutBox> box = std::make_unique<TAboutBox>(this);
  ExecModal(*box, TModalPlacement::AsPlaced);
}

void TMainForm::RequestClose() {
  // The wish is recorded first. If a dialog or nested loop is running, the flag stays set and
  // Timer1Timer carries out the close later; otherwise it is cleared and the window closes at
  // once.
  closeRequested_ = true;
  if (AtTopLevel() && !exiting_) {
    closeRequested_ = false;
    close();
  }
}

// ---------------------------------------------------------------------------------------------
// Timer

void TMainForm::Timer1Timer() {
  // The calls below may show a message, whose event loop keeps the timer firing; a tick arriving
  // inside another one is dropped.
  if (inTimer_) return;
  inTimer_ = true;
  // Corrects the tool-bar page if it no longer fits the active child, within about a quarter of a
  // second. An unchanged page causes no work and leaves a hint or progress text standing.
  if (Shown && !exiting_) SetToolbarPage(PageOfActiveChild());
  ProcessOpenRequests();
  if (closeRequested_ && !exiting_ && AtTopLevel()) {
    closeRequested_ = false;
    // Released before close(), because a refused close leaves the window running and the timer has
    // to go on working. Nothing of this object is used after the call.
    inTimer_ = false;
    close();
    return;
  }
  if (MainFormHooks().TimerTick) MainFormHooks().TimerTick();
  inTimer_ = false;
}

// ---------------------------------------------------------------------------------------------
// Exit

void TMainForm::closeEvent(QCloseEvent* event) {
  // While Exit is at work, a second close event is turned away, so the session is not saved twice
  // and the children are not closed twice.
  if (exiting_ || !Exit()) {
    event->ignore();
    return;
  }
  event->accept();
  if (Closed) Closed();
}

// Closes the program in steps: every child is asked, then previews and designers must be gone,
// then the session is saved and the files are closed. A refusal in the first two steps leaves
// settings and exiting_ untouched. Answers false if a file window would not close.
bool TMainForm::Exit() {
  // Every window answers first; nothing changes before all agree.
  for (IMdiChild* child : MdiChildren())
    if (!child->CloseQuery()) return false;
  if (!CloseBlockingWindows()) return false;

  // From here until it is cleared, the timer, queued files and further close requests all hold
  // back.
  exiting_ = true;
  if (MainFormHooks().ClosePhaseStarted) MainFormHooks().ClosePhaseStarted();
  FormCloseQuery();
  const bool closed = FormClose();
  exiting_ = false;
  // FormCloseQuery stopped the timer, so it has to run again when a file window stays open and the
  // program carries on.
  if (!closed) Timer1->start();
  return closed;
}

// Used by both closing steps, and does nothing when no calendar is open. The window was already
// asked in Exit, so it is closed through CloseAnswered.
void TMainForm::CloseCalendarWindow() {
  if (!CalendarOpen) return;
  for (IMdiChild* child : MdiChildren())
    if (child->ChildKind() == TChildKind::Calendar)
      if (TMdiChildWindow* sub = TMdiChildWindow::Of(*child)) sub->CloseAnswered();
}

// Asks nothing, despite its name: the questions are over, and this step saves the session. It
// closes the calendar, stops the timer and writes the open files, font, placements and options.
void TMainForm::FormCloseQuery() {
  CloseCalendarWindow();
  TBusyCursor busy;
  Timer1->stop();

  TIniFile& ini = ProgramIni();
  // The old lists are erased because fewer files may be open now: after three books and then one,
  // the keys 2 and 3 would otherwise stay in the section.
  bool ok = ini.EraseSection("Files");
  // The call stands before "&& ok" here and below, so an earlier failure never skips a later
  // write; ok only remembers that something went wrong.
  ok = ini.EraseSection("Diary") && ok;

  const std::vector<IMdiChild*> children = MdiChildren();
  // The title of the last active file window is stored, and the entry is emptied when no file
  // window is open. If file windows exist but none is on record as last active, the previous entry
  // is left alone.
  if (children.empty()) {
    ok = ini.WriteString("Opened", "Active", "") && ok;
  } else if (IMdiChild* last = LastActiveFileWindow()) {
    ok = ini.WriteString("Opened", "Active", last->ChildFileTitle()) && ok;
  } else {
    bool anyFileWindow = false;
    for (IMdiChild* child : children) anyFileWindow = anyFileWindow || IsFileWindow(child);
    if (!anyFileWindow) ok = ini.WriteString("Opened", "Active", "") && ok;
  }

  // Books and diaries are numbered separately from 1, in front-to-back order. The two counts
  // written after the loop tell FormShow how many keys to read.
  int books = 0;
  int diaries = 0;
  for (IMdiChild* child : children) {
    if (child->ChildKind() == TChildKind::Book)
      ok = ini.WriteString("Files", IntToStr(++books), child->ChildFileName()) && ok;
    else if (child->ChildKind() == TChildKind::Diary)
      ok = ini.WriteString("Diary", IntToStr(++diaries), child->ChildFileName()) && ok;
  }
  ok = ini.WriteInteger("Opened", "Open Books", books) && ok;
  ok = ini.WriteInteger("Opened", "Open Diary", diaries) && ok;

  ok = SaveFont(ini, "Font", FontSettingsOf(font(), fontColour_)) && ok;
  if (QWidget* alarm = MainFormHooks().AlarmWindow.data())
    ok = SaveFormPlacement(ini, "Alarm", FormPlacementOf(*alarm)) && ok;
  ok = SaveFormPlacement(ini, "Main Window", FormPlacementOf(*this)) && ok;

  ok = SaveSettings(ini) && ok;
  if (MainFormHooks().ReleaseProgramLists) MainFormHooks().ReleaseProgramLists();
  UI().SetScreenCursor(crDefault);
  // All failures lead to one message at the end, shown after the busy cursor is gone. A write
  // error does not stop the exit, as nothing is returned to Exit.
  if (!ok) ReportFileError(ini.FileName(), "write error");
}

bool TMainForm::FormClose() {
  CloseCalendarWindow();
  // Keeps ProcessOpenRequests from opening a file between the closes; it is reset on the way out,
  // whatever the result.
  MainClosing = true;
  // Stops the main window from repainting for each child that disappears; it must be switched on
  // again below, as the window may stay.
  setUpdatesEnabled(false);
  bool closed = true;
  for (IMdiChild* child : MdiChildren()) {
    if (!IsFileWindow(child)) continue;
    TMdiChildWindow* sub = TMdiChildWindow::Of(*child);
    // A window that does not close makes the answer false, but the others are still closed.
    if (sub && !sub->CloseAnswered()) closed = false;
  }
  // Freed only when every file window has gone, since otherwise the program goes on running.
  if (closed) FreeFindRule();
  MainClosing = false;
  setUpdatesEnabled(true);
  return closed;
}
