// The address book window: one MDI child per open ".ADR" file. It owns the book (TBookData)
// from its creation to its close, shows the index list of the listed entries on the left and
// the six entry pages on the right (Address, Notes, Reminders, Others, Documents, Categories),
// edits the book's current entry through the edit states (book/EditController.h) and stores it
// back through the data-access routines, counts changes towards the automatic save, and saves
// the book when it closes.
//
// The window never writes the file itself: its file steps (lock state, automatic save, Save,
// Save As, Lock, reload, the closing save) are a TDocumentFile (core/DocumentFile.h) over the
// book's store, and SaveBook writes, with the ".BAK" copy only on the closing save. A locked
// (read-only) book is never written; the main window's timer reloads it when its file changes on
// disk.
#pragma once

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "book/BookToolCommands.h"
#include "book/EditController.h"
#include "book/VelmoListBox.h"
#include "core/BookData.h"
#include "core/BookDocument.h"
#include "core/CommonFiles.h"
#include "core/IndexListModel.h"
#include "core/Reminders.h"
#include "frame/FileWindowMenu.h"
#include "frame/FindReplaceDialog.h"
#include "frame/MdiChild.h"

class QScrollArea;
class TAlarm;
class TKVHHelp;
class TPickList;
class TDocumentsPage;
class TRemindersPage;
class TSplitControl;

// Registers the book window with the main window's factory (at start-up).
void RegisterBookWindow();

class TBook : public QWidget,
              public IMdiChild,
              public IBookLockState,
              public IAlarmOwner,
              public IFindReplaceTarget,
              public IBookToolCommands {
  Q_OBJECT

 public:
  // TBook.Create: a window on an existing book (loadExisting) or on a new book of that name,
  // written at once; nullptr when the book could not be loaded or created (the user was told).
  static TBook* Create(QWidget* owner, const std::string& fileName, bool loadExisting, bool readOnly);
  ~TBook() override;

  // ---- what other windows read
  TBookData* BookData() const { return bookData_.get(); }
  // The upper-cased file name without folder.
  const std::string& FileTitle() const { return document_.FileTitle(); }
  bool ReadOnly() const { return document_.ReadOnly(); }
  // 0 viewing, 1 adding, 2 updating.
  int Updating() const { return edit_.State(); }
  const TEditController& EditState() const { return edit_; }
  std::int64_t FileDate() const { return document_.FileDate(); }
  bool Closing() const { return document_.Closing(); }
  TIndexListModel& IndexList() { return indexList_; }

  // ---- IMdiChild
  TChildKind ChildKind() const override { return TChildKind::Book; }
  QWidget* ChildWidget() override { return this; }
  QList<QMenu*> ChildMenus() override { return Main; }
  std::string ChildFileName() const override;
  std::string ChildFileTitle() const override { return FileTitle(); }
  // The question: closes an open preview or designer and refuses; refuses while a print run or
  // export holds this book's entries, and while a call of this book is logged; while editing
  // asks string 89 (No refuses, Yes cancels the edit).
  bool CloseQuery() override;
  // The close: the closing save with the backup copy (a failure asks whether to close anyway),
  // the recent-files entry, this window's alarm and calendar items dropped.
  bool CloseChild() override;
  void ChildActivated() override { FormActivate(); }
  // Message 1025.
  void ActivateIfFileMessage(const std::string& fileTitle) override;
  void ApplyScreenFont(const QFont& font) override;
  // The screen font (bold labels), the hint of B_Called, the visible index lines repainted and,
  // unless an entry is being edited, the current entry shown again.
  void ApplyDisplayOptions() override;

  // ---- IBookLockState
  bool IsBookUpdating() const override { return Updating() != esViewing; }
  bool IsBookReadOnly() const override { return ReadOnly(); }
  std::string BookFileTitle() const override;

  // ---- opening, saving and closing
  void FormShow();
  void ShowCalledHint();
  void ShowPageCaptions();
  void FormActivate();
  // Counts one change; saves without a backup when the count reaches the Auto Save Interval.
  void NoteChange();
  // Saves the book (nothing when locked); answers whether it was saved (true when locked).
  bool SaveBookWindow(bool makeBackup);
  void Save1Click();
  void Saveas1Click();
  void Lock1Click();
  void ApplyLockState(bool openedReadOnly);
  // The main window's network scan: reloads a locked book whose file changed.
  void ReloadIfChanged();
  // Message 1024.
  void GotoAlarmMessage(const TAlarm& alarm);

  // ---- index list
  void FillEntryList();
  void ListBoxChange();
  void ShowEntryCount();
  void ShowSearchState();
  void SelectListedEntry(TRecord* entry);
  void SetFilterClick();
  void RemoveFilterClick();

  // ---- edit states and commands
  void SetEditState(int state, int addressTab);
  void UpdateToolBar();
  void BeginAdd();
  void BeginUpdate();
  void ApplyEdit(int state);
  void ShowCurrentEntry();
  void StorePage(int page);
  void ShowPage(int page);
  void FocusFirstField(int page);
  void BeginEditOnTyping();
  void AddMenuClick();
  void UpdateMenuClick();
  void OKMenuClick();
  void CancelMenuClick();
  void Duplicate1Click();
  void B_IndexKeyClick();
  void B_AddressesClick();
  void Edit1Click();  // the Edit menu opens
  void File1Click();  // the File menu opens
  // Printing: the quick-report list, and the print link 1 or 2 (a preview with Shift held).
  void Print1Click();
  void QuickReports1Click();
  void PrintLinkedQuickReport(int link, bool shiftHeld);
  // The book has entries and the window is viewing (Print, Quick Reports, Export).
  bool CanPrint() const;
  void Import1Click();
  void Export1Click();
  void ListboxPopUpPopup();  // the index list's popup menu opens
  void TabsChange(int page);
  void EditFieldChanged(QLineEdit* edit);
  void F_NotesChange(QPlainTextEdit* memo);

  // ---- commands on whole entries, finding (BookCommands.cpp)
  void DeleteBtnClick();
  void DeleteMenuClick();
  void UndoBtnClick();
  void TagEntryClick();
  void TagSelectionClick();
  void RemoveTags1Click();
  void RunTagDialog(bool setting);
  void CopyEntry1Click();
  void PasteEntry1Click();
  void Find1Click();
  void FindNext1Click();
  void NotesFind1Click();
  void NotesReplace1Click();
  void F_NotesExit();
  // IFindReplaceTarget: TBook.Find and TBook.Replace of the notes.
  void FindEvent(TFindReplaceDialog& dialog) override;
  void ReplaceEvent(TFindReplaceDialog& dialog) override;
  // The enabled state and captions of these commands' menu items.
  void UpdateEntryCommandItems();

  // ---- entry pages
  void RefreshEntryLayout();
  void ApplyFieldCaption(int field, QLabel* label, QWidget* edit);
  void ApplyAddressFieldCaption(int templateIndex, int field, QLabel* label, QWidget* edit);
  void StoreAddressTab(int templateIndex);
  void ShowAddressTab(int templateIndex);
  void TabSetChange(int tab);
  void B_CalledClick();
  void TStampClick();
  void Notes1Click();  // the Notes menu opens
  void ShowCategories();
  void StoreCategories();
  void CatListClick();
  void SetCategoryColumns();
  void CategoryMaintenance1Click();
  void SelectAllCategories1Click();
  void ClearallSelections1Click();
  void TemplateMaintenance1Click();
  void EditAddressFormat1Click();
  bool HasDialableNumber(int templateIndex) const;

  // ---- dialling, call log, word processor (BookDial.cpp)
  // Dial button n (1-4) of the shown address.
  void B_Phone4Click(int n);
  void DialNumber1Click();
  // Runs the dialler; after a call: the last-called date, and the call log when asked for and
  // the book is writable. The dial string is wiped.
  void RunDialProgress(std::string& dialString, const std::string& displayString, const std::string& reducedNumber,
                       bool logCall);
  void StartCallLog(const std::string& reducedNumber);
  void CallLog1Click();
  void InsertWP1Click();
  void Options1Click();  // the Tools menu opens
  // The information dialog: name, access, file name, entry count, created and updated dates.
  void AddressBookInfo1Click();
  void PageSetupClick();  // the page designer with this book
  // The book options dialog on its first page; after OK the page captions, the index list and the
  // entry layout follow the changed options (nothing while the book is locked).
  void Preferences1Click();
  // The View menu opens: the page items take the book's page captions.
  void View1Click();
  // A page item: shows the page of its tag (0-5).
  void Page1Click(int tag);
  // The template index of the shown address tab; -1 when the entry has no tab.
  int ShownAddressTab() const;
  int CurrentPage() const { return shownPage_; }
  void ShowEntryPage(int page);

  // ---- layout and keys
  // TBook.FormKeyDown: Delete by the focused list; Shift+Page Up/Down scroll the shown page.
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void FormResize();
  void LayoutAddressPage();
  void LayoutAddressFields(bool measureOnly, int right, int labelWidth, int& top);
  void LayoutOthersPage();
  void ScrollBoxResize();
  void AlignNameRow();
  int ListWidth() const { return listWidth_; }
  void SetListWidth(int width);

  // ---- controls (the names are their object names)
  QList<QMenu*> Main;  // the window's menus, shown in the main window's menu bar
  QMenu* File1;
  QAction* Save1;
  QAction* Saveas1;
  QAction* Close1;
  QAction* Lock1;
  QAction* AddressBookInfo1;
  QAction* PageSetup;
  TFileWindowItems FileItems;  // New, Open, the recent files and Exit
  QAction* Print1;
  QAction* QuickReports1;
  QAction* Import1;
  QAction* Export1;
  QMenu* Edit1;
  QAction* AddMenu;
  QAction* UpdateMenu;
  QAction* OKMenu;
  QAction* CancelMenu;
  QAction* Duplicate1;
  QAction* IndexKeys1;
  QAction* Addresses1;
  QAction* Undo1;
  QAction* CopyEntry1;
  QAction* PasteEntry1;
  QAction* DeleteMenu;
  QAction* Find1;
  QAction* FindNext1;
  QMenu* Options1;  // "&Tools"
  QAction* TagEntry1;
  QAction* TagSelection;
  QAction* RemoveTags1;
  QMenu* View1;
  QAction* SearchAddressBook1;
  QAction* RemoveActiveSearch1;
  QAction* NotesFind1;
  QAction* NotesReplace1;
  QAction* TagEntry2;       // index list popup
  QAction* DeleteEntries1;  // index list popup
  QMenu* Notes1;
  QAction* Cut1;
  QAction* Copy1;
  QAction* Paste1;
  QAction* Delete1;
  QAction* SelectAll1;
  QAction* TStamp;
  QAction* ConfigureModem1;
  QAction* Preferences1;
  QAction* ChangeFont1;
  QAction* General1;
  std::array<QAction*, 6> PageItems{};
  QAction* Calendar1;
  QAction* InsertWP1;
  QAction* DialNumber1;
  QAction* CallLog1;
  QMenu* ListboxPopUp;
  QAction* AddEntry1;
  QAction* UpdateEntry1;
  QAction* SetDisplayFilter1;
  QAction* RemoveDisplayFilter1;
  QAction* SelectIndexKeys1;
  QAction* SelectAddressTemplates1;
  QAction* DialNumber2;
  QAction* TelephoneCallLog1;
  QMenu* TabSetPopup;
  QAction* SelectTemplates1;
  QAction* TemplateMaintenance1;
  QAction* EditAddressFormat1;
  QMenu* CatsPopupMenu;
  QAction* CategoryMaintenance1;
  QAction* SelectAllCategories1;
  QAction* ClearallSelections1;

  QFrame* Panel2;
  QTabWidget* Tabs;
  QFrame* LB_Panel;
  TVelmoListBox* ListBox;
  QFrame* Splitter;

  std::array<QWidget*, 6> PagePanel{};  // the panel of each page, placed beside the index list

  // page 0
  QWidget* NamePanel;
  QWidget* SubName_Panel;
  QWidget* TitlePanel;
  QWidget* InitialsPanel;
  QWidget* SurNamePanel;
  QFrame* TitleSplitter;
  QFrame* InitialsSplitter;
  QLabel* L_Title;
  QLineEdit* F_Title;
  QLabel* L_Initials;
  QLineEdit* F_Initials;
  QLabel* L_Name;
  QLineEdit* F_Name;
  QWidget* AddressPanel;
  QScrollArea* ScrollBox;
  QWidget* ScrollBoxClient;
  QLabel* L_Position;
  QLineEdit* F_Position;
  QLabel* L_Company;
  QLineEdit* F_Company;
  QLabel* L_Address;
  QPlainTextEdit* F_Address;
  std::array<QLineEdit*, 5> F_AddressLine{};  // F_Address_1 .. F_Address_5
  std::array<QLabel*, 5> L_AddressLine{};     // L_Address_2 .. L_Address_5 at 1..4; 0 unused
  std::array<QLabel*, 4> L_Phone{};
  std::array<QLineEdit*, 4> F_Phone{};
  std::array<QToolButton*, 4> B_Phone{};
  QTabBar* TabSet;
  // page 1
  QLabel* L_Notes;
  QPlainTextEdit* F_Notes;
  // page 3
  QScrollArea* ScrollBox2;
  QWidget* ScrollBox2Client;
  std::array<QLabel*, 6> L_Others{};
  std::array<QLineEdit*, 6> F_Others{};
  QFrame* Bevel1;
  QLabel* L_Created;
  QLineEdit* F_Created;
  QLabel* L_Updated;
  QLineEdit* F_Updated;
  QLabel* L_Called;
  QLineEdit* F_Called;
  QToolButton* B_Called;
  // page 2
  TRemindersPage* RemindersPage = nullptr;
  TDocumentsPage* DocumentsPage = nullptr;
  // page 5
  QLabel* CatHeader;
  TPickList* CatList;

  TKVHHelp* KVHHelp1;

  // The smallest size at which the index list and a page's fields are usable; a cascade, a
  // restore and a size stored in the book never make the window smaller.
  static QSize MinimumBookSize();
  // The window's current size, at least the minimum (what a cascade gives it).
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Files dropped from the file manager become documents of the current entry.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  TBook(QWidget* owner, std::unique_ptr<TBookData> book, bool readOnly);
  void FormCreate(bool readOnly);
  void CreateMenus();
  void CreateFileMenu();
  void CreateKeyActions();
  void CreateDialMenus();
  // "Address Book Info..." in the File menu; "Change Screen Font....", "Options..." and
  // "Configure Address Book..." in the Tools menu.
  void CreateInfoMenus();
  // The six page items and "&Calendar" at the head of the View menu.
  void CreateViewMenus();
  void UpdateDialPopupItems();
  void CreateControls();
  void CreateAddressPage(QWidget* page);
  void CreateNotesPage(QWidget* page);
  void CreateOthersPage(QWidget* page);
  void CreateCategoriesPage(QWidget* page);
  QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString());
  QLineEdit* MakeEdit(QWidget* parent, const char* name);
  void ConnectTyping(QLineEdit* edit);
  TIndexLineLook LineLook(int line);
  TEditContext EditContext() const;
  bool HasSelectedLine() const;
  TRecord* SelectedEntry() const;
  void SetStatusInfo(const std::string& text);
  // The window takes the focus: its last focused control gets it back, at first the index list.
  void TakeFocus();
  void UpdateCaption();
  void ApplyReadOnlyToFields();
  void ApplyAddressTab(int tab, bool storeShown);
  void RebuildAddressTabs();
  void SetLineText(QLineEdit* edit, const std::string& text);
  void SetMemoText(QPlainTextEdit* memo, const std::string& text);
  std::string LineText(const QLineEdit* edit) const;
  std::string MemoText(const QPlainTextEdit* memo) const;
  void DropAlarmReferences();
  void RestoreAlarmReferences();
  void RestoreWindowSettings();
  void StoreWindowSettings();
  void InsertTimeStamp();
  void SplitterMouse(QObject* watched, QEvent* e);
  // After a command changed entries: alarms, search state and count, the change, the list.
  void UsualRefresh();
  void UpdateTagCaptions();
  void NotFoundInNotes(const TFindReplaceDialog& dialog);

  std::unique_ptr<TBookData> bookData_;
  TBookDocumentStore store_{bookData_};
  TDocumentFile document_{BookDocumentKind(), store_};
  TIndexListModel indexList_;
  TEditController edit_;
  std::unique_ptr<TSplitControl> TitleSplit;
  std::unique_ptr<TSplitControl> InitialsSplit;
  bool shown_ = false;
  int listWidth_ = 170;
  QRect splitterRect_;
  bool splitterDragging_ = false;
  int splitterDelta_ = 0;
  int addressFormat_ = 0;
  int shownPage_ = 0;
  int displayedTab_ = -1;    // the template whose address the address controls hold
  int displayedFormat_ = 0;  // its address format
  int memoTop_ = 0;
  bool destroying_ = false;
  bool referencesDropped_ = false;
  int layingOut_ = 0;
  QPointer<QWidget> lastFocus_;  // the control of this window that had the focus last
};
