// The windows inside the main window: every address book, diary, calendar, print preview and
// page designer window is an MDI child. Each implements IMdiChild, through which the main window
// finds, activates, re-fonts and closes it; the main window puts the child's widget into a
// TMdiChildWindow (a QMdiSubWindow) of its MDI area.
//
// Closing goes in two phases. First the child is asked (CloseQuery): it may show a message or a
// question but changes nothing. Only when it agrees - and, for a program exit, only when every
// child and the main window agreed - is it closed (CloseChild): it sets its closing state,
// saves, hands back its items and may still refuse when its closing save failed and the user
// chose to keep it. The sub-window (and with it the child's widget) is then freed; the widget's
// own close event arrives at that moment and must simply be accepted.
//
// Book and diary windows are created through the factory registry (TChildFactory) by the main
// window's open and new commands; until a kind has a factory, opening a file of that kind
// creates no window.
#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <string>

class QFont;
class QMenu;
class QWidget;
class TDiaryData;

// The kind of an MDI child; also the page of the tool bar and status bar that belongs to it.
enum class TChildKind { Book = 1, Calendar = 2, Diary = 3, Preview = 4, Designer = 5 };

class IMdiChild {
 public:
  virtual ~IMdiChild() = default;

  virtual TChildKind ChildKind() const = 0;
  // The widget shown in the sub-window; the sub-window owns it once added.
  virtual QWidget* ChildWidget() = 0;

  // Book and diary windows: the data file's absolute, normalised name, and the file title (the
  // upper-cased file name without its folder). Other kinds answer the empty text.
  virtual std::string ChildFileName() const { return {}; }
  virtual std::string ChildFileTitle() const { return {}; }
  // Diary windows: the diary they own (printing from any open diary finds it here); none for
  // other kinds.
  virtual TDiaryData* ChildDiaryData() const { return nullptr; }

  // The question phase of closing: true when the child may close. May show messages and ask,
  // but changes no data and closes nothing of its own.
  virtual bool CloseQuery() { return true; }
  // The close phase: everything that closing does before the window is freed (closing state,
  // the closing save, the recent-files entry, removing its alarm and calendar items). False
  // keeps the window open (its closing save failed and the user chose to keep it); that also
  // stops a program exit.
  virtual bool CloseChild() { return true; }

  // The window's own menus, in their order, which the main window shows in its menu bar while
  // this child is the active one (the child keeps owning them). A menu titled like one of the
  // main window's ("&File", "&Tools", "&Window") takes that menu's place; the main window's
  // other menus stay. Empty: the main window's menus alone. Short cuts of the items must be
  // tied to the child's widget (Qt::WidgetWithChildrenShortcut, the action added to the widget)
  // so that they work only while this child is active.
  virtual QList<QMenu*> ChildMenus() { return {}; }

  // The window was activated (it became the MDI area's active child).
  virtual void ChildActivated() {}
  // At start-up, with the "Active" file title of the last run: a book or diary window whose
  // file title equals it, letter case ignored, activates itself (ActivateChild).
  virtual void ActivateIfFileMessage(const std::string& fileTitle) { (void)fileTitle; }
  // The screen font changed (Change Screen Font): book, diary and calendar windows apply it.
  virtual void ApplyScreenFont(const QFont& font) { (void)font; }
  // The program options were changed (General Options): book windows take the display options
  // at once, repainting only what is on screen.
  virtual void ApplyDisplayOptions() {}
};

// Shows the child's sub-window (restoring it when minimised), makes it the active child and
// brings it to the front.
void ActivateChild(IMdiChild& child);

// Where a book or diary window keeps its place: its sub-window (or the widget itself outside
// one), that frame's geometry, and the stored window state (0 normal, 1 minimised, 2 maximised).
struct TChildFrameState {
  QMdiSubWindow* sub;
  QRect geometry;
  int state;
};
TChildFrameState ChildFrameState(QWidget* child);

// The sub-window that holds one child. Closing it (the close box, File > Close, Close All)
// asks the child and then closes it; the main window's exit asks every child first and then
// closes each without asking again (CloseAnswered).
class TMdiChildWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  // Takes the child's widget; the sub-window is freed when it closes.
  explicit TMdiChildWindow(IMdiChild& child);
  ~TMdiChildWindow() override;

  IMdiChild* Child() const { return child_; }
  // Closed (or being freed): no longer one of the main window's children.
  bool IsClosed() const { return closed_; }

  // Closes the child without its question, which was already answered; true when it closed.
  bool CloseAnswered();

  // The sub-window that holds this child's widget, or nullptr.
  static TMdiChildWindow* Of(const IMdiChild& child);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  IMdiChild* child_;
  bool answered_ = false;
  bool closed_ = false;
};

// Creates a book or diary window on a file: MustExist opens the existing file, otherwise a new
// file of that name is created (replacing one that exists). Answers nullptr when the file could
// not be loaded or created (the factory has told the user why).
using TChildCreator = std::function<IMdiChild*(const std::string& fileName, bool mustExist, bool readOnly)>;

class TChildFactory {
 public:
  // Registers the creator of a kind (an empty function removes it).
  static void Register(TChildKind kind, TChildCreator creator);
  // The creator of a kind; empty when none is registered.
  static const TChildCreator& Creator(TChildKind kind);
};
