#include <QApplication>
#include <QMainWindow>

#include "platform/QtUIServices.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtUIServices();
  QMainWindow w;
  w.setWindowTitle("Velmo Address");
  w.resize(800, 600);
  w.show();
  return app.exec();
}
