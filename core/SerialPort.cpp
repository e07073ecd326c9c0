/*
 * Keeps one factory for the whole program and answers a port that cannot open when no factory is
 * installed or the installed one answers null, so callers get an object either way.
 */
#include "core/SerialPort.h"

#include <utility>

namespace {

// A port of a system without serial devices: nothing opens, every operation fails harmlessly.
class TNoSerialPort : public ISerialPort {
 public:
  int Open(std::string_view) override { return seBadDevice; }
  int SetMode(long) override { return seNotOpen; }
  std::size_t BytesWaiting() override { return 0; }
  std::size_t Read(char*, std::size_t) override { return 0; }
  bool Write(std::string_view) override { return false; }
  void Flush() override {}
  void Close() override {}
  bool IsOpen() const override { return false; }
};

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation.
TSerialPortFactory& Factory() {
  static TSerialPortFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<ISerialPort> MakeSerialPort() {
  if (Factory()) {
    if (auto port = Factory()()) return port;
  }
  return std::make_unique<TNoSerialPort>();
}

TSerialPortFactory SetSerialPortFactory(TSerialPortFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}
