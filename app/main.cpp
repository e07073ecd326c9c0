#include "book/Book.h"
#include "diary/DiaryRegistration.h"
#include "frame/ProgramMain.h"

int main(int argc, char** argv) {
  RegisterBookWindow();
  RegisterDiaryParts();
  return ProgramMain(argc, argv);
}
