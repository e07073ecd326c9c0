// The address book's store for the document steps of its window, and the view settings kept over
// a reload.
#include "core/BookDocument.h"

#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/SavedSearches.h"

namespace {

constexpr int kStrBookIsBackup = 440;
constexpr int kStrSavingBook = 83;

// Asked when the closing save failed.
constexpr const char* kCloseAnywayText =
    "Address Book: %s \n\nThe Address Book could not be saved. Closing it now will lose the changes made since it "
    "was last saved.\n\nDo you wish to close it anyway ?";

}  // namespace

// The values go by position, so their order must follow the members of TDocumentKind; the close
// text holds one %s for a name.
TDocumentKind BookDocumentKind() { return {".BAK", kStrBookIsBackup, kStrSavingBook, "ADR", kCloseAnywayText}; }

// Each call goes through the reference to the owning pointer, so after a reload it reaches the new
// book; the pointer must hold a book at every call and outlive this store.
std::string TBookDocumentStore::FileName() const { return book_->FileName(); }
void TBookDocumentStore::SetFileName(const std::string& fileName) { SetBookFileName(*book_, fileName); }
int TBookDocumentStore::MarkUpdated() { return MarkBookUpdated(*book_); }
bool TBookDocumentStore::IsModified() const { return IsBookModified(*book_); }
bool TBookDocumentStore::Save(bool makeBackup) { return SaveBook(*book_, makeBackup); }

// Must run while the old book still exists. A member left out here keeps its struct default, which
// ApplyBookViewSettings would then write over the new book's value.
TBookViewSettings CaptureBookViewSettings(const TBookData& book) {
  TBookViewSettings s;
  s.reminderSortOrder = GetReminderSortOrder(book);
  s.searches = CopySavedSearches(book);
  s.showCompleted = GetShowCompletedEvents(book);
  s.showNotes = GetShowEventNotes(book);
  s.documentsByDescription = IsDocumentByDescription(book);
  s.documentViewStyle = GetDocumentViewStyle(book);
  return s;
}

// Overwrites what the new data was loaded with: a captured sort order of 2 replaces a loaded 1. A
// setting added to the struct needs a line in both functions.
void ApplyBookViewSettings(TBookData& book, const TBookViewSettings& settings) {
  SetReminderSortOrder(book, settings.reminderSortOrder);
  ReplaceSavedSearches(book, settings.searches, false);
  SetShowCompletedEvents(book, settings.showCompleted);
  SetShowEventNotes(book, settings.showNotes);
  SetDocumentByDescription(book, settings.documentsByDescription);
  SetDocumentViewStyle(book, settings.documentViewStyle);
}
