// The file life of a document window (an address book window, a diary window): what the window
// does with its file, apart from its widgets. TDocumentFile keeps the file title, the lock
// (read-only) state, the file's modification time as last loaded or saved and the closing flag,
// and runs the steps that every document window shares:
//
//   creation    Open(openedReadOnly)          title, lock state, file date
//   changes     NoteChange()                  the change count and the automatic save
//   saving      Save(makeBackup)              nothing when locked; the window's settings first
//   Save As     SaveAs(name, openElsewhere)   refused onto a file another window has open
//   Lock        ToggleLock()                  save, then flip the file's write permission
//   reload      ReloadIfChanged(reload)       a locked document whose file changed on disk
//   closing     QueryClose(...), CloseSave()  the two phases of a window's close
//
// The document's data stays with the window; TDocumentFile reaches it only through
// IDocumentStore (core/BookDocument.h has the address book's). What differs between documents
// (the backup extension, the numbered texts, the recently-used type) is a TDocumentKind. The
// window learns of changes through three hooks and applies them to its widgets:
//   BeforeSave          store the window's placement and view into the data (each save)
//   ModifiedChanged     show or hide the main window's unsaved-changes indicator
//   LockStateChanged    set the caption and the fields' read-only state (each lock decision)
//
// Messages go through ShowMessageDlg (core/UIServices.h); nothing here touches a widget, so the
// tests drive it with TRecordingUI and a store double. A diary window uses it the same way:
// implement IDocumentStore over TDiaryData (SaveDiary, MarkDiaryUpdated, IsDiaryModified,
// SetDiaryFileName), fill a TDocumentKind (".BKD", string 441, " Saving Diary...", "VDY"), set the
// hooks, and forward the window's handlers to the steps below.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The file's last modification time in nanoseconds since the epoch; -1 when no file (or a
// directory) has this name.
std::int64_t FileModificationTime(const std::string& fileName);

// What a document window's file steps need of its data. The window owns the data; the store
// only reaches it, also after a reload replaced it.
class IDocumentStore {
 public:
  virtual ~IDocumentStore() = default;
  virtual std::string FileName() const = 0;
  // Gives the data a new file name (Save As); nothing is written.
  virtual void SetFileName(const std::string& fileName) = 0;
  // Counts one change; answers the number of changes since the last save.
  virtual int MarkUpdated() = 0;
  virtual bool IsModified() const = 0;
  // Writes the data to its file (with the backup copy when asked and the Backup option is on);
  // reports its own failure to the user and answers whether the file was written.
  virtual bool Save(bool makeBackup) = 0;
};

// What differs between kinds of document.
struct TDocumentKind {
  std::string backupExtension;  // a file with this extension (letter case ignored) opens locked
  int backupLockedText = 0;     // the string shown (heading 1001) when that happens
  int savingText = 0;           // the progress text of a save
  std::string mruType;          // the type of the recently-used-files entry written at close
  // Asked (heading 1007, Yes/No, No the default) when the closing save failed; %s is the full
  // file name.
  std::string closeAnywayText;
};

// The steps of a close query that depend on the window, asked in this order.
struct TCloseQueryFacts {
  bool selectionInUse = false;  // a print run or export holds the document's items: beep, refuse
  bool loggingCall = false;     // a call of this document is being logged: string 88, refuse
  bool editing = false;         // an item is being edited: ask string 89, No refuses
};

class TDocumentFile {
 public:
  TDocumentFile(TDocumentKind kind, IDocumentStore& store) : kind_(std::move(kind)), store_(store) {}
  TDocumentFile(const TDocumentFile&) = delete;
  TDocumentFile& operator=(const TDocumentFile&) = delete;

  // ---- hooks the window sets (each may stay empty)
  std::function<void()> BeforeSave;
  std::function<void(bool modified)> ModifiedChanged;
  std::function<void()> LockStateChanged;

  // ---- state
  bool ReadOnly() const { return readOnly_; }
  // The upper-cased file name without folder.
  const std::string& FileTitle() const { return fileTitle_; }
  // The file title without its extension (the caption's base).
  std::string FileTitleWithoutExtension() const;
  // The file's modification time when last loaded, saved or locked; -1 when there was no file.
  std::int64_t FileDate() const { return fileDate_; }
  bool Closing() const { return closing_; }
  void SetClosing(bool closing) { closing_ = closing; }

  // ---- creation: the file title and the lock state from the store's file name, the file date
  // from the disk. A writable file with more than one hard link is told of (string 4002 under
  // heading 4003) before anything saves it, as after Save As onto such a file.
  void Open(bool openedReadOnly);

  // Decides the lock state: locked when opened read-only or when the user may not write the file
  // (a missing file counts as writable); a writable file with the backup extension is locked
  // with the kind's text, and one in a folder where no new file can be made (so that no save
  // could replace it) with string 4004 (heading 1001, information). Then LockStateChanged.
  void DecideLockState(bool openedReadOnly);

  // ---- changes and saving
  // Counts one change (nothing when locked); saves without a backup when the count reaches the
  // Auto Save Interval while Auto Save is on; then ModifiedChanged.
  void NoteChange();
  // Nothing when locked (answers true). Otherwise, under the hourglass and the kind's progress
  // text: BeforeSave, the store's save, the status page back, ModifiedChanged; a written file
  // sets the file date. Answers whether the file was written.
  bool Save(bool makeBackup);

  // Save As onto a chosen (normalised) name. A name open in another document window is refused
  // with string 4 (heading 1000), and an existing file without write permission is reported;
  // both change nothing (answer false). Otherwise the name's folder becomes the Data Directory
  // setting and the document is saved under the new name without a backup (a name with the
  // backup extension is not saved: it locks). Only when that succeeded do the name, the title
  // and the lock state (decided for the new file as not opened read-only) follow; a failed save
  // (reported by the store) keeps the old name and lock state. Answers whether it was renamed.
  bool SaveAs(const std::string& fileName, bool openElsewhere);

  // Lock and Unlock: saves without a backup first; a failed save leaves the document as it was
  // (answers false, the save has reported why). Then the file's write permission for its owner
  // is given back when it was locked and taken from everyone otherwise (a failure is reported),
  // the lock state is decided again from the file and the file date is taken.
  bool ToggleLock();

  // The reload of a locked document whose file changed on disk: nothing unless locked and not
  // closing, nothing when the file is gone or its date equals FileDate(). Otherwise reload is
  // asked to read the file anew into new data and, only when that read completely, to swap it
  // in (carrying the view settings over) and answer true; the file date then follows. A failed
  // read (reload answers false with a reason) keeps the old data and the old date, is shown once
  // (heading 1001: the file title and the reason) and is tried again at the next call. Answers
  // whether the data was replaced.
  bool ReloadIfChanged(const std::function<bool(std::string& reason)>& reload);

  // ---- closing, in two phases
  // The question, after the window closed its blocking windows: refuses (false) while the
  // selection is in use (with a beep) or a call is logged (string 88, heading 1000); while
  // editing asks string 89 with the file name (heading 1007, No the default): No refuses, Yes runs
  // cancelEdit.
  bool QueryClose(const TCloseQueryFacts& facts, const std::function<void()>& cancelEdit);
  // The close: Closing becomes true; the closing save with the backup copy; when it failed the
  // kind's question whether to close anyway: No clears Closing and answers false (the window
  // stays). Otherwise the file goes to the top of the recently used files and it answers true.
  bool CloseSave();

 private:
  void WarnOfOtherNames();
  TDocumentKind kind_;
  IDocumentStore& store_;
  std::string fileTitle_;
  std::int64_t fileDate_ = -1;
  bool readOnly_ = false;
  bool closing_ = false;
  bool reloadFailed_ = false;
};
