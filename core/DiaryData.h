// One open diary: its dated events and the window and view settings the diary window keeps with
// it, and the diary file (".VDY"): "VD-V3", the body, "VD-V3".
//
// The diary window owns one TDiaryData from opening to closing and never writes the file itself:
// it loads through LoadDiary and saves through SaveDiary, which writes the complete new file
// beside the old one and renames it over it, so a failed save leaves the old file as it was.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/Reminders.h"
#include "core/Stream.h"

// Normal-state bounds of the diary window.
struct TDiaryBounds {
  int Left = 5;
  int Top = 5;
  int Right = 500;
  int Bottom = 450;
};

inline constexpr int kDiaryColumnCount = 3;
inline constexpr int kDiaryFileVersion = 10;

class TDiaryData {
 public:
  // A new diary with the default settings, created now.
  explicit TDiaryData(std::string fileName);
  // Reads the body (from the version word on); modified and the change count are clear. The
  // file name is set by the caller. A short or damaged body sets the stream's failure flag.
  explicit TDiaryData(TStream& s);
  virtual ~TDiaryData() = default;
  TDiaryData(const TDiaryData&) = delete;
  TDiaryData& operator=(const TDiaryData&) = delete;

  // Writes the body in the newest layout (version 10; events with notes and priority). Raises
  // TStreamError for more than 32767 events. Leaves modified and the change count alone: they
  // clear when the file has been saved (SaveDiary).
  virtual void Store(TStream& s);

  int Version() const { return version_; }
  void SetVersion(int v) { version_ = v; }
  int WindowState() const { return windowState_; }
  void SetWindowState(int state) { windowState_ = state; }
  const TDiaryBounds& Bounds() const { return bounds_; }
  void SetBounds(const TDiaryBounds& b) { bounds_ = b; }

  TRemindersList& Events() { return events_; }
  const TRemindersList& Events() const { return events_; }

  bool ShowCompleted() const { return showCompleted_; }
  void SetShowCompleted(bool v) { showCompleted_ = v; }
  bool ShowFutureRecurring() const { return showFutureRecurring_; }
  void SetShowFutureRecurring(bool v) { showFutureRecurring_ = v; }
  bool ShowNotes() const { return showNotes_; }
  void SetShowNotes(bool v) { showNotes_ = v; }
  // 1 priority, 2 time, 3 description (the sort keys of the events).
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // Columns 0..2 of the event list; -1 (and nothing set) outside.
  int ColumnWidth(int i) const;
  void SetColumnWidth(int i, int w);

  // The full path of the diary file.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }

  TDateTime Created() const { return created_; }
  void SetCreated(TDateTime dt) { created_ = dt; }
  TDateTime Updated() const { return updated_; }
  void SetUpdated(TDateTime dt) { updated_ = dt; }

  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }
  int ChangesSinceSave() const { return changes_; }
  void SetChangesSinceSave(int n) { changes_ = n; }
  // Marks the diary modified and counts one change.
  void NoteChange() {
    modified_ = true;
    if (changes_ < 32767) ++changes_;
  }
  // After a successful save: version 10, nothing modified, no changes counted.
  void MarkSaved() {
    version_ = kDiaryFileVersion;
    modified_ = false;
    changes_ = 0;
  }

 private:
  int version_ = kDiaryFileVersion;
  int windowState_ = 0;
  TDiaryBounds bounds_;
  TRemindersList events_;
  bool showCompleted_ = true;
  std::array<int, kDiaryColumnCount> columnWidths_{22, 40, 100};
  bool showFutureRecurring_ = true;
  bool showNotes_ = true;
  int sortOrder_ = 1;
  std::string fileName_;
  TDateTime created_ = 0.0;
  TDateTime updated_ = 0.0;
  bool modified_ = false;
  int changes_ = 0;
};

// A new diary (the defaults); the diary window saves it at once.
std::unique_ptr<TDiaryData> NewDiary(const std::string& fileName);

// Reads a diary file image, checking in order: the leading signature, the trailing signature in
// the last six bytes, the body, the signature right after the body. None with the reason of the
// first failed check ("is not a Valid Velmo Address Version 3 Diary File" or "Diary File is
// Corrupt - Recover File from Backup Copy").
std::unique_ptr<TDiaryData> ReadDiaryImage(const std::string& bytes, std::string& reason);

// Loads a diary file. A file that cannot be read raises EFOpenError ("Cannot open file %s"); a
// failed check shows the message "Access Error" (heading 1001, kind error, OK) with the file name
// without its directory, upper-cased, a blank and the reason, and answers none. The diary's file
// name becomes the given name.
std::unique_ptr<TDiaryData> LoadDiary(const std::string& fileName);

// The complete file: "VD-V3", the body, "VD-V3". Raises TStreamError as Store.
std::string DiaryFileImage(TDiaryData& diary);

// Saves the diary to its file name through the atomic save. On failure the beep sounds, the
// message under heading 1001 names the file and the reason, the old file stays as it was, the
// diary stays modified, and the answer is false. On success modified and the change count clear;
// then, with makeBackup (only the closing save asks for it), the "Backup" option on and a file
// whose extension is not ".BKD" (letter case ignored), the saved file is copied to the same name
// with the extension ".BKD". A failed backup copy is reported the same way but does not make the
// save fail: the diary itself is saved.
bool SaveDiary(TDiaryData& diary, bool makeBackup);

// The name of the backup copy of a diary file: its extension replaced by ".BKD" (added when it
// has none); the empty text when the file's own extension is ".BKD" in any letter case.
std::string DiaryBackupName(const std::string& fileName);

int GetDiaryEventCount(const TDiaryData& diary);
