/*
 * Converts a diary between memory and its file image. Loading reads the whole file into a string,
 * checks its signatures and parses the body through the stream constructor; saving builds the
 * complete image in memory before the disk is touched. The stream constructor and Store must keep
 * the same field order and widths, because the fields are told apart by position alone.
 */
#include "core/DiaryData.h"

#include <exception>

#include "core/AtomicFile.h"
#include "core/BackupCopy.h"
#include "core/CommonFiles.h"
#include "core/Format.h"
#include "core/ProgramSettings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kHeadingAccessError = 1001;
constexpr std::string_view kBackupExtension = ".BKD";

}  // namespace

// ---------------------------------------------------------------------------------------------
// TDiaryData

TDiaryData::TDiaryData(std::string fileName) : fileName_(std::move(fileName)), created_(Now()) {}

TDiaryData::TDiaryData(TStream& s) {
  version_ = s.ReadWord();
  windowState_ = s.ReadByte();
  bounds_.Left = s.ReadWord();
  bounds_.Top = s.ReadWord();
  bounds_.Right = s.ReadWord();
  bounds_.Bottom = s.ReadWord();
  showCompleted_ = s.ReadFlag();
  showFutureRecurring_ = s.ReadFlag();
  showNotes_ = s.ReadFlag();
  sortOrder_ = s.ReadWord();
  created_ = s.ReadDouble();
  updated_ = s.ReadDouble();
  for (int& w : columnWidths_) w = s.ReadWord();
  // Needs the version read at the top of the body, so that word has to be read before the events.
  events_ = TRemindersList(s, version_);
  modified_ = false;
  changes_ = 0;
}

void TDiaryData::Store(TStream& s) {
  // Writes the constant, not version_, because the body is always in the newest layout. A diary
  // read as version 9 is stored as 10, while version_ stays 9 until MarkSaved runs.
  s.WriteWord(kDiaryFileVersion);
  s.WriteByte(static_cast<std::uint8_t>(windowState_));
  s.WriteWord(bounds_.Left);
  s.WriteWord(bounds_.Top);
  s.WriteWord(bounds_.Right);
  s.WriteWord(bounds_.Bottom);
  s.WriteFlag(showCompleted_);
  s.WriteFlag(showFutureRecurring_);
  s.WriteFlag(showNotes_);
  s.WriteWord(sortOrder_);
  s.WriteDouble(created_);
  s.WriteDouble(updated_);
  for (int w : columnWidths_) s.WriteWord(w);
  events_.Store(s);
}

int TDiaryData::ColumnWidth(int i) const {
  return i >= 0 && i < kDiaryColumnCount ? columnWidths_[static_cast<std::size_t>(i)] : -1;
}

void TDiaryData::SetColumnWidth(int i, int w) {
  if (i >= 0 && i < kDiaryColumnCount) columnWidths_[static_cast<std::size_t>(i)] = w;
}

// ---------------------------------------------------------------------------------------------
// The diary file

std::unique_ptr<TDiaryData> NewDiary(const std::string& fileName) { return std::make_unique<TDiaryData>(fileName); }

std::unique_ptr<TDiaryData> ReadDiaryImage(const std::string& bytes, std::string& reason) {
  TStream s(bytes);
  if (!CheckDiarySignature(s, kDiarySignature, reason, true)) return nullptr;
  if (!CheckDiaryTrailer(s, kDiarySignature, reason)) return nullptr;
  auto diary = std::make_unique<TDiaryData>(s);
  // The constructor returns no error, so a short read shows up only in the stream's flag, which
  // must be tested before the diary is handed out.
  if (s.Failed()) {
    reason = kReasonDiaryCorrupt;
    return nullptr;
  }
  // Catches a body that was read without failure but ended at the wrong place, for instance after
  // a wrong event count.
  if (!CheckDiarySignature(s, kDiarySignature, reason, false)) return nullptr;
  return diary;
}

std::unique_ptr<TDiaryData> LoadDiary(const std::string& fileName) {
  RemoveStaleTempFiles(fileName);
  std::string bytes;
  // Callers face two kinds of failure: this exception, for which no message has been shown here,
  // and a null result, which the user has already been told about.
  if (!ReadWholeFile(fileName, bytes)) throw EFOpenError(Format("Cannot open file %s", {fileName}));
  std::string reason;
  auto diary = ReadDiaryImage(bytes, reason);
  if (!diary) {
    ShowMessageDlg(kHeadingAccessError, FileTitleText(fileName) + " " + reason, mkError, bsOK);
    return nullptr;
  }
  diary->SetFileName(fileName);
  return diary;
}

std::string DiaryFileImage(TDiaryData& diary) {
  TStream s;
  WriteSignature(s, kDiarySignature);
  diary.Store(s);
  WriteSignature(s, kDiarySignature);
  return s.TakeBytes();
}

std::string DiaryBackupName(const std::string& fileName) { return BackupCopyName(fileName, kBackupExtension); }

bool SaveDiary(TDiaryData& diary, bool makeBackup) {
  const std::string fileName = diary.FileName();
  std::string image;
  try {
    // Store can throw part way, but only the memory stream is then incomplete: the function
    // returns before any write, with the modified flag still set.
    image = DiaryFileImage(diary);
  } catch (const std::exception& e) {
    ReportFileError(fileName, e.what());
    return false;
  }
  if (!SaveFileReported(fileName, image)) return false;
  diary.MarkSaved();

  if (makeBackup && Options().Backup) MakeBackupCopy(fileName, kBackupExtension);
  return true;
}

int GetDiaryEventCount(const TDiaryData& diary) { return diary.Events().Count(); }
