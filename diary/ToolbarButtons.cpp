/*
 * Fills the calendar and diary tool-bar pages from tables and routes their clicks to the active
 * window. Each table entry pairs a button with a small function over a command interface;
 * AddWindowButtons and AddStepButtons create the buttons and connect them. The target window is
 * looked up at the moment of the click through ActiveWindowOf, so no button holds a window
 * pointer, and a click without a matching window does nothing. InstallToolbarButtons registers the
 * page builder, while ConnectDiaryDirtyIcon separately ties the status panel's double click to
 * saving.
 */
#include "diary/ToolbarButtons.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <array>

#include "diary/CalView.h"
#include "diary/StepButtons.h"
#include "diary/ToolCommands.h"
#include "diary/ToolbarCal.h"
#include "frame/EventLine.h"
#include "frame/MainForm.h"
#include "frame/ToolPage.h"

namespace {

// What a click hands to the window's command: where the date pop-up opens below the button and
// whether Shift was held.
struct TClick {
  QPoint below;
  bool shiftHeld;
};

// Asks the application's current style, so it needs a running QApplication.
QIcon Standard(QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); }

// Draws a 16 by 16 calendar sheet: a white page with a black outline, a red header inside it, and
// day dots at x = 3, 6, 9, 12 and y = 8, 11, eight in total.
QIcon CalendarIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
  for (int x = 3; x < 14; x += 3)
    for (int y = 8; y < 14; y += 3) p.drawPoint(x, y);
  return QIcon(pm);
}

QIcon TodayIcon() { return TextIcon(QStringLiteral("T")); }

// A button of a page that calls the window of the page's kind.
template <typename Commands>
struct TWindowButton {
  // The icon is a function rather than a QIcon because the tables are globals, built before main,
  // while pixmaps and styles need the application object. Lambdas without captures convert to
  // these plain pointers, so an entry's action must get what it needs from its two arguments.
  const char* name;
  const char* hint;
  QIcon (*icon)();
  void (*action)(Commands& window, const TClick& click);
};

using TCalendarButton = TWindowButton<ICalendarToolCommands>;
using TDiaryButton = TWindowButton<IDiaryToolCommands>;

// Page 2 after the step buttons and before Close and Help, in the page's order; Today and Go to
// Date come before the steps.
const std::array<TCalendarButton, 2> kCalendarDateButtons = {{
    {"TodayBtn", "Go to Todays Date", TodayIcon, [](ICalendarToolCommands& c, const TClick&) { c.Today1Click(); }},
    {"CalChange", "Go to Date", CalendarIcon,
     [](ICalendarToolCommands& c, const TClick& click) { OpenToolbarCal(click.below, c.SelectedDate()); }},
}};
// Kept apart from the date buttons because the step buttons and a gap go between the two groups.
const std::array<TCalendarButton, 3> kCalendarButtons = {{
    {"SyncBtn", "Refresh Calendar", [] { return Standard(QStyle::SP_BrowserReload); },
     [](ICalendarToolCommands& c, const TClick&) { c.RefreshEvents(nullptr, true); }},
    {"GotoEntryBtn", "Go to Entry", [] { return Standard(QStyle::SP_ArrowForward); },
     [](ICalendarToolCommands& c, const TClick&) { c.GotoEvent1Click(); }},
    {"ViewBtn2", "View Event", [] { return Standard(QStyle::SP_FileDialogContentsView); },
     [](ICalendarToolCommands& c, const TClick&) { c.ViewEvent2Click(); }},
}};

// Page 3 after the step buttons, in the page's order.
const std::array<TDiaryButton, 2> kDiaryDateButtons = {{
    {"SpeedButton3", "Go to Todays Date", TodayIcon, [](IDiaryToolCommands& d, const TClick&) { d.Today1Click(); }},
    {"SpeedButton4", "Go to Date", CalendarIcon,
     [](IDiaryToolCommands& d, const TClick& click) { OpenToolbarCal(click.below, d.SelectedDate()); }},
}};
// Print is the one entry here that looks at the click: with Shift held it passes preview as true,
// otherwise false.
const std::array<TDiaryButton, 6> kDiaryButtons = {{
    {"EventAddbtn", "Add an Event", [] { return Standard(QStyle::SP_FileIcon); },
     [](IDiaryToolCommands& d, const TClick&) { d.AddEvent1Click(); }},
    {"EventEditBtn", "Update Event", [] { return Standard(QStyle::SP_FileDialogDetailedView); },
     [](IDiaryToolCommands& d, const TClick&) { d.EditEvent1Click(); }},
    {"EventAcknowledgeBtn", "Acknowledge Event", [] { return QIcon(EventPicture("ActedBMP")); },
     [](IDiaryToolCommands& d, const TClick&) { d.AcknowledgeEvent1Click(); }},
    {"EventDeleteBtn", "Delete Event", [] { return Standard(QStyle::SP_TrashIcon); },
     [](IDiaryToolCommands& d, const TClick&) { d.DeleteEvent1Click(); }},
    {"Viewbtn1", "View Event", [] { return Standard(QStyle::SP_FileDialogContentsView); },
     [](IDiaryToolCommands& d, const TClick&) { d.ViewEvent1Click(); }},
    {"PrintLink3", "Print", [] { return TextIcon(QStringLiteral("3")); },
     [](IDiaryToolCommands& d, const TClick& click) { d.PrintLinkedQuickReport(click.shiftHeld); }},
}};

// Gives null when there is no main window, no active child or a child of another kind. The cast
// goes from IMdiChild to a separate command interface, which needs dynamic_cast, and also gives
// null if the window does not implement it.
template <typename Commands>
Commands* ActiveWindowOf(TChildKind kind) {
  if (!MainForm) return nullptr;
  IMdiChild* child = MainForm->ActiveMdiChild();
  if (!child || child->ChildKind() != kind) return nullptr;
  return dynamic_cast<Commands*>(child);
}

// Reads Shift at the time of the call, so it has to run inside the click handler and not when the
// button is created.
TClick ClickOf(const QToolButton& button) {
  return TClick{BelowButton(button), QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)};
}

template <typename Commands, std::size_t N>
void AddWindowButtons(TToolPage& page, const std::array<TWindowButton<Commands>, N>& buttons, TChildKind kind) {
  for (const TWindowButton<Commands>& button : buttons) {
    // The page gets an empty handler because the real one needs the button itself, to place the
    // pop-up, and that pointer exists only once Add has returned.
    QToolButton* b = page.Add(button.name, button.icon(), button.hint, {});
    // The action and kind are captured by value, so nothing refers back to the loop. With the
    // button as context object, the connection ends when the button is destroyed.
    QObject::connect(b, &QToolButton::clicked, b, [b, action = button.action, kind] {
      if (Commands* window = ActiveWindowOf<Commands>(kind)) action(*window, ClickOf(*b));
    });
  }
}

// The four step buttons of a page, each bound to its step.
void AddStepButtons(TToolPage& page, TChildKind kind) {
  // The suffix keeps the object names of the two pages apart: DayUp on the calendar page, DayUp1
  // on the diary page.
  const char* suffix = kind == TChildKind::Diary ? "1" : "";
  // Matched to kDateSteps by index: the skip pictures stand for months, the seek pictures for
  // days. A step added there needs a picture here at the same position.
  const QStyle::StandardPixmap pictures[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
  for (std::size_t i = 0; i < kDateSteps.size(); ++i) {
    // Points into a table with static lifetime, so the handler can keep the pointer after this
    // loop ends.
    const TDateStep* step = &kDateSteps[i];
    const QByteArray name = QByteArray(step->name) + suffix;
    page.Add(name.constData(), Standard(pictures[i]), step->hint, [step, kind] {
      // Both branches are cast to the common base so that the conditional has one type; a null
      // result stays null through the cast.
      IDateToolCommands* window = kind == TChildKind::Diary ? static_cast<IDateToolCommands*>(ActiveDiaryCommands())
                                                            : static_cast<IDateToolCommands*>(ActiveCalendarCommands());
      if (window) window->StepDate(step->months, step->days);
    });
  }
}

}  // namespace

ICalendarToolCommands* ActiveCalendarCommands() { return ActiveWindowOf<ICalendarToolCommands>(TChildKind::Calendar); }

IDiaryToolCommands* ActiveDiaryCommands() { return ActiveWindowOf<IDiaryToolCommands>(TChildKind::Diary); }

// The order of the calls is the order of the buttons. The calendar page puts its date buttons
// before the steps, the diary page after them. The help handlers hold a reference to the form, so
// it must outlive the buttons.
void CreateCalendarAndDiaryButtons(TMainForm& form) {
  TToolPage cal(form.ToolbarPage[2]);
  AddWindowButtons(cal, kCalendarDateButtons, TChildKind::Calendar);
  AddStepButtons(cal, TChildKind::Calendar);
  cal.Gap();
  AddWindowButtons(cal, kCalendarButtons, TChildKind::Calendar);
  cal.Gap();
  cal.Add("CalCloseBtn", Standard(QStyle::SP_DialogCloseButton), "Close the Calendar", CloseActiveChild);
  cal.Add("HelpBtn2", Standard(QStyle::SP_TitleBarContextHelpButton), "Context Help", [&form] { form.HelpBtnClick(); });

  TToolPage diary(form.ToolbarPage[3]);
  AddStepButtons(diary, TChildKind::Diary);
  AddWindowButtons(diary, kDiaryDateButtons, TChildKind::Diary);
  diary.Gap();
  AddWindowButtons(diary, kDiaryButtons, TChildKind::Diary);
  diary.Gap();
  diary.Add("CalendarBtn2", CalendarIcon(), "View the Calendar", CalendarBtnClick);
  diary.Add("DiaryCloseBtn", Standard(QStyle::SP_DialogCloseButton), "Close the Diary", CloseActiveChild);
  diary.Add("SpeedButton10", Standard(QStyle::SP_TitleBarContextHelpButton), "Context Help",
            [&form] { form.HelpBtnClick(); });
}

void ConnectDiaryDirtyIcon() {
  // The property marks a panel that is already connected. Without it, a second call would add
  // another connection and one double click would save twice.
  if (!MainForm || !MainForm->DiaryDirtyIcon || MainForm->DiaryDirtyIcon->property("qdxSavesDiary").toBool()) return;
  MainForm->DiaryDirtyIcon->setProperty("qdxSavesDiary", true);
  QObject::connect(MainForm->DiaryDirtyIcon, &TStatusPanel::DoubleClicked, MainForm->DiaryDirtyIcon, [] {
    if (IDiaryToolCommands* d = ActiveDiaryCommands()) d->Save1Click();
  });
}

// Hands over the builder itself; it receives the form as an argument and does not depend on
// MainForm while creating the buttons.
void InstallToolbarButtons() { RegisterToolButtons("diary", CreateCalendarAndDiaryButtons); }
