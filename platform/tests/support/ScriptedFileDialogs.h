// A test double for the file dialogs: installs itself for its lifetime, records every request
// and answers from a script (a dialog without a scripted answer is cancelled).
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/FileDialogs.h"

class TScriptedFileDialogs : public IFileDialogs {
 public:
  enum class TKind { Open, Save, Directory };
  struct Asked {
    TKind kind;
    TFileDialogRequest request;  // for a folder: title and initialDir only
  };

  TScriptedFileDialogs() : previous_(SetFileDialogs(this)) {}
  ~TScriptedFileDialogs() override { SetFileDialogs(previous_); }
  TScriptedFileDialogs(const TScriptedFileDialogs&) = delete;
  TScriptedFileDialogs& operator=(const TScriptedFileDialogs&) = delete;

  // The next dialog answers this path (and read-only state); an empty path answers Cancel.
  void Answer(const QString& path, bool readOnly = false) { answers.push_back(TFileChoice{path, readOnly}); }

  std::optional<TFileChoice> OpenFile(const TFileDialogRequest& request) override {
    asked.push_back({TKind::Open, request});
    return Next();
  }
  std::optional<QString> SaveFile(const TFileDialogRequest& request) override {
    asked.push_back({TKind::Save, request});
    const auto choice = Next();
    return choice ? std::optional<QString>(choice->path) : std::nullopt;
  }
  std::optional<QString> ChooseDirectory(const QString& title, const QString& startDir) override {
    TFileDialogRequest request;
    request.title = title;
    request.initialDir = startDir;
    asked.push_back({TKind::Directory, request});
    const auto choice = Next();
    return choice ? std::optional<QString>(choice->path) : std::nullopt;
  }

  std::vector<Asked> asked;
  std::deque<TFileChoice> answers;

 private:
  std::optional<TFileChoice> Next() {
    if (answers.empty()) return std::nullopt;
    const TFileChoice a = answers.front();
    answers.pop_front();
    if (a.path.isEmpty()) return std::nullopt;
    return a;
  }

  IFileDialogs* previous_;
};
