/*
 * Expands a format text in one pass from left to right: plain characters are copied, while a
 * specifier is parsed, given the next argument, turned into text and padded. AsInt and AsDouble
 * convert between the two number kinds and refuse what does not fit, whereupon Format falls back
 * to AsText. Fixed-point output is rounded on decimal digits by FixedDigits, and FixedText adds
 * the sign and the grouping. No state is kept between calls.
 */
#include "core/Format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// Widths and precisions beyond these are clamped, so a damaged format cannot ask for a huge text.
constexpr int kMaxWidth = 4096;
constexpr int kMaxPrecision = 40;

bool AsInt(const FmtArg& a, std::int64_t& out) {
  if (auto p = std::get_if<std::int64_t>(&a.Value())) {
    out = *p;
    return true;
  }
  if (auto p = std::get_if<double>(&a.Value())) {
    // 9.2e18 lies just below the largest 64-bit integer, so llround stays in range; infinities and
    // NAN are refused as well. A value of 2.5 becomes 3.
    if (!std::isfinite(*p) || std::fabs(*p) > 9.2e18) return false;
    out = static_cast<std::int64_t>(std::llround(*p));
    return true;
  }
  return false;
}

bool AsDouble(const FmtArg& a, double& out) {
  if (auto p = std::get_if<double>(&a.Value())) {
    out = *p;
    return true;
  }
  if (auto p = std::get_if<std::int64_t>(&a.Value())) {
    out = static_cast<double>(*p);
    return true;
  }
  return false;
}

// Decimal digits of v with `precision` digits after the point, rounded half away from zero on
// the shortest decimal form of v (so 4.125 shows as 4.13, and 0.145 as 0.15), without the sign.
// Independent of the C locale: the point is always ".".
std::string FixedDigits(double v, int precision, bool& negative) {
  negative = std::signbit(v);
  v = std::fabs(v);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  if (res.ec != std::errc()) return "0";
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t epos = sci.find('e');
  std::string digits;
  for (std::size_t i = 0; i < epos; ++i)
    if (sci[i] != '.') digits += sci[i];
  const int exponent = std::atoi(std::string(sci.substr(epos + 1)).c_str());
  // value = 0.digits x 10^point
  int point = exponent + 1;
  // For 4.125 with precision 2 the digits are "4125" and point is 1, so keep is 3: the digit at
  // index 3, a '5', rounds "412" up to "413", shown as 4.13.
  const long keep = static_cast<long>(point) + precision;  // digits that stay
  if (keep < static_cast<long>(digits.size())) {
    // A negative keep means that the first digit lies more than one place beyond the last one
    // shown, so it cannot round up.
    const bool up = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(keep > 0 ? static_cast<std::size_t>(keep) : 0);
    if (up) {
      long i = static_cast<long>(digits.size()) - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        // Every kept digit was a 9, or none was kept. 9.996 with precision 2 goes from "999" to
        // "000" and then "1000" with point 2, giving 10.00; 0.006 goes from no digits to "1" with
        // point -1, giving 0.01.
        digits.insert(digits.begin(), '1');
        ++point;
      }
    } else if (keep < 0) {
      digits.clear();
    }
  }
  // Positions outside the digits read as '0', which supplies the zeros behind the point in 0.05 as
  // well as those that fill up 4.5 to 4.50.
  auto digitAt = [&](long pos) -> char {  // digit at position pos of 0.digits
    return (pos >= 0 && pos < static_cast<long>(digits.size())) ? digits[static_cast<std::size_t>(pos)] : '0';
  };
  std::string out;
  if (point <= 0) {
    out = "0";
  } else {
    for (long i = 0; i < point; ++i) out += digitAt(i);
  }
  if (precision > 0) {
    out += '.';
    for (long i = point; i < static_cast<long>(point) + precision; ++i) out += digitAt(i);
  }
  // Must follow the rounding: -0.001 with precision 2 only becomes zero there.
  if (out.find_first_not_of("0.") == std::string::npos) negative = false;  // no "-0.00"
  return out;
}

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

std::string FixedText(double v, int precision, bool grouped) {
  if (!std::isfinite(v)) return NonFinite(v);
  bool negative = false;
  std::string s = FixedDigits(v, precision, negative);
  if (grouped) {
    const std::size_t intLen = s.find('.') == std::string::npos ? s.size() : s.find('.');
    std::string g;
    for (std::size_t i = 0; i < intLen; ++i) {
      // A comma goes in where the digits still to come are a multiple of three: 1234567 becomes
      // 1,234,567. The sign is added later and so does not count as a digit.
      if (i > 0 && (intLen - i) % 3 == 0) g += ',';
      g += s[i];
    }
    s = g + s.substr(intLen);
  }
  return negative ? "-" + s : s;
}

std::string ScientificText(double v, int precision, bool general) {
  if (!std::isfinite(v)) return NonFinite(v);
  char buf[128];
  auto res = std::to_chars(buf, buf + sizeof buf, v,
                           general ? std::chars_format::general : std::chars_format::scientific, precision);
  if (res.ec != std::errc()) return "0";
  std::string s(buf, static_cast<std::size_t>(res.ptr - buf));
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

// A floating-point argument is shown with two decimals and no grouping, so 1234.5 under %s gives
// 1234.50.
std::string AsText(const FmtArg& a) {
  if (auto p = std::get_if<std::string>(&a.Value())) return *p;
  if (auto p = std::get_if<std::int64_t>(&a.Value())) return std::to_string(*p);
  return FixedText(std::get<double>(a.Value()), 2, false);
}

std::string Pad(std::string s, int width, bool left) {
  // The width is a minimum counted in bytes; longer texts are not cut.
  if (width > 0 && static_cast<int>(s.size()) < width) {
    const std::string fill(static_cast<std::size_t>(width) - s.size(), ' ');
    s = left ? s + fill : fill + s;
  }
  return s;
}

// Minimum digits: "%.3d" of 7 is "007", of -7 "-007".
std::string ZeroFill(std::string digits, int precision) {
  if (precision > 0 && static_cast<int>(digits.size()) < precision)
    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
  return digits;
}

std::string IntegerText(std::int64_t v, int precision) {
  // Negating in unsigned arithmetic also works for the smallest 64-bit integer, whose magnitude
  // has no signed form.
  const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  return (v < 0 ? "-" : "") + ZeroFill(std::to_string(magnitude), precision);
}

// %u and %x take a negative 32-bit value as its unsigned 32-bit form, as the 16/32-bit program did.
std::uint64_t Unsigned(std::int64_t v) {
  // So -1 under %x gives FFFFFFFF; values below the 32-bit range keep their 64-bit form.
  if (v < 0 && v >= INT32_MIN) return static_cast<std::uint32_t>(v);
  return static_cast<std::uint64_t>(v);
}

int ReadNumber(std::string_view f, std::size_t& j, int max) {
  int n = 0;
  while (j < f.size() && f[j] >= '0' && f[j] <= '9') {
    // Growth stops once n reaches max, so the number cannot overflow, yet the remaining digits are
    // still consumed. With max 40, "123" grows from 12 to 123 and is returned as 40. Without
    // digits the answer is 0.
    if (n < max) n = n * 10 + (f[j] - '0');
    ++j;
  }
  return n < max ? n : max;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FmtArg> args) {
  const FmtArg* list = args.begin();
  const std::size_t count = args.size();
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
    const int width = ReadNumber(format, j, kMaxWidth);
    // -1 means that no precision was given, which differs from the 0 that "%.f" yields.
    int precision = -1;
    if (j < format.size() && format[j] == '.') {
      ++j;
      precision = ReadNumber(format, j, kMaxPrecision);
    }
    // A text such as "50%" therefore keeps its last character.
    if (j >= format.size()) {  // the text ends inside the specifier: literal
      out.append(format.substr(i));
      break;
    }
    const char type = format[j];
    static constexpr std::string_view kTypes = "dDuUxXfFnNmMeEgGsS";
    // Only a known specifier uses up an argument: "%q %d" with the argument 5 gives "%q 5".
    if (kTypes.find(type) == std::string_view::npos || next >= count) {
      // Unknown specifier, or no argument left for it: written as it stands.
      out.append(format.substr(i, j + 1 - i));
      i = j + 1;
      continue;
    }
    // The argument is used up even if its kind does not fit, which keeps the later ones in step.
    const FmtArg& arg = list[next++];
    std::string piece;
    std::int64_t n = 0;
    double d = 0.0;
    switch (type) {
      case 'd':
      case 'D': piece = AsInt(arg, n) ? IntegerText(n, precision) : AsText(arg); break;
      case 'u':
      case 'U': piece = AsInt(arg, n) ? ZeroFill(std::to_string(Unsigned(n)), precision) : AsText(arg); break;
      case 'x':
      case 'X':
        // A number is written in upper-case hexadecimal, and the precision sets its minimum
        // digits.
        if (AsInt(arg, n)) {
          char buf[32];
          auto res = std::to_chars(buf, buf + sizeof buf, Unsigned(n), 16);
          piece.assign(buf, res.ptr);
          for (char& ch : piece) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
          piece = ZeroFill(piece, precision);
        } else {
          piece = AsText(arg);
        }
        break;
      case 'f':
      case 'F': piece = AsDouble(arg, d) ? FixedText(d, precision < 0 ? 2 : precision, false) : AsText(arg); break;
      case 'n':
      case 'N':
      case 'm':
      // %m is formatted exactly like %n, with grouping and no currency sign.
      case 'M': piece = AsDouble(arg, d) ? FixedText(d, precision < 0 ? 2 : precision, true) : AsText(arg); break;
      case 'e':
      case 'E':
        // Here the precision counts all significant digits, but to_chars expects those after the
        // point, hence the minus one: "%.3e" of 1234.5 gives 1.23E+03. Without a precision 15
        // significant digits are shown.
        piece = AsDouble(arg, d) ? ScientificText(d, precision < 0 ? 14 : (precision > 0 ? precision - 1 : 0), false)
                                 : AsText(arg);
        break;
      case 'g':
      case 'G':
        // A precision of 0 counts as not given and yields 15 significant digits.
        piece = AsDouble(arg, d) ? ScientificText(d, precision <= 0 ? 15 : precision, true) : AsText(arg);
        break;
      default:  // 's', 'S'
        piece = AsText(arg);
        // For texts the precision is a maximum length in bytes: "%.3s" of "abcdef" gives "abc". It
        // is applied before the padding.
        if (precision >= 0 && static_cast<int>(piece.size()) > precision)
          piece.resize(static_cast<std::size_t>(precision));
        break;
    }
    out += Pad(std::move(piece), width, left);
    i = j + 1;
  }
  return out;
}
