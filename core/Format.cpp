#include "core/Format.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::int64_t AsInt(const FmtArg& a, bool& ok) {
  ok = true;
  if (auto p = std::get_if<std::int64_t>(&a.Value())) return *p;
  if (auto p = std::get_if<double>(&a.Value())) return static_cast<std::int64_t>(std::llround(*p));
  ok = false;
  return 0;
}

double AsDouble(const FmtArg& a, bool& ok) {
  ok = true;
  if (auto p = std::get_if<double>(&a.Value())) return *p;
  if (auto p = std::get_if<std::int64_t>(&a.Value())) return static_cast<double>(*p);
  ok = false;
  return 0.0;
}

std::string AsText(const FmtArg& a) {
  if (auto p = std::get_if<std::string>(&a.Value())) return *p;
  if (auto p = std::get_if<std::int64_t>(&a.Value())) return std::to_string(*p);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::get<double>(a.Value()));
  return buf;
}

std::string Pad(std::string s, int width, bool left) {
  if (width > 0 && static_cast<int>(s.size()) < width) {
    const std::string fill(static_cast<std::size_t>(width) - s.size(), ' ');
    s = left ? s + fill : fill + s;
  }
  return s;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FmtArg> args) {
  const std::vector<FmtArg> list(args);
  std::size_t next = 0;
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // %[-][width][.precision]type
    std::size_t j = i + 1;
    bool left = false;
    if (j < format.size() && format[j] == '-') {
      left = true;
      ++j;
    }
    int width = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 1000) width = width * 10 + (format[j++] - '0');
    int precision = -1;
    if (j < format.size() && format[j] == '.') {
      ++j;
      precision = 0;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && precision < 100)
        precision = precision * 10 + (format[j++] - '0');
    }
    if (j >= format.size() || next >= list.size()) {
      out.append(format.substr(i, j - i));  // unmatched: literal
      i = j;
      continue;
    }
    const char type = format[j];
    const FmtArg& arg = list[next];
    std::string piece;
    bool ok = true;
    switch (type) {
      case 'd': case 'D': case 'u': case 'U': {
        const std::int64_t v = AsInt(arg, ok);
        if (!ok) { piece = AsText(arg); ok = true; break; }
        std::string digits = std::to_string(v < 0 ? -v : v);
        if (precision > 0 && static_cast<int>(digits.size()) < precision)
          digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        piece = (v < 0 ? "-" : "") + digits;
        break;
      }
      case 'x': case 'X': {
        const std::int64_t v = AsInt(arg, ok);
        if (!ok) break;
        char buf[32];
        std::snprintf(buf, sizeof buf, type == 'x' ? "%llx" : "%llX", static_cast<unsigned long long>(v));
        piece = buf;
        if (precision > 0 && static_cast<int>(piece.size()) < precision)
          piece.insert(0, static_cast<std::size_t>(precision) - piece.size(), '0');
        break;
      }
      case 'f': case 'F': case 'n': case 'N': case 'm': case 'M': case 'e': case 'E': case 'g': case 'G': {
        const double v = AsDouble(arg, ok);
        if (!ok) break;
        char buf[512];
        const int p = precision < 0 ? 2 : (precision > 30 ? 30 : precision);
        const char t = (type == 'e' || type == 'E') ? 'e' : (type == 'g' || type == 'G') ? 'g' : 'f';
        char spec[16];
        std::snprintf(spec, sizeof spec, "%%.%d%c", p, t);
        std::snprintf(buf, sizeof buf, spec, v);
        piece = buf;
        break;
      }
      case 's': case 'S': {
        piece = AsText(arg);
        if (precision >= 0 && static_cast<int>(piece.size()) > precision) piece.resize(static_cast<std::size_t>(precision));
        break;
      }
      default:
        ok = false;
        break;
    }
    if (!ok) {
      out.append(format.substr(i, j + 1 - i));
      i = j + 1;
      continue;
    }
    ++next;
    out += Pad(std::move(piece), width, left);
    i = j + 1;
  }
  return out;
}
