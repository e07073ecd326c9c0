#include "book/Book.h"
#include "diary/DiaryRegistration.h"
#include "frame/ProgramMain.h"
#include "transfer/TransferRegistration.h"

int main(int argc, char** argv) {
  RegisterBookWindow();
  RegisterDiaryParts();
  RegisterTransferParts();
  return ProgramMain(argc, argv);
}
