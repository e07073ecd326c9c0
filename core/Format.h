// The program's formatter for the string table's texts: %s %S %d %D %.Nd %Nd %f %.Nf %x %u %%,
// with optional "-" and width. %f without a precision shows 2 decimals, rounded half away from
// zero, always with "." as the point. Unknown specifiers, and specifiers left without an argument,
// are written literally; an argument of the wrong kind is written as text; it never raises.
// Texts from files or the user are passed as arguments, never as the format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class FmtArg {
 public:
  FmtArg(int v) : value_(static_cast<std::int64_t>(v)) {}
  FmtArg(long v) : value_(static_cast<std::int64_t>(v)) {}
  FmtArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
  FmtArg(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
  FmtArg(unsigned long v) : value_(static_cast<std::int64_t>(v)) {}
  FmtArg(unsigned long long v) : value_(static_cast<std::int64_t>(v)) {}
  FmtArg(double v) : value_(v) {}
  FmtArg(const char* v) : value_(std::string(v ? v : "")) {}
  FmtArg(std::string_view v) : value_(std::string(v)) {}
  FmtArg(const std::string& v) : value_(v) {}

  const std::variant<std::int64_t, double, std::string>& Value() const { return value_; }

 private:
  std::variant<std::int64_t, double, std::string> value_;
};

std::string Format(std::string_view format, std::initializer_list<FmtArg> args);
