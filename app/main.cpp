#include "book/Book.h"
#include "frame/ProgramMain.h"

int main(int argc, char** argv) {
  RegisterBookWindow();
  return ProgramMain(argc, argv);
}
