/*
 * Fills the hooks through which the book and diary windows open the transfer wizards. Each hook
 * builds its wizard on the stack, hands it the book or diary before ExecModal shows it, and is
 * done when the dialog closes. The windows need this to have run before they use a hook.
 */
#include "transfer/TransferRegistration.h"

#include "book/Book.h"
#include "book/BookHost.h"
#include "core/BookData.h"
#include "platform/ModalSeam.h"
#include "transfer/ConvertFrm.h"
#include "transfer/WizardExport.h"
#include "transfer/WizardImport.h"

void RegisterTransferParts() {
  // Static, so that the pointer handed over stays good after this function returns.
  static TWizardBookConverter converter;
  SetBookConverter(&converter);

  BookWindowHooks().ExportBook = [](TBook& book) {
    TWizardExport wizard(&book);
    wizard.Book = book.BookData();
    wizard.ListBox = &book.IndexList();
    wizard.FileTitle = book.FileTitle();
    wizard.IsBook = true;
    ExecModal(wizard);
  };
  BookWindowHooks().ImportIntoBook = [](TBook& book) {
    TWizardImport wizard(&book);
    wizard.Book = book.BookData();
    wizard.FileTitle = book.FileTitle();
    wizard.IsBook = true;
    // Cancel ends the wizard with 2, which the window receives as false.
    return ExecModal(wizard) == 1;
  };
  BookWindowHooks().ExportDiary = [](QWidget* window, TDiaryData& diary, const std::string& fileTitle) {
    TWizardExport wizard(window);
    wizard.Diary = &diary;
    wizard.FileTitle = fileTitle;
    wizard.IsBook = false;
    ExecModal(wizard);
  };
  BookWindowHooks().ImportIntoDiary = [](QWidget* window, TDiaryData& diary, const std::string& fileTitle) {
    TWizardImport wizard(window);
    wizard.Diary = &diary;
    wizard.FileTitle = fileTitle;
    wizard.IsBook = false;
    return ExecModal(wizard) == 1;
  };
}
