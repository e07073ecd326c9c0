// A scripted Hayes modem on a pseudo-terminal for the tests of the serial port: the test holds
// the modem (master) side and keeps a slave descriptor of its own open, so that the line stays up
// when the program closes its port and the line settings can be read back. The program opens
// `device`.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/tests/support/ScriptedSerialPort.h"

class TPtyModem {
 public:
  TPtyModem() {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    device = ttyname(slave_);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~TPtyModem() {
    close(master_);
    close(slave_);
  }
  // The modem's answers; an answer of several chunks is written one chunk per service call.
  void Answer(const std::string& command, std::vector<std::string> chunks) {
    script_.Answer(command, std::move(chunks));
  }
  // Reads what arrived and writes the next chunk of a pending answer.
  void Service() {
    char buffer[256];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
      for (auto& chunk : script_.Received(std::string_view(buffer, static_cast<std::size_t>(n))))
        outgoing_.push_back(std::move(chunk));
    }
    if (!outgoing_.empty()) {
      const std::string chunk = outgoing_.front();
      outgoing_.erase(outgoing_.begin());
      EXPECT_EQ(write(master_, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
    }
  }
  termios LineSettings() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  std::string device;
  std::string received;

 private:
  int master_ = -1;
  int slave_ = -1;
  THayesScript script_;
  std::vector<std::string> outgoing_;
};
