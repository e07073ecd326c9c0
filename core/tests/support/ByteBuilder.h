// Builds the bytes of a stored record value by value (little-endian, as the files hold them),
// so that tests can state a file layout field by field.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Real48.h"

class TByteBuilder {
 public:
  TByteBuilder& Word(int v) {
    bytes_ += static_cast<char>(v & 0xFF);
    bytes_ += static_cast<char>((v >> 8) & 0xFF);
    return *this;
  }
  TByteBuilder& Byte(int v) {
    bytes_ += static_cast<char>(v & 0xFF);
    return *this;
  }
  TByteBuilder& Flag(bool v) { return Byte(v ? 1 : 0); }
  // A stored text: length counting the terminating zero (0 for the empty text), the bytes, a zero.
  TByteBuilder& Text(std::string_view s) {
    if (s.empty()) return Word(0);
    Word(static_cast<int>(s.size() + 1));
    bytes_.append(s);
    bytes_ += '\0';
    return *this;
  }
  TByteBuilder& Double(double v) {
    char b[8];
    std::memcpy(b, &v, 8);
    bytes_.append(b, 8);
    return *this;
  }
  TByteBuilder& Long(std::int32_t v) {
    Word(v & 0xFFFF);
    return Word((v >> 16) & 0xFFFF);
  }
  // The 6-byte real of the layout files.
  TByteBuilder& Real(double v) {
    const auto b = real48::Encode(v);
    bytes_.append(reinterpret_cast<const char*>(b.data()), b.size());
    return *this;
  }
  // The signature "VA-V3" (a length byte and five characters).
  TByteBuilder& Signature() { return Byte(5).Raw("VA-V3"); }
  TByteBuilder& Raw(std::string_view s) {
    bytes_.append(s);
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
