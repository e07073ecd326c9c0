#include "transfer/TransferRegistration.h"

#include "book/Book.h"
#include "book/BookHost.h"
#include "core/BookData.h"
#include "platform/ModalSeam.h"
#include "transfer/ConvertFrm.h"
#include "transfer/WizardExport.h"
#include "transfer/WizardImport.h"

void RegisterTransferParts() {
  static TWizardBookConverter converter;
  SetBookConverter(&converter);

  BookWindowHooks().ExportBook = [](TBook& book) {
    TWizardExport wizard(&book);
    wizard.setWindowFlag(Qt::Dialog);
    wizard.Book = book.BookData();
    wizard.ListBox = &book.IndexList();
    wizard.FileTitle = book.FileTitle();
    wizard.IsBook = true;
    ExecModal(wizard);
  };
  BookWindowHooks().ImportIntoBook = [](TBook& book) {
    TWizardImport wizard(&book);
    wizard.setWindowFlag(Qt::Dialog);
    wizard.Book = book.BookData();
    wizard.FileTitle = book.FileTitle();
    wizard.IsBook = true;
    return ExecModal(wizard) == 1;
  };
}
