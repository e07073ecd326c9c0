// An in-memory serial port for the dialler's tests, with a scripted Hayes modem on its line. Everything the program
// writes is recorded. While the object lives it is the port factory's line (every port made
// talks to it); when it goes, the previous factory is back.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SerialPort.h"

// The answers of a scripted Hayes modem: each command line that arrives (the line without its
// CR LF, up to its first blank: "ATZ", "AT" for "AT DT ...") takes the next answer the script
// holds for it. An answer is a list of chunks; an empty list, or no answer left, is silence.
class THayesScript {
 public:
  void Answer(const std::string& command, std::vector<std::string> chunks) {
    answers_[command].push_back(std::move(chunks));
  }
  // Takes bytes the program wrote; answers the chunks that the completed lines call for.
  std::vector<std::string> Received(std::string_view bytes) {
    std::vector<std::string> out;
    pending_ += bytes;
    for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos;) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 2);
      auto it = answers_.find(line.substr(0, line.find(' ')));
      if (it == answers_.end() || it->second.empty()) continue;
      for (auto& chunk : it->second.front()) out.push_back(chunk);
      it->second.pop_front();
    }
    return out;
  }

 private:
  std::map<std::string, std::deque<std::vector<std::string>>> answers_;
  std::string pending_;
};

class TScriptedModem {
 public:
  TScriptedModem() {
    previous_ = SetSerialPortFactory([this] { return std::make_unique<TPort>(*this); });
  }
  ~TScriptedModem() { SetSerialPortFactory(std::move(previous_)); }
  TScriptedModem(const TScriptedModem&) = delete;
  TScriptedModem& operator=(const TScriptedModem&) = delete;

  // The modem's answers (THayesScript); the chunks of an answer arrive one per read.
  void Answer(const std::string& command, std::vector<std::string> chunks) {
    script_.Answer(command, std::move(chunks));
  }

  // Bytes that arrive unasked, as one chunk.
  void Send(std::string chunk) { incoming_.push_back(std::move(chunk)); }

  int openResult = seNone;
  int modeResult = seNone;
  std::string written;              // every byte written, in order
  std::vector<std::string> opened;  // the names opened
  long baud = 0;
  int flushes = 0;
  int closes = 0;
  bool open = false;

 private:
  class TPort : public ISerialPort {
   public:
    explicit TPort(TScriptedModem& line) : line_(line) {}
    int Open(std::string_view name) override {
      line_.opened.emplace_back(name);
      if (line_.openResult != seNone) return line_.openResult;
      line_.open = open_ = true;
      return seNone;
    }
    int SetMode(long baud) override {
      line_.baud = baud;
      return open_ ? line_.modeResult : seNotOpen;
    }
    std::size_t BytesWaiting() override {
      return open_ && !line_.incoming_.empty() ? line_.incoming_.front().size() : 0;
    }
    std::size_t Read(char* buffer, std::size_t size) override {
      if (!open_ || line_.incoming_.empty()) return 0;
      std::string& chunk = line_.incoming_.front();
      const std::size_t n = std::min(size, chunk.size());
      chunk.copy(buffer, n);
      chunk.erase(0, n);
      if (chunk.empty()) line_.incoming_.pop_front();
      return n;
    }
    bool Write(std::string_view bytes) override {
      if (!open_) return false;
      line_.Received(bytes);
      return true;
    }
    void Flush() override {
      if (!open_) return;
      ++line_.flushes;
      line_.incoming_.clear();
    }
    void Close() override {
      if (!open_) return;
      open_ = line_.open = false;
      ++line_.closes;
    }
    bool IsOpen() const override { return open_; }

   private:
    TScriptedModem& line_;
    bool open_ = false;
  };

  void Received(std::string_view bytes) {
    written += bytes;
    for (auto& chunk : script_.Received(bytes)) incoming_.push_back(std::move(chunk));
  }

  TSerialPortFactory previous_;
  THayesScript script_;
  std::deque<std::string> incoming_;
};
