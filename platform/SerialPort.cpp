/*
 * Maps logical port names to device files and drives the device through termios.
 * InstallSerialPorts registers a factory whose ports resolve their name at each Open. Open leaves
 * a locked, non-blocking descriptor in fd_, and SetMode, which needs it, then sets raw mode and
 * speed. Reads return what has already arrived, while writes wait a limited time for room.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/WinText.h"

namespace {

constexpr const char* kSection = "Serial Devices";
constexpr std::array<const char*, 4> kNames = {"COM1", "COM2", "COM3", "COM4"};
constexpr std::array<const char*, 4> kDefaults = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

int OpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
    case ENOTTY:
    case ENAMETOOLONG: return seBadDevice;
    case EBUSY:
    case EWOULDBLOCK: return seAlreadyOpen;
    case EACCES:
    case EPERM:
    case EROFS: return seHardwareLocked;
    case ENOMEM:
    case EMFILE:
    case ENFILE: return seNoQueues;
    default: return seUnknown;
  }
}

speed_t SpeedConstant(long baud) {
  switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    // B0 serves as "no constant for this speed"; as a real setting it would mean hanging up the
    // line.
    default: return B0;
  }
}

}  // namespace

std::string SerialDeviceOf(const TIniFile& ini, std::string_view name) {
  const std::string upper = UpperCase(name);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (upper == kNames[i]) return ini.ReadString(kSection, kNames[i], kDefaults[i]);
  }
  return std::string();
}

bool AddMissingSerialDevices(TIniFile& ini) {
  bool ok = true;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // The write stands before "&& ok", so that one failure does not keep the later keys from being
    // tried.
    if (!ini.ValueExists(kSection, kNames[i])) ok = ini.WriteString(kSection, kNames[i], kDefaults[i]) && ok;
  }
  return ok;
}

bool IsSupportedBaud(long baud) { return baud == 14400 || SpeedConstant(baud) != B0; }

TTermiosSerialPort::TTermiosSerialPort(std::function<std::string(std::string_view)> resolve)
    : resolve_(std::move(resolve)) {}

TTermiosSerialPort::~TTermiosSerialPort() { Close(); }

int TTermiosSerialPort::Open(std::string_view name) {
  // The port held so far is given up first, even when the new name turns out to be bad.
  Close();
  const std::string device = resolve_ ? resolve_(name) : std::string();
  if (device.empty()) return seBadDevice;
  // O_NOCTTY keeps the line from becoming the program's controlling terminal. O_NONBLOCK keeps
  // open from waiting for a carrier, and reads and writes from blocking.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenFailure(errno);
  if (!isatty(fd)) {
    ::close(fd);
    return seBadDevice;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may change errno.
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? seAlreadyOpen : OpenFailure(error);
  }
  fd_ = fd;
  return seNone;
}

int TTermiosSerialPort::SetMode(long baud) {
  if (fd_ < 0) return seNotOpen;
  if (!IsSupportedBaud(baud)) return seBadBaudRate;
  termios tio{};
  // Starts from the driver's present settings, so that what is not changed here keeps its value.
  if (tcgetattr(fd_, &tio) != 0) return seBadParameters;
  cfmakeraw(&tio);
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CREAD | CLOCAL;
  // With both values zero a read does not wait for a first byte or for a timer.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  const speed_t speed = SpeedConstant(baud);
  if (speed != B0 && (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)) return seBadBaudRate;
  if (tcsetattr(fd_, TCSANOW, &tio) != 0) return seBadParameters;
  // 14400 has no constant, so it takes this way. It comes last because SetArbitrarySpeed reads the
  // settings back from the device and changes only the speed in them.
  if (speed == B0 && !SetArbitrarySpeed(fd_, baud)) return seBadBaudRate;
  return seNone;
}

std::size_t TTermiosSerialPort::BytesWaiting() {
  if (fd_ < 0) return 0;
  int count = 0;
  if (ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

std::size_t TTermiosSerialPort::Read(char* buffer, std::size_t size) {
  if (fd_ < 0 || size == 0) return 0;
  const ssize_t n = ::read(fd_, buffer, size);
  // An error and "nothing there yet" both count as 0 bytes.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool TTermiosSerialPort::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  // A command is short; a line that takes no bytes for a second has failed.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    pollfd p{fd_, POLLOUT, 0};
    // Reached when the output buffer is full. The wait of 1000 ms starts anew each time the line
    // has taken some bytes, so a slow but moving line does not fail.
    if (poll(&p, 1, 1000) <= 0) return false;
  }
  return true;
}

void TTermiosSerialPort::Flush() {
  if (fd_ < 0) return;
  // Drops what is still waiting to be sent, then what was received but not yet read.
  tcflush(fd_, TCOFLUSH);
  tcflush(fd_, TCIFLUSH);
}

void TTermiosSerialPort::Close() {
  if (fd_ < 0) return;
  ::close(fd_);  // also releases the lock
  fd_ = -1;
}

void InstallSerialPorts() {
  SetSerialPortFactory([] {
    return std::make_unique<TTermiosSerialPort>([](std::string_view name) {
      if (ProgramIniOpen()) return SerialDeviceOf(ProgramIni(), name);
      return SerialDeviceOf(TIniFile(std::string()), name);
    });
  });
}
