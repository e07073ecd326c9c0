// The serial port that the dialler talks to a modem through. The platform layer installs the
// port of the system (platform/SerialPort.h); tests install a scripted one. The dialler owns the
// port it asked for from open to close.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The failure codes of opening a port (and of setting its mode). Each stands for one reason
// text of the dialler (strings 145-153).
enum TSerialError : int {
  seNone = 0,
  seBadDevice = -1,        // the name or device is invalid or not a serial device
  seAlreadyOpen = -2,      // another program holds the device
  seNotOpen = -3,          // an operation needed an open port
  seNoQueues = -4,         // the queues could not be allocated
  seBadParameters = -5,    // the line settings were refused
  seHardwareLocked = -10,  // the device may not be used (permissions)
  seBadByteSize = -11,
  seBadBaudRate = -12,  // the speed is not one that the port supports
  seUnknown = -99,
};

class ISerialPort {
 public:
  virtual ~ISerialPort() = default;
  // Opens the port of a logical name ("COM1" to "COM4") exclusively; seNone or a failure code.
  virtual int Open(std::string_view name) = 0;
  // Raw line (no echo, no line editing, no output processing), 8 data bits, no parity, one stop
  // bit at the given speed; seNone or a failure code.
  virtual int SetMode(long baud) = 0;
  // The count of received bytes waiting to be read (0 on a closed port or a failure).
  virtual std::size_t BytesWaiting() = 0;
  // Reads at most `size` waiting bytes without waiting; the count read (0 when none or closed).
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Writes the bytes; false when not all could be written (or the port is closed).
  virtual bool Write(std::string_view bytes) = 0;
  // Drops what waits to be sent, then what was received.
  virtual void Flush() = 0;
  // Closes the port; nothing when it is not open.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
};

// Makes a new, closed port. The default factory (before the platform installs its own) makes
// ports that fail to open with seBadDevice.
using TSerialPortFactory = std::function<std::unique_ptr<ISerialPort>()>;
std::unique_ptr<ISerialPort> MakeSerialPort();
// Installs a factory (an empty one restores the default) and answers the previous one.
TSerialPortFactory SetSerialPortFactory(TSerialPortFactory factory);
