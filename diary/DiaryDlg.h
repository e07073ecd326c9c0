// The diary window (TDiaryDlg): one MDI child per open ".VDY" file. It owns its diary data from
// creation to close, shows a month calendar for choosing a day and that day's events (with the
// occurrences of recurring events when asked) in an owner-drawn list, and offers the commands
// that add, edit, view, acknowledge and delete events through the reminder dialogs.
//
// Its file steps (lock state, automatic save, Save, Save As, Lock, reload of a changed locked
// file, the closing save with the ".BKD" copy) are a TDocumentFile (core/DocumentFile.h) over the
// diary's store; the window never writes the file itself. After every change it asks the alarm
// window and the calendar view to list its events again.
#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "core/DiaryData.h"
#include "core/DiaryDocument.h"
#include "core/Reminders.h"
#include "diary/ToolCommands.h"
#include "frame/FileWindowMenu.h"
#include "frame/MdiChild.h"

class TEPCalendar;
class TEventListBox;
class TKVHHelp;
class TSectionHeader;

// Registers the diary window with the main window's factory (at start-up).
void RegisterDiaryWindow();

class TDiaryDlg : public QWidget, public IMdiChild, public IAlarmOwner, public IDiaryToolCommands {
  Q_OBJECT

 public:
  // A window on an existing diary (loadExisting) or on a new diary of that name, written at
  // once; nullptr when it could not be loaded or created (the user was told why).
  static TDiaryDlg* Create(QWidget* owner, const std::string& fileName, bool loadExisting, bool readOnly);
  ~TDiaryDlg() override;

  TDiaryData* DiaryData() const { return diaryData_.get(); }
  TDiaryData* ChildDiaryData() const override { return DiaryData(); }
  const std::string& FileTitle() const { return document_.FileTitle(); }
  bool ReadOnly() const { return document_.ReadOnly(); }
  bool Closing() const { return document_.Closing(); }
  bool Shown() const { return shown_; }
  std::int64_t FileDate() const { return document_.FileDate(); }
  // The selected day.
  TDateTime SelectedDate() const override;
  // The event of a line (nullptr outside the list) and whether it shows an occurrence.
  TReminders* LineEvent(int line) const;
  bool LineIsOccurrence(int line) const;

  // ---- IMdiChild
  TChildKind ChildKind() const override { return TChildKind::Diary; }
  QWidget* ChildWidget() override { return this; }
  QList<QMenu*> ChildMenus() override { return Main; }
  std::string ChildFileName() const override;
  std::string ChildFileTitle() const override { return FileTitle(); }
  bool CloseQuery() override;
  bool CloseChild() override;
  void ChildActivated() override { UpdateToolBar(); }
  void ActivateIfFileMessage(const std::string& fileTitle) override;
  void ApplyScreenFont(const QFont& font) override;

  // ---- requests of other windows and the main window
  void GotoAlarmMessage(const TAlarm& alarm);
  void ReloadIfChanged();
  void StepDate(int months, int days) override;
  void Today1Click() override;
  void GotoDate1Click();
  void FillDayEvents();
  void UpdateToolBar();
  void Calendar2Change();
  // The date pop-up's choice: Calendar2 takes it.
  void SetCalendarDate(TDateTime day) override;

  // ---- commands
  void AddEvent1Click() override;
  void EditEvent1Click() override;
  void DeleteEvent1Click() override;
  void AcknowledgeEvent1Click() override;
  void ViewEvent1Click() override;
  void ShowCompleted1Click();
  void ShowFuture1Click();
  void ShowNotes1Click();
  void SortBy1Click(int order);
  void NoteChange();
  void Import1Click();
  void Export1Click();
  // Saves (nothing while locked); answers whether it was saved (true when locked).
  bool SaveDiaryWindow(bool makeBackup);
  void Save1Click() override;
  // Printing: the quick-report list of the diary, and print link 3 (as a preview when asked).
  void Print1Click();
  void QuickReports1Click();
  // File > Page Designer: the designer without data.
  void PageDesigner1Click();
  void PrintLinkedQuickReport(bool preview) override;
  void Saveas1Click();
  void Lock1Click();
  void DiaryInfo1Click();
  void File1Click();       // the File menu opens
  void Reminders1Click();  // the Reminders menu opens
  void PopupMenu1Popup();  // the list's popup opens

  // ---- controls
  QList<QMenu*> Main;  // the window's menus, shown in the main window's menu bar
  QMenu* File1;
  TFileWindowItems FileItems;  // New, Open, the recent files and Exit
  QAction* Save1;
  QAction* Saveas1;
  QAction* Close1;
  QAction* Lock1;
  QAction* DiaryInfo1;
  QAction* Print1;
  QAction* QuickReports1;
  QAction* PageDesigner1;
  QAction* Import1;
  QAction* Export1;
  QMenu* Tools1;
  QMenu* View1;
  QAction* Calendar1;
  QMenu* Reminders1;
  QMenu* PopupMenu1;
  struct TEventItems {
    QAction* Add = nullptr;
    QAction* Edit = nullptr;
    QAction* Delete = nullptr;
    QAction* View = nullptr;
    QAction* Acknowledge = nullptr;
    QAction* ShowCompleted = nullptr;
    QAction* ShowFuture = nullptr;
    QAction* ShowNotes = nullptr;
    QMenu* SortBy = nullptr;
    std::array<QAction*, 3> Sort{};
    QAction* Today = nullptr;
    QAction* GotoDate = nullptr;
    QAction* ReminderOptions = nullptr;
  };
  TEventItems Menu;
  TEventItems Popup;

  QFrame* Panel1;
  QLabel* Label_Day;
  QLabel* Label_DayName;
  QLabel* Label_Month;
  QLabel* Label2;
  QLabel* Label3;
  TEPCalendar* Calendar2;
  TSectionHeader* Header;
  TEventListBox* Reminders;
  QLabel* L_Temp;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDiaryDlg(QWidget* owner, std::unique_ptr<TDiaryData> diary, bool readOnly);
  void CreateMenus();
  void CreateControls();
  void BuildEventItems(QMenu* menu, TEventItems& items, bool popup);
  void FormCreate(bool readOnly);
  void UpdateCaption();
  void StoreWindowSettings();
  void DrawLine(QPainter& p, const QRect& r, int line, bool selected);
  void ColourDay(TDateTime day, bool inMonth, QColor& text, QColor& back) const;
  void SelectLineAfterChange(int line);
  void RefreshCalendar(bool add);
  void DropReferences();
  void EnableEventItems(TEventItems& items);
  TReminders* SelectedEvent() const;

  std::unique_ptr<TDiaryData> diaryData_;
  TDiaryDocumentStore store_{diaryData_};
  TDocumentFile document_{DiaryDocumentKind(), store_};
  bool shown_ = false;
  bool referencesDropped_ = false;
};
