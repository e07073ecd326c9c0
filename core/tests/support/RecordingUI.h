// A test double for the UI services: records every message and answers dialogs from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/UIServices.h"

class TRecordingUI : public IUIServices {
 public:
  struct Message {
    int heading;
    std::string text;
    int kind;
    int buttons;
  };

  // Installs itself for its lifetime; the services it replaced are back afterwards.
  TRecordingUI() : previous_(SetUIServices(this)) {}
  ~TRecordingUI() override { SetUIServices(previous_); }
  TRecordingUI(const TRecordingUI&) = delete;
  TRecordingUI& operator=(const TRecordingUI&) = delete;

  // The next dialogs answer these results in order; then the cancel result of their set.
  void Answer(int result) { answers.push_back(result); }

  int ShowMessageDlg(int heading, const std::string& text, int kind, int buttons) override {
    messages.push_back({heading, text, kind, buttons});
    if (!answers.empty()) {
      const int r = answers.front();
      answers.pop_front();
      return r;
    }
    return CancelResultOf(buttons);
  }
  void Beep() override { ++beeps; }
  int ScreenCursor() const override { return cursor; }
  void SetScreenCursor(int c) override { cursor = c; }
  void ShowProgressStatus(const std::string& text) override { progress.push_back(text); }
  void RestoreStatusPage() override { ++restores; }

  std::vector<Message> messages;
  std::deque<int> answers;
  std::vector<std::string> progress;
  int beeps = 0;
  int restores = 0;
  int cursor = crDefault;

 private:
  IUIServices* previous_;
};
