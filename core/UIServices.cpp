#include "core/UIServices.h"

#include <utility>

namespace {

class TSilentUI final : public IUIServices {
 public:
  int ShowMessageDlg(int, const std::string&, int, int buttons) override { return CancelResultOf(buttons); }
  void Beep() override {}
  int ScreenCursor() const override { return cursor_; }
  // Remembered although nothing is shown, so that nested TBusyCursor objects read back and restore
  // the right value.
  void SetScreenCursor(int cursor) override { cursor_ = cursor; }
  void ShowProgressStatus(const std::string&) override {}
  void RestoreStatusPage() override {}

 private:
  int cursor_ = crDefault;
};

// Not owned: whoever installs services must keep them alive until they are replaced.
IUIServices* g_services = nullptr;

}  // namespace

IUIServices& UI() {
  static TSilentUI silent;
  return g_services ? *g_services : silent;
}

IUIServices* SetUIServices(IUIServices* services) { return std::exchange(g_services, services); }

int ShowMessageDlg(int heading, std::string_view text, int kind, int buttons) {
  return UI().ShowMessageDlg(heading, std::string(text), kind, buttons);
}

void MessageBeep() { UI().Beep(); }
void ShowProgressStatus(std::string_view text) { UI().ShowProgressStatus(std::string(text)); }
void RestoreStatusPage() { UI().RestoreStatusPage(); }

int CancelResultOf(int buttons) {
  // Flags are masked off first: bsYesNo with bsDefaultNo is 0x102, which gives 2 and so mrNo.
  switch (ButtonSetOf(buttons)) {
    case bsOK: return mrCancel;  // the close box
    case bsOKCancel: return mrCancel;
    case bsYesNo: return mrNo;
    case bsAbortRetryIgnore: return mrRetry;
    default: return mrCancel;
  }
}
