// The serial port against a scripted Hayes modem on a pseudo-terminal: the test holds the modem
// (master) side and keeps a slave descriptor of its own open, so that the line stays up when the
// program closes its port and the line settings can be read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "core/Dialler.h"
#include "core/IniFile.h"
#include "core/UIServices.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScriptedSerialPort.h"
#include "core/tests/support/TempDir.h"
#include "platform/SerialPort.h"
#include "platform/tests/support/PtyModem.h"

namespace {

class TView : public IDiallerView {
 public:
  void SetDialStatus(const std::string&, const std::string&, const std::string&, const std::string&, bool) override {}
  void SetSending(const std::string&) override {}
  void EnableOK(bool) override {}
  void ShowManual(const std::string&) override {}
  void Finish(int) override {}
};

struct TPtyRun {
  TPtyModem modem;
  TRecordingUI ui;
  TFixedClock clock{738000.5};
  TView view;
  TSerialPortFactory previous;
  TPtyRun() {
    previous = SetSerialPortFactory([this] {
      return std::make_unique<TTermiosSerialPort>(
          [this](std::string_view name) { return name == "COM2" ? modem.device : std::string(); });
    });
  }
  ~TPtyRun() { SetSerialPortFactory(std::move(previous)); }

  // Ticks every 500 ms of the manual clock until the dialler is in `state`, serving the modem.
  void RunUntil(TDialler& dialler, TDialState state) {
    for (int i = 0; i < 200 && dialler.State() != state; ++i) {
      dialler.Tick();
      modem.Service();
      // The pseudo-terminal hands bytes over at once, but not within the same instruction.
      usleep(2000);
      modem.Service();
      clock.ms += 500;
    }
  }
};

TDiallerSettings Settings() {
  TDiallerSettings s;
  s.Port = "COM2";
  s.Baud = "9600";
  s.Reset = "ATZ";
  s.InitStr = "ATX3";
  s.TimeOut = 5;
  s.RedialDelay = 2;
  return s;
}

}  // namespace

TEST(SerialPortTest, WholeCallOverAPseudoTerminal) {
  TPtyRun run;
  run.modem.Answer("ATZ", {"\r\nO", "K\r\n"});  // split in two
  run.modem.Answer("ATX3", {"\r\nOK\r\n"});
  TDialler dialler(Settings(), "9 0123 456", "9 0123 456", run.view);
  run.RunUntil(dialler, TDialState::Dialled);
  ASSERT_EQ(dialler.State(), TDialState::Dialled);
  // The line is raw 8N1 at the speed: CR LF went out unchanged, nothing echoed.
  const termios t = run.modem.LineSettings();
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  dialler.PressOK();
  run.modem.Service();
  EXPECT_EQ(run.modem.received, "ATZ\r\nATX3\r\nAT DT 9 0123 456\r\nATH\r\n");
  EXPECT_EQ(dialler.Result(), mrOK);
  EXPECT_TRUE(run.ui.messages.empty());
}

TEST(SerialPortTest, BusyThenRedialOverAPseudoTerminal) {
  TPtyRun run;
  run.modem.Answer("ATZ", {"OK\r\n"});
  run.modem.Answer("AT", {"BUSY\r\n"});
  TDiallerSettings s = Settings();
  s.InitStr.clear();
  s.Pulse = true;
  TDialler dialler(s, "0123", "0123", run.view);
  run.RunUntil(dialler, TDialState::Engaged);
  run.RunUntil(dialler, TDialState::Dialled);
  dialler.PressCancel();
  run.modem.Service();
  EXPECT_EQ(run.modem.received, "ATZ\r\nAT DP 0123\r\nAT DP 0123\r\nATH\r\n");
  EXPECT_EQ(dialler.Result(), mrCancel);
  EXPECT_EQ(run.ui.beeps, 1);
}

TEST(SerialPortTest, DeviceHeldByAnotherProgram) {
  TPtyRun run;
  const int other = open(run.modem.device.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  TDialler dialler(Settings(), "1", "1", run.view);
  run.RunUntil(dialler, TDialState::Finished);
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].text, "The Device is Already Open \n\nThe Dial request has been Terminated");
  EXPECT_EQ(dialler.Result(), mrCancel);
  EXPECT_TRUE(run.modem.received.empty());
  close(other);
}

TEST(SerialPortTest, EverySpeedOfTheList) {
  TPtyModem modem;
  TTermiosSerialPort port([&](std::string_view) { return modem.device; });
  ASSERT_EQ(port.Open("COM1"), seNone);
  for (long baud : {110L, 300L, 1200L, 2400L, 4800L, 9600L, 14400L, 19200L, 38400L, 57600L, 115200L})
    EXPECT_EQ(port.SetMode(baud), seNone) << baud;
  EXPECT_EQ(port.SetMode(12345), seBadBaudRate);
  EXPECT_EQ(port.SetMode(0), seBadBaudRate);
  // A second port of this program on the same device is refused too.
  TTermiosSerialPort second([&](std::string_view) { return modem.device; });
  EXPECT_EQ(second.Open("COM1"), seAlreadyOpen);
  port.Close();
  EXPECT_EQ(second.Open("COM1"), seNone);
  EXPECT_FALSE(port.Write("x"));
  EXPECT_EQ(port.Read(nullptr, 0), 0u);
}

TEST(SerialPortTest, OpenFailuresAndDeviceNames) {
  TTempDir dir;
  TTermiosSerialPort none([](std::string_view) { return std::string(); });
  EXPECT_EQ(none.Open("COM9"), seBadDevice);
  TTermiosSerialPort missing([&](std::string_view) { return dir.File("ttyNone"); });
  EXPECT_EQ(missing.Open("COM1"), seBadDevice);
  TIniFile(dir.File("x.ini")).WriteString("x", "y", "z");
  TTermiosSerialPort notTty([&](std::string_view) { return dir.File("x.ini"); });
  EXPECT_EQ(notTty.Open("COM1"), seBadDevice);

  TIniFile ini(dir.File("Q.INI"));
  EXPECT_EQ(SerialDeviceOf(ini, "com2"), "/dev/ttyS1");
  EXPECT_EQ(SerialDeviceOf(ini, "COM5"), "");
  ini.WriteString("Serial Devices", "COM2", "/dev/ttyUSB0");
  ASSERT_TRUE(AddMissingSerialDevices(ini));
  EXPECT_EQ(SerialDeviceOf(ini, "COM2"), "/dev/ttyUSB0");
  EXPECT_EQ(ini.ReadString("Serial Devices", "COM1", ""), "/dev/ttyS0");
  EXPECT_EQ(ini.ReadString("Serial Devices", "COM4", ""), "/dev/ttyS3");
}
