// The main window: the MDI frame that holds every book, diary, calendar, print preview and page
// designer window, with the menus, the tool-bar pages, the status-bar pages and the 250 ms
// timer. It opens books and diaries, keeps the recently used files in its File menu, reopens at
// start the books and diaries of the last run and runs the program's exit.
//
// What the child windows use of it: the status panels and tool-bar pages (they write their own
// texts and enable their own buttons), ScreenFont(), CloseBlockingWindows(), OpenBookWindow /
// OpenDiaryWindow / ActivateOpenWindow, AddMdiChild (calendar, preview and designer windows add
// themselves), MdiChildren() in window order, Exit2Click() for their own Exit items, and the
// flags of frame/ProgramFlags.h.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frame/MdiChild.h"
#include "platform/StatusBarHost.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;
class TKVHHelp;
class TMainForm;
class TToolTipGate;

// A status-bar panel: a text or a picture in a sunken frame that reports double clicks.
class TStatusPanel : public QLabel {
  Q_OBJECT

 public:
  TStatusPanel(const char* name, QWidget* parent);

 signals:
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Work of other parts of the program that the main window runs at fixed points of its life.
// Filled before the main window is created; an empty function is skipped.
struct TMainFormHooks {
  std::function<void()> LoadProgramLists;             // creation: load the word-processor list
  std::function<void()> ReleaseProgramLists;          // exit: free the entry clipboard and the word-processor list
  std::function<void()> ClosePhaseStarted;            // exit: every window agreed; clear the alarm list
  std::function<void()> TimerTick;                    // every 250 ms tick (the periodic scans)
  std::function<void(TMainForm&)> CreateToolButtons;  // creation: the buttons of the children's tool-bar pages
  QPointer<QWidget> AlarmWindow;                      // its placement is saved in section "Alarm" at exit
};
TMainFormHooks& MainFormHooks();

// A file name made absolute (against the current directory) and normalised ("." and ".."
// resolved, no doubled "/"), as the windows compare file names: exactly.
std::string NormaliseFileName(const std::string& fileName);

class TMainForm : public QMainWindow, public IStatusBarHost {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- Files
  // Opens (mustExist) or creates a book or diary window on the file; answers the new window or
  // nullptr (missing file, already open, failed load, no window of that kind available).
  IMdiChild* OpenBookWindow(const std::string& fileName, bool mustExist, bool readOnly);
  IMdiChild* OpenDiaryWindow(const std::string& fileName, bool mustExist, bool readOnly);
  // Shows and brings to the front every book or diary window on this file; true when any.
  bool ActivateOpenWindow(const std::string& fileName);
  // Closes an open print preview or page designer and answers false; true when neither is open.
  bool CloseBlockingWindows();
  // A request (second start, linked document) to open a file as a writable address book. It is
  // queued and opened from the top-level event loop: not inside a modal dialog or a wait, not
  // before the first show and not while the program closes. An empty name only brings the
  // program to the front.
  void OpenFileRequest(const std::string& fileName);
  void ProcessOpenRequests();
  // The file named on the command line, opened by the first show.
  std::string CommandLineFile;

  // ---- Children
  // Puts the child into a new sub-window of the MDI area and shows it there.
  QMdiSubWindow* AddMdiChild(IMdiChild* child);
  // The children in window order: the MDI stacking order, front first.
  std::vector<IMdiChild*> MdiChildren() const;
  // The active child (nullptr when none), and the book or diary window activated last.
  IMdiChild* ActiveMdiChild() const;
  IMdiChild* LastActiveFileWindow() const;
  void ActivateLastActiveWindow();

  // ---- Status bar and tool bar
  void DisplayHint(const QString& hint);
  // The tool-bar page 0-5 (and with it the status page of the same number).
  void SetToolbarPage(int page);
  // The tool-bar page of the active child's kind (0 when there is none).
  int PageOfActiveChild() const;
  void Changed(int page);
  // Tool tips of MainToolBar, ToolbarPages and StatusBarPages on or off (the "Tooltips" option).
  void SetShowHint(bool on);
  bool ShowHint() const;
  // IStatusBarHost
  void ShowProgressText(const QString& text) override;
  void RestoreStatusPage() override;

  QFont ScreenFont() const { return font(); }
  // Called once the main window has closed (the program's event loop then ends).
  std::function<void()> Closed;

  // ---- Commands
  void Exit2Click();
  void New2Click();
  void DiaryNewClick();
  void Open2Click();
  void DiaryOpenClick();
  void Close1Click();
  void MRUClick(int tag);
  void File2Click();  // the File menu opens
  void ChangeFont1Click();
  // File > Page Designer: the page designer without a book's data.
  void PageSetupClick();
  // Sounds the default beep and does nothing else.
  void PaperLayouts1Click();
  void Cascade1Click();
  void Tile1Click();
  void ArrangeIcons1Click();
  void CloseAll1Click();
  void Contents1Click();
  void SearchforHelpOn1Click();
  void Usinghelp1Click();
  void PrintingOverview1Click();
  void FrequentlyAskedQuestions1Click();
  void GettingSupport1Click();
  void AboutVelmoAddress1Click();
  // The context-help buttons of the tool-bar pages: the main window's popup help.
  void HelpBtnClick();
  // The session or the system asked the program to end: the main window closes as soon as no
  // modal dialog or wait is running.
  void RequestClose();

  // ---- Controls
  QMenu* File2;
  QMenu* New1;
  QAction* New2;
  QAction* DiaryNew;
  QMenu* Open1;
  QAction* Open2;
  QAction* DiaryOpen;
  QAction* Close1;
  QAction* PageSetup;
  QAction* MRUSEP;
  std::array<QAction*, 5> MRU;  // MRU1 to MRU5, tags 0 to 4
  QAction* Exit2;
  QMenu* Options1;
  QAction* ChangeFont1;
  QAction* ConfigureModem1;
  QAction* General1;
  QMenu* Window1;
  QAction* Cascade1;
  QAction* Tile1;
  QAction* ArrangeIcons1;
  QAction* CloseAll1;
  QMenu* Help1;
  QAction* Contents1;
  QAction* SearchforHelpOn1;
  QAction* Usinghelp1;
  QAction* PrintingOverview1;
  QAction* FrequentlyAskedQuestions1;
  QAction* GettingSupport1;
  QAction* AboutVelmoAddress1;

  QWidget* Panel2;
  QWidget* MainToolBar;
  QToolButton* NewBtn;
  QToolButton* OpenBtn;
  QWidget* OthersToolBar;
  QStackedWidget* ToolbarPages;
  // The pages 0 main, 1 book, 2 calendar, 3 diary, 4 print preview, 5 page designer; each lays
  // its buttons out from the left.
  std::array<QWidget*, 6> ToolbarPage;
  QToolButton* HelpBtn3;

  QMdiArea* ClientArea;

  QWidget* StatusBar;
  QStackedWidget* StatusBarPages;
  // The pages 0-7 (main, book, calendar, diary, print preview, page designer, progress, hint).
  std::array<QWidget*, 8> StatusPage;
  TStatusPanel* Main_Info;
  TStatusPanel* Status_Number;
  TStatusPanel* Status_Filter;
  TStatusPanel* Status_info;
  TStatusPanel* TrayNote;
  TStatusPanel* TrayCal;
  TStatusPanel* TrayDirty;
  TStatusPanel* DayNumberEvents;
  TStatusPanel* DiaryDirtyIcon;
  TStatusPanel* Panel10;  // print preview: page
  TStatusPanel* Panel9;   // print preview: copies
  TStatusPanel* Panel8;   // print preview: title
  TStatusPanel* SelectionStats;
  TStatusPanel* PaperTemplate;
  TStatusPanel* PaperType;
  TStatusPanel* Progress1;
  TStatusPanel* HintPanel;

  QTimer* Timer1;
  TKVHHelp* KVHHelp1;

  bool Shown = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void FormCreate();
  void FormShow();
  // The exit: every child and the main window answer first; then the writes and the closing.
  bool Exit();
  void FormCloseQuery();
  bool FormClose();
  void CloseCalendarWindow();
  void Timer1Timer();
  void ChildActivated(QMdiSubWindow* sub);
  // The menu bar shows the active child's menus merged with the main window's.
  void MergeChildMenus();
  IMdiChild* OpenFileWindow(TChildKind kind, const std::string& fileName, bool mustExist, bool readOnly);
  void ChooseAndOpen(TChildKind kind, bool open);
  void RefreshWindowMenu();
  // Commands of windows that the program does not have yet stay disabled.
  void EnableBuiltCommands();
  bool AtTopLevel() const;

  std::deque<std::string> openRequests_;
  bool processingRequests_ = false;
  bool exiting_ = false;
  bool closeRequested_ = false;
  bool inTimer_ = false;
  QPointer<TMdiChildWindow> lastActive_;
  QColor fontColour_;
  TToolTipGate* toolTipGate_;
  QList<QAction*> windowItems_;
};

// The program's main window while it exists.
extern TMainForm* MainForm;
