// ClassifyAnswer and the dialler's state machine over arbitrary modem answers, cut into arbitrary
// chunks: every run ends or keeps waiting without a crash, a leak or undefined behaviour; the
// answer kinds stay those of the modem protocol; only whole commands reach the line, the modem is
// hung up at most once, and the port is closed when the dialler goes.
//
// Input: byte 0 the settings (reset, initialisation, re-dial, pulse, manual), byte 1 when OK,
// Cancel or "&Ignore Time-Out" are pressed, then chunks of answer bytes, each after a length byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Dialler.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/ScriptedSerialPort.h"

namespace {

class TQuietView : public IDiallerView {
 public:
  void SetDialStatus(const std::string&, const std::string&, const std::string&, const std::string&, bool) override {}
  void SetSending(const std::string&) override {}
  void EnableOK(bool) override {}
  void ShowManual(const std::string&) override {}
  void Finish(int r) override { result = r; }
  int result = 0;
};

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const int kind = ClassifyAnswer(all);
  if (kind != -1 && kind != 0 && kind != 1 && kind != 3 && kind != 4 && kind != 5) std::abort();
  if (size < 2) return 0;

  TDiallerSettings s;
  s.Port = "COM2";
  s.Baud = "9600";
  s.Reset = data[0] & 1 ? "ATZ" : "";
  s.InitStr = data[0] & 2 ? "ATM1" : "";
  s.Redial = (data[0] & 4) != 0;
  s.Pulse = (data[0] & 8) != 0;
  s.UseModem = (data[0] & 16) == 0;
  s.TimeOut = 5;
  s.RedialDelay = 2;
  const int actAt = data[1] & 63;
  const int act = data[1] >> 6;

  TFixedClock clock(738000.5);
  TScriptedModem modem;
  TQuietView view;
  {
    TDialler dialler(s, "0123 456\r\nATS0=1;", "0123 456", view);
    dialler.Show();
    std::size_t at = 2;
    for (int tick = 0; tick < 400 && dialler.State() != TDialState::Finished; ++tick) {
      if (at < size) {
        const std::size_t n = std::min<std::size_t>(data[at] % 40, size - at - 1);
        modem.Send(std::string(all.substr(at + 1, n)));
        at += n + 1;
      }
      dialler.Tick();
      if (tick == actAt) {
        if (act == 1) dialler.PressOK();
        if (act == 2) dialler.PressCancel();
        if (act == 3) dialler.SetIgnoreTimeOut(true);
      }
      clock.ms += 500;
    }
  }
  if (modem.open) std::abort();
  if (Count(modem.written, "ATH\r\n") > 1) std::abort();
  // Every line on the wire is a whole command of ours.
  for (std::size_t start = 0; start < modem.written.size();) {
    const std::size_t end = modem.written.find("\r\n", start);
    if (end == std::string::npos || modem.written.compare(start, 2, "AT") != 0) std::abort();
    start = end + 2;
  }
  return 0;
}
