/*
 * Adapts a diary to the document store interface by forwarding each call to the diary behind
 * diary_, and copies its view settings out and in as one value.
 */
#include "core/DiaryDocument.h"

#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/DiaryData.h"

namespace {

constexpr int kStrDiaryIsBackup = 441;
constexpr int kStrSavingDiary = 181;

// Asked when the closing save failed.
constexpr const char* kCloseAnywayText =
    "Diary: %s \n\nThe Diary could not be saved. Closing it now will lose the changes made since it was last "
    "saved.\n\nDo you wish to close it anyway ?";

}  // namespace

TDocumentKind DiaryDocumentKind() { return {".BKD", kStrDiaryIsBackup, kStrSavingDiary, "VDY", kCloseAnywayText}; }

std::string TDiaryDocumentStore::FileName() const { return diary_->FileName(); }
void TDiaryDocumentStore::SetFileName(const std::string& fileName) { SetDiaryFileName(*diary_, fileName); }
int TDiaryDocumentStore::MarkUpdated() { return MarkDiaryUpdated(*diary_); }
bool TDiaryDocumentStore::IsModified() const { return IsDiaryModified(*diary_); }
bool TDiaryDocumentStore::Save(bool makeBackup) { return SaveDiary(*diary_, makeBackup); }

TDiaryViewSettings CaptureDiaryViewSettings(const TDiaryData& diary) {
  // Filled by position: the first three values are all flags, so swapping two would still compile
  // and exchange the settings.
  return {diary.ShowCompleted(), diary.ShowFutureRecurring(), diary.ShowNotes(), diary.SortOrder()};
}

// These setters only assign. None marks the diary modified or counts a change, so a caller that
// wants the settings saved must call NoteChange or SetModified itself.
void ApplyDiaryViewSettings(TDiaryData& diary, const TDiaryViewSettings& s) {
  diary.SetShowCompleted(s.showCompleted);
  diary.SetShowFutureRecurring(s.showFutureRecurring);
  diary.SetShowNotes(s.showNotes);
  diary.SetSortOrder(s.sortOrder);
}
