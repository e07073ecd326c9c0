// The diary as the document of a window: the store that the diary window's file steps
// (core/DocumentFile.h) reach the diary through, the diary kind's texts, and the view settings
// that a reload carries over from the old data to the new.
#pragma once

#include <memory>
#include <string>

#include "core/DocumentFile.h"

class TDiaryData;

// ".BKD" files open locked with string 441, saves show string 181, the recently used files list
// it as "VDY".
TDocumentKind DiaryDocumentKind();

class TDiaryDocumentStore : public IDocumentStore {
 public:
  explicit TDiaryDocumentStore(std::unique_ptr<TDiaryData>& diary) : diary_(diary) {}
  std::string FileName() const override;
  void SetFileName(const std::string& fileName) override;
  int MarkUpdated() override;
  bool IsModified() const override;
  bool Save(bool makeBackup) override;

 private:
  std::unique_ptr<TDiaryData>& diary_;
};

// The four display options kept over a reload.
struct TDiaryViewSettings {
  bool showCompleted = true;
  bool showFutureRecurring = true;
  bool showNotes = true;
  int sortOrder = 1;
};

TDiaryViewSettings CaptureDiaryViewSettings(const TDiaryData& diary);
void ApplyDiaryViewSettings(TDiaryData& diary, const TDiaryViewSettings& settings);
