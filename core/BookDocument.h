// The address book as the document of a window: the store that the window's file steps
// (core/DocumentFile.h) reach the book through, the book kind's texts, and the view settings
// that a reload of the book carries over from the old data to the new.
#pragma once

#include <memory>
#include <string>

#include "core/DocumentFile.h"
#include "core/Search.h"

class TBookData;

// The address book's kind: ".BAK" files open locked with string 440, saves show string 83, the
// recently used files list it as "ADR".
TDocumentKind BookDocumentKind();

// Reaches the window's book through its owning pointer, so that a reload may replace the book.
class TBookDocumentStore : public IDocumentStore {
 public:
  explicit TBookDocumentStore(std::unique_ptr<TBookData>& book) : book_(book) {}
  std::string FileName() const override;
  void SetFileName(const std::string& fileName) override;
  int MarkUpdated() override;
  bool IsModified() const override;
  bool Save(bool makeBackup) override;

 private:
  std::unique_ptr<TBookData>& book_;
};

// What the window's view of a book keeps over a reload: the reminder sort order, the saved
// searches, Show Completed Events, Show Event Notes, documents by description and the document
// view style.
struct TBookViewSettings {
  int reminderSortOrder = 0;
  TFilterList searches;
  bool showCompleted = false;
  bool showNotes = false;
  bool documentsByDescription = false;
  int documentViewStyle = 0;
};

TBookViewSettings CaptureBookViewSettings(const TBookData& book);
// Puts them into (new) book data; the searches replace the book's own.
void ApplyBookViewSettings(TBookData& book, const TBookViewSettings& settings);
