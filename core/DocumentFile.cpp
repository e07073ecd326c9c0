// The file life of a document window: lock state, change count and automatic save, Save, Save As,
// Lock, the reload of a changed locked file and the two phases of the close.
#include "core/DocumentFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/AtomicFile.h"
#include "core/CommonFiles.h"
#include "core/Format.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "resources/MessageHeadings.h"

namespace {

constexpr int kStrFileOpenElsewhere = 4;
constexpr int kStrCallBeingLogged = 88;
constexpr int kStrCloseWhileEditing = 89;
constexpr int kStrSeveralNames = 4002;
constexpr int kHeadingSeveralNames = 4003;
constexpr int kStrFolderNotWritable = 4004;

std::string FileTitleOf(const std::string& fileName) { return UpperCase(ExtractFileName(fileName)); }

// The part compared runs from the last dot, dot included, so the extension passed in must carry
// its own dot: for "A.B.BAK" it is ".BAK". A name without a dot and an empty extension match
// nothing.
bool HasExtension(const std::string& fileName, const std::string& extension) {
  const std::string title = ExtractFileName(fileName);
  const std::size_t dot = title.rfind('.');
  return !extension.empty() && dot != std::string::npos && SameText(std::string_view(title).substr(dot), extension);
}

// Puts the status page back however the block is left.
struct TRestoreStatusOnExit {
  ~TRestoreStatusOnExit() { ::RestoreStatusPage(); }
};

}  // namespace

std::int64_t FileModificationTime(const std::string& fileName) {
  struct stat st {};
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  // The seconds are widened to 64 bits before the multiplication. Keeping the nanoseconds lets two
  // writes within one second be told apart where the file system records them.
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

std::string TDocumentFile::FileTitleWithoutExtension() const {
  // The last dot counts: "A.B.BKD" gives "A.B".
  const std::size_t dot = fileTitle_.rfind('.');
  return dot == std::string::npos ? fileTitle_ : fileTitle_.substr(0, dot);
}

void TDocumentFile::Open(bool openedReadOnly) {
  closing_ = false;
  fileTitle_ = FileTitleOf(store_.FileName());
  // The title is set before this call because LockStateChanged fires inside it and may read the
  // title. The call also has to precede WarnOfOtherNames, which looks at the lock state it
  // decides.
  DecideLockState(openedReadOnly);
  WarnOfOtherNames();
  fileDate_ = FileModificationTime(store_.FileName());
}

void TDocumentFile::WarnOfOtherNames() {
  // A locked document is passed over, since Save writes nothing for it. The warning leaves the
  // lock state as it is.
  if (!readOnly_ && HasOtherHardLinks(store_.FileName()))
    ShowMessageDlg(kHeadingSeveralNames, FmtLoadStr(kStrSeveralNames, {FileNameText(store_.FileName())}), mkWarning,
                   bsOK);
}

void TDocumentFile::DecideLockState(bool openedReadOnly) {
  const std::string file = store_.FileName();
  // The reasons for a lock are tried in turn and the first that holds ends the search, so at most
  // one message appears. These first two lock without a message.
  readOnly_ = openedReadOnly || FileHasAttributes(file, faReadOnly);
  if (!readOnly_ && HasExtension(file, kind_.backupExtension)) {
    readOnly_ = true;
    ShowMessageDlg(kHeadingAccessError, LoadStr(kind_.backupLockedText), mkInformation, bsOK);
  } else if (!readOnly_ && FileExists(file) && !CanReplaceFile(file)) {
    // Its save could not even create the new file: better locked now than failing later.
    readOnly_ = true;
    ShowMessageDlg(kHeadingAccessError, FmtLoadStr(kStrFolderNotWritable, {FileNameText(file)}), mkInformation, bsOK);
  }
  // Runs after each decision, also when the state came out the same as before.
  if (LockStateChanged) LockStateChanged();
}

void TDocumentFile::NoteChange() {
  if (readOnly_) return;
  const int n = store_.MarkUpdated();
  // With an interval of 10, the tenth change since the last save writes the file. Save calls
  // ModifiedChanged itself, so the hook then runs twice.
  if (Options().AutoSave && n >= Options().AutoSaveInterval) Save(false);
  if (ModifiedChanged) ModifiedChanged(store_.IsModified());
}

bool TDocumentFile::Save(bool makeBackup) {
  // True rather than false, because CloseSave and ToggleLock take false as a failed save: a locked
  // document could then neither be unlocked nor closed without a question.
  if (readOnly_) return true;
  TBusyCursor busy;
  bool saved = false;
  {
    TRestoreStatusOnExit restore;
    ShowProgressStatus(LoadStr(kind_.savingText));
    // Has to come before the store's save, or the window's current placement and view would be
    // missing from the written file.
    if (BeforeSave) BeforeSave();
    saved = store_.Save(makeBackup);
  }
  // Called after a failed save too, so that the indicator follows what the store says.
  if (ModifiedChanged) ModifiedChanged(store_.IsModified());
  // Taking the date of the program's own write keeps ReloadIfChanged from mistaking it for a
  // change made elsewhere once the document is locked.
  if (saved) fileDate_ = FileModificationTime(store_.FileName());
  return saved;
}

bool TDocumentFile::SaveAs(const std::string& fileName, bool openElsewhere) {
  if (openElsewhere) {
    ShowMessageDlg(kHeadingRequestDenied, FmtLoadStr(kStrFileOpenElsewhere, {FileNameText(fileName)}), mkError, bsOK);
    return false;
  }
  // An existing file that the user may not write is not taken over.
  if (FileExists(fileName) && FileHasAttributes(fileName, faReadOnly)) {
    ReportFileError(fileName, std::strerror(EACCES));
    return false;
  }
  TBusyCursor busy;
  if (ProgramIniOpen()) WriteDirectorySetting(ProgramIni(), "File Management", "Data Directory", fileName);
  const std::string oldName = store_.FileName();
  // The store saves under the name it holds, so the new name must be in place before Save and is
  // put back when that fails.
  store_.SetFileName(fileName);
  // The document takes the new name only once it is saved under it; a backup name locks it
  // without a save.
  if (!HasExtension(fileName, kind_.backupExtension)) {
    const bool wasLocked = readOnly_;
    // Save answers true without writing while the document is locked. Without this line, Save As
    // from a locked document would take the new name although no file was written.
    readOnly_ = false;
    if (!Save(false)) {
      store_.SetFileName(oldName);
      readOnly_ = wasLocked;
      return false;
    }
  }
  fileTitle_ = FileTitleOf(fileName);
  // The new file alone decides: a document once opened read-only becomes writable here if its new
  // file allows it.
  DecideLockState(false);
  WarnOfOtherNames();
  return true;
}

bool TDocumentFile::ToggleLock() {
  const bool wasLocked = readOnly_;
  // A document whose save failed is not locked: its changes would stay unsaved behind the lock.
  if (!Save(false)) return false;
  const std::string file = store_.FileName();
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    // Unlocking turns mode 0444 into 0644, giving write permission back to the owner alone;
    // locking turns 0664 into 0444.
    const mode_t mode = wasLocked ? (st.st_mode | S_IWUSR) : (st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    // The mask drops the file type bits that st_mode also holds. After a failure the steps below
    // still run, so the lock state shows what the file really allows.
    if (::chmod(file.c_str(), mode & 07777) != 0) ReportFileError(file, std::strerror(errno));
  }
  DecideLockState(false);
  fileDate_ = FileModificationTime(file);
  return true;
}

bool TDocumentFile::ReloadIfChanged(const std::function<bool(std::string& reason)>& reload) {
  if (!readOnly_ || closing_) return false;
  const std::string file = store_.FileName();
  // Read before the reload and stored after it: a write that lands while the file is being read
  // leaves a newer date on disk, and the next call loads again.
  const std::int64_t date = FileModificationTime(file);
  // An absent file is not reloaded.
  if (date < 0 || date == fileDate_) return false;
  std::string reason;
  if (!reload(reason)) {
    if (!reloadFailed_) ShowMessageDlg(kHeadingAccessError, FileTitleText(file) + " " + reason, mkError, bsOK);
    reloadFailed_ = true;
    return false;
  }
  // Cleared so that a failure after this success is shown again.
  reloadFailed_ = false;
  fileDate_ = date;
  return true;
}

// The two refusals come before the question, so an edit is cancelled only when nothing here can
// still stop the close.
bool TDocumentFile::QueryClose(const TCloseQueryFacts& facts, const std::function<void()>& cancelEdit) {
  if (facts.selectionInUse) {
    MessageBeep();
    return false;
  }
  if (facts.loggingCall) {
    ShowMessageDlg(kHeadingRequestDenied, LoadStr(kStrCallBeingLogged), mkInformation, bsOK);
    return false;
  }
  if (facts.editing) {
    if (ShowMessageDlg(kHeadingDataLoss, FmtLoadStr(kStrCloseWhileEditing, {FileNameText(store_.FileName())}),
                       mkWarning, bsYesNo | bsDefaultNo) != mrYes)
      return false;
    if (cancelEdit) cancelEdit();
  }
  return true;
}

bool TDocumentFile::CloseSave() {
  // Set before the save so that ReloadIfChanged does nothing while the save or its question is
  // running. It stays set once the close goes ahead.
  closing_ = true;
  if (!Save(true)) {
    if (ShowMessageDlg(kHeadingDataLoss, Format(kind_.closeAnywayText, {FileNameText(store_.FileName())}), mkWarning,
                       bsYesNo | bsDefaultNo) != mrYes) {
      closing_ = false;
      return false;
    }
  }
  // Also reached after a failed save that the user accepted, and for a locked document.
  UpdateMRU(store_.FileName(), kind_.mruType, true);
  return true;
}
