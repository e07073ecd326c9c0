// The arbitrary-rate call of the Linux serial drivers (termios2 with BOTHER). Kept apart from
// SerialPort.cpp because <asm/termbits.h> and <termios.h> define the same names.
#include <asm/termbits.h>
#include <sys/ioctl.h>

bool SetArbitrarySpeed(int fd, long baud) {
  struct termios2 tio {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;
  tio.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
  tio.c_cflag |= BOTHER;
  tio.c_cflag &= ~static_cast<tcflag_t>(CBAUD << IBSHIFT);
  tio.c_cflag |= BOTHER << IBSHIFT;
  tio.c_ispeed = static_cast<speed_t>(baud);
  tio.c_ospeed = static_cast<speed_t>(baud);
  return ioctl(fd, TCSETS2, &tio) == 0;
}
