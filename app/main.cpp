/*
 * Registers the book, call-logging, diary, transfer and layout parts before ProgramMain takes over
 * and supplies the exit code.
 */
#include "book/Book.h"
#include "book/LogDlg.h"
#include "diary/DiaryRegistration.h"
#include "frame/ProgramMain.h"
#include "layout/LayoutRegistration.h"
#include "transfer/TransferRegistration.h"

int main(int argc, char** argv) {
  RegisterBookWindow();
  RegisterCallLogging();
  RegisterDiaryParts();
  RegisterTransferParts();
  RegisterLayoutParts();
  return ProgramMain(argc, argv);
}
