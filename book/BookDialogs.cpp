/*
 * Fills the book window's hook table with the functions that run its dialogs, so that the window
 * reaches them through the hooks alone.
 */
#include "book/BookDialogs.h"

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/FilterForm.h"
#include "book/IndexKeyDlg.h"
#include "book/Preferences.h"
#include "book/Templates.h"
#include "book/TemplatesDlg.h"
#include "core/BookDefinitions.h"

void RegisterBookDialogs() {
  TBookWindowHooks& hooks = BookWindowHooks();
  hooks.ShowIndexKeys = RunIndexKeyDialog;
  hooks.SelectAddressTemplates = RunTemplatesDialog;
  hooks.ShowBookOptions = ShowBookOptions;
  hooks.ShowSearch = RunFilterForm;
  hooks.EditAddressTemplate = [](TBook& book, int templateIndex) {
    // A template with an empty name opens no dialog and answers false.
    std::string name = GetTemplateName(*book.BookData(), templateIndex);
    return !name.empty() && RunTemplateDialog(&book, *book.BookData(), name);
  };
}
