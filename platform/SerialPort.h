// The serial ports of Linux behind the dialler's ISerialPort (core/SerialPort.h), through POSIX
// termios. The logical names "COM1" to "COM4" name devices through section "Serial Devices" of
// the program's INI file (keys "COM1" to "COM4", defaults /dev/ttyS0 to /dev/ttyS3).
//
// A port is held exclusively: an advisory lock (flock) on the open device, so that a device that
// another program holds in the same way gives seAlreadyOpen. The line is raw (no echo, no line
// editing, no output processing, no flow control, modem lines ignored) with 8 data bits, no
// parity and one stop bit; a speed without a termios constant (14400) is set through the
// kernel's arbitrary-rate call.
#pragma once

#include <functional>
#include <string>

#include "core/SerialPort.h"

class TIniFile;

// The device of a logical port name from section "Serial Devices"; empty for a name that is not
// "COM1" to "COM4" (letter case ignored).
std::string SerialDeviceOf(const TIniFile& ini, std::string_view name);
// Adds the keys "COM1" to "COM4" that the section lacks, with their defaults; a key that is set
// stays as it is. False when the INI file could not be written.
bool AddMissingSerialDevices(TIniFile& ini);

class TTermiosSerialPort : public ISerialPort {
 public:
  // resolve: the device of a logical name (empty: no such port).
  explicit TTermiosSerialPort(std::function<std::string(std::string_view)> resolve);
  ~TTermiosSerialPort() override;
  TTermiosSerialPort(const TTermiosSerialPort&) = delete;
  TTermiosSerialPort& operator=(const TTermiosSerialPort&) = delete;

  int Open(std::string_view name) override;
  int SetMode(long baud) override;
  std::size_t BytesWaiting() override;
  std::size_t Read(char* buffer, std::size_t size) override;
  bool Write(std::string_view bytes) override;
  void Flush() override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }

 private:
  std::function<std::string(std::string_view)> resolve_;
  int fd_ = -1;
};

// Installs the factory of termios ports on the program's INI file (at start-up).
void InstallSerialPorts();

// The speeds of the modem settings' list that the port accepts.
bool IsSupportedBaud(long baud);
// Sets a speed through the arbitrary-rate call on an open device (in a file of its own: the
// kernel's termios2 header cannot share a file with <termios.h>); false when refused.
bool SetArbitrarySpeed(int fd, long baud);
