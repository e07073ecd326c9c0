// The address book window: creation, lock state, showing and activation, the change count with
// the automatic save, Save, Save As, Lock, the close, the reload of a changed locked book and the
// two requests of other windows (go to an alarm, activate on a file title).
#include "book/Book.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <exception>

#include "book/BookDialogs.h"
#include "book/BookHost.h"
#include "book/BookToolbar.h"
#include "book/RemindersPage.h"
#include "core/AtomicFile.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/RecordSelection.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/KVHHelp.h"
#include "frame/PickList.h"
#include "frame/ProgramFlags.h"
#include "frame/SplitControl.h"
#include "platform/FileDialogs.h"
#include "platform/TextCodec.h"
#include "resources/MessageHeadings.h"

namespace {

constexpr int kStrLoadingBook = 81;      // " Loading Address Book..."
constexpr int kStrLockedCaption = 82;    // " (Locked)"
constexpr int kStrShowHiddenEntry = 84;  // the alarm's entry is hidden by the search: show it?
constexpr int kStrEntryHidden = 85;      // ... and it stays hidden
constexpr int kStrCallBeingLogged = 88;  // a call of this book is being logged
constexpr int kStrSaveBookAs = 125;      // "Save Address Book As"
// The index list beside the name row and the address rows of a page.
constexpr int kMinBookWidth = 440;
constexpr int kMinBookHeight = 300;

constexpr const char* kSaveAsFilter = "Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*";

// Puts the status page back however the block is left.
struct TRestoreStatusOnExit {
  ~TRestoreStatusOnExit() { ::RestoreStatusPage(); }
};

}  // namespace

// Everything the window relies on is registered here, so this has to run before the factory is
// first asked for a book. The factory passes no owner, and a null from Create stays null through
// the cast, which tells the caller that no window was opened.
void RegisterBookWindow() {
  RegisterBookDialogs();
  InstallBookToolbar();
  TChildFactory::Register(TChildKind::Book, [](const std::string& fileName, bool mustExist, bool readOnly) {
    return static_cast<IMdiChild*>(TBook::Create(nullptr, fileName, mustExist, readOnly));
  });
}

// ---------------------------------------------------------------------------------------------
// Creating the window

TBook* TBook::Create(QWidget* owner, const std::string& fileName, bool loadExisting, bool readOnly) {
  TBusyCursor busy;
  // Holds the book until the window takes it over. Every early return below frees it, so a failed
  // load or save leaves nothing behind.
  std::unique_ptr<TBookData> book;
  try {
    if (loadExisting) {
      // Declared before the status text is shown, so the old status page also comes back when
      // LoadBook throws.
      TRestoreStatusOnExit restore;
      ShowProgressStatus(LoadStr(kStrLoadingBook));
      book = LoadBook(fileName);
    } else {
      book = NewBook(fileName);
      // A new book that cannot be written opens no window (SaveBook has said why).
      if (book && !SaveBook(*book, false)) book.reset();
    }
  } catch (const std::exception& e) {
    ShowMessageDlg(kHeadingAccessError, e.what(), mkError, bsOK);
    return nullptr;
  }
  // Reached with null when the load returned nothing or the first save failed. Only exceptions are
  // reported in this method.
  if (!book) return nullptr;
  return new TBook(owner, std::move(book), readOnly);
}

// The callbacks of document_ are set before FormCreate, because FormCreate opens the document and
// its lock state must find them in place. They also need the controls, so CreateControls comes
// earlier still.
TBook::TBook(QWidget* owner, std::unique_ptr<TBookData> book, bool readOnly)
    : QWidget(owner), bookData_(std::move(book)) {
  setObjectName(QStringLiteral("Book"));
  // Closing the widget must not delete it; the object lives until its owner destroys it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMinimumSize(MinimumBookSize());
  ConnectBookIndicators();
  CreateControls();
  // Copies the window's layout into bookData_ ahead of the write, so the file carries the present
  // size, page and list position.
  document_.BeforeSave = [this] { StoreWindowSettings(); };
  document_.ModifiedChanged = [](bool modified) { BookHost().ShowIndicator("TrayDirty", modified); };
  document_.LockStateChanged = [this] {
    edit_.SetLocked(ReadOnly());
    ApplyReadOnlyToFields();
    UpdateCaption();
  };
  // When the whole application loses the focus, now is null and lastFocus_ keeps its value, so
  // TakeFocus can return to the same control later. The window itself is not remembered, only
  // controls inside it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && now != this && isAncestorOf(now)) lastFocus_ = now;
  });
  FormCreate(readOnly);
  TitleSplit = std::make_unique<TSplitControl>(this);
  InitialsSplit = std::make_unique<TSplitControl>(this);
}

TBook::~TBook() {
  // Nothing of the window reacts while its controls go.
  QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  document_.SetClosing(true);
  destroying_ = true;
  // CloseChild normally drops the references already. A window destroyed without passing through
  // it drops them here, while the book's records still exist.
  if (!referencesDropped_) DropAlarmReferences();
  Tabs->blockSignals(true);
  TabSet->blockSignals(true);
  // The list's callbacks and source are detached before indexList_ is emptied and the book freed,
  // so the list box cannot ask for a line that has gone.
  ListBox->OnClick = {};
  ListBox->LineLook = {};
  ListBox->SetSource(nullptr);
  indexList_.Clear();
  // A record selection of this book goes with it.
  FreeBookData(bookData_);
}

// Prepares all that can be set before the window is visible. What depends on the surrounding frame
// waits for FormShow, which the first show event starts.
void TBook::FormCreate(bool readOnly) {
  shown_ = false;
  if (BookWindowHooks().RescanWindowAlarms) BookWindowHooks().RescanWindowAlarms(this);
  document_.Open(readOnly);
  ApplyScreenFont(BookHost().ScreenFont());
  NewCurrentEntry(*bookData_);

  listWidth_ = GetBookListWidth(*bookData_);
  TitlePanel->resize(GetBookTitleWidth(*bookData_), TitlePanel->height());
  SubName_Panel->resize(GetBookSubNameWidth(*bookData_), SubName_Panel->height());
  ShowPageCaptions();
  const TBookBounds b = GetBookWindowBounds(*bookData_);
  // Bounds hold edges, not sizes. Left 100 and Right 500 give a width of 400, which is raised to
  // the minimum of 440.
  resize(QSize(b.Right - b.Left, b.Bottom - b.Top).expandedTo(MinimumBookSize()));
  // The first page is shown while the name row and the page are laid out; the page stored in the
  // book follows at the end.
  ShowEntryPage(0);
  AlignNameRow();
  FormResize();
  update();
  ShowEntryPage(GetBookPageIndex(*bookData_));
}

QSize TBook::MinimumBookSize() { return QSize(kMinBookWidth, kMinBookHeight); }

QSize TBook::sizeHint() const { return size().expandedTo(MinimumBookSize()); }

std::string TBook::ChildFileName() const { return BookHost().NormalisedFileName(bookData_->FileName()); }

std::string TBook::BookFileTitle() const { return FileTitleText(bookData_->FileName()); }

// Only the last extension goes: a locked my.book.adr is shown as MY.BOOK (Locked). Called again
// whenever the lock state changes.
void TBook::UpdateCaption() {
  // The title without its extension, converted as the file name it is.
  QString caption = FromNativePath(ExtractFileName(bookData_->FileName())).toUpper();
  if (const qsizetype dot = caption.lastIndexOf(QLatin1Char('.')); dot >= 0) caption.truncate(dot);
  if (ReadOnly()) caption += FromAnsi(LoadStr(kStrLockedCaption));
  setWindowTitle(caption);
}

// ---------------------------------------------------------------------------------------------
// Lock state

void TBook::ApplyLockState(bool openedReadOnly) { document_.DecideLockState(openedReadOnly); }

// Read-only rather than disabled, so the text of a locked book can still be selected and copied.
void TBook::ApplyReadOnlyToFields() {
  for (QLineEdit* e : {F_Title, F_Initials, F_Name, F_Position, F_Company}) e->setReadOnly(ReadOnly());
  for (QLineEdit* e : F_AddressLine) e->setReadOnly(ReadOnly());
  for (QLineEdit* e : F_Phone) e->setReadOnly(ReadOnly());
  for (QLineEdit* e : F_Others) e->setReadOnly(ReadOnly());
  F_Address->setReadOnly(ReadOnly());
  F_Notes->setReadOnly(ReadOnly());
}

// ---------------------------------------------------------------------------------------------
// Showing and activation

void TBook::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Qt sends a show event each time the window appears, but the first-time setup must run once.
  if (!shown_) FormShow();
}

void TBook::RestoreWindowSettings() {
  // Inside the MDI area the frame is the subwindow around this widget, and that is what gets
  // moved. Without one the widget keeps the size FormCreate gave it and only the window state is
  // applied.
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  const TBookBounds b = GetBookWindowBounds(*bookData_);
  if (frame != this)
    frame->setGeometry(b.Left, b.Top, std::max(200, b.Right - b.Left), std::max(150, b.Bottom - b.Top));
  // Applied after the geometry, so that leaving the minimised or maximised state returns to the
  // stored rectangle. Any value other than 1 or 2 leaves a normal window.
  switch (GetBookWindowState(*bookData_)) {
    case 1: frame->showMinimized(); break;
    case 2: frame->showMaximized(); break;
    default: break;
  }
}

void TBook::FormShow() {
  if (shown_) return;
  // Set before anything else, because minimising or maximising the frame below can bring another
  // show event, which would start this method again.
  shown_ = true;
  RestoreWindowSettings();
  ShowCalledHint();
  SetEditState(esViewing, ShownAddressTab());
  FillEntryList();
  ShowCurrentEntry();
  // The alarms were scanned in FormCreate; an open calendar gets this book's events only now.
  // DropAlarmReferences makes the same call with false to take them out.
  if (CalendarOpen && BookWindowHooks().RefreshCalendarEvents) BookWindowHooks().RefreshCalendarEvents(this, true);
}

void TBook::FormActivate() {
  // A window on its way out can still be activated, and must not touch its controls or the status
  // page then.
  if (Closing()) return;
  BookHost().RestoreStatusPage();
  SetEditState(Updating(), ShownAddressTab());
  // With an empty list the status text is cleared, so no entry of another window stays on display.
  SetStatusInfo(indexList_.Count() > 0 ? GetCurrentEntryDisplayText(*bookData_) : std::string());
  ShowEntryCount();
  TakeFocus();
}

void TBook::TakeFocus() {
  // A control of this window that has the focus keeps it; otherwise the control that had it last
  // gets it back, at first the index list.
  if (QWidget* current = QApplication::focusWidget(); current && isAncestorOf(current)) return;
  QWidget* last = lastFocus_;
  // isVisibleTo asks whether the control would show if this window did. A field on a tab page that
  // is not in front fails the test, and the focus goes to the index list instead.
  if (last && last->isEnabled() && last->isVisibleTo(this))
    last->setFocus();
  else if (ListBox->isEnabled())
    ListBox->setFocus();
  else
    setFocus();
}

void TBook::ActivateIfFileMessage(const std::string& fileTitle) {
  if (!SameText(fileTitle, FileTitle())) return;
  ActivateChild(*this);
  TakeFocus();
}

void TBook::ShowPageCaptions() {
  for (int i = 0; i < kPageCaptionCount; ++i) Tabs->setTabText(i, FromAnsi(GetBookPageCaption(*bookData_, i)));
}

void TBook::ShowCalledHint() {
  B_Called->setToolTip(Options().Tooltips ? QStringLiteral("Set to Today's Date & Time") : QString());
}

void TBook::ApplyDisplayOptions() {
  ApplyScreenFont(BookHost().ScreenFont());
  ShowCalledHint();
  ListBox->viewport()->update();
  // Showing the entry again would throw away an edit in progress.
  if (Updating() == esViewing) ListBoxChange();
}

void TBook::ApplyScreenFont(const QFont& font) {
  setFont(font);
  QFont labelFont = font;
  if (Options().BoldLabels) labelFont.setBold(true);
  ListBox->setFont(font);
  ListBox->SetLabelFont(labelFont);
  for (QLabel* l : {L_Title, L_Initials, L_Name, L_Position, L_Company, L_Address, L_Created, L_Updated, L_Called}) {
    l->setFont(labelFont);
    l->adjustSize();
  }
  // Not every address line has a label, so null pointers are passed over here.
  for (QLabel* l : L_AddressLine)
    if (l) {
      l->setFont(labelFont);
      l->adjustSize();
    }
  for (QLabel* l : L_Phone) {
    l->setFont(labelFont);
    l->adjustSize();
  }
  for (QLabel* l : L_Others) {
    l->setFont(labelFont);
    l->adjustSize();
  }
  // Edits take their height from the font, and so do the lines of the category list.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->resize(e->width(), e->sizeHint().height());
  // Two pixels are added to the font height, with a floor of 16: a height of 12 gives 16, one of
  // 20 gives 22.
  CatList->SetItemHeight(std::max(16, QFontMetrics(font).height() + 2));
  // Before the first show FormCreate does this layout itself, after setting the font.
  if (shown_) {
    AlignNameRow();
    FormResize();
  }
}

// ---------------------------------------------------------------------------------------------
// Changes and saving

void TBook::NoteChange() { document_.NoteChange(); }

void TBook::StoreWindowSettings() {
  const TChildFrameState f = ChildFrameState(this);
  const QRect& g = f.geometry;
  // A window squeezed below its usable size is stored at that size.
  const QSize size = g.size().expandedTo(f.sub ? f.sub->minimumSizeHint() : MinimumBookSize());
  // Right and bottom are left plus width and top plus height, because the readers subtract them
  // again. Left 10 and width 500 store 510 and come back as 500; QRect::right() would give 509 and
  // lose a pixel with each save.
  const TBookBounds bounds{g.left(), g.top(), g.left() + size.width(), g.top() + size.height()};
  SetBookWindowSettings(*bookData_, bounds, f.state, shownPage_, listWidth_, TitlePanel->width(),
                        SubName_Panel->width());
  SetBookListIndex(*bookData_, indexList_.ItemIndex());
  SetBookTopIndex(*bookData_, ListBox->TopIndex());
}

bool TBook::SaveBookWindow(bool makeBackup) { return document_.Save(makeBackup); }

void TBook::Save1Click() { SaveBookWindow(false); }

void TBook::Saveas1Click() {
  // An entry being edited is not yet settled, so the command does nothing until the edit ends.
  if (edit_.Editing()) return;
  TFileDialogRequest request;
  if (ProgramIniOpen())
    request.initialDir = FromNativePath(ReadDirectorySetting(ProgramIni(), "File Management", "Data Directory"));
  request.fileName = FromNativePath(bookData_->FileName());
  request.filter = QString::fromLatin1(kSaveAsFilter);
  request.title = FromAnsi(LoadStr(kStrSaveBookAs));
  request.defaultExt = QStringLiteral("ADR");
  request.overwritePrompt = true;
  request.pathMustExist = true;
  request.refuseReadOnly = true;
  const std::optional<QString> chosen = FileDialogs().SaveFile(request);
  // No value means the dialog was cancelled.
  if (!chosen) return;
  const std::string name = BookHost().NormalisedFileName(ToNativePath(*chosen));
  // A file another window has open is not replaced.
  if (!document_.SaveAs(name, BookHost().IsFileOpenElsewhere(name, this))) return;
  SetEditState(Updating(), ShownAddressTab());
}

void TBook::Lock1Click() {
  if (edit_.Editing()) return;
  const auto& hooks = BookWindowHooks();
  // Hooks may be unset, so each is tested before it is called. While a call of this book is being
  // logged, it can be neither locked nor unlocked.
  if (hooks.IsLoggingCallOf && hooks.IsLoggingCallOf(this)) {
    ShowMessageDlg(kHeadingRequestDenied, LoadStr(kStrCallBeingLogged), mkInformation, bsOK);
    return;
  }
  if (!document_.ToggleLock()) return;
  SetEditState(Updating(), ShownAddressTab());
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TBook::CloseQuery() {
  if (!BookHost().CloseBlockingWindows()) return false;
  const auto& hooks = BookWindowHooks();
  TCloseQueryFacts facts;
  // A print run or export still walks this book's entries.
  facts.selectionInUse = RecordSelectionUses(*bookData_);
  // Asked only when no selection is in use, so at most one of these two obstacles is reported to
  // the document.
  facts.loggingCall = !facts.selectionInUse && hooks.IsLoggingCallOf && hooks.IsLoggingCallOf(this);
  facts.editing = edit_.Editing();
  return document_.QueryClose(facts, [this] { CancelMenuClick(); });
}

bool TBook::CloseChild() {
  // The save comes first: if it fails the window stays open with its alarms and calendar events
  // untouched.
  if (!document_.CloseSave()) return false;
  DropAlarmReferences();
  // Keeps the destructor from dropping the same references a second time.
  referencesDropped_ = true;
  ListBox->Closing = true;
  // Skipped while the main window closes, as the other books are going too.
  if (!MainClosing && BookWindowHooks().RescanAllAlarms) BookWindowHooks().RescanAllAlarms();
  return true;
}

void TBook::DropAlarmReferences() {
  const auto& hooks = BookWindowHooks();
  if (hooks.RemoveWindowAlarms) hooks.RemoveWindowAlarms(this);
  if (CalendarOpen && hooks.RefreshCalendarEvents) hooks.RefreshCalendarEvents(this, false);
}

void TBook::RestoreAlarmReferences() {
  const auto& hooks = BookWindowHooks();
  if (hooks.RescanWindowAlarms) hooks.RescanWindowAlarms(this);
  if (CalendarOpen && hooks.RefreshCalendarEvents) hooks.RefreshCalendarEvents(this, true);
}

// ---------------------------------------------------------------------------------------------
// Reloading a changed locked book

void TBook::ReloadIfChanged() {
  // The line number is kept rather than the entry, since the old book's records are freed by the
  // reload.
  const int selected = indexList_.ItemIndex();
  const bool reloaded = document_.ReloadIfChanged([this](std::string& reason) {
    // The new book is read beside the old one; the window changes only when it read completely.
    const std::string file = bookData_->FileName();
    std::string bytes;
    std::unique_ptr<TBookData> fresh;
    if (ReadWholeFile(file, bytes, &reason)) {
      int status = 0;
      fresh = ReadBookImage(bytes, reason, status);
    }
    // Covers both a failed read and an unreadable image. The old book, its list and its alarms are
    // still complete at this point.
    if (!fresh) return false;
    // ReadBookImage was given only bytes, so the file name has to be set here.
    fresh->SetFileName(file);
    // Taken from the old book while it exists and applied to the new one below, so the reload does
    // not replace the user's present view with the one in the file.
    const TBookViewSettings view = CaptureBookViewSettings(*bookData_);
    // Alarms and index lines point to records of the old book, so both are removed before it is
    // freed.
    DropAlarmReferences();
    indexList_.Clear();
    FreeBookData(bookData_);
    bookData_ = std::move(fresh);
    if (BookWindowHooks().RescanWindowAlarms) BookWindowHooks().RescanWindowAlarms(this);
    NewCurrentEntry(*bookData_);
    ApplyBookViewSettings(*bookData_, view);
    return true;
  });
  if (!reloaded) return;
  FillEntryList();
  if (CalendarOpen && BookWindowHooks().RefreshCalendarEvents) BookWindowHooks().RefreshCalendarEvents(this, true);
  if (indexList_.Count() > 0) indexList_.SetItemIndex(std::min(std::max(selected, 0), indexList_.Count() - 1));
  ListBoxChange();
}

// ---------------------------------------------------------------------------------------------
// Requests of other windows

void TBook::GotoAlarmMessage(const TAlarm& alarm) {
  TRecord* entry = GetAlarmEntry(alarm);
  TReminders* reminder = GetAlarmReminder(alarm);
  const int entryIndex = GetEntryIndex(*bookData_, entry);
  if (!entry || entryIndex < 0) return;  // not an entry of this book
  if (BookHost().MainMinimised()) BookHost().RestoreApplication();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isMinimized()) sub->showNormal();

  // This is the position in the displayed list, which can differ from entryIndex, the position in
  // the book. It is negative when the search has left the entry out.
  const int line = indexList_.IndexOfEntry(entry);
  if (line >= 0) {
    indexList_.SetItemIndex(line);
    ListBoxChange();
  } else {
    if (ShowMessageDlg(kHeadingAccessError, LoadStr(kStrShowHiddenEntry), mkConfirmation, bsYesNo) != mrYes) {
      ShowMessageDlg(kHeadingUnknownError, LoadStr(kStrEntryHidden), mkError, bsOK);
      return;
    }
    // The hidden entry is added to the present list without ending the search, and Add returns the
    // line to select.
    const int added = indexList_.Add(GetEntryDisplayText(*bookData_, entry), entry);
    indexList_.SetItemIndex(added);
    ListBoxChange();
  }

  // Looked up by the entry's index in the book, so it works the same for a line that was just
  // added.
  const int reminderIndex = IndexOfEntryReminder(*bookData_, entryIndex, reminder);
  TakeFocus();
  ActivateChild(*this);
  BookHost().BringMainToFront();
  // The reminders page must be in front before its line is selected.
  if (shownPage_ != 2) ShowEntryPage(2);
  RemindersPage->SelectReminderLine(reminderIndex);
}
