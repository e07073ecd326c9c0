#include "diary/ToolbarButtons.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include "core/DateTime.h"
#include "diary/CalView.h"
#include "diary/DiaryDlg.h"
#include "diary/ToolbarCal.h"
#include "frame/EPCalendar.h"
#include "frame/EventLine.h"
#include "frame/MainForm.h"
#include "frame/ToolPage.h"
#include "platform/CommonForms.h"

namespace {

TCalView* ActiveCalendar() { return MainForm ? dynamic_cast<TCalView*>(MainForm->ActiveMdiChild()) : nullptr; }
TDiaryDlg* ActiveDiary() { return MainForm ? dynamic_cast<TDiaryDlg*>(MainForm->ActiveMdiChild()) : nullptr; }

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

// The step buttons by their names: one handler for both pages.
void StepBySender(const QString& name) {
  int months = 0, days = 0;
  if (name == QLatin1String("MonthDown") || name == QLatin1String("MonthDown1"))
    months = -1;
  else if (name == QLatin1String("DayDown") || name == QLatin1String("DayDown1"))
    days = -1;
  else if (name == QLatin1String("DayUp") || name == QLatin1String("DayUp1"))
    days = 1;
  else if (name == QLatin1String("MonthUp") || name == QLatin1String("MonthUp1"))
    months = 1;
  else
    return;
  if (name.endsWith(QLatin1Char('1'))) {
    if (TDiaryDlg* d = ActiveDiary()) d->StepDate(months, days);
  } else if (TCalView* c = ActiveCalendar()) {
    c->StepDate(months, days);
  }
}

QPoint BelowButton(const QWidget* b) { return b->mapToGlobal(QPoint(0, b->height() - 1)); }

void AddSteps(TToolPage& page, const char* suffix) {
  const QStyle* style = QApplication::style();
  const std::pair<const char*, QIcon> steps[4] = {{"MonthDown", style->standardIcon(QStyle::SP_MediaSkipBackward)},
                                                  {"DayDown", style->standardIcon(QStyle::SP_MediaSeekBackward)},
                                                  {"DayUp", style->standardIcon(QStyle::SP_MediaSeekForward)},
                                                  {"MonthUp", style->standardIcon(QStyle::SP_MediaSkipForward)}};
  const char* const hints[4] = {"Select the Previous Month", "Select the Previous Day", "Select the Next Day",
                                "Select the Next Month"};
  for (int i = 0; i < 4; ++i) {
    const QString name = QLatin1String(steps[i].first) + QLatin1String(suffix);
    page.Add(name.toLatin1().constData(), steps[i].second, hints[i], [name] { StepBySender(name); });
  }
}

}  // namespace

void CreateCalendarAndDiaryButtons(TMainForm& form) {
  const QStyle* style = form.style();
  TToolPage cal(form.ToolbarPage[2]);
  cal.Add("TodayBtn", TextIcon(QStringLiteral("T")), "Go to Todays Date", [] {
    if (TCalView* c = ActiveCalendar()) c->Today1Click();
  });
  QToolButton* calChange = cal.Add("CalChange", CalendarIcon(), "Go to Date", [] {});
  QObject::connect(calChange, &QToolButton::clicked, calChange, [calChange] {
    if (TCalView* c = ActiveCalendar())
      OpenToolbarCal(BelowButton(calChange), c->SelectedDate(), [](TDateTime d) {
        if (TCalView* view = ActiveCalendar()) view->DayCal->SetDate(d);
      });
  });
  AddSteps(cal, "");
  cal.Gap();
  cal.Add("SyncBtn", style->standardIcon(QStyle::SP_BrowserReload), "Refresh Calendar", [] {
    if (TCalView* c = ActiveCalendar()) c->RefreshEvents(nullptr, true);
  });
  cal.Add("GotoEntryBtn", style->standardIcon(QStyle::SP_ArrowForward), "Go to Entry", [] {
    if (TCalView* c = ActiveCalendar()) c->GotoEvent1Click();
  });
  cal.Add("ViewBtn2", style->standardIcon(QStyle::SP_FileDialogContentsView), "View Event", [] {
    if (TCalView* c = ActiveCalendar()) c->ViewEvent2Click();
  });
  cal.Gap();
  cal.Add("CalCloseBtn", style->standardIcon(QStyle::SP_DialogCloseButton), "Close the Calendar", CloseActiveChild);
  cal.Add("HelpBtn2", style->standardIcon(QStyle::SP_TitleBarContextHelpButton), "Context Help",
          [&form] { form.HelpBtnClick(); });

  TToolPage diary(form.ToolbarPage[3]);
  AddSteps(diary, "1");
  diary.Add("SpeedButton3", TextIcon(QStringLiteral("T")), "Go to Todays Date", [] {
    if (TDiaryDlg* d = ActiveDiary()) d->Today1Click();
  });
  QToolButton* go = diary.Add("SpeedButton4", CalendarIcon(), "Go to Date", [] {});
  QObject::connect(go, &QToolButton::clicked, go, [go] {
    if (TDiaryDlg* d = ActiveDiary())
      OpenToolbarCal(BelowButton(go), d->SelectedDate(), [](TDateTime day) {
        if (TDiaryDlg* dd = ActiveDiary()) dd->Calendar2->SetDate(day);
      });
  });
  diary.Gap();
  diary.Add("EventAddbtn", style->standardIcon(QStyle::SP_FileIcon), "Add an Event", [] {
    if (TDiaryDlg* d = ActiveDiary(); d && !d->ReadOnly()) d->AddEvent1Click();
  });
  diary.Add("EventEditBtn", style->standardIcon(QStyle::SP_FileDialogDetailedView), "Update Event", [] {
    if (TDiaryDlg* d = ActiveDiary()) d->EditEvent1Click();
  });
  diary.Add("EventAcknowledgeBtn", QIcon(EventPicture("ActedBMP")), "Acknowledge Event", [] {
    if (TDiaryDlg* d = ActiveDiary()) d->AcknowledgeEvent1Click();
  });
  diary.Add("EventDeleteBtn", style->standardIcon(QStyle::SP_TrashIcon), "Delete Event", [] {
    if (TDiaryDlg* d = ActiveDiary()) d->DeleteEvent1Click();
  });
  diary.Add("Viewbtn1", style->standardIcon(QStyle::SP_FileDialogContentsView), "View Event", [] {
    if (TDiaryDlg* d = ActiveDiary()) d->ViewEvent1Click();
  });
  diary.Gap();
  diary.Add("PrintLink3", TextIcon(QStringLiteral("3")), "Print", [] {
    if (TDiaryDlg* d = ActiveDiary()) d->PrintLinkedQuickReport(QApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
  diary.Add("CalendarBtn2", CalendarIcon(), "View the Calendar", [] { CalendarBtnClick(); });
  diary.Add("DiaryCloseBtn", style->standardIcon(QStyle::SP_DialogCloseButton), "Close the Diary", CloseActiveChild);
  diary.Add("SpeedButton10", style->standardIcon(QStyle::SP_TitleBarContextHelpButton), "Context Help",
            [&form] { form.HelpBtnClick(); });
}

void ConnectDiaryDirtyIcon() {
  if (!MainForm || !MainForm->DiaryDirtyIcon || MainForm->DiaryDirtyIcon->property("qdxSavesDiary").toBool()) return;
  MainForm->DiaryDirtyIcon->setProperty("qdxSavesDiary", true);
  QObject::connect(MainForm->DiaryDirtyIcon, &TStatusPanel::DoubleClicked, MainForm->DiaryDirtyIcon, [] {
    if (TDiaryDlg* d = ActiveDiary()) d->Save1Click();
  });
}

void InstallToolbarButtons() { RegisterToolButtons("diary", CreateCalendarAndDiaryButtons); }
