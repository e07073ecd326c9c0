// A test double of the desktop's document opener: it knows the associations it was given and
// records what it opened. Installs itself for its lifetime.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <map>
#include <string>
#include <vector>

#include "platform/DocumentOpener.h"

// A desktop that knows the associations it was given and records what it opened.
class TFakeShell : public IDocumentShell {
  IDocumentShell* previous_;  // the one it replaced, back when it goes

 public:
  TFakeShell() : previous_(SetDocumentShell(this)) {}
  ~TFakeShell() override { SetDocumentShell(previous_); }

  std::map<std::string, TAssociatedProgram> programs;  // by file name
  std::vector<std::string> opened;
  int openError = 0;
  bool withIcon = true;

  bool FindAssociatedProgram(const std::string& fileName, TAssociatedProgram& program) override {
    auto it = programs.find(fileName);
    if (it == programs.end()) return false;
    program = it->second;
    return true;
  }
  int OpenWithAssociatedProgram(const std::string& fileName) override {
    opened.push_back(fileName);
    return openError;
  }
  QIcon ProgramIcon(const TAssociatedProgram&) override {
    if (!withIcon) return QIcon();
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return QIcon(p);
  }
};
