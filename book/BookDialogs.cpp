#include "book/BookDialogs.h"

#include "book/BookHost.h"
#include "book/IndexKeyDlg.h"

void RegisterBookDialogs() {
  TBookWindowHooks& hooks = BookWindowHooks();
  hooks.ShowIndexKeys = RunIndexKeyDialog;
}
